#include "chart/frmFinal.h"
#include "platform/boxrule.h"
#include "platform/keyrules.h"
#include "chart/admissionflags.h"
#include "chart/chartwindows.h"
#include "chart/preparechart.h"
#include "components/inhouse.h"
#include "components/wardactivity.h"
#include "core/dialogparts.h"
#include "core/format.h"
#include "core/frmMessage.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/rights.h"
#include "core/shared.h"
#include "patients/mainwindow.h"
#include "patients/patients.h"
#include "platform/db/error.h"
#include "platform/flexgrid.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/linebreaks.h"
#include "platform/linetext.h"
#include "platform/readroads.h"
#include "platform/tabs.h"

#include <QApplication>
#include <QBackingStore>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QItemSelectionModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace chart {

using core::fmt::trimBlanks;
using ui::showFromStart;

namespace {

QPointer<frmFinal>& openChartPointer()
{
    static QPointer<frmFinal> chart;
    return chart;
}

// The texts the buttons and gates show, as the nurses know them.
const QString kNotifyBilling = QStringLiteral(" immediately for further instructions.....");
const QString kClosedAccount = QStringLiteral("The patient's account has already been closed . ")
                               + QStringLiteral("If you have charges to make, notify the Billing staff") + kNotifyBilling;
QString clearedBy(const QString& department)
{
    return QStringLiteral("Patient is already cleared by (%1). ").arg(department)
           + QStringLiteral("If you have requests to make, notify the Billing staff") + kNotifyBilling;
}

// Refuses with the right's message when the signed-in nurse lacks it.
bool hasRight(const char* code, const char* refusal)
{
    if (core::Check_UserRight(QLatin1String(code)))
        return true;
    msg::info(QString::fromUtf8(refusal));
    return false;
}

// A date-time box's text ("mm/dd/yyyy hh:mm:ss AM/PM") in another form;
// empty when the box holds no date.
QString reformat(const QLineEdit* box, bool time)
{
    const QDateTime d = core::fmt::regional().toDateTime(box->text().trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!d.isValid())
        return QString();
    return time ? core::fmt::regional().toString(d.time(), QStringLiteral("hh:mm:ss AP"))
                : core::fmt::mmddyyyy(d.date());
}

// The request lists' columns: the header texts of columns 1 to 11 and their
// widths in twips for a list W twips wide (the pending list is narrower).
constexpr int kProcessedWidth = 5955;
constexpr int kPendingWidth = 5715;
int requestColumnWidth(int col, int w)
{
    const int thirteenth = static_cast<int>(std::lround(w / 13.0));
    const int fifth = static_cast<int>(std::lround(w / 5.0));
    switch (col) {
    case 0: return 1;
    case 1: case 11: return 1 + 3000;
    case 4: case 7: case 9: return 1 + 2000;
    case 2: case 3: case 5: return thirteenth;
    case 6: case 8: case 10: return fifth;
    default: return 1000; // the pending list's request number
    }
}
const char* const kRequestHeaders[] = {"", "ITEM DESCRIPTION", "QTY", "DEPT", "REQUEST DATE/TIME", "Code", "REQUESTED BY",
                                       "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME", "RESULT BY", "REMARKS"};

// Lays a request list out empty: its header and one empty row; the pending
// list has a 13th column, without a header, for the request number.
void emptyRequestList(ui::FlexGrid* grid, bool pending)
{
    const int cols = pending ? 13 : 12;
    const int w = pending ? kPendingWidth : kProcessedWidth;
    grid->clearContents();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setCols(cols);
    grid->setRows(2);
    for (int c = 0; c < cols; ++c) {
        grid->setColWidth(c, requestColumnWidth(c, w));
        grid->setTextMatrix(0, c, c < 12 ? QString::fromLatin1(kRequestHeaders[c]) : QString());
        grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

const QString kNoRequestsFormat =
    QStringLiteral(" |<ITEM DESCRIPTION                                     |QTY|DEPT|<DATE/TIME                     |<Code");

// The widths of a list with no request: each column as wide as its heading.
std::vector<int> noRequestsWidths(const ui::FlexGrid* grid)
{
    const QFontMetrics fm(grid->font());
    std::vector<int> widths;
    for (QString text : kNoRequestsFormat.split(QLatin1Char('|'))) {
        if (text.startsWith(QLatin1Char('<')))
            text.remove(0, 1);
        widths.push_back(ui::twips(fm.horizontalAdvance(text) + 8));
    }
    return widths;
}

// The header of a processed or resulted list that has no request: six
// columns, each as wide as its text.
void noRequestsHeader(ui::FlexGrid* grid)
{
    grid->clearContents();
    grid->setCols(6);
    grid->setFormatString(kNoRequestsFormat);
    grid->setRows(2);
    const std::vector<int> widths = noRequestsWidths(grid);
    for (int c = 0; c < int(widths.size()); ++c)
        grid->setColWidth(c, widths[size_t(c)]);
}

} // namespace

// ---- Pages ------------------------------------------------------------------

ChartPage::ChartPage(frmFinal& chart) : m_chart(chart) {}

bool ChartPage::readList(const QString& lead, const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const err::Error& e) {
        msg::showError(lead, e);
        loadFailed();
        return false;
    }
}

bool ChartPage::readAfterSave(const QString& saved, const std::function<void()>& read)
{
    if (msg::afterSave(saved, read))
        return true;
    loadFailed();
    return false;
}
ChartPage::~ChartPage() = default;

// ---- The window -------------------------------------------------------------

frmFinal::frmFinal(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    ui::registerForm(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, &frmFinal::Timer1_Timer);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("frame3"));
    buildHeader(header);

    buildTabs();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(header);
    layout->addWidget(tabSSTab1, 1);

    connect(tabSSTab1, &QTabWidget::currentChanged, this, [this] { tabSSTab1_Click(); });
    connect(tabSSTab2, &QTabWidget::currentChanged, this, [this] { tabSSTab2_Click(); });
    qApp->installEventFilter(this);
    emptyHeader();
}

frmFinal::~frmFinal()
{
    qApp->removeEventFilter(this);
}

frmFinal* frmFinal::openChartWindow() { return openChartPointer().data(); }

void frmFinal::buildHeader(QWidget* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    auto box = [&](const char* name, const char* caption, int row, int col, int span = 1) {
        auto* l = new QLabel(QString::fromUtf8(caption), frame);
        auto* e = new QLineEdit(frame);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        l->setBuddy(e);
        grid->addWidget(l, row, col);
        grid->addWidget(e, row, col + 1, 1, span);
        return e;
    };
    txtPatient = box("txtPatient", "Patient Name", 0, 0, 3);
    txtId = box("txtId", "Admission#", 0, 4);
    txtPno = box("txtPno", "Hospital#", 0, 6);
    txtRoom = box("txtRoom", "Room #", 0, 8);
    txtDob = box("txtDob", "Birthdate", 1, 0);
    // The birth date is shown with its time: the box keeps room for the widest.
    txtDob->setMinimumWidth(txtDob->fontMetrics().horizontalAdvance(QStringLiteral("12/28/2026 12:00:00 PM")) + 8);
    txtAge = box("txtAge", "Age", 1, 2);
    txtSex = box("txtSex", "Sex", 1, 4);
    txtStatus = box("txtStatus", "Status", 1, 6);
    txtStatus->setReadOnly(false);
    txtBloodType = box("txtBloodType", "B.T.", 1, 8);
    // Height and weight: six characters are typed at most (the key handling
    // below), while a longer text already recorded is shown whole.
    txtHt = box("txtHt", "Ht.", 2, 0);
    txtHt->setReadOnly(false);
    txtWt = box("txtWt", "Wt.", 2, 2);
    // Six characters at most, typed or pasted.
    for (QLineEdit* b : {txtHt, txtWt})
        ui::keepRule(b, {.maxLength = 6});
    txtWt->setReadOnly(false);
    for (QLineEdit* e : {txtHt, txtWt}) {
        auto* unit = new QLabel(e == txtHt ? QStringLiteral("cm.") : QStringLiteral("kg."), frame);
        e->setPlaceholderText(QString());
        e->setMinimumWidth(60);
        auto* cell = new QWidget(frame);
        auto* h = new QHBoxLayout(cell);
        h->setContentsMargins(0, 0, 0, 0);
        grid->removeWidget(e);
        e->setParent(cell);
        h->addWidget(e, 1);
        h->addWidget(unit);
        grid->addWidget(cell, 2, e == txtHt ? 1 : 3);
    }
    txtAdiet = box("txtAdiet", "Diet", 2, 4, 3);
    txtDateAdmitted = box("txtDateAdmitted", "ADM. Date", 2, 8, 3); // a whole date and time

    auto* diagLabel = new QLabel(QStringLiteral("Diag."), frame);
    txtDiagnosis = new QPlainTextEdit(frame);
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    txtDiagnosis->setReadOnly(true);
    txtDiagnosis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont small = txtDiagnosis->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    txtDiagnosis->setFont(small);
    txtDiagnosis->setFixedHeight(QFontMetrics(small).lineSpacing() * 2 + 10);
    grid->addWidget(diagLabel, 3, 0);
    grid->addWidget(txtDiagnosis, 3, 1, 1, 5);
    txtDoctor2 = box("txtDoctor2", "Attending Dr.:", 3, 6, 3);

    lblPhilhealth[0] = new QLabel(QStringLiteral("PHIC TYPE "), frame);
    lblPhilhealth[0]->setObjectName(QStringLiteral("lblPhilhealth_0"));
    lblPhilhealth[0]->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    lblPhilhealth[1] = new QLabel(QStringLiteral("PENSIONER/RETIREE-DEPENDENT"), frame);
    lblPhilhealth[1]->setObjectName(QStringLiteral("lblPhilhealth_1"));
    lblPhilhealth[1]->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    grid->addWidget(lblPhilhealth[0], 0, 10);
    grid->addWidget(lblPhilhealth[1], 1, 10, 1, 2);

    // Below the header's visible height: filled and read, never seen.
    txtDoctor1 = box("txtDoctor1", "Admitting Dr.:", 4, 0, 3);
    txtDoctor3 = box("txtDoctor3", "Attending Dr.:", 4, 4, 3);
    txtDateDischarged = box("txtDateDischarged", "DCR. Date", 4, 8);
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(4, c))
            if (item->widget())
                item->widget()->hide();

    // Button 12 lies on the window itself, beside the header.
    cmdNextPatient[12] = new QPushButton(QStringLiteral("Discharge Instructions/Home Care Plan"), frame);
    cmdNextPatient[12]->setObjectName(QStringLiteral("cmdNextPatient_12"));
    connect(cmdNextPatient[12], &QPushButton::clicked, this, [this] { cmdNextPatient_Click(12); });
    grid->addWidget(cmdNextPatient[12], 3, 10, 1, 2);

    // The loading meter, shown while the request lists load, lies over the
    // header's right end without a place in its layout: given one, showing
    // it widened the header and, with it, the window (a window of its own
    // then stayed wider and laid its pages out squeezed).
    pctMeter = new QWidget(frame);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    pctMeter->setAutoFillBackground(true);
    QPalette white = pctMeter->palette();
    white.setColor(QPalette::Window, Qt::white);
    pctMeter->setPalette(white);
    auto* meter = new QHBoxLayout(pctMeter);
    lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
    lblMeter->setObjectName(QStringLiteral("lblMeter"));
    ProgressBarMeter = new QProgressBar(pctMeter);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    meter->addWidget(lblMeter);
    meter->addWidget(ProgressBarMeter, 1);
    pctMeter->hide();
}

void frmFinal::buildTabs()
{
    tabSSTab1 = new QTabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    static const char* captions[kMainTabs] = {"&Send Requests", "Nurses Activity Request", "&View  Results", "Vita&L Signs",
                                              "&Nurses Notes", "Patient Pro&File", "&Clinical Summary", "Schedule Operation"};
    for (int i = 0; i < kMainTabs; ++i) {
        m_tabs[i] = new QWidget(tabSSTab1);
        m_tabs[i]->setObjectName(QStringLiteral("tabSSTab1_page_%1").arg(i));
        auto* l = new QVBoxLayout(m_tabs[i]);
        l->setContentsMargins(2, 2, 2, 2);
        tabSSTab1->addTab(m_tabs[i], QString());
    }
    // Captioned once all are in: a tab bar lays every tab out again at each
    // tab added, measuring each caption.
    for (int i = 0; i < kMainTabs; ++i)
        tabSSTab1->setTabText(i, QString::fromUtf8(captions[i]));

    tabSSTab2 = new QTabWidget(m_tabs[int(Tab::ViewResults)]);
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
    static const char* results[kResultsTabs] = {"&X-ray", "&Ultrasound", "CT-Scan", "&Laboratory", "Heart Station",
                                                "Rehab. Medicine", "Nuclear", "Pulmonary", "Neurology"};
    for (int i = 0; i < kResultsTabs; ++i) {
        m_resultsTabs[i] = new QWidget(tabSSTab2);
        m_resultsTabs[i]->setObjectName(QStringLiteral("tabSSTab2_page_%1").arg(i));
        auto* l = new QVBoxLayout(m_resultsTabs[i]);
        l->setContentsMargins(2, 2, 2, 2);
        tabSSTab2->addTab(m_resultsTabs[i], QString());
    }
    for (int i = 0; i < kResultsTabs; ++i)
        tabSSTab2->setTabText(i, QString::fromUtf8(results[i]));
    m_tabs[int(Tab::ViewResults)]->layout()->addWidget(tabSSTab2);

    // The controls of the request pages that the frame fills or reads, on
    // their own tabs until a page lays them out.
    mshflexOrders = new ui::FlexGrid(m_tabs[int(Tab::SendRequests)]);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    m_tabs[int(Tab::SendRequests)]->layout()->addWidget(mshflexOrders);
    QWidget* profile = m_tabs[int(Tab::PatientProfile)];
    auto text = [&](const char* name) {
        auto* t = new QPlainTextEdit(profile);
        t->setObjectName(QLatin1String(name));
        t->setReadOnly(true);
        profile->layout()->addWidget(t);
        return t;
    };
    txtADMDiagnosis = text("txtADMDiagnosis");
    txtChiefComplaints = text("txtChiefComplaints");
    txtImpression = text("txtImpression");
    txtMannerOfAdmission = new QLineEdit(profile);
    txtMannerOfAdmission->setObjectName(QStringLiteral("txtMannerOfAdmission"));
    txtMannerOfAdmission->setReadOnly(true);
    profile->layout()->addWidget(txtMannerOfAdmission);

    m_buttons = new QWidget(m_tabs[int(Tab::SendRequests)]);
    m_buttons->setObjectName(QStringLiteral("fraActions"));
    buildButtons(m_buttons);
    m_tabs[int(Tab::SendRequests)]->layout()->addWidget(m_buttons);
}

void frmFinal::buildButtons(QWidget* strip)
{
    static const char* captions[12] = {"Height and Weight", "&Pharmacy", "&Central Supply", "Change &Diet",
                                       "Discharge Patient / Room Transfer", "Post Charges", "Send Clearance",
                                       "CASH Assessment Entry", "Notification for Hemo",
                                       "Entry for Medicines Administered", "Add Additional Doctors", "Clinical Assessment"};
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    int slot = 0;
    for (int i = 0; i < 12; ++i) {
        cmdNextPatient[i] = new QPushButton(QString::fromUtf8(captions[i]), strip);
        cmdNextPatient[i]->setObjectName(QStringLiteral("cmdNextPatient_%1").arg(i));
        cmdNextPatient[i]->setAutoDefault(false);
        connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
        if (i == 8) {
            cmdNextPatient[i]->hide(); // nothing shows it
            continue;
        }
        grid->addWidget(cmdNextPatient[i], slot / 6, slot % 6);
        ++slot;
    }
    cmdExit = new QPushButton(QStringLiteral("&Exit"), strip);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    grid->addWidget(cmdExit, 0, 6, 2, 1);
}

ChartPage* frmFinal::buildPage(Tab tab, int resultsTab)
{
    const bool results = resultsTab >= 0;
    bool& settled = results ? m_resultsSettled[static_cast<size_t>(resultsTab)] : m_settled[static_cast<size_t>(tab)];
    if (!settled) {
        settled = true;
        for (const PageSlot& slot : pageTable()) {
            if (!slot.make || slot.tab != tab || slot.resultsTab != resultsTab)
                continue;
            ChartPage* p = slot.make(*this);
            if (results)
                placePage(static_cast<ResultsTab>(resultsTab), p);
            else
                placePage(tab, p);
            p->show();
            QWidget* home = results ? m_resultsTabs[static_cast<size_t>(resultsTab)] : m_tabs[static_cast<size_t>(tab)];
            if (home->isVisible())
                home->layout()->activate(); // laid out before it is painted
            pageBuilt(p);
            break;
        }
    }
    return results ? m_resultsPages[static_cast<size_t>(resultsTab)] : m_pages[static_cast<size_t>(tab)];
}

void frmFinal::pageBuilt(ChartPage* page)
{
    // What the chart did before the page was there, done for it now.
    applyNursePrint(page);
    applyExamLists();
}

void frmFinal::buildShownPages()
{
    const int main = tabSSTab1->currentIndex();
    if (main < 0 || main >= kMainTabs)
        return;
    if (main != int(Tab::ViewResults)) {
        buildPage(static_cast<Tab>(main), -1);
        return;
    }
    const int sub = tabSSTab2->currentIndex();
    if (sub >= 0 && sub < kResultsTabs)
        buildPage(Tab::ViewResults, sub);
}

void frmFinal::showEvent(QShowEvent* e)
{
    buildShownPages();
    QWidget::showEvent(e);
}

void frmFinal::applyNursePrint(QWidget* root)
{
    for (const char* view : {"cmdResultX_2", "cmdResultU_2", "cmdCTexit_2"})
        for (QWidget* b : root->findChildren<QWidget*>(QLatin1String(view)))
            b->setVisible(core::HospitalSettings.IsNursePrint);
}

QCalendarWidget* frmFinal::monthView()
{
    if (!MonthView1) {
        MonthView1 = new QCalendarWidget(m_tabs[int(Tab::ScheduleOperation)]);
        MonthView1->setObjectName(QStringLiteral("MonthView1"));
        m_tabs[int(Tab::ScheduleOperation)]->layout()->addWidget(MonthView1);
        if (m_calendarDate.isValid())
            MonthView1->setSelectedDate(m_calendarDate);
    }
    return MonthView1;
}

ui::FlexGrid* frmFinal::reportsGrid()
{
    if (!mshflexReports) {
        mshflexReports = new ui::FlexGrid(m_tabs[int(Tab::NursesActivityRequest)]);
        mshflexReports->setObjectName(QStringLiteral("mshflexReports"));
        m_tabs[int(Tab::NursesActivityRequest)]->layout()->addWidget(mshflexReports);
        if (showReportList)
            showReportList(mshflexReports);
    }
    return mshflexReports;
}

void frmFinal::placePage(Tab tab, ChartPage* page)
{
    const int i = static_cast<int>(tab);
    if (i < 0 || i >= kMainTabs || tab == Tab::ViewResults)
        return;
    m_settled[static_cast<size_t>(i)] = true;
    m_pageControls.clear();
    if (m_pages[i])
        m_pages[i]->deleteLater();
    m_pages[i] = page;
    if (page) {
        page->setParent(m_tabs[i]);
        static_cast<QVBoxLayout*>(m_tabs[i]->layout())->insertWidget(0, page, 1);
    }
}

void frmFinal::placePage(ResultsTab tab, ChartPage* page)
{
    const int i = static_cast<int>(tab);
    if (i < 0 || i >= kResultsTabs)
        return;
    m_resultsSettled[static_cast<size_t>(i)] = true;
    m_pageControls.clear();
    if (m_resultsPages[i])
        m_resultsPages[i]->deleteLater();
    m_resultsPages[i] = page;
    if (page) {
        page->setParent(m_resultsTabs[i]);
        static_cast<QVBoxLayout*>(m_resultsTabs[i]->layout())->insertWidget(0, page, 1);
    }
}

ChartPage* frmFinal::pageOn(Tab tab) const
{
    const int i = static_cast<int>(tab);
    if (i < 0 || i >= kMainTabs || tab == Tab::ViewResults)
        return nullptr;
    return const_cast<frmFinal*>(this)->buildPage(tab, -1);
}

ChartPage* frmFinal::pageOn(ResultsTab tab) const
{
    const int i = static_cast<int>(tab);
    return i >= 0 && i < kResultsTabs ? const_cast<frmFinal*>(this)->buildPage(Tab::ViewResults, i) : nullptr;
}

// ---- Opening ------------------------------------------------------------------

namespace {

// The format of the pictures windows are painted in here: the one of
// `shown`'s backing store, else the one of an opaque window on a screen of
// 24 or 32 bits.
QImage::Format windowFormat(QWidget* shown)
{
    if (QBackingStore* store = shown ? shown->backingStore() : nullptr)
        if (QPaintDevice* device = store->paintDevice(); device && device->devType() == QInternal::Image)
            return static_cast<QImage*>(device)->format();
    return QImage::Format_RGB32;
}

} // namespace

void prepareFirstChart()
{
    if (openChartPointer())
        return;
    // Done behind the nurse's back, it leaves her session as it found it:
    // what the chart's making sets in the shared state is put back, and the
    // chart is never on screen nor active, so that the window she is on
    // keeps its activation and its focus.
    const core::SharedStateSnapshot state;
    std::unique_ptr<frmFinal> c(new frmFinal);
    c->setAttribute(Qt::WA_DeleteOnClose, false);
    try {
        c->Initialize();
    } catch (const db::Error&) {
        return;
    }
    // The size it gets: a window of the station's work area, maximised, or
    // a window of its own at its natural size.
    if (QMdiArea* area = patients::mainwin::workArea())
        c->resize(area->viewport()->size().expandedTo(c->minimumSizeHint()));
    else
        c->adjustSize();
    // Laid out and painted as on screen, without a window on screen: as the
    // chart of a baby looks (its buttons enabled), onto a picture of the
    // format and the pixel ratio windows are painted in.
    c->setAttribute(Qt::WA_DontShowOnScreen);
    c->setAttribute(Qt::WA_ShowWithoutActivating);
    c->show();
    QWidget* const shown = QApplication::activeWindow();
    const qreal ratio = shown ? shown->devicePixelRatioF() : qApp->devicePixelRatio();
    c->m_buttons->setEnabled(true);
    c->cmdNextPatient[12]->setEnabled(true);
    QImage picture((QSizeF(c->size()) * ratio).toSize(), windowFormat(shown));
    picture.setDevicePixelRatio(ratio);
    c->render(&picture);
    c->hide();
}

const QString kHeaderFailed = QStringLiteral("Error While Loading the Patient  ");

void frmFinal::Form_Load()
{
    Initialize();
    for (int i = int(ResultsTab::RehabMedicine); i <= int(ResultsTab::Neurology); ++i)
        ui::hideTab(tabSSTab2, i);
    if (core::ServerDate.isValid()) {
        m_calendarDate = core::ServerDate.date();
        if (MonthView1)
            MonthView1->setSelectedDate(m_calendarDate);
    }
    Timer1->start();
    applyNursePrint(this);
    // A package that cannot be read is told and the chart opens all the
    // same: the header load that follows builds the caption again.
    msg::readShown(kHeaderFailed, [this] { setWindowTitle(StartingCaption(txtId->text())); });
}

void frmFinal::Timer1_Timer()
{
    Timer1->stop();
    msg::readShown(kHeaderFailed, [this] { Load_PatientHeader(); });
    tabSSTab2->setCurrentIndex(int(ResultsTab::Xray));
}

// Every action puts the shared component back on the chart's own admission
// first: another window may have left it on another baby, who would then be
// requested for, charged or checked in place of this one.
bool frmFinal::selectAdmission()
{
    if (!hasAdmission() || !components::PatientSearch)
        return false;
    components::clsPatientSearch& search = *components::PatientSearch;
    if (search.Admission.IDNumber.compare(m_admission, Qt::CaseInsensitive) != 0 && !search.ValidateAdmission(m_admission))
        return false;
    const QString hosp = trimBlanks(txtPno->text());
    if (search.PatientMaster.HospitalNumber.compare(hosp, Qt::CaseInsensitive) != 0)
        search.PatientMaster.LoadPatient(hosp);
    return true;
}

void frmFinal::emptyHeader()
{
    for (QLineEdit* e : {txtPatient, txtRoom, txtDob, txtAge, txtSex, txtStatus, txtBloodType, txtHt, txtWt, txtAdiet,
                         txtDateAdmitted, txtDateDischarged, txtDoctor1, txtDoctor2, txtDoctor3, txtMannerOfAdmission})
        e->clear();
    for (QPlainTextEdit* e : {txtDiagnosis, txtADMDiagnosis, txtChiefComplaints, txtImpression})
        e->clear();
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    for (size_t i = 0; i < 3; ++i)
        if (m_statusLists[i])
            emptyRequestList(m_statusLists[i], i == 1);
    if (m_assessmentList)
        emptyAssessmentList();
    m_buttons->setEnabled(false);
    cmdNextPatient[12]->setEnabled(false);
}

void frmFinal::forgetAdmission()
{
    emptyHeader();
    m_patientAddress.clear();
    core::AttendingDoctorCode.clear();
    setWindowTitle(QStringLiteral("Clinical Procedure"));
    if (setAdmission(QString()))
        admissionChanged();
}

bool frmFinal::setAdmission(const QString& idNum)
{
    m_buttons->setEnabled(!idNum.isEmpty());
    cmdNextPatient[12]->setEnabled(!idNum.isEmpty());
    if (idNum == m_admission)
        return false;
    m_admission = idNum;
    return true;
}

void frmFinal::admissionChanged()
{
    // Every page lets go of the baby before at once, and counts as not
    // loaded: a page left marked as loaded would show its emptied list for
    // this baby when the chart comes back to the admission it last loaded.
    auto tell = [](ChartPage* p) {
        if (!p)
            return;
        p->admissionChanged();
        p->m_loadedFor.clear();
    };
    for (ChartPage* p : m_pages)
        tell(p);
    for (ChartPage* p : m_resultsPages)
        tell(p);
    routeCurrentTab();
}

// Each box takes the new baby's text as it is read; no update is held back
// until the load ends, which would leave the old baby's texts on screen as
// long and save the nurse no wait.
void frmFinal::Load_PatientHeader()
{
    const bool another = trimBlanks(txtId->text()).compare(m_admission, Qt::CaseInsensitive) != 0;
    try {
        readPatientHeader();
    } catch (...) {
        // Another baby's load that fails part-way would leave his header
        // half read over the baby before's lists, with the buttons, keys and
        // list actions still on: a request cancelled, a note changed or a
        // charge posted for one baby under the other's name.
        if (another)
            forgetAdmission();
        throw;
    }
}

void frmFinal::readPatientHeader()
{
    QString phic;
    core::PatientMembership.clear();
    core::AdmissionTypeName.clear();
    // The PHIC caption is blank unless the admission's is shown: when none is
    // found, or when reading it fails.  (The same caption again is no change
    // to the label.)
    struct PhicCaption {
        QLabel* label;
        bool shown = false;
        void show(const QString& text)
        {
            label->setText(text);
            shown = true;
        }
        ~PhicCaption()
        {
            if (!shown)
                label->setText(QStringLiteral(" "));
        }
    } phicCaption{lblPhilhealth[1]};

    // The admission is read once, by its number, into the shared component:
    // the windows opened from the chart then read this baby, never the one
    // another window last put there.
    components::clsPatientSearch& search = *components::PatientSearch;
    const QString id = txtId->text();
    if (!search.ValidateAdmission(id)) {
        // An admission not found leaves no other baby's header behind the
        // number in txtId: the header is emptied and the buttons and keys
        // act on nobody, so that nothing is requested, charged or saved for
        // one patient under another's name.
        forgetAdmission();
        return;
    }
    const components::clsAdmission& a = search.Admission;

    // Each one-line box shows its text from its start (a text longer than
    // the box shows its beginning).
    const components::clsPatient& p = a.Patient;
    showFromStart(txtPatient, core::fmt::rtrimBlanks(p.Lastname) + QStringLiteral(" ,") + core::fmt::rtrimBlanks(p.FirstName)
                                  + QLatin1Char(' ') + core::fmt::rtrimBlanks(p.MiddleName));
    showFromStart(txtSex, p.Sex);
    showFromStart(txtStatus, p.CivilStatus.Description);
    showFromStart(txtDob, core::fmt::generalDate(p.BirthDate));

    ui::setBoxText(txtDiagnosis, a.History.AdmittingDiagnosis);
    ui::setBoxText(txtADMDiagnosis, a.History.AdmittingDiagnosis);
    ui::setBoxText(txtChiefComplaints, a.History.ChiefComplaint);
    ui::setBoxText(txtImpression, a.History.AdmittingImpression);
    showFromStart(txtHt, a.History.Height);
    showFromStart(txtWt, a.History.Weight);

    core::SelectedAdmissionDate = core::fmt::generalDate(a.AdmissionDate);
    core::SelectedDischargeDate = a.DischargeDate.isValid() ? core::fmt::generalDate(a.DischargeDate) : QString();
    showFromStart(txtAge, a.Age);
    showFromStart(txtRoom, a.Room.RoomID);
    core::SelectedRoomClassID = a.Room.RoomClassID;
    core::SelectedRoomRate = a.Room.RoomRate;
    showFromStart(txtDateAdmitted, core::fmt::date12(a.AdmissionDate));
    showFromStart(txtDateDischarged, a.DischargeDate.isValid() ? core::fmt::date12(a.DischargeDate) : QString());

    ui::showFromStart(txtMannerOfAdmission, a.HowAdmitted.Description);
    core::AttendingDoctorCode = a.AttendingDoctor1.Code;
    showFromStart(txtDoctor2, a.AttendingDoctor1.CompleteName);
    showFromStart(txtDoctor3, a.AttendingDoctor2.CompleteName);
    showFromStart(txtDoctor1, a.AdmittingDoctor.CompleteName);

    // The admission has just read its patient: the same record is not read
    // again when the header's hospital number is his.
    bool master = true;
    if (txtPno->text().trimmed() == a.HospitalNumber)
        search.PatientMaster.TakePatientOf(a);
    else
        master = search.PatientMaster.LoadPatient(txtPno->text());
    if (master) {
        core::PatientAddress = search.PatientMaster.Address.CompleteAddress;
        m_patientAddress = core::PatientAddress;
        showFromStart(txtBloodType, search.PatientMaster.BloodType);
    } else {
        // The baby before's address is never kept as this baby's.
        if (a.IDNumber.compare(m_admission, Qt::CaseInsensitive) != 0)
            m_patientAddress.clear();
        txtBloodType->setCursorPosition(0);
    }
    showFromStart(txtAdiet, dietOf(txtId->text()));

    const QString trimmedId = trimBlanks(id);
    db::Recordset membership =
        core::db().call(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {trimmedId});
    if (!membership.eof()) {
        core::PatientMembership = membership.text(QStringLiteral("Membership"));
        core::AdmissionTypeName = membership.text(QStringLiteral("ADMType"));
        phic = core::PatientMembership;
    }

    if (!trimmedId.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
        phicCaption.show(QLatin1Char(' ') + (trimBlanks(phic).isEmpty() ? QStringLiteral("NON-PHIC") : trimBlanks(phic)));
    } else {
        // An out-patient's PHIC comes from the master extension; a patient
        // without one is not a member (read as the membership text, a visit
        // with no record of coverage would be labelled "WITH-PHIC").
        db::Recordset m = core::db().query(
            QStringLiteral("Select Isnull(Philhealth,'0') As Philhealth From PATIENT_DATA..tbMaster2 Where Hospnum = ?"),
            {trimBlanks(txtPno->text())});
        phic = m.eof() ? QStringLiteral("0") : m.text(QStringLiteral("Philhealth"));
        phicCaption.show(trimBlanks(phic) == QLatin1String("0") ? QStringLiteral(" NON-PHIC") : QStringLiteral(" WITH-PHIC"));
    }

    lblMeter->setEnabled(true);
    lblMeter->show();
    loadStatusLists();

    Load_PatientCaption();
    const bool changed = setAdmission(search.Admission.IDNumber);
    Enable_RequestLists();
    if (changed)
        admissionChanged();
}

void frmFinal::reloadDiet() { showFromStart(txtAdiet, dietOf(txtId->text())); }

QString frmFinal::dietOf(const QString& idNum)
{
    db::Recordset diet = core::db().query(
        QStringLiteral("SELECT tbCoDiet.Diet,tbpatient2.DietID FROM PATIENT_DATA..tbpatient2 AS tbpatient2"
                       " LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID"
                       " where tbpatient2.Idnum = ?"),
        {idNum});
    return diet.eof() ? QString() : diet.text(0);
}

void frmFinal::Load_PatientCaption()
{
    const PatientCaption c = BuildPatientCaption(txtId->text());
    setWindowTitle(c.caption);
    if (!c.found)
        return;
    core::TransplantID = c.transplantID;
    core::DialysisID = c.dialysisID;
    const QString transplant = trimBlanks(c.transplantID);
    if (transplant == QLatin1String("0"))
        core::TransplantType = QStringLiteral("Non_Transplant");
    else if (transplant == QLatin1String("1"))
        core::TransplantType = QStringLiteral("Transplant");
    const QString dialysis = trimBlanks(c.dialysisID);
    if (dialysis == QLatin1String("0"))
        core::DialysisType = QStringLiteral("None");
    else if (dialysis == QLatin1String("1"))
        core::DialysisType = QStringLiteral("Pre-Dialysis");
    else if (dialysis == QLatin1String("2"))
        core::DialysisType = QStringLiteral("Post-Dialysis");
}

// ---- Request lists ----------------------------------------------------------------

void frmFinal::Initialize()
{
    // The request tab is made with the chart: its order list and catalogues
    // serve the whole chart.
    buildPage(Tab::SendRequests, -1);
    if (initializeRequestTab) {
        initializeRequestTab();
    } else {
        mshflexOrders->setFixedRows(1);
        mshflexOrders->setCols(2);
        mshflexOrders->setRows(2);
        mshflexOrders->clearRows();
    }
    for (size_t i = 0; i < 3; ++i)
        if (m_statusLists[i])
            emptyRequestList(m_statusLists[i], i == 1);
    core::TransplantID = QStringLiteral("0");
    core::DialysisID = QStringLiteral("0");
}

ui::FlexGrid* frmFinal::statusList(size_t i)
{
    if (!m_statusLists[i]) {
        // On its tab until the tab's page lays it out.  The request lists,
        // filled with the header before their page is made, wait there out
        // of sight (the page shows them): on the tab shown they would take
        // the keys and a current cell before the page is laid out.
        QWidget* home = m_tabs[size_t(i < 3 ? Tab::NursesActivityRequest : Tab::VitalSigns)];
        auto* grid = new ui::FlexGrid(home);
        grid->setObjectName(QStringLiteral("mshflexProcessed_%1").arg(i));
        if (i < 3)
            grid->hide();
        else
            home->layout()->addWidget(grid);
        if (i < 3)
            emptyRequestList(grid, i == 1);
        m_statusLists[i] = grid;
    }
    return m_statusLists[i];
}

void frmFinal::loadStatusLists()
{
    const QWidget* header = pctMeter->parentWidget();
    pctMeter->resize(pctMeter->sizeHint().boundedTo(header->size()));
    pctMeter->move(header->width() - pctMeter->width(), 0);
    pctMeter->raise();
    pctMeter->show();
    // The meter goes down also when the lists fail to load.
    const std::unique_ptr<QWidget, void (*)(QWidget*)> meter(pctMeter, [](QWidget* w) { w->hide(); });
    Get_CanPenProc();
}

void frmFinal::Get_CanPenProc()
{
    m_statusLoaded = false;
    components::clsRequest& requests = *components::ActRequest;
    const QString cs = core::db().connectionString();
    // All three are emptied first: a list that could not be read stays empty.
    for (int kind = 1; kind <= 3; ++kind)
        emptyRequestList(statusList(size_t(kind - 1)), kind == 2);
    // The pending requests first, then the processed ones and the results.
    for (int kind : {2, 1, 3}) {
        ui::FlexGrid* grid = statusList(size_t(kind - 1));
        const bool pending = kind == 2;
        db::Recordset rs = requests.GetRequests(cs, txtId->text(), QString::number(kind));
        const bool any = !rs.isEmpty();
        // The meter counts the processed lines and the results by the
        // hundred, record by record (100 at the last).
        // The bar is drawn with its last value: a bar drawn again for each
        // record would hold the chart up by a hundred paintings a list.
        if (any && !pending) {
            const int n = rs.recordCount();
            ProgressBarMeter->setUpdatesEnabled(false);
            for (int k = 1; k <= n; ++k)
                ProgressBarMeter->setValue(qRound(float(k) / float(n) * 100.0f));
            ProgressBarMeter->setUpdatesEnabled(true);
        }
        if (any)
            grid->setRecordRows(1, std::move(rs));
        else if (!pending)
            noRequestsHeader(grid);
        // A header or text its column would cut widens the column.
        grid->widenToTextsWhenShown();
        grid->setEnabled(any);
    }
    Load_AssessmentList();
    m_statusLoaded = true;
}

ui::FlexGrid* frmFinal::assessmentList()
{
    if (!m_assessmentList) {
        // On its tab, out of sight, until the tab's page lays it out and
        // shows it (as the request lists).
        QWidget* home = m_tabs[size_t(Tab::NursesActivityRequest)];
        m_assessmentList = new ui::FlexGrid(home);
        m_assessmentList->setObjectName(QStringLiteral("mshflexList"));
        m_assessmentList->hide();
        m_assessmentNotice = new QLineEdit(QStringLiteral("No Assessment Entered........"), m_assessmentList);
        m_assessmentNotice->setObjectName(QStringLiteral("txtMessage"));
        m_assessmentNotice->setReadOnly(true);
        m_assessmentNotice->setFrame(false);
        QFont big(QStringLiteral("Arial"));
        big.setPointSizeF(14.25);
        big.setBold(true);
        m_assessmentNotice->setFont(big);
        m_assessmentNotice->hide();
        core::placeEmptyListNotice(m_assessmentList, m_assessmentNotice);
    }
    return m_assessmentList;
}

QLineEdit* frmFinal::assessmentNotice()
{
    assessmentList();
    return m_assessmentNotice;
}

void frmFinal::emptyAssessmentList()
{
    static const int widths[12] = {1, 0, 0, 1000, 0, 3000, 0, 0, 2500, 1000, 0, 1000};
    ui::FlexGrid* list = assessmentList();
    list->clearContents();
    list->selectionModel()->clear();
    list->setFixedRows(1);
    list->setFixedCols(1);
    list->setRows(2);
    list->setCols(12);
    for (int col = 0; col < 12; ++col)
        list->setColWidth(col, col == 5 && !core::HospitalSettings.IsShowAmount ? 0 : widths[col]);
    m_assessmentNotice->hide();
}

void frmFinal::Load_AssessmentList()
{
    emptyAssessmentList();
    ui::FlexGrid* list = m_assessmentList;
    QLineEdit* notice = m_assessmentNotice;
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {txtId->text()});
    if (rs.isEmpty()) {
        notice->show();
        return;
    }
    std::vector<int> columns;
    for (int col = 0; col < rs.columnCount() && col < 11; ++col) {
        list->setTextMatrix(0, col + 1, rs.columns()[col]);
        columns.push_back(col);
    }
    list->setRecordRows(1, std::move(rs), std::move(columns));
    list->setCols(12);
    notice->hide();
    list->setRow(1);
}

bool frmFinal::reloadFindsNoPendingRequests()
{
    try {
        Get_CanPenProc();
    } catch (const db::Error& e) {
        // A list that could not be read is never "no pending requests":
        // the clearance or transfer would go through with requests pending.
        msg::showError(QStringLiteral("The list of pending requests could not be loaded: "), e);
        return false;
    }
    return mshflexProcessed[1]->TextMatrix(1, 1).isEmpty();
}

QWidget* frmFinal::pageControl(const char* name)
{
    // Looked up once (the pages are placed when the window is made; placing
    // another one looks again): the chart holds thousands of controls.  The
    // callers name them by fixed texts, known again by where they lie.
    auto it = m_pageControls.find(name);
    if (it == m_pageControls.end())
        it = m_pageControls.insert(name, findChild<QWidget*>(QLatin1String(name)));
    return it.value();
}

void frmFinal::Enable_RequestLists()
{
    // The setting as it stands now: one turned on while the chart is open
    // counts for the next baby.
    core::Load_HospitalInfo();
    if (core::HospitalSettings.IsAllowClinicalAssessmentWithoutValidation) {
        cmdNextPatient[11]->setEnabled(true);
        return;
    }
    cmdNextPatient[11]->setEnabled(false);
    // The header load, which runs this last, has just read the admission:
    // its flags are current.
    if (!selectAdmission())
        return;
    const components::clsAdmission& a = components::PatientSearch->Admission;
    m_examLists = {true, a.OkeyLab, a.OkeyXray, a.OkeyUltra};
    applyExamLists();
    for (bool okey : {a.OkeyLab, a.OkeyXray, a.OkeyUltra, a.OkeyPH, a.OkeyCS, a.OkeyCT, a.OkeyPT, a.OkeyHS, a.OkeyRTS, a.OkeyNU})
        if (!okey)
            cmdNextPatient[11]->setEnabled(true);
    if (a.OkeyPH)
        cmdNextPatient[1]->setEnabled(true);
    if (a.OkeyCS)
        cmdNextPatient[2]->setEnabled(true);
}

void frmFinal::applyExamLists()
{
    if (!m_examLists.known)
        return;
    // The exam lists of the request tab and their search buttons follow the
    // laboratory, x-ray and ultrasound flags.
    struct ExamList {
        bool okey;
        const char* list;
        const char* more;
    };
    for (const ExamList& e : {ExamList{m_examLists.lab, "lstListLaboratory", "cmdLabMore"},
                              ExamList{m_examLists.xray, "lstListXray", "cmdXrayMore"},
                              ExamList{m_examLists.ultra, "lstListUltra", "cmdUltraMore"}}) {
        if (QWidget* list = pageControl(e.list))
            list->setEnabled(e.okey);
        if (e.okey)
            if (QWidget* more = pageControl(e.more))
                more->setEnabled(true);
    }
}

// ---- Tab router -------------------------------------------------------------------

void frmFinal::showPage(ChartPage* page, int flag, bool everyVisit)
{
    const QString id = trimBlanks(txtId->text());
    const bool due = everyVisit || (flag >= 0 && core::ChartTabReloadFlags[flag]) || (page && page->m_loadedFor != id);
    if (!due)
        return;
    if (page) {
        page->m_loadFailed = false;
        page->load();
        if (page->m_loadFailed) {
            // Its flag stays set and the next showing tries again: marked as
            // loaded, the failed list would stay empty while the chart is open.
            page->m_loadedFor.clear();
            return;
        }
        // A page shown before the header has loaded holds nothing of the
        // admission yet: it is due again once the admission is there.
        page->m_loadedFor = hasAdmission() ? id : QString();
    }
    if (flag >= 0)
        core::ChartTabReloadFlags[flag] = false;
}

void frmFinal::tabSSTab1_Click()
{
    auto refuse = [this](const char* text) {
        msg::info(QString::fromUtf8(text));
        tabSSTab1->setCurrentIndex(int(Tab::SendRequests));
    };
    // A right that cannot be read is told, and the tab goes back as on a
    // refusal, with no refusal shown.
    auto allowed = [&](const char* right, const char* refusal) {
        const std::optional<bool> granted = core::userRightShown(right);
        if (!granted)
            tabSSTab1->setCurrentIndex(int(Tab::SendRequests));
        else if (!*granted)
            refuse(refusal);
        return granted.value_or(false);
    };
    switch (static_cast<Tab>(tabSSTab1->currentIndex())) {
    case Tab::ViewResults: {
        if (!allowed(core::rights::ViewResults, "Sorry you don't have access right to View Results!"))
            return;
        const std::optional<bool> print = core::userRightShown(core::rights::PrintResults);
        if (!print) {
            tabSSTab1->setCurrentIndex(int(Tab::SendRequests));
            return;
        }
        core::EnablePrintButton = *print;
        buildShownPages();
        showPage(pageOn(ResultsTab::Xray), ReloadXrayResults, false);
        // The sub-tab the results come back on is shown with the tab: its
        // list is loaded by its own rule, as when it is chosen.  Skipped
        // because its index did not move, it would stay empty (or, before,
        // show the last baby's results) under another baby's header.
        tabSSTab2_Click();
        return;
    }
    case Tab::VitalSigns:
        showPage(pageOn(Tab::VitalSigns), ReloadVitalSigns, false);
        return;
    case Tab::NursesNotes:
        showPage(pageOn(Tab::NursesNotes), -1, true);
        return;
    case Tab::PatientProfile:
        if (!allowed(core::rights::UpdatePatientProfile, "Sorry you don't have access right to Update Patient Profile!"))
            return;
        showPage(pageOn(Tab::PatientProfile), -1, true);
        return;
    case Tab::ClinicalSummary:
        showPage(pageOn(Tab::ClinicalSummary), ReloadClinicalSummary, false);
        return;
    case Tab::ScheduleOperation:
        if (!allowed(core::rights::ScheduleOperation, "Sorry you don't have access right to Schedule Operation!"))
            return;
        showPage(pageOn(Tab::ScheduleOperation), ReloadORSchedule, false);
        return;
    default: // the request tabs load with the header
        buildShownPages();
        return;
    }
}

void frmFinal::tabSSTab2_Click()
{
    static const int flags[kResultsTabs] = {-1, ReloadUltraResults, ReloadCTResults, ReloadLabResults, ReloadHeartResults,
                                            ReloadPTResults, ReloadNuclearResults, ReloadPulmoResults, ReloadNeuroResults};
    const int i = tabSSTab2->currentIndex();
    if (i <= 0 || i >= kResultsTabs)
        return; // the X-ray list follows the main router
    showPage(pageOn(static_cast<ResultsTab>(i)), flags[i], false);
}

void frmFinal::routeCurrentTab()
{
    // The page on screen shows the chart's admission again (on the results
    // tab, the router loads the sub-tab shown too).
    tabSSTab1_Click();
}

// ---- Keys -------------------------------------------------------------------------

bool frmFinal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if ((w != this && !isAncestorOf(w)) || !ui::keyMeantFor(w, this))
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->text() == QLatin1String("'"))
        return true; // no apostrophe anywhere in the chart
    if (k->key() >= Qt::Key_F5 && k->key() <= Qt::Key_F11) { // with or without Shift, Ctrl, Alt
        Form_KeyDown(116 + (k->key() - Qt::Key_F5));
        return true;
    }
    return false;
}

// What a key or an action button reads before its window opens (the
// rights, the admission, the cleared departments, the settings) is told when
// the database fails it, and the chart goes on.
const QString kOpeningFailed = QStringLiteral("Error While Opening the Window  ");

void frmFinal::Form_KeyDown(int keyCode)
{
    msg::readShown(kOpeningFailed, [&] { keyAction(keyCode); });
}

void frmFinal::keyAction(int keyCode)
{
    if (keyCode == 116) { // F5: the header is loaded again
        Timer1->start();
        return;
    }
    // With no admission loaded (its look-up failed) no key acts: a window
    // opened now would work on the earlier baby's admission, or on none.
    if (!hasAdmission())
        return;
    ChartWindows& windows = chartWindows();
    // F6 to F9 pass the same rights and gates as the buttons they stand for:
    // a key past a button's gates would open central supply for a baby the
    // department has cleared, or send a discharge order after the cut-off,
    // with requests pending or remote-control charges unpaid.
    switch (keyCode) {
    case 117: // F6: the pharmacy request entry (its own gates)
        if (hasRight(core::rights::RequestItems, "Sorry you don't have access right to Request Medicines!") && windows.pharmacyRequestEntry)
            windows.pharmacyRequestEntry(*this);
        return;
    case 118: // F7: as the central-supply button
        nextPatientAction(2);
        return;
    case 119: // F8: discharge and room transfer, with the admission's date
        if (!core::Check_UserRight(core::rights::DischargePatients) && !core::Check_UserRight(core::rights::TransferRoom)) {
            msg::info(QStringLiteral("Sorry you don't have access right to Discharge and Transfer Room of Patient!"));
            return;
        }
        if (selectAdmission() && windows.dischargeMenu)
            windows.dischargeMenu(*this, components::PatientSearch->Admission.AdmissionDate);
        return;
    case 120: // F9: as the clearance button
        sendClearance();
        return;
    case 121: // F10: the ICD code search
        if (windows.icdSearch)
            windows.icdSearch(*this);
        return;
    case 122: // F11
        ShowStatementOfAccount();
        return;
    default:
        return;
    }
}

void frmFinal::ShowStatementOfAccount()
{
    if (!hasRight(core::rights::ViewStatementOfAccount, "Sorry you don't have access right to View Statement Of Account!"))
        return;
    core::EnablePrintButton = core::Check_UserRight(core::rights::PrintStatementOfAccount);
    selectAdmission();
    const components::clsPatientMaster& master = components::PatientSearch->PatientMaster;
    const QString account = trimBlanks(master.Account.AccountNumber);
    core::Get_ServerDate();
    const QVariantList values = {
        txtId->text(),
        core::HospitalSettings.Address1,
        txtPatient->text(),
        trimBlanks(master.Address.CompleteAddress),
        account,
        trimBlanks(txtPno->text()) == account ? QStringLiteral("PERSONAL") : trimBlanks(master.Account.Company),
        txtPno->text(),
        reformat(txtDateAdmitted, false),
        reformat(txtDateDischarged, false),
        txtRoom->text(),
        core::SelectedRoomRate,
        reformat(txtDateAdmitted, true),
        reformat(txtDateDischarged, true),
        core::fmt::mmddyyyy(core::ServerDate.date()),
        core::fmt::regional().toString(core::ServerDate.time(), QStringLiteral("hh:mm:ss AP")),
        core::currentUser()->EmployeeName(),
        txtDoctor2->text(),
    };
    core::OpenReport(core::reportPath(QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT")), values);
    core::OpenSubReport(QStringLiteral("HospitalBill"), {txtId->text()});
    core::OpenSubReport(QStringLiteral("MedicalFee"), {txtId->text()});
    core::ShowReport(false, QStringLiteral("Statement Of Accounts"), false);
    core::EnablePrintButton = true;
}

// ---- Exit ------------------------------------------------------------------------

void frmFinal::cmdExit_Click()
{
    const bool unsent = mshflexOrders->Rows() > 2
                        || (mshflexOrders->Rows() == 2 && mshflexOrders->Cols() > 1 && !mshflexOrders->TextMatrix(1, 1).isEmpty());
    if (unsent) {
        core::frmMessage box(this);
        box.exec();
        if (core::SendRequestsAnswer) {
            tabSSTab1->setCurrentIndex(int(Tab::SendRequests));
            if (cmdSave_Click)
                cmdSave_Click();
        }
    }
    if (!msg::yesNo(QStringLiteral("Do you want to Exit?")))
        return;
    closeWithoutQuestions();
}

void frmFinal::closeWithoutQuestions()
{
    if (chartWindows().unloadPickLists)
        chartWindows().unloadPickLists(true);
    QPointer<frmFinal> guard(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
    patients::chartExited();
}

void frmFinal::Unload_Chart() { unloadChart(false); }
void frmFinal::Unload_ChartAndTimer() { unloadChart(true); }

void frmFinal::unloadChart(bool stopTimer)
{
    // A box whose text starts with a blank holds no patient.
    if (txtPatient->text().startsWith(QLatin1Char(' ')))
        return;
    const ChartWindows& windows = chartWindows();
    if (windows.unloadDepartmentPickLists)
        windows.unloadDepartmentPickLists({QStringLiteral("PT"), QStringLiteral("CT"), QStringLiteral("PA"), QStringLiteral("HS"),
                                           QStringLiteral("NU")});
    if (windows.unloadDischargeMenu)
        windows.unloadDischargeMenu();
    if (stopTimer)
        Timer1->stop();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmFinal::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    QWidget::closeEvent(e);
}

void frmFinal::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->stop();
    if (chartWindows().unloadPickLists)
        chartWindows().unloadPickLists(false);
}

// ---- Action buttons ------------------------------------------------------------------

void frmFinal::readAfterDialog(bool saved, const QString& savedText, const std::function<void()>& read)
{
    // After a save the dialog committed, a read that fails is told as the
    // save done and the screen not brought up to date: told as an error
    // alone, it would send the nurse to save it again.
    if (saved)
        msg::afterSave(savedText, read);
    else
        read();
}

void frmFinal::cmdNextPatient_Click(int index)
{
    msg::readShown(kOpeningFailed, [&] { nextPatientAction(index); });
}

void frmFinal::nextPatientAction(int index)
{
    if (!hasAdmission())
        return;
    ChartWindows& windows = chartWindows();
    components::clsPatientSearch& search = *components::PatientSearch;
    switch (index) {
    case 0: { // height and weight
        const bool saved = windows.heightWeight && windows.heightWeight(*this);
        readAfterDialog(saved, QStringLiteral("The height and weight were saved."), [&] {
            if (selectAdmission())
                search.Admission.Refresh();
        });
        return;
    }
    case 1: // pharmacy
        if (!hasRight(core::rights::RequestItems, "Sorry you don't have access right to Request Medicines!"))
            return;
        if (Get_PatientsMed(txtId->text()))
            msg::info(QStringLiteral("Records indicate that this Patient is under patients medicine."));
        if (selectAdmission())
            search.Admission.Refresh();
        if (search.Admission.BillingDate.isValid())
            msg::warn(kClosedAccount);
        else if (windows.pharmacyRequestMenu)
            windows.pharmacyRequestMenu(*this);
        Get_CanPenProc();
        return;
    case 2: // central supply
        if (!hasRight(core::rights::RequestItems, "Sorry you don't have access right to Request Central Supplies!"))
            return;
        if (Check_ClearedDepartment(txtId->text(), QStringLiteral("CS")))
            msg::info(clearedBy(QStringLiteral("Central Supply Department")));
        else if (windows.centralSupplyRequest)
            windows.centralSupplyRequest(*this);
        Get_CanPenProc();
        return;
    case 3: // diet
        if (!hasRight(core::rights::PostDietAndOrders, "Sorry you don't have access right to Post New Diet!"))
            return;
        if (Check_ClearedDepartment(txtId->text(), QStringLiteral("DT"))) {
            msg::info(clearedBy(QStringLiteral("Dietary Department")));
            return;
        }
        readAfterDialog(windows.postDiet && windows.postDiet(*this), QStringLiteral("The new diet was posted."),
                        [this] { reloadDiet(); });
        return;
    case 4: // discharge and room transfer
        if (!core::Check_UserRight(core::rights::DischargePatients) && !core::Check_UserRight(core::rights::TransferRoom)) {
            msg::info(QStringLiteral("Sorry you don't have access right to Discharge and Transfer Room of Patient!"));
            return;
        }
        if (windows.dischargeMenu)
            windows.dischargeMenu(*this, QDateTime());
        return;
    case 5: // post charges
        if (hasRight(core::rights::PostCharges, "Sorry you don't have access right to Post Charges!") && windows.postCharges)
            windows.postCharges(*this);
        return;
    case 6:
        sendClearance();
        return;
    case 7:
        if (hasRight(core::rights::AssessmentEntry, "Sorry you don't have access right for Assessment Entry!"))
            Open_CashAssessment();
        return;
    case 8:
        if (windows.hemodialysisNotification)
            windows.hemodialysisNotification(txtId->text(), txtPno->text());
        return;
    case 9:
        if (windows.administeredMedicines)
            windows.administeredMedicines(*this);
        return;
    case 10:
        readAfterDialog(windows.doctors && windows.doctors(*this), QStringLiteral("The doctors were saved."),
                        [this] { Load_PatientHeader(); });
        return;
    case 11:
        openAssessment(false);
        return;
    case 12:
        if (windows.dischargeInstructions)
            windows.dischargeInstructions(*this);
        return;
    default:
        return;
    }
}

void frmFinal::sendClearance()
{
    if (!hasRight(core::rights::PostDietAndOrders, "Sorry you don't have access right to Send Clearance/Discharge Order!"))
        return;
    core::Load_HospitalInfo();
    const core::HospitalSettingsRow& settings = core::HospitalSettings;
    if (settings.IsCutoffClearance) {
        // The server's clock as it is now, to the second: the time last read
        // may be hours old and would let an order through after the cut-off.
        core::Get_ServerDate();
        QDateTime now = core::ServerDate;
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        const QTime at = settings.CutoffClearanceTime.time();
        const QDateTime cutoff(now.date(), QTime(at.hour(), at.minute(), at.second()));
        if (cutoff <= now) {
            msg::info(QStringLiteral("Sending of Clearance/Discharge Order! is up to ")
                      + core::fmt::regional().toString(cutoff.time(), QStringLiteral(" hh:mm:ss AP"))
                      + QStringLiteral(" only!") + QStringLiteral("\r\n")
                      + QStringLiteral("Please notify the Billing staff immediately for further instructions....."));
            return;
        }
    }
    if (!reloadFindsNoPendingRequests()) {
        if (statusListsLoaded())
            msg::info(QStringLiteral("You can`t send discharge order at this time.There are still pending requests."));
        return;
    }
    db::Recordset remote =
        core::db().call(QStringLiteral("Station..sp_Check_RemoteControl_Charges"), {trimBlanks(txtId->text())});
    if (!remote.eof() && remote.number(QStringLiteral("Amount")) > 0) {
        msg::info(QStringLiteral("Records indicate that the Patient has Remote Control Charges! ") + QStringLiteral("\r\n")
                  + QStringLiteral("Please credit first the remote control charge before sending Discharge Order."));
        return;
    }
    if (chartWindows().dischargeOrder)
        chartWindows().dischargeOrder(*this);
    components::clsPatientSearch& search = *components::PatientSearch;
    if (patients::InPatientMode()) {
        if (selectAdmission())
            search.Admission.Refresh();
    } else {
        search.PatientClass.clsOutPatient.Refresh();
    }
}

void frmFinal::Open_CashAssessment() { openAssessment(true); }

void frmFinal::openAssessment(bool cash)
{
    AssessmentOpening opening;
    db::Recordset departments;
    if (cash) {
        core::EnablePrintButton = true;
        const QString id = txtId->text();
        if (!id.endsWith(QLatin1Char('B')) && !Check_OkeyNICU(id)) {
            msg::warn(QStringLiteral("The patient's account has not been placed under cash basis ") + QStringLiteral("\r\n")
                      + QStringLiteral(" for ( NICU Charges ). Please use the Post Charges Option to enter charges."));
            return;
        }
        departments = core::db().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
        opening.caption = QStringLiteral("Cash Assessment Entry");
    } else {
        core::Load_HospitalInfo();
        departments = core::db().call(
            QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
            {trimBlanks(txtId->text()), core::HospitalSettings.IsAllowClinicalAssessmentWithoutValidation ? 1 : 0});
    }
    // Sixteen at most: the windows have sixteen department labels, and a
    // seventeenth code would be written past the last one.
    for (; !departments.eof() && opening.departments.size() < 16; departments.moveNext())
        opening.departments << departments.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                                   + trimBlanks(departments.text(QStringLiteral("ItemName")));
    opening.deptCode = core::StationID;
    auto& row = cash ? chartWindows().cashAssessment : chartWindows().clinicalAssessment;
    if (row)
        row(*this, opening);
}

// ---- The window's one instance --------------------------------------------------------

ChartWindows& chartWindows()
{
    static ChartWindows windows;
    return windows;
}

QWidget* openChart(const QString& hospNum, const QString& idNum, int tabIndex)
{
    QPointer<frmFinal>& open = openChartPointer();
    const bool fresh = open.isNull();
    if (fresh)
        open = new frmFinal;
    frmFinal* chart = open.data();
    ui::showFromStart(chart->txtPno, hospNum);
    ui::showFromStart(chart->txtId, idNum);
    if (fresh) {
        chart->Form_Load();
    } else if (!chart->Timer1->isActive() && trimBlanks(idNum).compare(chart->admission(), Qt::CaseInsensitive) != 0) {
        // Another patient in the open chart: everything is loaded for him now
        // (left until F5, the header would show the last baby while the
        // chart's buttons act on the new admission number); the results stay
        // on the sub-tab the nurse has them on.  A load that fails is told
        // and the chart stays open on no admission.
        msg::readShown(kHeaderFailed, [chart] { chart->Load_PatientHeader(); });
    }
    chart->tabSSTab1->setCurrentIndex(tabIndex);
    if (fresh)
        patients::mainwin::showChild(chart, patients::mainwin::workArea());
    else
        patients::mainwin::bringForward(chart);
    return chart;
}

} // namespace chart
