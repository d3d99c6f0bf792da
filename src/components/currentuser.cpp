/*
 * Opens the hospital database, signs a nurse in and keeps who is signed in. ShowMain starts the
 * opening on a worker thread, builds the sign-in window meanwhile, and the window's constructor
 * waits for the connection before it reads from it. Each try then runs from tryOK through signIn
 * to signInChecked, which asks the database and stores the user's details. The connection belongs
 * to clsCurrentuser, and a successful sign-in registers that object as the program's current user.
 */
#include "components/currentuser.h"
#include "core/encryption.h"
#include "core/programsettings.h"
#include "platform/fonts.h"
#include "platform/messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <utility>

namespace components {

namespace {
// When set, ShowMain calls this instead of showing the window, and its answer decides whether the
// user counts as signed in. It is shared by every clsCurrentuser.
std::function<bool(clsCurrentuser&)> g_signInHook;
// Held inside a function so that it is built at first use, even by a caller that runs before this
// file's own statics are set up.
std::function<std::unique_ptr<db::Connection>()>& opener()
{
    static std::function<std::unique_ptr<db::Connection>()> f;
    return f;
}

// The name is only decoration for the window, so a failed read gives an empty text instead of
// stopping the sign-in.
QString readHospitalName(db::Connection& c)
{
    try {
        db::Recordset r = c.query(QStringLiteral("Select Company from PATIENT_DATA..tbHospitalInfo"));
        return r.eof() ? QString() : r.text(QStringLiteral("Company")).trimmed();
    } catch (const db::Error&) {
        return QString();
    }
}

// True only when the table was read and found empty. A failed read gives false, so the window does
// not claim that users are missing when it could not tell.
bool readHasNoUsers(db::Connection& c)
{
    try {
        return c.query(QStringLiteral("Select top 1 EmployeeID from STATION..tbNurseUser")).eof();
    } catch (const db::Error&) {
        return false;
    }
}
} // namespace

clsCurrentuser::clsCurrentuser() = default;

clsCurrentuser::~clsCurrentuser()
{
    // Another object may have become the current user since; only the registration of this one is
    // withdrawn, which keeps the global pointer from dangling.
    if (core::currentUser() == this)
        core::setCurrentUser(nullptr);
}

void clsCurrentuser::setSignInHook(std::function<bool(clsCurrentuser&)> hook) { g_signInHook = std::move(hook); }

// Takes ownership. With a connection in place, startOpening and openDatabase have nothing to do.
void clsCurrentuser::adoptConnection(std::unique_ptr<db::Connection> c) { m_conn = std::move(c); }

db::Connection& clsCurrentuser::SQLConnection()
{
    if (!m_conn)
        throw db::Error(QStringLiteral("Not connected to the hospital database."));
    return *m_conn;
}

QString clsCurrentuser::ServerName() const { return m_conn ? m_conn->serverName() : QString(); }

void clsCurrentuser::setDatabaseOpener(std::function<std::unique_ptr<db::Connection>()> f) { opener() = std::move(f); }

// Does nothing when a connection exists, when an opening is already under way, or when no opener
// is set; openDatabase reports the last case.
void clsCurrentuser::startOpening()
{
    if (m_conn || m_opening.valid() || !opener())
        return;
    // The opener is copied, so the worker does not share the static with a later
    // setDatabaseOpener. Both first reads are made on the worker too, and only then is the
    // connection handed to the calling thread. An error thrown by the opener stays in the future
    // until finishOpening asks for it.
    m_opening = std::async(std::launch::async, [open = opener(), to = QThread::currentThread()] {
        Opened o;
        o.conn = open();
        if (o.conn) {
            o.hospitalName = readHospitalName(*o.conn);
            o.hasNoUsers = readHasNoUsers(*o.conn);
            o.conn->moveToThread(to);
        }
        return o;
    });
}

// Blocks until the worker is done and rethrows its error here, on the caller's thread. Without a
// pending opening it returns at once.
void clsCurrentuser::finishOpening()
{
    if (m_conn || !m_opening.valid())
        return;
    // get() empties the future even when it throws, so after a failure a later startOpening or
    // openDatabase can try again.
    Opened o = m_opening.get();
    m_conn = std::move(o.conn);
    m_openedHospitalName = std::move(o.hospitalName);
    m_openedHasNoUsers = o.hasNoUsers;
}

void clsCurrentuser::openDatabase()
{
    // Waiting for a pending opening first avoids opening the database twice; the opener runs on
    // this thread only if that left no connection.
    finishOpening();
    if (m_conn)
        return;
    if (!opener())
        throw db::Error(QStringLiteral("The program has no database to open."));
    m_conn = opener()();
}

QString clsCurrentuser::hospitalName()
{
    // The worker's answer is used once: the exchange clears it, and a later call reads the
    // database again.
    if (m_openedHospitalName)
        return *std::exchange(m_openedHospitalName, std::nullopt);
    return m_conn ? readHospitalName(*m_conn) : QString();
}

bool clsCurrentuser::hospitalHasNoUsers()
{
    // Spent after one use like the name, so a user added meanwhile is seen at the next call.
    // Without a connection the answer is false.
    if (m_openedHasNoUsers)
        return *std::exchange(m_openedHasNoUsers, std::nullopt);
    return m_conn && readHasNoUsers(*m_conn);
}

// Needs an open connection. The procedure's returning no row is the refusal. The password is
// enciphered before the call is made, so one that cannot be enciphered throws without the database
// being asked. With setUser false nothing stored changes.
bool clsCurrentuser::signInChecked(const QString& userId, const QString& password, bool setUser)
{
    const QString id = userId.trimmed();
    db::Recordset r = m_conn->call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                   {id, core::encipherPassword(password.trimmed()), PasswordDeptCodeValue});
    if (r.eof())
        return false;
    if (setUser) {
        // Read before any member is set: if this query fails, the details of the previous user
        // stay whole.
        db::Recordset u = m_conn->query(
            QStringLiteral("Select Lastname, FirstName, MiddleName, Initial, StationID from STATION..tbNurseUser where EmployeeID = ?"), {id});
        m_employeeCode = id;
        // The trim drops the space left by a missing middle name: "Last", "First" and "" give
        // "Last, First".
        m_employeeName = (r.text(QStringLiteral("Lastname")) + QStringLiteral(", ") + r.text(QStringLiteral("FirstName")) + ' ' +
                          r.text(QStringLiteral("MiddleName"))).trimmed();
        m_initial = u.eof() ? QString() : u.text(QStringLiteral("Initial"));
        m_station = u.eof() ? QString() : u.text(QStringLiteral("StationID"));
    }
    return true;
}

bool clsCurrentuser::signIn(const QString& userId, const QString& password)
{
    openDatabase();
    // A check refused before the database is asked leaves nobody signed in.
    m_connected = false;
    m_connected = signInChecked(userId, password, true);
    if (m_connected)
        core::setCurrentUser(this);
    return m_connected;
}

// The outcome is left in m_connected, as nothing is returned. Database errors are shown here and
// count as not signed in.
void clsCurrentuser::ShowMain()
{
    m_connected = false;
    try {
        if (g_signInHook) {
            m_connected = g_signInHook(*this);
        } else {
            // The window is built while the database opens; it waits for
            // the opening before it reads the hospital's name.
            startOpening();
            ui::waitForFontConfiguration();
            // The constructor waits for the opening, so a database that could not be opened throws
            // here and is reported below.
            frmLogIn dlg(*this, hwndParentForm);
            m_connected = dlg.exec() == QDialog::Accepted;
        }
    } catch (const db::Error& e) {
        msg::showError(e);
        m_connected = false;
    }
    // signIn has already done this for the window; the hook's path relies on it.
    if (m_connected)
        core::setCurrentUser(this);
}

bool clsCurrentuser::checkusersettings()
{
    bool ok = false;
    const QString pwd = msg::input(QStringLiteral("Enter your password:"), QStringLiteral("User Settings"), QString(), &ok,
                                   /*secret=*/true);
    if (!ok)
        return false;
    try {
        // The check is for the user already signed in, whose details stay as they are. A database
        // error is not caught here and reaches the caller.
        return signInChecked(m_employeeCode, pwd, false);
    } catch (const core::PasswordOutsideCodePage& e) {
        msg::box(e.description(), msg::Buttons::OK, msg::Icon::Critical);
        return false;
    }
}

// The order counts: the widgets and layout are finished first, to use the time the database takes,
// then finishOpening waits, and only after it are the hospital's name and user count asked for.
frmLogIn::frmLogIn(clsCurrentuser& user, QWidget* parent) : QDialog(parent), m_user(user)
{
    setObjectName(QStringLiteral("frmLogIn"));
    setWindowTitle(QStringLiteral("Sign In - Nursery Room"));

    // Heading: the station, then the hospital the workstation serves.
    lblStation = new QLabel(QStringLiteral("Nursery Room"), this);
    lblStation->setObjectName(QStringLiteral("lblStation"));
    QFont heading = lblStation->font();
    heading.setPointSize(heading.pointSize() + 6);
    heading.setBold(true);
    lblStation->setFont(heading);
    lblStation->setAlignment(Qt::AlignCenter);
    lblHospital = new QLabel(this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    QFont hospital = lblHospital->font();
    hospital.setPointSize(hospital.pointSize() + 2);
    lblHospital->setFont(hospital);
    lblHospital->setAlignment(Qt::AlignCenter);

    auto* form = new QFormLayout;
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Password"), txtPassword);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblStation);
    v->addWidget(lblHospital);
    v->addSpacing(12);
    v->addLayout(form);
    v->addWidget(lblMessage);
    v->addWidget(buttons);
    disconnect(buttons, nullptr, this, nullptr);
    // OK leads to tryOK and not straight to accept, so the window closes as accepted only after a
    // sign-in succeeded.
    connect(cmdOK, &QPushButton::clicked, this, &frmLogIn::tryOK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // While the database may still be opening, the window is polished and laid
    // out with the texts it has (its fonts opened, its texts measured); the
    // hospital's name, once the database is open, is the one text measured
    // after.
    ensurePolished();
    v->activate();
    m_user.finishOpening();
    lblHospital->setText(m_user.hospitalName());
    // Hidden when there is no name, so the layout leaves no gap under the heading.
    lblHospital->setVisible(!lblHospital->text().isEmpty());
    if (m_user.hospitalHasNoUsers())
        lblMessage->setText(QStringLiteral("This hospital has no users yet.\nPlease call the hospital's IT staff to add the "
                                           "station's nurses."));
}

void frmLogIn::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centres the window, frame included, on the part of the screen free of taskbars. On a free
    // area of 1920 by 1040 at the origin the centre is (959, 519), so a 400 by 300 frame moves to
    // (759, 369).
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void frmLogIn::tryOK()
{
    QString refusal = QStringLiteral("Invalid user ID or password.");
    try {
        if (m_user.signIn(txtUserID->text(), txtPassword->text())) {
            accept();
            return;
        }
    } catch (const core::PasswordOutsideCodePage& e) {
        // Refused as it was typed: no record is looked up.
        refusal = e.description();
    }
    // Three tries, then the sign-in is given up.
    if (++m_tries >= 3) {
        // A password refused before the look-up counts as a try too. The third refusal closes the
        // window without showing its text, and ShowMain sees a rejected dialog.
        reject();
        return;
    }
    // The user ID is kept, so only the password has to be typed again.
    lblMessage->setText(refusal);
    txtPassword->clear();
    txtPassword->setFocus();
}

} // namespace components
