#pragma once
// The access-code box: the site's access code, typed by a user of
// department "00", opens user-rights maintenance.  Nothing opens the box.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace core {

class frmAccessCode : public QDialog {
    Q_OBJECT
public:
    explicit frmAccessCode(QWidget* parent = nullptr);

    QLabel* lblHeading[2] = {};
    QLineEdit* txtAccessCode = nullptr;

    // Enter in the code box.  The third wrong code closes the box, as
    // Escape does, and is logged (without the code).
    void txtAccessCode_Enter();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int m_wrongCodes = 0;
};

} // namespace core
