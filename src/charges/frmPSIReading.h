#pragma once
// "PSI READING": the tank readings of an oxygen row.  The caller sets Code,
// Description, Grid and SelectedRow (and, by convention, PSIConsumed to 0,
// the row's column 11 to "1" and columns 12-14 empty), then shows it
// modally.  Save writes the initial reading, the last reading and the tank
// into columns 12, 13 and 14 of the row and hands the consumption back in
// PSIConsumed; Exit marks the row as read without a tank (column 11 "0",
// readings empty, consumption 0); the corner picture changes nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class ClickLabel;
class EntryGrid;
}

namespace charges {

using ui::ClickLabel;

class frmPSIReading : public QDialog {
    Q_OBJECT
public:
    explicit frmPSIReading(QWidget* parent = nullptr);

    ui::EntryGrid* Grid = nullptr;
    int SelectedRow = 0;
    QString Code;
    QString Description;

    QLabel* lblHeading = nullptr;
    QLabel* lblCode = nullptr;
    QLabel* lblDescription = nullptr;
    QLineEdit* txtTank = nullptr;
    QLineEdit* txtInitialReading = nullptr;
    QLineEdit* txtLastReading = nullptr;
    QLabel* lblConsumed = nullptr;
    ClickLabel* lblExit[2] = {}; // Exit, Save
    QLabel* imgOption[2] = {};
    QToolButton* imgLegend = nullptr;

    // The latest readings of the tank typed in txtTank.
    void LoadTankReading();
    // Each shows its refusal and returns false; CheckLastReading computes the
    // consumption when it passes.
    bool CheckInitialReading();
    bool CheckLastReading();
    void Save();
    void Exit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refuse(QLineEdit* box, const QString& text, bool selectAll);
};

} // namespace charges
