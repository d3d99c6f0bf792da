#pragma once
// "Search Patient": the admission a receivable update posts late charges
// to, found by last name, hospital number or admission number.  Billed rows
// are blue, cash-basis rows red.  A pick refuses an account already
// invoiced; otherwise it selects the patient and the admission in the
// patient search, writes the receivable selection (receivablestate.h) and
// part of the shared selection (the list's row picked among it), tells the
// main window (PatientPicked) and hides the window.  "&Close" only hides it.

#include "platform/flexgrid.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace receivables {

class frmSearchRecievable : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchRecievable(QWidget* parent = nullptr);
    ~frmSearchRecievable() override;

    std::array<QRadioButton*, 2> optPatientType{}; // "In Patient" (selected), "Out Patient" (hidden)
    std::array<QLineEdit*, 3> txtSearch{};         // last name, hospital number, admission number
    QPushButton* Command1 = nullptr;               // "&Search"
    QPushButton* Command2 = nullptr;               // "&Close"
    ui::FlexGrid* mshflexList = nullptr;
    QLabel* lblMessage = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Image4 = nullptr; // hidden; holds the picture the background is tiled with

    // The main window's menu items: a successful pick enables the ledger and
    // the request status; the window's unload disables them.
    std::function<void(const QString& hospNum, const QString& idNum, const QString& accountCompany)> PatientPicked;
    std::function<void()> Unloaded;

    void SearchReceivablePatients();
    void ResetReceivableList();
    void ColourReceivablePatients();
    // The pick of the list's current row.
    void pick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Tiles the background with Image4's picture, at its own size, from the
    // top left corner.
    void paintEvent(QPaintEvent* e) override;
    // No control box: the window closes by "&Close" or a pick only.
    void reject() override {}

private:
    // What the search and the pick read; the two above show a failure.
    void searchPatients();
    void pickRow();
    void layOutList();
    // The list's widths as laid out, in twips, column by column.
    static std::vector<int> listWidths();
    // A row's colour: blue when billed, red on cash basis, else the text's.
    QColor receivableColour(const QString& idNum, const QString& billingDate) const;
};

// True when the admission is open for a receivable update.
bool Check_ReceivableUpdate(const QString& idNum);

} // namespace receivables
