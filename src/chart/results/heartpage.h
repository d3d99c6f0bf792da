#pragma once
// The chart's "Heart Station" results sub-tab: the admission's heart-station
// results, the clicked row's details, and View, which prints the clicked
// row's result by its form letter (a row without a letter is a package,
// printed exam by exam).  A double-click stages an ECG or pulmonary report
// for a row that carries a kind letter.

#include "chart/chartpage.h"
#include "chart/results/resultlist.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart::results {

// A heart-station report template and its viewer caption.
struct HeartTemplate {
    const char* file;
    const char* caption;
};
// The templates of a form letter (compared exactly), printed in this order;
// none for "N", "T" and any other text.
std::vector<HeartTemplate> heartTemplates(const QString& letter);

class HeartStationPage : public ChartPage {
    Q_OBJECT
public:
    explicit HeartStationPage(frmFinal& chart);

    QGroupBox* fraHeart = nullptr;
    std::array<QLabel*, 12> lblHEart{}; // 0-5 captions, 6-11 their values
    QLabel* lblHead = nullptr;          // lblHead(8)
    ui::FlexGrid* mshflexHeart = nullptr;
    std::array<QPushButton*, 3> cmdExitResultE{}; // 0 "Exit", 1 "Refresh", 2 "View"

    void load() override { Get_HeartResults(); }
    void admissionChanged() override;

    void Get_HeartResults();
    void mshflexHeart_Click();
    void mshflexHeart_DblClick();
    void cmdExitResultE_Click(int index);
    // Prints every exam of the package request `requestNumber`.
    void Print_HSPackageResults(const QString& admission, const QString& requestNumber);
    // The values a template of `letter` is handed for `requestNumber`
    // (the echocardiography report: 15 from View, 11 from a package).
    QVariantList heartValues(const QString& letter, const QString& requestNumber, bool fromPackage) const;

private:
    void printForm(const QString& letter, const QString& requestNumber, bool fromPackage);
    void emptyValues();
    RowTexts m_clicked; // the row whose details are shown
};

} // namespace chart::results
