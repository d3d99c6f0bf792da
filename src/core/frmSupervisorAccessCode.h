#pragma once
// "Supervisor Access Code Entry": a supervisor's consent on top of the
// nurse's own validation.  The same database check as the transaction
// validation; any user the station's department accepts is a supervisor.
//
// Results (core/globals.h): SupervisorID (empty unless accepted),
// ValidationRemarks ("Allowed " after an acceptance, else empty) and
// ValidatedUserName (the supervisor's name; emptied by a refusal).

#include "core/onceperrun.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace core {

class frmSupervisorAccessCode : public QDialog, public OncePerRun<frmSupervisorAccessCode> {
    Q_OBJECT
    friend class OncePerRun<frmSupervisorAccessCode>;

public:
    QLabel* lblHeading[4] = {};
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QPushButton* cmdOption[2] = {}; // OK, Exit
    // Hidden and disabled; nothing shows it.
    QGroupBox* fraRemarks = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QToolButton* Command1 = nullptr;

    void Form_Load();
    void Validate_Supervisor();
    // Esc and Exit: no supervisor.
    void Cancel();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    frmSupervisorAccessCode();
};

} // namespace core
