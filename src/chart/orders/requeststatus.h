#pragma once
// The chart's "Nurses Activity Request" tab: the admission's processed,
// pending and resulted requests (the frame's mshflexProcessed 0 to 2), its
// clinical assessments, the cancellation of a pending request by a
// double-click, and the station's report list with its two pending-request
// pictures.

#include "chart/chartpage.h"

#include <QString>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace chart {

// Windows of the main window that the tab opens: one row each, connected by
// the program (src/app/windows.cpp); a row still empty opens nothing.
struct StatusWindows {
    // frmReport, modal, with its caption (empty: its own); it leaves
    // ReportDateFrom and ReportDateTo set, both empty when cancelled.
    std::function<void(const QString& caption)> reportDates;
};
StatusWindows& statusWindows();

// Whether a request may not be cancelled from this station; the reason has
// then been shown.  A request of another station is refused unless the
// hospital allows it, and a processed or revoked one always.
bool Check_RequestStatus(const QString& requestNumber);

// The report of a ReportType "0" to "9" of the report list for the chart;
// any other text prints nothing.
void printStationReport(frmFinal& chart, const QString& reportType);
// The list of pending requests of this station (0) or of all stations (1).
void printPendingRequests(int index);

class RequestStatusPage : public ChartPage {
    Q_OBJECT
public:
    explicit RequestStatusPage(frmFinal& chart);
    ~RequestStatusPage() override;

    static RequestStatusPage* of(frmFinal& chart);

    QGroupBox* fraList = nullptr;
    ui::FlexGrid* mshflexList = nullptr; // the admission's clinical assessments
    QLineEdit* txtMessage = nullptr;     // "No Assessment Entered........"
    std::array<QPushButton*, 2> cmdView{}; // "Refresh", "&Exit"
    std::array<QLabel*, 2> imgPendingRequest{};
    std::array<QLabel*, 2> lblPendingRequest{};

    void load() override;

    // The double-click of mshflexProcessed(index): index 1 cancels the
    // current pending request; every index reloads the lists.
    void mshflexProcessed_DblClick(int index);
    void cmdView_Click(int index);
    void mshflexReports_DblClick();
    void imgPendingRequest_Click(int index);
    // The assessment list of the admission (part of Get_CanPenProc).
    void Load_AssessmentList();
    // The assessment list emptied to its header, the notice hidden.
    void emptyAssessmentList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace chart
