/*
 * Takes a user code and password, has Check_UserDepartmentAccess() judge them and leaves the
 * outcome in the shared SupervisorID, ValidationRemarks and ValidatedUserName. Each showing starts
 * with Form_Load(), which empties the boxes and the first two of these results. A button or key
 * then leads to Validate_Supervisor() or Cancel(), and both end the dialog, so a showing allows
 * one attempt. The dialog is accepted only when SupervisorID holds a code.
 */
#include "core/frmSupervisorAccessCode.h"
#include "core/dialogparts.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/globals.h"
#include "core/keypreview.h"
#include "core/usercheck.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace core {

namespace {

constexpr int kWidth = 4500;
constexpr int kHeight = 2940;

} // namespace

frmSupervisorAccessCode::frmSupervisorAccessCode()
{
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    setWindowTitle(QStringLiteral("Supervisor Access Code Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    lblHeading[0] = headingBand(this, QStringLiteral("Supervisor Access Code Entry"), kWidth, 375);
    lblHeading[1] = new QLabel(QStringLiteral("Please sign in to validate user........"), this);
    lblHeading[1]->setGeometry(ui::px(120), ui::px(420), ui::px(kWidth - 240), ui::px(255));

    lblHeading[2] = new QLabel(QStringLiteral("User ID/Code"), this);
    lblHeading[2]->setGeometry(ui::px(120), ui::px(780), ui::px(1500), ui::px(435));
    txtUserID = signInBox(this, false);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setGeometry(ui::px(1680), ui::px(780), ui::px(kWidth - 1800), ui::px(435));
    lblHeading[3] = new QLabel(QStringLiteral("User Password"), this);
    lblHeading[3]->setGeometry(ui::px(120), ui::px(1320), ui::px(1500), ui::px(435));
    txtAccessCode = signInBox(this, true);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setGeometry(ui::px(1680), ui::px(1320), ui::px(kWidth - 1800), ui::px(435));
    for (int i = 0; i < 4; ++i)
        lblHeading[i]->setObjectName(QStringLiteral("lblHeading_%1").arg(i));

    const char* captions[] = {"OK", "Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Enter is dealt with in eventFilter(), so no button may act as the dialog's default and
        // answer it a second time.
        cmdOption[i]->setAutoDefault(false);
        // OK starts at 4500 - 120 - 2190 - 60 = 2130 twips and Exit 1155 further on, at 3285; Exit
        // ends at 4380, 120 short of the right edge.
        cmdOption[i]->setGeometry(ui::px(kWidth - 120 - 2 * 1095 - 60 + i * (1095 + 60)), ui::px(2040), ui::px(1095), ui::px(420));
    }
    connect(cmdOption[0], &QPushButton::clicked, this, &frmSupervisorAccessCode::Validate_Supervisor);
    connect(cmdOption[1], &QPushButton::clicked, this, &frmSupervisorAccessCode::Cancel);

    fraRemarks = new QGroupBox(QStringLiteral("Reason"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    // Placed below the lower edge of the fixed-size window, so the frame would stay out of view
    // even if it were made visible.
    fraRemarks->setGeometry(ui::px(120), ui::px(kHeight + 120), ui::px(kWidth - 240), ui::px(1080));
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setTabChangesFocus(true);
    Command1 = new QToolButton(fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    connect(Command1, &QToolButton::clicked, this, [this] { appendChosenRemark(txtRemarks); });
    fraRemarks->setEnabled(false);
    fraRemarks->hide();

    // This order also steers the key handling, which moves on with focusNextChild().
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    installKeyPreview(this);
    ui::registerForm(this);
}

void frmSupervisorAccessCode::showEvent(QShowEvent* e)
{
    // Only a showing by the program starts afresh; a spontaneous event, such as a restored window,
    // must not wipe what has been typed.
    if (!e->spontaneous())
        Form_Load();
    QDialog::showEvent(e);
}

void frmSupervisorAccessCode::Form_Load()
{
    txtUserID->clear();
    txtAccessCode->clear();
    txtRemarks->clear();
    // Cleared before the user can act, so an earlier supervisor's consent never counts for this
    // request. ValidatedUserName is not emptied here or in Cancel(): test SupervisorID, not the
    // name, for an acceptance.
    SupervisorID.clear();
    ValidationRemarks.clear();
    txtUserID->setFocus();
}

void frmSupervisorAccessCode::Validate_Supervisor()
{
    // The code is trimmed, but the password goes to the check exactly as typed.
    const QString userId = txtUserID->text().trimmed();
    try {
        // No supervisor right exists to test against: any user the department
        // check passes may approve, as the hospital's own stations allow.
        const UserCheck check = Check_UserDepartmentAccess(userId, txtAccessCode->text());
        ValidatedUserName = check.name;
        if (check.passed) {
            SupervisorID = userId;
            // Set only on acceptance; after a refusal or an error it is still empty from
            // Form_Load(). The trailing blank is part of the value.
            ValidationRemarks = QStringLiteral("Allowed ");
        } else {
            msg::info(UnauthorizedUserMessage());
            SupervisorID.clear();
        }
    } catch (const db::Error& e) {
        // A failed check accepts nobody; the caller may ask again.
        SupervisorID.clear();
        ValidatedUserName.clear();
        msg::showError(e);
    }
    // The result follows SupervisorID rather than check.passed, so a blank user code ends as
    // rejected even if the check passes it.
    done(SupervisorID.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void frmSupervisorAccessCode::Cancel()
{
    SupervisorID.clear();
    ValidationRemarks.clear();
    done(QDialog::Rejected);
}

// QDialog's own ways of closing come here, and Cancel() makes them clear the results as Exit does.
// Cancel() ends with done(), which does not call reject(), so the two do not loop.
void frmSupervisorAccessCode::reject() { Cancel(); }

bool frmSupervisorAccessCode::eventFilter(QObject* watched, QEvent* e)
{
    // The cast below is valid for key events only, so every other event leaves here.
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const SignInKeys keys{txtUserID, txtAccessCode, cmdOption[0], [this] { focusNextChild(); }, [this] { Validate_Supervisor(); },
                          [this] { Cancel(); }};
    // A key dealt with here must go no further, or the focused control would act on it too.
    if (keys.handle(watched, k))
        return true;
    // With autoDefault off, Enter on the focused Exit button would not click it, so it is answered
    // here.
    if (watched == cmdOption[1] && isEnter(k)) {
        Cancel();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace core
