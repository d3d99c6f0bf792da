#include "app/mdiOrMenu.h"
#include "platform/escapekey.h"
#include "platform/keyrules.h"
#include "app/database.h"
#include "app/errors.h"
#include "app/windows.h"
#include "chart/preparechart.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/shared.h"
#include "platform/forms.h"
#include "platform/db/error.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

namespace {
mdiOrMenu* g_main = nullptr;
QString& instanceLockPath()
{
    static QString path;
    return path;
}

// The MDI client area with the wallpaper drawn centred on the back colour.
class Wallpaper : public QMdiArea {
public:
    using QMdiArea::QMdiArea;
    QPixmap picture;

protected:
    // The work area walks its windows on Ctrl+Tab, seeing the keys of the
    // whole program.  A key typed into a dialog is the dialog's, though the
    // dialog belongs to a window of the area: the area lets it by, as it
    // does every key while a modal dialog is open.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && !ui::keyMeantFor(watched, window()))
            return false;
        // A child window the area hides as another comes to the front keeps
        // the keys where the nurse left them: Qt would hand them on to its
        // next box, which some windows take as her own move (the patient
        // list empties its other search boxes), and would bring her back
        // there.  The area holds them until the next window takes them.
        if (e->type() == QEvent::Hide && qobject_cast<QMdiSubWindow*>(watched)) {
            auto* sub = static_cast<QMdiSubWindow*>(watched);
            if (QWidget* keys = QApplication::focusWidget(); keys && sub->isAncestorOf(keys))
                viewport()->setFocus(Qt::OtherFocusReason);
        }
        return QMdiArea::eventFilter(watched, e);
    }
    // A child window never makes the area, and with it the main window,
    // larger: a child window restored at a size taller than the screen would
    // otherwise push the main window's bottom, and the child's buttons, off
    // the screen for good.  The area cuts a child larger than itself, and a
    // maximised child fits the area.
    QSize minimumSizeHint() const override { return QAbstractScrollArea::minimumSizeHint(); }
    void paintEvent(QPaintEvent* e) override
    {
        QMdiArea::paintEvent(e);
        if (picture.isNull()) return;
        QPainter p(viewport());
        const QSize s = picture.size().scaled(viewport()->size(), Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint((viewport()->width() - s.width()) / 2, (viewport()->height() - s.height()) / 2), s), picture);
    }
};

QString inProgramFolder(const QString& file) { return QDir(core::programFolder()).filePath(file); }

// The Caps Lock and Num Lock panels show the keyboard's state.  Where the
// windowing system hands it with each key (X11's lock mask) it is read
// there; elsewhere it is read off the keys the nurse types on the keyboard
// itself: a letter's case against the Shift key, a keypad key's digit or
// movement.  Keys a box makes of hers (upper-casing, say) are no keyboard
// keys and tell nothing.
class LockKeys : public QObject {
public:
    LockKeys(QLabel* caps, QLabel* num, QObject* parent) : QObject(parent), m_caps(caps), m_num(num)
    {
        m_caps->setEnabled(false);
        m_num->setEnabled(false);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && e->spontaneous())
            observe(*static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    void observe(const QKeyEvent& k)
    {
        const QString text = k.text();
        if (k.modifiers() & Qt::KeypadModifier) {
            if (text.size() == 1 && (text[0].isDigit() || text[0] == '.'))
                m_num->setEnabled(true);
            else if (isKeypadMovement(k.key()))
                m_num->setEnabled(false);
            return;
        }
        if (QGuiApplication::platformName() == QLatin1String("xcb") && k.nativeScanCode() != 0) {
            constexpr quint32 kLockMask = 0x2;
            m_caps->setEnabled(k.nativeModifiers() & kLockMask);
            return;
        }
        if (text.size() != 1 || !text[0].isLetter() || text[0].toUpper() == text[0].toLower())
            return;
        const bool shift = k.modifiers() & Qt::ShiftModifier;
        m_caps->setEnabled(text[0].isUpper() != shift);
    }
    static bool isKeypadMovement(int key)
    {
        switch (key) {
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up:
        case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Insert: case Qt::Key_Delete:
        case Qt::Key_Clear:
            return true;
        default:
            return false;
        }
    }
    QLabel* m_caps;
    QLabel* m_num;
};
} // namespace

int frmSplash::displayMs = 1000;

mdiOrMenu* mainWindow() { return g_main; }

void mdiOrMenu::setInstanceLockPath(const QString& path) { instanceLockPath() = path; }

mdiOrMenu::mdiOrMenu(QWidget* parent) : QMainWindow(parent)
{
    start();
    buildFrame();
    core::setMainFrame(this);
}

mdiOrMenu::mdiOrMenu(FrameAfterSignIn) : QMainWindow(nullptr)
{
    start();
    core::setMainFrame(this);
}

void mdiOrMenu::start()
{
    g_main = this;
    setObjectName(QStringLiteral("mdiOrMenu"));
    ui::registerForm(this);
    connectChart();
    Agent1 = new ui::AgentControl(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));
}

mdiOrMenu::~mdiOrMenu()
{
    if (!m_unloaded)
        Form_Unload();
    core::forgetMainFrame(this);
    if (g_main == this)
        g_main = nullptr;
}

void mdiOrMenu::buildFrame()
{
    setWindowTitle(QStringLiteral("Veltro Torvan - Nursery Room"));
    auto* mdi = new Wallpaper(this);
    m_mdi = mdi;
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(ui::bgr(0x00835936));
    setCentralWidget(m_mdi);
    // A child window larger than the work area (a small screen, a large
    // scale) is scrolled, never squeezed; the box the keyboard reaches in it
    // is brought into sight.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        QMdiSubWindow* sub = m_mdi->activeSubWindow();
        if (!now || !sub || !sub->isAncestorOf(now))
            return;
        const QRect box(now->mapTo(m_mdi->viewport(), QPoint(0, 0)), now->size());
        auto bringIn = [](QScrollBar* bar, int from, int to, int room) {
            if (to > room)
                bar->setValue(bar->value() + std::min(to - room, from));
            else if (from < 0)
                bar->setValue(bar->value() + from);
        };
        bringIn(m_mdi->horizontalScrollBar(), box.left(), box.right() + 1, m_mdi->viewport()->width());
        bringIn(m_mdi->verticalScrollBar(), box.top(), box.bottom() + 1, m_mdi->viewport()->height());
    });

    Toolbar1 = new QToolBar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    addToolBar(Toolbar1);

    // Next charge-slip number: kept up to date, never shown.
    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->resize(ui::px(3000), ui::px(400));
    auto* row = new QHBoxLayout(Picture2);
    lblCS_0 = new QLabel(QStringLiteral("Next Charge Slip #"), Picture2);
    lblCS_0->setObjectName(QStringLiteral("lblCS_0"));
    lblCS_1 = new QLabel(Picture2);
    lblCS_1->setObjectName(QStringLiteral("lblCS_1"));
    row->addWidget(lblCS_0);
    row->addWidget(lblCS_1);
    lblCS_0->hide();
    lblCS_1->hide();

    buildStatusBar();

    auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer("Timer1", 1000);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &mdiOrMenu::Timer1_Timer);
    tmrChkDischarge = timer("tmrChkDischarge", 10000);
    tmrDischarge = timer("tmrDischarge", 50);
    tmrChkClaimSlip = timer("tmrChkClaimSlip", 10000);
    tmrClaimSlip = timer("tmrClaimSlip", 50);
    tmrComm = timer("tmrComm", 5000);
    tmrButton = timer("tmrButton", 50);
    tmrDCRInstructions = timer("tmrDCRInstructions", 10000);
    tmrDCRInsMeds = timer("tmrDCRInsMeds", 500);
    tmrNotice = timer("tmrNotice", 60000);

    setupMenus();
    setupPollers();

    // Display changes: fit the active window into the work area.
    auto watch = [this](QScreen* s) {
        connect(s, &QScreen::availableGeometryChanged, this, [this](const QRect&) { Fit_ActiveWindowToWorkArea(); });
    };
    for (QScreen* s : QGuiApplication::screens()) watch(s);
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
}

void mdiOrMenu::buildStatusBar()
{
    StbEr = new QStatusBar(this);
    StbEr->setObjectName(QStringLiteral("StbEr"));
    setStatusBar(StbEr);
    const int widths[9] = {0, 2293, 794, 10583, 1058, 1058, 2540, 2540, 10582};
    for (int i = 1; i <= 8; ++i) {
        auto* l = new QLabel(StbEr);
        l->setObjectName(QStringLiteral("StbEr_Panel%1").arg(i));
        // The user's name and the server name take what the other panels
        // leave, so that the bar never makes the window wider than the screen.
        if (i == 3 || i == 8)
            l->setMinimumWidth(ui::px(widths[2]));
        else
            l->setMinimumWidth(ui::px(widths[i]));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        StbEr->addPermanentWidget(l, (i == 3 || i == 8) ? 1 : 0);
        StbEr_Panel[i] = l;
    }
    StbEr_Panel[1]->setText(QStringLiteral("USER'S INITIAL "));
    StbEr_Panel[1]->setToolTip(QStringLiteral("USER'S INITIAL "));
    StbEr_Panel[4]->setText(QStringLiteral("CAPS"));
    StbEr_Panel[5]->setText(QStringLiteral("NUM"));
    StbEr_Panel[4]->setAlignment(Qt::AlignCenter);
    StbEr_Panel[5]->setAlignment(Qt::AlignCenter);
    qApp->installEventFilter(new LockKeys(StbEr_Panel[4], StbEr_Panel[5], this));
    StbEr_Panel[8]->setText(QStringLiteral("Server Name"));
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &mdiOrMenu::updateClock);
    updateClock();
    m_clock->start();
}

void mdiOrMenu::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    StbEr_Panel[6]->setText(core::fmt::shortTime(now.time()));
    StbEr_Panel[7]->setText(core::fmt::shortDate(now.date()));
}

bool mdiOrMenu::Form_Load()
{
    // 1. One copy per workstation.
    QString lockPath = instanceLockPath();
    if (lockPath.isEmpty())
        lockPath = QDir::temp().filePath(QStringLiteral("NurseStation-%1.lock").arg(qEnvironmentVariable("USER")));
    m_instanceLock = std::make_unique<ui::InstanceLock>(lockPath);
    if (!m_instanceLock->tryLock()) {
        m_instanceLock.reset();
        msg::plain(QStringLiteral("Program is already Loaded!"));
        m_unloaded = true; // nothing was created
        m_startFailure = core::ExitStatus::AlreadyRunning;
        return false;
    }

    // 2. The first assistant character.
    Agent1->Load(QStringLiteral("merlin"), inProgramFolder(QStringLiteral("merlin.acs")));

    // 3. Sign-in.
    core::ComponentsStarted = false;
    components::CurrentUser = std::make_unique<components::clsCurrentuser>();
    components::CurrentUser->PasswordDeptCodeValue = QStringLiteral("NICU");
    components::CurrentUser->hwndParentForm = this;
    components::clsCurrentuser::setDatabaseOpener(openWorkstationDatabase);
    components::CurrentUser->ShowMain();

    // 4.
    if (!components::CurrentUser->Connected()) {
        msg::plain(QStringLiteral("Connection Failed"));
        Form_Unload();
        m_startFailure = core::ExitStatus::SignInNotCompleted;
        return false;
    }

    // The station's frame, hidden until the start-up below is done, is made
    // only now that someone has signed in.
    if (!Toolbar1)
        buildFrame();

    // 5.
    core::EnablePrintButton = true;
    core::ComponentsStarted = true;
    core::StationID = QStringLiteral("NIC");
    core::StationName = QStringLiteral("NEONATAL ICU");

    // 6. Wallpaper.
    const QString wallpaper = inProgramFolder(QStringLiteral("Main Menu1.jpg"));
    QPixmap picture(wallpaper);
    if (picture.isNull())
        throw std::runtime_error(QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(wallpaper)).toStdString());
    static_cast<Wallpaper*>(m_mdi)->picture = picture;
    m_mdi->viewport()->update();

    // 7. Status bar.
    StbEr_Panel[2]->setText(components::CurrentUser->Initial());
    StbEr_Panel[3]->setText(components::CurrentUser->EmployeeName());
    StbEr_Panel[8]->setText(StbEr_Panel[8]->text() + QStringLiteral(" : ") + components::CurrentUser->ServerName());

    // 8. Connection behaviour.
    db::Connection& conn = components::CurrentUser->SQLConnection();
    conn.setCommandTimeout(120);
    conn.setCursorLocation(3);
    setProperty("helpFile", inProgramFolder(QStringLiteral("Reports/ICU.Hlp")));

    // 9. Server date.
    core::Get_ServerDate();
    StbEr_Panel[7]->setToolTip(core::fmt::longDate(core::ServerDate.date()));

    // 10. Settings.
    core::Load_HospitalInfo();

    // 11. Client-hospital switches (exact case).
    const QString client = core::HospitalSettings.ClientName;
    if (client == QLatin1String("QMV")) {
        if (mnuMonthly) mnuMonthly->setVisible(true);
        if (mnuLogbook) mnuLogbook->setVisible(true);
        if (mnuPackages) mnuPackages->setVisible(true);
    } else if (client == QLatin1String("RKT")) {
        tmrComm->start();
        tmrButton->start();
    }

    // 12. The components, in order.
    using namespace components;
    const QString mts = core::HospitalSettings.MTSServerName;
    DrugPicker = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker"), core::HospitalSettings.Bygeneric);
    PatientSearch = std::make_unique<clsPatientSearch>();
    DrugCore = std::make_unique<clsDrug>();
    DrugPicker2 = std::make_unique<clsListDrugs>(QStringLiteral("DrugPicker2"), false);
    LabResultViewer = std::make_unique<Labresultviewer>();
    KeyFilter = std::make_unique<KeyPress>();
    CodeSearch = std::make_unique<clsCodeSearch>();
    KeyFilter2 = std::make_unique<KeyPress>();
    ICDSearch = std::make_unique<ICDCodeSearch>();
    ActRequest = std::make_unique<clsRequest>(QStringLiteral("ActRequest"), mts);
    ActResults = std::make_unique<clsResults>(QStringLiteral("ActResults"), mts);
    ActConfinementResults = std::make_unique<clsConfinementResults>(QStringLiteral("ActConfinementResults"), mts);
    ActConfinement = std::make_unique<clsConfinement>(QStringLiteral("ActConfinement"), mts);
    ChargeSlipLister = std::make_unique<clsChargeSlip>();
    IssuedMeds = std::make_unique<clsIssuedMedicines>();
    PatientInfo = std::make_unique<Patient>();

    // 13. Hand out the connection.
    ICDSearch->ActiveConnection = &conn;
    CodeSearch->MTS_Server = mts;
    CodeSearch->SearchMode = true;
    CodeSearch->Initialize_Classes();
    CodeSearch->Connection = &conn;
    CodeSearch->CompanyName = core::HospitalSettings.Company;

    // 14. The initialisation chain: each step only after the one before it
    // succeeded; a failure ends the chain silently.
    auto cs = [] { return CurrentUser->SQLConnection().connectionString(); };
    if (PatientSearch->InitConnection(&conn, mts) && DrugCore->InitConnect(cs()) && DrugPicker->InitConnection(cs()) &&
        PatientInfo->InitConnect(cs()) && IssuedMeds->InitConnection(cs()) && ChargeSlipLister->InitConnection(cs())) {
        if (core::HospitalSettings.Bygeneric) {
            if (DrugPicker2->InitConnection(cs()))
                DrugPicker2->DrugsORCSR = false;
        } else {
            DrugPicker2->DrugsORCSR = false;
        }
    }

    // 15.
    core::AgentLoaded = false;
    Timer1->start();
    return true;
}

void mdiOrMenu::Timer1_Timer()
{
    Timer1->stop();
    tmrChkDischarge->start();
    tmrChkClaimSlip->start();
    tmrDCRInstructions->start();
    {
        frmSplash splash(this);
        splash.exec();
    }
    showStartingCensus();
    if (tmrChkDischarge->isActive() && !core::AgentLoaded) {
        Agent1->Load(QStringLiteral("genie"), inProgramFolder(QStringLiteral("genie.acs")));
        core::AgentLoaded = true;
    }
}

void mdiOrMenu::showStartingCensus()
{
    showPatientList(*this);
    // Done during the splash already; once more now that the census is up,
    // as the work area has only now the size a chart gets in it (the menu
    // bar takes the census's window buttons): the chart's first making,
    // layout and painting at that size are done before she opens one.
    QTimer::singleShot(100, this, [] { chart::prepareFirstChart(); });
}

void mdiOrMenu::Form_Activate()
{
    // A counter that cannot be read is told once, not again until it is read:
    // the message's own closing activates this window again, and a database
    // that stays down would show it for ever.
    try {
        db::Recordset r = core::db().query(QStringLiteral("Select * from STATION..tbNURChargeSlip"));
        m_counterUnread = false;
        if (!r.eof()) {
            lblCS_1->setText(QString());
            lblCS_1->setText(r.text(QStringLiteral("ChargeSlip")).trimmed());
        }
    } catch (const db::Error& e) {
        if (!m_counterUnread) {
            m_counterUnread = true;
            msg::showError(e);
        }
    }
    placePicture2();
}

void mdiOrMenu::placePicture2()
{
    if (Picture2)
        Picture2->move(width() - Picture2->width(), Picture2->y());
}

void mdiOrMenu::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    placePicture2();
}

bool mdiOrMenu::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && core::currentUser() && !m_unloaded && lblCS_1)
        runGuarded([this] { Form_Activate(); });
    return QMainWindow::event(e);
}

void mdiOrMenu::Fit_ActiveWindowToWorkArea()
{
    QWidget* w = QApplication::activeWindow();
    if (!w) w = this;
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect work = s->availableGeometry();
    QRect g = w->frameGeometry();
    if (work.width() < g.width()) {
        g.setLeft(work.left());
        g.setWidth(work.width());
    }
    if (work.height() < g.height()) {
        g.setTop(work.top());
        g.setHeight(work.height());
    }
    if (g != w->frameGeometry()) {
        w->move(g.topLeft());
        w->resize(g.size() - (w->frameGeometry().size() - w->size()));
    }
}

void mdiOrMenu::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    e->accept();
}

void mdiOrMenu::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    using namespace components;
    // 1. The application-server components, when start-up got that far.
    if (core::ComponentsStarted) {
        if (ActResults) ActResults->Class_Terminate();
        ActResults.reset();
        if (ActRequest) ActRequest->Class_Terminate();
        ActRequest.reset();
        if (ActConfinement) ActConfinement->Class_Terminate();
        ActConfinement.reset();
        if (ActConfinementResults) ActConfinementResults->Class_Terminate();
        ActConfinementResults.reset();
    }
    // 2. The other components.
    PatientSearch.reset();
    DrugCore.reset();
    DrugPicker.reset();
    DrugPicker2.reset();
    KeyFilter2.reset();
    KeyFilter.reset();
    CurrentUser.reset();
    CodeSearch.reset();
    LabResultViewer.reset();
    ICDSearch.reset();
    PatientInfo.reset();
    IssuedMeds.reset();
    ChargeSlipLister.reset();
    // 3. Every other window, last loaded first.
    UnloadAllForms(this);
    // 4. The second character.
    if (core::AgentLoaded)
        Agent1->Unload(QStringLiteral("Genie"));
    core::AgentLoaded = false;
    m_instanceLock.reset();
}

int runProgram(const std::function<int()>& eventLoop)
{
    QPointer<mdiOrMenu> main = new mdiOrMenu(mdiOrMenu::FrameAfterSignIn{});
    main->setAttribute(Qt::WA_DeleteOnClose);
    // An error that no procedure handles is shown and ends the program
    // (app::NurseApplication does the same for every event handler).
    bool loaded = false;
    core::ExitStatus failure = core::ExitStatus::UnhandledError;
    const bool ran = runGuarded([&] {
        try {
            loaded = main->Form_Load();
            if (!loaded)
                failure = main->startFailure();
        } catch (const core::StartupError& e) {
            msg::box(e.message(), msg::Buttons::OK, msg::Icon::Critical);
            failure = e.status();
        }
    });
    if (!loaded) {
        delete main.data();
        return static_cast<int>(ran ? failure : core::ExitStatus::UnhandledError);
    }
    // Maximised; the geometry is set too, for desktops without a window
    // manager that would maximise it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    const int rc = eventLoop();
    // The event loop may end without the main window closing (an error that
    // ended the program): the components and the connection are released
    // here all the same, while the database layer is still there.
    delete main.data();
    return rc;
}

void UnloadAllForms(const QWidget* mainWindow)
{
    // Errors are ignored throughout: a window whose unload fails (or that
    // refuses to close) is destroyed all the same, so that shut-down leaves
    // nothing behind.  The main window is left to its own Unload, found by
    // who it is and not by its place: a window loaded before it puts it further
    // down the list, and unloading it here destroyed the main window inside its
    // own shut-down, twice when that ran from its destruction (a crash).
    IgnoreErrors ignoring;
    const QList<QWidget*> forms = ui::loadedForms();
    for (int i = forms.size() - 1; i >= 0; --i) {
        if (forms[i] == mainWindow)
            continue;
        QPointer<QWidget> w(forms[i]);
        bool unloaded = false;
        runGuarded([&] { unloaded = ui::unloadForm(w); });
        if (!unloaded && w)
            ui::destroyForm(w);
    }
}

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    ui::escapeDoesNothing(this);
    setObjectName(QStringLiteral("frmSplash"));
    ui::registerForm(this);
    setModal(true);
    setFixedSize(ui::px(6795), ui::px(3060));
    auto* pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("Image1"));
    pic->setPixmap(QPixmap(inProgramFolder(QStringLiteral("Splash.jpg"))).scaled(size(), Qt::KeepAspectRatioByExpanding));
    pic->setGeometry(rect());
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(displayMs);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        accept();
    });
    Timer1->start();
    // While the splash shows, the first chart's one-time work is done ahead,
    // once the splash has been painted.
    QTimer::singleShot(100, this, [] { chart::prepareFirstChart(); });
}

void frmSplash::showEvent(QShowEvent* e)
{
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    QDialog::showEvent(e);
}

} // namespace app
