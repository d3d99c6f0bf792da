#pragma once
// "Patient's Inquiry": the chosen patient's numbers, name, admission date and
// room in a small panel.  It only reads.

#include <QDialog>
#include <QPixmap>

class QFrame;
class QLabel;

namespace patients {

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);
    ~frmInfo() override;

    QFrame* Shape1 = nullptr;
    QLabel* lblPatient = nullptr;
    QLabel* lblInfo[4] = {}; // hospital number, admission number, admission date, room
    QPixmap Image1;          // tiled over the window

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Form_Load();
};

} // namespace patients
