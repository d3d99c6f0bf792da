#pragma once
// The requesting doctor of the orders being saved ("Enter Requesting
// Doctor").  A saver shows it modally after the nurse has been validated and
// before any line is written; it closes only through OK, with
// RequestingDoctorCode and RequestingDoctorName (core/globals.h) holding a
// doctor from the doctor list, or code "0" with a name typed freely.
//
// The code box starts with the admission's first attending doctor, looked up
// at once.  A code is taken only together with the name the look-up found
// for that very code: a code typed over a confirmed one is looked up again
// before OK takes it, and "0" never keeps the name of a looked-up doctor.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace requests {

class frmRequestingDoctor : public QDialog {
    Q_OBJECT
public:
    explicit frmRequestingDoctor(QWidget* parent = nullptr);

    QLabel* lblRequestingDoctor = nullptr;
    QLineEdit* txtRequestingDoctor_1 = nullptr; // the code
    QLineEdit* txtRequestingDoctor_0 = nullptr; // the name (code "0" only)
    QToolButton* cmdReqDoc = nullptr;
    QPushButton* cmdOption = nullptr;            // "OK"

    // The load: the attending doctor's code, the two answers emptied, the
    // code checked when there is one.
    void Form_Load();
    // Checks the code box (leaving a box, Enter in the code box): a doctor
    // from the list, or "0" with a name.  False keeps the focus where it is.
    bool CheckCode();
    void cmdOption_Click();
    void cmdReqDoc_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override {} // no cancel: only OK closes the prompt

private:
    bool lookUp(bool holdFocus);
    bool takeIfComplete();
    // The code whose doctor the name box shows ("0": a name typed freely).
    QString m_confirmed;
    bool m_loading = false;
};

// Shows the prompt modally; the answers are in RequestingDoctorCode and
// RequestingDoctorName when it returns.
void askRequestingDoctor(QWidget* parent = nullptr);

} // namespace requests
