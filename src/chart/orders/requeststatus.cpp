/*
 * Builds the chart page that shows an admission's processed, pending and resulted requests,
 * cancels a pending one on a double-click, and prints station reports. Clicks arrive through Qt
 * signals or the page's event filter, pass to a handler that catches database errors, and end in
 * the free functions that do the checking and printing. The request grids, assessment list and
 * report grid come from the chart frame, so page and chart work on the same widgets. A
 * cancellation runs status check, question, user validation and transaction in that order, then
 * reloads the lists. Reports share one opener, and some need a stored procedure run first.
 */
#include "chart/orders/requeststatus.h"
#include "core/dialogparts.h"
#include "chart/frmFinal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/reports.h"
#include "core/rights.h"
#include "core/shared.h"
#include "core/validation.h"
#include "platform/flexgrid.h"
#include "platform/messages.h"
#include "platform/pictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace chart {

using core::fmt::trimBlanks;

StatusWindows& statusWindows()
{
    // One shared instance, made on the first call. The reference lets a window connected at
    // start-up be seen by each later caller.
    static StatusWindows windows;
    return windows;
}

// ---- Cancelling a request ---------------------------------------------------------

bool Check_RequestStatus(const QString& requestNumber)
{
    // A true result means the request must not be revoked and the nurse has already been told why,
    // so a caller stops without a message of its own.
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_Check_Request"), {trimBlanks(requestNumber)});
    if (rs.eof())
        return false;
    // Both codes are trimmed, so padding from the database does not make a station's own request
    // look foreign: "ST1 " and "ST1" count as equal.
    if (trimBlanks(rs.text(QStringLiteral("StationID"))) != trimBlanks(core::StationID)) {
        // The settings are loaded again just before the flag is read, so the decision does not
        // rest on a copy loaded earlier in the session.
        core::Load_HospitalInfo();
        if (!core::HospitalSettings.IsAllowRoomTransferWithPendingRequest) {
            msg::info(QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + rs.text(QStringLiteral("StationID")));
            return true;
        }
        // Allowed from here, but never a request the department has
        // processed or that was revoked already: revoking one of those would
        // undo work done, or record a second revoke over the first.
    }
    // Reached for the station's own requests as well as for foreign ones that the hospital setting
    // lets through, so both meet the same two refusals below.
    const QString status = rs.text(QStringLiteral("RecordStatus"));
    if (status == QLatin1String("R")) {
        msg::info(QStringLiteral("Item(s)/exam(s) requested has been revoked By: ") + rs.text(QStringLiteral("RevokeBy"))
                  + QStringLiteral(" at ") + core::fmt::date12(rs.dateTime(QStringLiteral("RevokeDate"))));
        return true;
    }
    if (status == QLatin1String("X")) {
        msg::info(QStringLiteral("Item(s)/exam(s) requested has been processed By: ") + rs.text(QStringLiteral("ProcessBy"))
                  + QStringLiteral(" at ") + core::fmt::date12(rs.dateTime(QStringLiteral("ProcessDate"))));
        return true;
    }
    // A status other than "R" or "X" does not block the cancellation.
    return false;
}

// ---- Station reports ----------------------------------------------------------------

namespace {

// The values are handed to the report by position, so their order in each call must match the
// parameters of that report file. The group tree stays off unless the caller asks for it.
void show(const QString& file, const QVariantList& values, const QString& caption, bool groupTree = false)
{
    QString path = core::reportPath(file);
    // The station census is kept in the program folder (the main window's
    // census opens it there too).
    if (!QFileInfo::exists(path))
        path = QDir(core::programFolder()).filePath(file);
    core::OpenReport(path, values);
    core::ShowReport(groupTree, caption, false);
}

// The date range of a report; false when the nurse cancelled.
bool askDates(const QString& caption)
{
    // Both dates are emptied first, so a range left from an earlier report cannot pass for an
    // answer. If no date window is connected they stay empty, and the result is the same as a
    // cancel.
    core::ReportDateFrom.clear();
    core::ReportDateTo.clear();
    if (statusWindows().reportDates)
        statusWindows().reportDates(caption);
    return !trimBlanks(core::ReportDateFrom).isEmpty() && !trimBlanks(core::ReportDateTo).isEmpty();
}

// Shows the refusal itself, so the caller only has to return when this gives false.
bool incomeRight(const char* right, const char* refusal)
{
    if (core::Check_UserRight(QLatin1String(right)))
        return true;
    msg::info(QString::fromLatin1(refusal));
    return false;
}

} // namespace

// Picks the report by the trimmed type text. Types "4" to "6" are for the chart's admission
// (txtId), the others for the current station. A database error is not caught here: it goes up to
// the caller, which must show it.
void printStationReport(frmFinal& chart, const QString& reportType)
{
    core::Load_HospitalInfo();
    const core::HospitalSettingsRow& s = core::HospitalSettings;
    const QString type = trimBlanks(reportType);
    const QString station = core::StationID;
    auto date = [] {
        // The date of today, read from the server now: a chart left open past
        // midnight would otherwise prepare and head the report with the day before.
        core::Get_ServerDate();
        return core::ServerDate.date();
    };
    if (type == QLatin1String("0")) {
        show(QStringLiteral("Diet_List.Rpt"),
             {station, trimBlanks(s.Company), trimBlanks(s.Address1), trimBlanks(core::StationName) + QStringLiteral(" - Diet List")},
             QStringLiteral("Diet List"));
    } else if (type == QLatin1String("1")) {
        // The day is read once and kept, so the procedure's argument and the report's heading
        // agree even when midnight passes between the two steps.
        const QDate today = date();
        // Has to run before the report is opened: the call prepares the census for the day and
        // station, and its returned rows are not used here.
        core::db().call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), {core::fmt::yyyymmdd(today), trimBlanks(station)});
        show(QStringLiteral("CensusByStation_QMV.rpt"), {core::fmt::mmddyyyy(today)}, QStringLiteral("Census Report by Station"));
    } else if (type == QLatin1String("2")) {
        // Prepared in the same way as the census, but this procedure takes the station first and
        // the date second, in the other date format.
        const QDate today = date();
        core::db().call(QStringLiteral("STATION..Nurse_dischargeList"), {trimBlanks(station), core::fmt::mmddyyyy(today)});
        show(QStringLiteral("NurseDischargeReport.rpt"),
             {trimBlanks(core::StationName), trimBlanks(s.Company), trimBlanks(s.Address1)}, QStringLiteral("Discharged List"));
    } else if (type == QLatin1String("3")) {
        // The empty caption leaves the date window its own title. A cancel ends here, before any
        // report is opened.
        if (!askDates(QString()))
            return;
        show(QStringLiteral("List_Of_Proccess_Request_AllPatient.rpt"),
             {core::ReportDateFrom, core::ReportDateTo, station, core::StationName}, QStringLiteral("List of Request and Orders"),
             true);
    } else if (type == QLatin1String("4")) {
        show(QStringLiteral("Posted Medicines.RPT"), {chart.txtId->text(), s.IsShowAmount}, QString());
    } else if (type == QLatin1String("5")) {
        show(QStringLiteral("Posted Supplies.RPT"), {chart.txtId->text(), s.IsShowAmount}, QString());
    } else if (type == QLatin1String("6")) {
        show(QStringLiteral("List_Of_Proccess_Request_New.rpt"), {chart.txtId->text(), station},
             QStringLiteral("List of Processed Request"));
    } else if (type == QLatin1String("7")) {
        show(QStringLiteral("PatientDischargeNoticeStatus.RPT"), {station}, QStringLiteral("Patient Discharge Notice Status"));
    } else if (type == QLatin1String("8") || type == QLatin1String("9")) {
        // "8" and "9" differ in the right tested, the report file and the caption. Only the right
        // of the chosen report is tested, so at most one refusal appears, and it comes before the
        // nurse is asked for dates.
        const bool detailed = type == QLatin1String("8");
        if (!(detailed ? incomeRight(core::rights::DetailedIncomeReport, "Sorry you don't have access right to view Detailed Income Report!")
                       : incomeRight(core::rights::SummaryIncomeReport, "Sorry you don't have access right to view Summary Income Report!")))
            return;
        if (!askDates(QStringLiteral("Enter Report Date for Income Report")))
            return;
        show(detailed ? QStringLiteral("Nurse_Station_Income_Detailed.RPT") : QStringLiteral("Nurse_Station_Income_Summary.RPT"),
             {core::ReportDateFrom, core::ReportDateTo, station, core::HospitalSettings.IsShowAmount},
             detailed ? QStringLiteral("Income Report (Detailed)") : QStringLiteral("Income Report (Summary)"));
    }
}

void printPendingRequests(int index)
{
    // Both lists use the same report file; the index changes only the station value and the
    // caption. Any index other than 0 takes the all-stations branch.
    show(QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"), {index == 0 ? core::StationID : QString()},
         index == 0 ? QStringLiteral("List of All Pending Requests By Station")
                    : QStringLiteral("List of All Pending Requests By All Station"));
}

// ---- The page ---------------------------------------------------------------------

RequestStatusPage::RequestStatusPage(frmFinal& c) : ChartPage(c)
{
    setObjectName(QStringLiteral("RequestStatusPage"));
    auto* grid = new QGridLayout(this);
    auto title = [this](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    grid->addWidget(title("List of Processed Requests"), 0, 0);
    grid->addWidget(title("List of Pending Requests"), 0, 1);
    grid->addWidget(c.mshflexProcessed[0], 1, 0);
    // Starts at row 1 and spans three rows (1, 2 and 3), so the pending list stands beside the
    // processed list, the second heading and the results list together.
    grid->addWidget(c.mshflexProcessed[1], 1, 1, 3, 1);
    grid->addWidget(title("List of Exams with Results"), 2, 0);
    grid->addWidget(c.mshflexProcessed[2], 3, 0);
    for (size_t i = 0; i < 3; ++i)
        c.mshflexProcessed[i]->show(); // kept out of sight until laid out here

    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QGridLayout(fraList);
    // These are the chart's own widgets, kept here as pointers. What the chart writes into them
    // shows on this page without copying.
    mshflexList = c.assessmentList();
    txtMessage = c.assessmentNotice();
    listLayout->addWidget(mshflexList, 0, 0);
    mshflexList->show();
    grid->addWidget(fraList, 4, 0);

    auto* reports = new QWidget(this);
    auto* side = new QVBoxLayout(reports);
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(c.reportsGrid());
    const char* captions[2] = {"Pending Requests Current Station", "Pending Requests All Station"};
    const char* tips[2] = {"View All Pending Request in current Station", "View All Pending Request in All Station"};
    for (int i = 0; i < 2; ++i) {
        imgPendingRequest[i] = new QLabel(reports);
        imgPendingRequest[i]->setObjectName(QStringLiteral("imgPendingRequest_%1").arg(i));
        imgPendingRequest[i]->setPixmap(ui::standardPixmap(QStyle::SP_FileDialogContentsView, 32));
        imgPendingRequest[i]->setToolTip(QString::fromLatin1(tips[i]));
        // A QLabel has no clicked signal, so the page watches the picture's events and turns a
        // mouse release into a click in eventFilter.
        imgPendingRequest[i]->installEventFilter(this);
        lblPendingRequest[i] = new QLabel(QString::fromLatin1(captions[i]), reports);
        lblPendingRequest[i]->setObjectName(QStringLiteral("lblPendingRequest_%1").arg(i));
        auto* row = new QHBoxLayout;
        row->addWidget(imgPendingRequest[i]);
        row->addWidget(lblPendingRequest[i], 1);
        side->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    const char* names[2] = {"Refresh", "&Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdView[i] = new QPushButton(QString::fromLatin1(names[i]), reports);
        cmdView[i]->setObjectName(QStringLiteral("cmdView_%1").arg(i));
        // Inside a dialog an auto-default button can be pressed by Enter; turning this off keeps
        // Enter in another field from refreshing or closing the chart.
        cmdView[i]->setAutoDefault(false);
        // The index is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(cmdView[i], &QPushButton::clicked, this, [this, i] { cmdView_Click(i); });
        buttons->addWidget(cmdView[i]);
    }
    side->addLayout(buttons);
    grid->addWidget(reports, 4, 1);

    // With the page as context object, Qt drops these connections when the page is destroyed, so a
    // grid that outlives it cannot call into a dead page.
    for (int i = 0; i < 4; ++i)
        connect(c.mshflexProcessed[static_cast<size_t>(i)], &ui::FlexGrid::dblClicked, this,
                [this, i] { mshflexProcessed_DblClick(i); });
    connect(c.reportsGrid(), &ui::FlexGrid::dblClicked, this, &RequestStatusPage::mshflexReports_DblClick);
}

RequestStatusPage::~RequestStatusPage() = default;

RequestStatusPage* RequestStatusPage::of(frmFinal& chart)
{
    // Gives nullptr when the tab has no page or one of another class, so callers must test the
    // result.
    return qobject_cast<RequestStatusPage*>(chart.pageOn(Tab::NursesActivityRequest));
}

void RequestStatusPage::load() {}

bool RequestStatusPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 2; ++i)
            if (watched == imgPendingRequest[static_cast<size_t>(i)]) {
                imgPendingRequest_Click(i);
                // True ends the handling of this event; anything else goes on to the base class
                // below.
                return true;
            }
    return ChartPage::eventFilter(watched, event);
}

void RequestStatusPage::emptyAssessmentList() { chart().emptyAssessmentList(); }

void RequestStatusPage::Load_AssessmentList() { chart().Load_AssessmentList(); }

void RequestStatusPage::cmdView_Click(int index)
{
    if (index == 0) {
        try {
            // Caught here because an exception must not leave a slot and travel through Qt's event
            // loop.
            chart().Get_CanPenProc();
        } catch (const db::Error& e) {
            msg::showError(QString(), e);
        }
    } else {
        chart().cmdExit_Click();
    }
}

void RequestStatusPage::mshflexProcessed_DblClick(int index)
{
    frmFinal& c = chart();
    db::Connection& conn = core::db();
    // Set only after the commit. In the handler below it separates a cancellation that failed from
    // one that is stored and was followed by a failed reload.
    bool cancelled = false;
    try {
        if (index == 1) {
            ui::FlexGrid* pending = c.mshflexProcessed[1];
            // The request double-clicked: one on the heading row is none,
            // never the first request.
            auto current = [pending] {
                const int row = pending->chosenRow();
                // The last column holds the request number. It is found through Cols(), so it must
                // stay last if columns are added to the grid.
                return row < 1 ? QString() : pending->TextMatrix(row, pending->Cols() - 1);
            };
            // The tests below stop at the first that fails: an empty number asks nothing, a
            // refused request is never put to the question, and a "No" skips the validation.
            const QString number = current();
            // No user right is tested for a cancellation: the validation
            // below stands for it (kept on purpose).
            if (!trimBlanks(number).isEmpty() && !Check_RequestStatus(number)
                && msg::box(QStringLiteral("Are you sure you want to Cancel this request?"), msg::Buttons::YesNo,
                            msg::Icon::Question)
                       == msg::Answer::Yes
                && core::ValidateUserFor(QStringLiteral("Selected request will not be cancelled! \r\n"
                                                        "Do you want to try the validation again?"))) {
                core::Get_ServerDate();
                // If the call throws, this guard is destroyed without a commit and rolls back
                // before the catch block runs.
                db::Transaction txn(conn);
                conn.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), {trimBlanks(current()), core::ValidatedUserID});
                txn.commit();
                cancelled = true;
            }
        }
        // Runs for each index, and also after a refusal or a "No", so the nurse sees the current
        // state of the requests in any case.
        c.Get_CanPenProc();
    } catch (const db::Error& e) {
        if (cancelled)
            msg::showSavedButNotRefreshed(QStringLiteral("The request was cancelled."), e);
        else // rolled back by the guard before the nurse is told; the lists stay
            msg::showError(QStringLiteral("Error While Canceling Request  "), e);
    }
}

void RequestStatusPage::mshflexReports_DblClick()
{
    ui::FlexGrid* g = chart().reportsGrid();
    const int row = g->Row();
    // Row 0 is the heading and the last valid row is Rows() - 1; with 11 rows, 1 to 10 pass.
    // Column 1 of the row gives the report type.
    if (row < 1 || row >= g->Rows())
        return;
    try {
        printStationReport(chart(), g->TextMatrix(row, 1));
    } catch (const db::Error& e) {
        msg::showError(QString(), e);
    }
}

void RequestStatusPage::imgPendingRequest_Click(int index)
{
    try {
        // The picture's index goes straight through: 0 for the current station, 1 for all
        // stations.
        printPendingRequests(index);
    } catch (const db::Error& e) {
        msg::showError(QString(), e);
    }
}

} // namespace chart
