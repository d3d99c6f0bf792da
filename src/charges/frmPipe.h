#pragma once
// "PIPE IN": switches an admission's pipe-in oxygen line on or off.  It
// shows the item's rate per hour, when the open line was opened and the
// amount so far, and records the switch through Station..sp_OpenCloseTank.
// The caller sets Code, Description, Grid and SelectedRow as for the PSI
// reading, and the admission and hospital numbers of its own header; the
// dialog changes no cell and nothing in the caller's header.

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace ui {
class ClickLabel;
class EntryGrid;
}

namespace charges {

using ui::ClickLabel;

class frmPipe : public QDialog {
    Q_OBJECT
public:
    explicit frmPipe(QWidget* parent = nullptr);

    ui::EntryGrid* Grid = nullptr; // kept, not used
    int SelectedRow = 0;           // kept, not used
    QString Code;
    QString Description;
    QString IDNum;   // the admission of the caller's header
    QString HospNum; // its hospital number

    QLabel* lblHeading = nullptr;
    QLabel* lblCode = nullptr;
    QLabel* lblDescription = nullptr;
    QLineEdit* txtTank = nullptr;  // rate per hour
    QLineEdit* txtStart = nullptr;
    QLineEdit* txtEnd = nullptr;
    QLabel* lblConsumed = nullptr; // total amount
    QRadioButton* Option1[2] = {}; // ON, OFF
    ClickLabel* lblSave = nullptr;
    ClickLabel* lblExit = nullptr;
    QToolButton* imgLegend = nullptr;

    void Save();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
};

// The clock-hour boundaries passed between two times: 10:50 to 11:10 is 1,
// 10:05 to 10:55 is 0.
qint64 hoursBetween(const QDateTime& from, const QDateTime& to);

} // namespace charges
