// The station reports and their date-range dialog.

#include "app/frmReport.h"
#include "app/mdiOrMenu.h"
#include "app/stationreports.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/programsettings.h"
#include "core/reports.h"
#include "core/shared.h"
#include "support/testhospital.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

// Checks which template, values, caption and group tree each station menu command hands over, and
// what text the finished report shows. A test runs a command through the main window's
// runStationReport; an observer set by the fixture records the call in `reports`, while
// core::CurrentReport holds the laid-out text. Commands that ask for dates block in a modal
// dialog, so its answer has to be queued before the command is run. The server clock is pinned for
// each test, and expected dates are reckoned from that same day. Patient and station details reach
// the reports through the core globals, which the tests fill first.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Declared in the global namespace, where QVariant lives, so that GoogleTest finds it by
// argument-dependent lookup. The type name comes first, so a bool and a text that read alike can
// be told apart in a failure.
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.typeName() << ' ' << v.toString().toStdString(); }

namespace {

// Gives each test a pinned clock, a signed-on station and a fresh main window, and collects what
// the commands send out. A test that clears `reports` between commands can always look at index 0.
class StationReports : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        // Pinned before Get_ServerDate, so the date the station starts with belongs to `now`.
        db::ServerClock::setFixed(now);
        core::StationID = QStringLiteral("NIC");
        core::StationName = QStringLiteral("NEONATAL ICU");
        core::Get_ServerDate();
        core::Load_HospitalInfo();
        // The observer holds `this`, which is why TearDown must unset it before the fixture is
        // destroyed.
        app::setStationReportObserver([this](const app::StationReportCall& c) { reports << c; });
        main = std::make_unique<app::mdiOrMenu>();
    }
    void TearDown() override
    {
        main.reset(); // drops a dialog answer that no dialog took
        app::setStationReportObserver(nullptr);
        TestHospital::TearDown();
    }

    // Answers the date dialog that the next command shows: `act` runs on it
    // while it is open.
    void whenDialogOpens(std::function<void(app::frmReport&)> act)
    {
        // A zero timer fires once an event loop runs, which here is the dialog's own modal loop.
        // The main window is the timer's context object, so destroying it cancels an answer still
        // waiting. `act` is captured by copy because it runs after this helper has returned.
        QTimer::singleShot(0, main.get(), [this, act] {
            auto* d = qobject_cast<app::frmReport*>(QApplication::activeModalWidget());
            if (!d) return; // no dialog: the test sees no caption
            dialogCaption = d->windowTitle();
            act(*d);
            // An action may leave the dialog open, for instance when its dates are refused.
            // Rejecting it then ends the modal loop; otherwise the command would never return and
            // the test would hang.
            if (d->isVisible()) d->reject();
        });
    }
    void chooseDates(const QDate& from, const QDate& to)
    {
        // The dates are captured by value, since the caller's temporaries are gone when the dialog
        // opens. Option 0 accepts the range; option 1 gives it up.
        whenDialogOpens([from, to](app::frmReport& d) {
            d.dtpFrom->setDate(from);
            d.dtpTo->setDate(to);
            d.cmdOption_Click(0);
        });
    }

    // The real calendar day at a fixed time. It must stay declared above `today`, because members
    // are initialised in declaration order and `today` is taken from it.
    const QDateTime now{QDate::currentDate(), QTime(10, 15)};
    const QDate today = now.date();
    std::unique_ptr<app::mdiOrMenu> main;
    QList<app::StationReportCall> reports;
    // Written only when a queued answer finds the dialog open, so it stays empty if none appeared.
    // A test with several commands clears it between them.
    QString dialogCaption;
};

// Builds the path under the program folder's Reports directory; the file name's letter case is
// kept as given, since paths are compared as texts.
QString inReports(const char* file) { return QDir(core::programFolder()).filePath(QStringLiteral("Reports/") + QLatin1String(file)); }

// The texts of the laid-out report whose words are broken across two lines
// ("Recovere" over "d" in a narrow column).
QStringList brokenWords(QTextDocument& doc)
{
    // Layout is done lazily. Without this call the blocks could still have no lines, and the
    // function would find nothing broken.
    doc.pageCount(); // laid out
    QStringList broken;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const QString text = b.text();
        // Starts at the second line, because only a line with another above it can begin inside a
        // word. A block broken in two places is listed twice.
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            // For "Recovered" broken before its last letter, the second line starts at 8;
            // characters 7 and 8 are "e" and "d", both letters, so the text is reported. "Diet
            // List" wrapped at the space starts its second line at 5, with a space at 4, and
            // passes.
            const int at = layout->lineAt(i).textStart();
            if (at > 0 && at < text.size() && text[at - 1].isLetterOrNumber() && text[at].isLetterOrNumber())
                broken << text;
        }
    }
    return broken;
}

TEST_F(StationReports, DateDialogKeepsDatesUpToTheServersDay)
{
    bool stayedOpen = false;
    QDate latest;
    // Queued before exec() below, which does not return until the dialog closes. The locals
    // captured by reference therefore outlive the action.
    whenDialogOpens([&](app::frmReport& d) {
        latest = d.dtpTo->maximumDate();
        EXPECT_EQ(d.dtpFrom->maximumDate(), today);
        EXPECT_EQ(d.dtpFrom->date(), today);
        d.dtpTo->setDate(today.addDays(5)); // held at the server's day
        EXPECT_EQ(d.dtpTo->date(), today);
        d.dtpFrom->setDate(today);
        // From is today and To is yesterday, so the range runs backwards. The click must leave the
        // dialog open and both texts empty, and account for the one message counted below.
        d.dtpTo->setDate(today.addDays(-1));
        d.cmdOption_Click(0);
        stayedOpen = d.isVisible();
        EXPECT_TRUE(core::ReportDateFrom.isEmpty() && core::ReportDateTo.isEmpty());
        d.dtpFrom->setDate(today.addDays(-1)); // From equal to To is accepted
        d.cmdOption_Click(0);
    });
    app::frmReport dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ENTER Report Date"));
    dialog.exec();
    EXPECT_EQ(latest, today);
    EXPECT_TRUE(stayedOpen);
    // An ASSERT, so that last() is not asked for a message when none was shown.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, QStringLiteral("Invalid dates!...."));
    EXPECT_TRUE(messages->last().title.isEmpty());
    EXPECT_EQ(messages->last().icon, msg::Icon::None);
    EXPECT_EQ(core::ReportDateFrom, core::fmt::shortDate(today.addDays(-1)));
    EXPECT_EQ(core::ReportDateTo, core::ReportDateFrom);
}

TEST_F(StationReports, DateDialogGivenUpLeavesBothTextsEmpty)
{
    const std::pair<const char*, std::function<void(app::frmReport&)>> ways[] = {
        {"CANCEL", [](app::frmReport& d) { d.cmdOption_1->click(); }},
        {"title bar", [](app::frmReport& d) { d.close(); }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        // Old texts are put in first, so finding them empty afterwards proves that giving up the
        // dialog cleared them.
        core::ReportDateFrom = core::ReportDateTo = QStringLiteral("1/1/2020");
        whenDialogOpens(act);
        EXPECT_FALSE(app::askReportDates(QStringLiteral("Enter Report Date for Audit Report")));
        EXPECT_TRUE(core::ReportDateFrom.isEmpty());
        EXPECT_TRUE(core::ReportDateTo.isEmpty());
    }
}

TEST_F(StationReports, EachReportOpensItsTemplateWithItsValues)
{
    // The padding here and in the next number is deliberate: the ledger row expects "100245" and
    // "2611002" without spaces.
    core::SelectedHospNum = QStringLiteral("100245 ");
    core::SelectedIDNum = QStringLiteral(" 2611002");
    core::SelectedPatientName = QStringLiteral("VILLANUEVA ,BABY GIRL REYES");
    core::SelectedAddress = QStringLiteral("24 Mabini Street");
    core::SelectedAccountNumber = QStringLiteral("100245");
    core::SelectedAccountCompany = QStringLiteral("PERSONAL");
    core::SelectedAdmissionDate = QStringLiteral("3/2/2026 7:14:00 AM");
    core::SelectedDischargeDate = QString();
    core::SelectedRoomID = QStringLiteral("NIC-02");
    const QString company = core::HospitalSettings.Company, address = core::HospitalSettings.Address1;
    const QString from = core::fmt::shortDate(today.addDays(-3)), to = core::fmt::shortDate(today);
    // The census reports take the day with zero-padded month and day, whereas the date ranges
    // travel in the short-date form of `from` and `to`.
    const QString day = today.toString(QStringLiteral("MM/dd/yyyy"));

    struct Row {
        const char* item;
        const char* dialog; // nullptr: no date dialog
        QString path;
        // Compared by position, so order matters: the audit report takes its dates first, the
        // monthly report takes them last.
        QVariantList values;
        const char* caption;
        bool tree;
    };
    const Row rows[] = {
        {"mnuAudit", "Enter Report Date for Audit Report", inReports("Audit_report.RPT"),
         {from, to, company, address, "ICU AUDIT REPORT"}, "", false},
        {"mnuMonthly", "Enter Report Date for Monthly Report", inReports("Monthly_Report.RPT"),
         {company, address, "MONTHLY NURSERY REPORT", from, to}, "", true},
        {"mnuDiet", nullptr, inReports("Diet_List.Rpt"), {"NIC", company, address, "NEONATAL ICU - Diet List"}, "Diet List", false},
        {"mnuCensus", nullptr, QDir(core::programFolder()).filePath(QStringLiteral("CensusByStation_QMV.rpt")), {day},
         "Census Report by Station", false},
        {"mnuDischarge", nullptr, inReports("NurseDischargeReport.rpt"), {"NEONATAL ICU", company, address}, "Discharged List", false},
        {"mnuDetailed", "Enter Report Date for Income Report", inReports("Nurse_Station_Income_Detailed.RPT"),
         {from, to, "NIC", true}, "Income Report (Detailed)", false},
        {"mnuSummary", "Enter Report Date for Income Report", inReports("Nurse_Station_Income_Summary.RPT"),
         {from, to, "NIC", true}, "Income Report (Summary)", false},
        {"mnuLedger", nullptr, inReports("Patient_Ledger.RPT"),
         {company, address, "", "PATIENT'S NURSERY LEDGER", "VILLANUEVA ,BABY GIRL REYES", "24 Mabini Street", "100245",
          "PERSONAL", "2611002", "100245", "3/2/2026 7:14:00 AM", "", "NIC-02", "100245", "2611002", "NIC"},
         "", false},
        {"mnuAdmCenus", nullptr, inReports("CensusAllPatient_QMV.RPT"), {day, ""}, "Census Report - All Patients ", false},
        {"mnuCash", nullptr, inReports("CashBasisAllPatients.RPT"), {}, "Cash Basis Report", false},
        {"mnuBorder", nullptr, inReports("Borders List.rpt"), {}, "", false},
        {"mnuDischargeNoticeStatus", nullptr, inReports("PatientDischargeNoticeStatus.RPT"), {"NIC"},
         "Patient Discharge Notice Status", false},
        {"mnuRS", nullptr, inReports("List_of_RequestOrders.Rpt"), {"2611002"}, "", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        reports.clear();
        dialogCaption.clear();
        // Queued only for rows that name a dialog; an answer left over from one row could
        // otherwise be taken by a later row's dialog.
        if (r.dialog) chooseDates(today.addDays(-3), today);
        main->runStationReport(QLatin1String(r.item));
        // A null `dialog` makes an empty QLatin1String, which equals the caption just cleared.
        EXPECT_EQ(dialogCaption, QLatin1String(r.dialog));
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0].path, r.path);
        EXPECT_EQ(reports[0].values, r.values);
        for (const QVariant& v : reports[0].values) // dates travel as short-date texts
            if (v.typeId() != QMetaType::Bool) {
                // The exempted bool is the fourth value of the two income reports; everything else
                // has to be a text.
                EXPECT_EQ(v.typeId(), QMetaType::QString);
            }
        EXPECT_EQ(reports[0].caption, QLatin1String(r.caption));
        EXPECT_EQ(reports[0].groupTree, r.tree);
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(StationReports, EachTemplateShowsTheStationsRecords)
{
    core::SelectedHospNum = QStringLiteral("100231");
    core::SelectedIDNum = QStringLiteral("2611001");
    core::SelectedPatientName = QStringLiteral("DELA ROSA ,BABY BOY SANTOS");
    struct Row {
        const char* item;
        // With 6 the range runs from six days ago up to today; with 0 it is today alone.
        int daysBack; // of the date range, when the report asks for one
        QStringList shows, hides;
    };
    const Row rows[] = {
        {"mnuAudit", 6, {"ICU AUDIT REPORT", "REQUESTS SENT", "COMPLETE BLOOD COUNT", "REVOKED", "CHARGES POSTED",
                         "OXYGEN PER HOUR", "MEDICINES AND SUPPLIES ISSUED", "AMPICILLIN 250MG VIAL"}, {}},
        {"mnuMonthly", 30, {"MONTHLY NURSERY REPORT", "ADMITTED", "DISCHARGED", "MAGLAYA, CLARISSA DE GUZMAN", "Improved"},
         {"DELA ROSA, MIGUEL"}},
        {"mnuDiet", 0, {"NEONATAL ICU - Diet List", "Room NIC-01", "BREASTMILK", "PRETERM FORMULA", "IBARRA, SOFIA MENDOZA"},
         {"MAGLAYA"}},
        {"mnuCensus", 0, {"CENSUS REPORT BY STATION", "NEONATAL ICU (12)", "ADMITTED", "REMAINING", "IBARRA, SOFIA MENDOZA"}, {}},
        {"mnuDetailed", 6, {"INCOME REPORT (DETAILED) - NIC", "PROFESSIONAL FEES", "PHARMACY",
                            "PORACTANT ALFA 120MG/1.5ML VIAL", "18,500.00"}, {}},
        {"mnuSummary", 6, {"INCOME REPORT (SUMMARY) - NIC", "CENTRAL SUPPLY", "OXYGEN", "TOTAL"}, {}},
        {"mnuLedger", 0, {"PATIENT'S NURSERY LEDGER", "DELA ROSA ,BABY BOY SANTOS", "OXYGEN PER HOUR", "SYRINGE 1CC", "TOTAL"},
         {"PORACTANT"}},
        {"mnuAdmCenus", 0, {"CENSUS REPORT - ALL PATIENTS", "NEONATAL ICU (12)"}, {"MAGLAYA"}},
        {"mnuCash", 0, {"CASH BASIS PATIENTS", "SANTIAGO, BABY GIRL CRUZ", "NICU", "MARQUEZ, JOHN PAUL LIM", "LB"}, {}},
        {"mnuBorder", 0, {"BOARDERS LIST", "MARIA MENDOZA IBARRA", "MOTHER"}, {"MARIA SANTOS DELA ROSA"}},
        {"mnuDischargeNoticeStatus", 0, {"PATIENT DISCHARGE NOTICE STATUS - NIC"}, {}},
        {"mnuRS", 0, {"LIST OF REQUESTS AND ORDERS", "CHEST X-RAY AP (BABYGRAM)", "STAT", "PROCESSED", "DR. ROBERTO SALAZAR"},
         {"C-REACTIVE PROTEIN"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item);
        // Dropped so that a report left by the row before cannot satisfy the checks of a command
        // that opened none.
        core::CurrentReport.reset();
        chooseDates(today.addDays(-r.daysBack), today);
        main->runStationReport(QLatin1String(r.item));
        // An answer is queued for every row, even those without a dialog. Running the loop here
        // lets a spare one fire with no dialog open and do nothing. Left waiting, the census row's
        // answer of 0 days could reach the detailed income dialog ahead of its own 6.
        QCoreApplication::processEvents(); // an unused answer goes
        ASSERT_TRUE(messages->shown().empty()) << messages->last().text.toStdString();
        ASSERT_TRUE(core::CurrentReport);
        const QString text = core::CurrentReport->text();
        for (const QString& s : r.shows) EXPECT_TRUE(text.contains(s)) << s.toStdString();
        // A record may belong in one report and not in another: a patient named by the monthly
        // report must be absent from the diet list.
        for (const QString& s : r.hides) EXPECT_FALSE(text.contains(s)) << s.toStdString();
        EXPECT_EQ(brokenWords(core::CurrentReport->document()), QStringList());
    }
}

TEST_F(StationReports, DischargesForTheDayShowTheDaysDischarges)
{
    // SetUp has already read the date with the clock at today, so the report must go by the clock
    // as it stands now.
    db::ServerClock::setFixed(now.addDays(-1)); // the day one demo baby went home
    main->runStationReport(QStringLiteral("mnuDischarge"));
    // The streamed text is evaluated only if the assertion fails, that is, when there is a message
    // for last() to return.
    ASSERT_TRUE(messages->shown().empty()) << messages->last().text.toStdString();
    ASSERT_TRUE(core::CurrentReport);
    const QString text = core::CurrentReport->text();
    for (const char* s : {"NEONATAL ICU - DISCHARGED PATIENTS", "MAGLAYA, CLARISSA DE GUZMAN", "DR. ELENA LACSON", "Improved",
                          "Discharged"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s;
    EXPECT_FALSE(text.contains(QStringLiteral("SORIANO")));
    // Each result and disposition read whole on its line.
    EXPECT_EQ(brokenWords(core::CurrentReport->document()), QStringList());
}

// The census and the admission census asked after midnight are the new
// day's, however long ago the station last read the server's date (the
// day's discharges: the test above, its clock a day back).
TEST_F(StationReports, CensusIsForTheServersDayEvenAfterMidnight)
{
    core::ServerDate = QDateTime(today.addDays(-1), QTime(23, 58)); // read before midnight, not since
    main->runStationReport(QStringLiteral("mnuCensus"));
    main->runStationReport(QStringLiteral("mnuAdmCenus"));
    ASSERT_EQ(reports.size(), 2);
    const QString mmddyyyy = today.toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(reports[0].values, QVariantList{mmddyyyy});
    EXPECT_EQ(reports[1].values, (QVariantList{mmddyyyy, QString()}));
    // Looks at the stored census rows as well as the values sent. The two counts, 2 and 10, add up
    // to the 12 that the census templates print beside the station's name. ORDER BY fixes the
    // sequence the list comparison relies on.
    db::Recordset r = conn().native(QStringLiteral("SELECT Kind, COUNT(*) AS n FROM PATIENT_DATA.tbCensusByStation"
                                                   " WHERE StationID = 'NIC' AND CensusDate = ? GROUP BY Kind ORDER BY Kind"),
                                    {today.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    QStringList kinds;
    for (; !r.eof(); r.moveNext()) kinds << r.text(QStringLiteral("Kind")) + '=' + r.text(QStringLiteral("n"));
    EXPECT_EQ(kinds, (QStringList{"ADMITTED=2", "REMAINING=10"}));
}

TEST_F(StationReports, IncomeReportsReadTheSettingsAfresh)
{
    // Both settings are tried, because a value kept from SetUp's Load_HospitalInfo would match one
    // of them and fail on the other.
    for (int shown : {0, 1}) {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET IsShowAmount = ?"), {shown});
        reports.clear();
        chooseDates(today, today);
        main->runStationReport(QStringLiteral("mnuSummary"));
        ASSERT_EQ(reports.size(), 1);
        // The fourth value is the show-amount flag. value() gives an invalid QVariant if the list
        // is too short, so the check fails instead of reading past the end.
        EXPECT_EQ(reports[0].values.value(3), QVariant(shown == 1));
    }
}

TEST_F(StationReports, IncomeReportsNeedTheirRight)
{
    // No dialog answer is queued in this test: the right has to be checked before the dates are
    // asked for, or the dialog would wait with nothing to close it.
    signInAs(QStringLiteral("N03"));
    main->runStationReport(QStringLiteral("mnuDetailed"));
    main->runStationReport(QStringLiteral("mnuSummary"));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(messages->texts(), (QStringList{"Sorry you don't have access right to view Detailed Income Report!",
                                              "Sorry you don't have access right to view Summary Income Report!"}));
    for (const msg::Shown& s : messages->shown()) {
        EXPECT_EQ(s.icon, msg::Icon::Information);
        EXPECT_EQ(s.title, QStringLiteral("Message"));
    }
}

TEST_F(StationReports, CancelledDatesStopSilently)
{
    whenDialogOpens([](app::frmReport& d) { d.cmdOption_Click(1); });
    main->runStationReport(QStringLiteral("mnuAudit"));
    // Shows that the dialog really opened, so the missing report is due to the cancel.
    EXPECT_EQ(dialogCaption, QStringLiteral("Enter Report Date for Audit Report"));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(StationReports, AFailedPreparationShowsNoReport)
{
    // The number counts statements, so a command that ran one more before the census would move
    // the failure elsewhere.
    conn().failStatement(2); // the server date is read, the census fails
    main->runStationReport(QStringLiteral("mnuCensus"));
    EXPECT_TRUE(reports.isEmpty());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().icon, msg::Icon::Critical);
}

TEST_F(StationReports, LedgerAfterAReceivablePickDescribesThatPatient)
{
    // The patient list's choice, then a pick in the receivable search, which
    // rewrites the name and the rest but not the list's numbers.
    core::SelectedHospNum = QStringLiteral("100231");
    core::SelectedIDNum = QStringLiteral("2611001");
    core::SelectedAccountCompany = QStringLiteral("PERSONAL");
    core::SelectedPatientName = QStringLiteral("ABELLERA ,MARIA ISABEL TAN");
    core::SelectedRoomID = QStringLiteral("NIC-05");
    // Both numbers are padded, and the reports must show them trimmed. They take the place of the
    // list's: 100231 gives way to 100270, and 2611001 to 2611005.
    main->receivablePatientPicked(QStringLiteral("100270 "), QStringLiteral("2611005 "), QStringLiteral("PORT VELTRO HEALTH MUTUAL"));
    main->runStationReport(QStringLiteral("mnuLedger"));
    main->runStationReport(QStringLiteral("mnuRS"));
    ASSERT_EQ(reports.size(), 2);
    // Refers into `reports`, so it must not be used after a later command has appended to that
    // list.
    const QVariantList& v = reports[0].values;
    EXPECT_EQ(v[7], QVariant(QStringLiteral("PORT VELTRO HEALTH MUTUAL")));
    // The ledger carries each number twice: the ID number at 8 and 14, the hospital number at 9
    // and 13. All four have to follow the pick.
    EXPECT_EQ((QVariantList{v[8], v[9], v[13], v[14]}), (QVariantList{"2611005", "100270", "100270", "2611005"}));
    EXPECT_EQ(reports[1].values, QVariantList{QStringLiteral("2611005")});

    // The patient list chooses a row again: its patient.
    core::SelectedPatientName = QStringLiteral("DELA ROSA ,BABY BOY SANTOS");
    // Only the name and room are set here, no number, yet the next report must return to 2611001,
    // chosen at the start.
    core::SelectedRoomID = QStringLiteral("NIC-01");
    main->runStationReport(QStringLiteral("mnuRS"));
    EXPECT_EQ(reports.last().values, QVariantList{QStringLiteral("2611001")});
}

} // namespace
