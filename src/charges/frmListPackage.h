#pragma once
// "NURSERY/NICU PACKAGE": the station's admission packages and their items.
// The nurse clicks a package, marks its items selected or un-used, and Accept
// turns it into charge rows of the caller's entry grid (and un-used items of
// its hidden package-items grid).  Opened without grids and without Accept it
// only lets the nurse browse.

#include "charges/packages.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace ui {
class EntryGrid;
class FlexGrid;
} // namespace ui

namespace charges {

class frmListPackage : public QDialog {
    Q_OBJECT
public:
    explicit frmListPackage(QWidget* parent = nullptr);

    ui::EntryGrid* SourceGrid = nullptr; // the caller's entry grid
    ui::FlexGrid* PackageGrid = nullptr; // the caller's hidden package-items grid

    ui::FlexGrid* mshflexPackage = nullptr;
    ui::FlexGrid* mshflexPackageItems = nullptr;
    QLabel* lblInfo[3] = {};            // 1 description, 2 gross amount
    QPushButton* cmdOption[2] = {};      // 0 "Exit", 1 "Accept "
    QToolButton* imgLegend[3] = {};      // 0 exit picture, 1 and 2 the legend

    void LoadPackageItems(const QString& packageCode);
    bool AllItemsUnused() const;
    void mshflexPackage_Click();
    void mshflexPackageItems_Click();
    void cmdOption_Click(int index);

    QString selectedPackage() const { return m_package; }
    // False when the package list could not be read (the failure was told):
    // the window is then not shown.
    bool loaded() const { return m_loaded; }

private:
    void Form_Load();
    std::vector<PackageItem> items() const;
    void drawStatus(int row);

    QString m_package;
    int m_packageRow = 0;
    bool m_loaded = false;
};

// The package picker's pictures: "Checked" and "Crossed".
QPixmap checkedPicture();
QPixmap crossedPicture();

// Shows the picker for a charge window; afterwards the entry grid's current
// cell is column 1 of its last row, entered again.
void showPackagePicker(ui::EntryGrid& source, ui::FlexGrid& packageItems, QWidget* parent = nullptr);
// The main window's "View Packages": no grids, no Accept.
void showPackages(QWidget* parent = nullptr);

} // namespace charges
