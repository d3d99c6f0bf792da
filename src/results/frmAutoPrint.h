#pragma once
// The list of verified results frmAutoPrint ("LIST Of VERIFIED RESULTS"):
// the station's laboratory, x-ray, CT and ultrasound results waiting to be
// printed, printed one at a time ("&Print Tagged") or a whole list ("Print
// &All"); each is marked printed only once its print went through.

#include "platform/db/recordset.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace results {

class frmAutoPrint : public QDialog {
    Q_OBJECT
public:
    explicit frmAutoPrint(QWidget* parent = nullptr);

    // The four lists, in tab order: 0 laboratory, 1 x-ray, 2 CT, 3 ultrasound.
    enum List { Laboratory, Xray, CTScan, Ultrasound };

    // The window's load: the four lists, then the tabs (closing the window
    // when nothing waits).
    void Load_AllResults();
    void Load_LabResults() { loadList(Laboratory); }
    void Load_XrayResults() { loadList(Xray); }
    void Load_CTResults() { loadList(CTScan); }
    void Load_UltrasoundResults() { loadList(Ultrasound); }
    void Format_ResultGrids();
    void Enable_ResultTabs();

    // How printing the current row of a list went.
    enum class Printed { Yes, NoResult, Failed };
    Printed Print_LabResult();
    Printed Print_XrayResult() { return printRadiology(Xray); }
    Printed Print_CTResult() { return printRadiology(CTScan); }
    Printed Print_UltrasoundResult() { return printRadiology(Ultrasound); }

    void printTagged(int list);
    void printAll(int list);

    // Whether the window closed itself (nothing left to print).
    bool closedEmpty() const { return m_closedEmpty; }

    QTabWidget* tabViewResults = nullptr;
    std::array<ui::FlexGrid*, 4> grid{};       // grdResults, mshflexRadiology(0..2)
    std::array<QLabel*, 4> status{};           // lblStatus, lblXray, lblCT, lblUltra
    std::array<QProgressBar*, 4> progress{};   // pbarPrint, pbarXray, pbarCT, pbarUltra
    std::array<QPushButton*, 4> printAllButton{}; // cmdAll, cmdXrayPrintAll, cmdPrintAllCT, cmdPrintAllUltra
    std::array<QPushButton*, 4> printTagButton{}; // cmdPrint, cmdPrintTag, cmdPrintCT, cmdPrintUltra
    std::array<QPushButton*, 4> closeButton{};    // cmdClose, cmdXrayExit, cmdCTExit, cmdUltraExit

    // The statements of the four lists (for the benchmark).
    static QString listProcedure(int list);
    static QVariantList listValues(int list);

private:
    // The lists read again after printing (`printed`: something was marked
    // printed); a failure is told.
    void reload(bool printed, const std::function<void()>& read);
    void loadList(int list);
    Printed printRadiology(int list);
    Printed printRow(int list);
    void markPrinted(const QString& requestNumber, const char* department);
    std::array<bool, 4> m_flag{};
    bool m_closedEmpty = false;
};

// Shows the list modally (the main window's verified-results button).
void showVerifiedResults(QWidget* parent);

} // namespace results
