#pragma once
// "Access Code Entry": who does this transaction?  The user ID and password
// are checked by the database for the station's department; the accepted
// user, not the signed-in nurse, is the one the saves record.  For a
// cancellation or return (PostOrCancel 1) the dialog also takes the reason.
//
// Results (core/globals.h): ValidatedUserID (empty unless a user was
// accepted), ValidatedUserName, ValidationRemarks.  One dialog object per
// run; its controls start afresh at every showing.

#include "core/onceperrun.h"
#include "platform/db/error.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace core {

class frmTransaction_UserValidation : public QDialog, public OncePerRun<frmTransaction_UserValidation> {
    Q_OBJECT
    friend class OncePerRun<frmTransaction_UserValidation>;

public:
    // 0 for an ordinary transaction, 1 for a cancellation or return (shows
    // the reason).  Back to 0 whenever the dialog closes.
    qint16 PostOrCancel = 0;

    QLabel* lblHeading[4] = {};
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QGroupBox* fraRemarks = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QToolButton* Command1 = nullptr;
    QPushButton* cmdOK = nullptr;

    // What each showing does first: empty boxes and results, the height
    // chosen from PostOrCancel.
    void Form_Load();
    // The check (Enter in the password box, OK).
    void Validate_User();
    // The reason pick button: appends a chosen CM remark to the reason.
    void Command1_Click();
    // Esc: nobody validated.
    void Cancel();

    // The reason box's text, its line breaks as carriage return and line feed.
    QString remarksText() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

public:
    void done(int r) override;

private:
    frmTransaction_UserValidation();
    void failedCheck(const db::Error& e);
};

// Appends the remark chosen in the CM remarks list to a reason box, unless
// the box holds it already.
void appendChosenRemark(QPlainTextEdit* box);

} // namespace core
