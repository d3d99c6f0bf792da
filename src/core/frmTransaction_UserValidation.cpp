/*
 * Identifies the user who confirms a transaction and, when asked to, collects a reason. The caller
 * sets the shared PostOrCancel before the showing: zero gives the short sign-in, any other value
 * the taller form with the reason frame and OK, and only 1 lets Validate_User() store a reason in
 * ValidationRemarks. Form_Load() prepares each showing, Validate_User() runs the department check
 * and fills ValidatedUserID and ValidatedUserName, and every ending passes through done(), which
 * sets PostOrCancel back to zero.
 */
#include "core/frmTransaction_UserValidation.h"
#include "core/dialogparts.h"
#include "core/frmCMRemarks.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/shared.h"
#include "core/usercheck.h"
#include "platform/forms.h"
#include "platform/linebreaks.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace core {

namespace {

constexpr int kWidth = 3465;
constexpr int kHeightOrdinary = 2505;
constexpr int kHeightWithReason = 4155;

// Makes one of the two sign-in boxes, with 120 twips free on either side of the given width.
QLineEdit* userBox(QWidget* parent, int yTwips, int widthTwips, bool password)
{
    QLineEdit* t = signInBox(parent, password);
    t->setGeometry(ui::px(120), ui::px(yTwips), ui::px(widthTwips - 240), ui::px(435));
    return t;
}

} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation()
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QStringLiteral("Access Code Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblHeading[0] = headingBand(this, QStringLiteral("Access Code Entry"), kWidth, 375);
    lblHeading[1] = new QLabel(QStringLiteral("Please sign in to validate user..."), this);
    lblHeading[1]->setGeometry(ui::px(120), ui::px(420), ui::px(kWidth - 240), ui::px(255));
    lblHeading[2] = new QLabel(QStringLiteral("User Code / ID"), this);
    lblHeading[2]->setGeometry(ui::px(120), ui::px(720), ui::px(kWidth - 240), ui::px(240));
    txtUserID = userBox(this, 960, kWidth, false);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    lblHeading[3] = new QLabel(QStringLiteral("User Password"), this);
    lblHeading[3]->setGeometry(ui::px(120), ui::px(1440), ui::px(kWidth - 240), ui::px(240));
    txtAccessCode = userBox(this, 1680, kWidth, true);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    for (int i = 0; i < 4; ++i)
        lblHeading[i]->setObjectName(QStringLiteral("lblHeading_%1").arg(i));

    // Below the ordinary height: seen only when the dialog opens taller.
    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    fraRemarks->setGeometry(ui::px(120), ui::px(2520), ui::px(kWidth - 240), ui::px(1080));
    fraRemarks->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; font-weight: bold; }"));
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(ui::px(90), ui::px(270), ui::px(kWidth - 240 - 180 - 480), ui::px(720));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setStyleSheet(QStringLiteral("font-weight: normal; color: black;"));
    Command1 = new QToolButton(fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    Command1->setIcon(ui::standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setGeometry(ui::px(kWidth - 240 - 90 - 420), ui::px(270), ui::px(420), ui::px(420));
    connect(Command1, &QToolButton::clicked, this, &frmTransaction_UserValidation::Command1_Click);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(ui::px(kWidth - 120 - 1095), ui::px(3660), ui::px(1095), ui::px(375));
    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::Validate_User);

    // The key handling moves on with focusNextChild(), which follows this order and passes over
    // hidden controls; in the short form the reason box, its button and OK are therefore skipped.
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, txtRemarks);
    setTabOrder(txtRemarks, Command1);
    setTabOrder(Command1, cmdOK);
    installKeyPreview(this);
    setFixedSize(ui::px(kWidth), ui::px(kHeightOrdinary));
    ui::registerForm(this);
}

void frmTransaction_UserValidation::showEvent(QShowEvent* e)
{
    // A restored window also gets a show event, a spontaneous one; loading then would empty boxes
    // the user has begun to fill.
    if (!e->spontaneous())
        Form_Load();
    QDialog::showEvent(e);
}

void frmTransaction_UserValidation::Form_Load()
{
    txtUserID->clear();
    txtAccessCode->clear();
    txtRemarks->clear();
    // Emptied before anything is typed, so a showing that ends without a successful check cannot
    // pass on the previous user.
    ValidatedUserID.clear();
    ValidatedUserName.clear();
    // The reason frame and OK lie below the ordinary lower edge: out of
    // sight they are hidden too, so that Tab never leads into them.
    const bool reason = PostOrCancel != 0;
    fraRemarks->setVisible(reason);
    cmdOK->setVisible(reason);
    setFixedSize(ui::px(kWidth), ui::px(reason ? kHeightWithReason : kHeightOrdinary));
    txtUserID->setFocus();
}

QString frmTransaction_UserValidation::remarksText() const
{
    return ui::boxText(txtRemarks);
}

// Ends the showing after a database error. The results are emptied first, so no user counts as
// validated while the message is up or afterwards.
void frmTransaction_UserValidation::failedCheck(const db::Error& e)
{
    ValidatedUserID.clear();
    ValidatedUserName.clear();
    msg::showError(e);
    done(QDialog::Rejected);
}

void frmTransaction_UserValidation::Validate_User()
{
    const QString userId = txtUserID->text().trimmed();
    try {
        const UserCheck check = Check_UserDepartmentAccess(userId, txtAccessCode->text());
        ValidatedUserName = check.name;
        if (!check.passed) {
            msg::info(UnauthorizedUserMessage());
            ValidatedUserID.clear();
            // A refusal ends the dialog instead of offering another try; the caller has to show it
            // again, with PostOrCancel set anew.
            done(QDialog::Rejected);
            return;
        }
        ValidatedUserID = userId;
        // Stands inside the try on purpose: if it throws db::Error, failedCheck() takes back the
        // user code set just above and the dialog is rejected.
        Load_HospitalInfo();
    } catch (const db::Error& e) {
        // A failed check validates nobody; the caller may ask again.
        failedCheck(e);
        return;
    }

    if (PostOrCancel == 1) {
        // An earlier transaction's reason never rides on this one's record.
        ValidationRemarks.clear();
        if (HospitalSettings.IsAllowEntryOfReasonForCancellation) {
            QString reason = remarksText();
            // Tested on a copy, because remove() changes the string it is called on. A reason of
            // only blanks and line breaks counts as none.
            if (QString(reason).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).trimmed().isEmpty()) {
                msg::box(QStringLiteral("Please Enter Remarks!"), msg::Buttons::OK, msg::Icon::Critical);
                txtRemarks->setFocus();
                // Returns without done(), so the dialog stays open and PostOrCancel is still 1.
                // The next OK repeats the whole check, and leaving instead goes through Cancel(),
                // which takes back the user code already set.
                return;
            }
            // The stored reason is a single line: each line-break character becomes one blank, so
            // "A\r\nB" is kept as "A", two blanks and "B".
            reason.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            ValidationRemarks = reason.trimmed();
        }
    }
    done(QDialog::Accepted);
}

// Lets the user pick a standard remark and adds it to the given box, keeping what is already
// there. The supervisor dialog uses it for its own box as well.
void appendChosenRemark(QPlainTextEdit* box)
{
    frmCMRemarks& list = frmCMRemarks::instance();
    // A list left with Exit adds nothing: an earlier transaction's remark,
    // still held by the list, would otherwise slip into this reason.
    if (!list.pick())
        return;
    const QString choice = list.SelectedRemarks.trimmed();
    const QString text = box->toPlainText();
    // A plain substring test: a remark already in the text, even inside a longer phrase, is not
    // added again, while one that differs in case is. An empty choice is contained in any text and
    // so adds nothing.
    if (text.contains(choice, Qt::CaseSensitive))
        return;
    // "Wrong dose" followed by the choice "Duplicate" gives "Wrong dose, Duplicate"; a blank box
    // gets no comma.
    box->setPlainText(text.trimmed().isEmpty() ? text + choice : text + QStringLiteral(", ") + choice);
    // setPlainText() puts the cursor back at the start; at the end the user can go on typing after
    // the remark.
    box->moveCursor(QTextCursor::End);
}

void frmTransaction_UserValidation::Command1_Click() { appendChosenRemark(txtRemarks); }

void frmTransaction_UserValidation::Cancel()
{
    // Needed even though Form_Load() emptied it: a check that passed but lacked a reason has
    // already set the code.
    ValidatedUserID.clear();
    done(QDialog::Rejected);
}

void frmTransaction_UserValidation::reject() { Cancel(); }

// Overridden because accepting, refusing and cancelling all meet here. The reset keeps the mode of
// one showing from reaching the next, so a caller must set PostOrCancel every time and cannot read
// it back after the dialog has closed.
void frmTransaction_UserValidation::done(int r)
{
    PostOrCancel = 0;
    QDialog::done(r);
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const SignInKeys keys{txtUserID, txtAccessCode, cmdOK, [this] { focusNextChild(); }, [this] { Validate_User(); },
                          [this] { Cancel(); }};
    if (keys.handle(watched, k))
        return true;
    // A tool button does not react to Enter by itself, so the remark list is opened here.
    if (watched == Command1 && isEnter(k)) {
        Command1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace core
