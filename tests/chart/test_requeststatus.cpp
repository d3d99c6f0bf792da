// The "Nurses Activity Request" tab: cancelling a pending request, the
// assessment list, a reload that fails, and the station's report list.

#include "chartfixture.h"

#include "chart/orders/requeststatus.h"
#include "discharge/frmDischargeMenu.h"
#include "support/faultroad.h"
#include "support/untilidle.h"
#include "core/reports.h"
#include "core/reportviewers.h"
#include "platform/forms.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "support/dialogdriver.h"
#include "support/sentlog.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTest>

namespace {

using testsupport::signAs;

const QString kAdm = QStringLiteral("2611001");
const QString kHosp = QStringLiteral("100231");

class ActivityTab : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart::statusWindows().reportDates = [this](const QString& caption) {
            dateCaptions << caption;
            core::ReportDateFrom = from;
            core::ReportDateTo = to;
        };
    }
    void TearDown() override
    {
        chart::statusWindows() = chart::StatusWindows{};
        ChartTest::TearDown();
    }

    // A pending line of the admission, as a save writes it; its number.
    QString logLine(const QString& station = QStringLiteral("NIC"), const QString& code = QStringLiteral("CXR"))
    {
        conn().call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                    {kHosp, kAdm, QStringLiteral("I"), code, QStringLiteral("350"), QStringLiteral("1"), QStringLiteral(" "),
                     QString(), QStringLiteral("12/14/2026 08:00:00 AM"), QStringLiteral("XR"), QStringLiteral("D001"),
                     QStringLiteral(" "), QStringLiteral("N02"), QString(), QStringLiteral("Chest x-ray"), station,
                     QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 0,
                     QStringLiteral("DR. JOSE REYES")});
        return conn().native(QStringLiteral("SELECT MAX(RequestSeq) FROM STATION.tbNurseCommunicationFile")).field(0).toString();
    }
    QString status(const QString& num)
    {
        return conn()
            .native(QStringLiteral("SELECT IFNULL(RecordStatus, '') || '|' || IFNULL(RevokeBy, '') FROM STATION.tbNurseCommunicationFile"
                                   " WHERE Requestnum = ?"),
                    {num})
            .field(0)
            .toString();
    }
    chart::RequestStatusPage* page() { return chart::RequestStatusPage::of(*c); }
    // Puts the pending list on the row of a request number.
    void pick(const QString& num)
    {
        ui::FlexGrid* g = c->mshflexProcessed[1];
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->Cols() - 1) == num)
                g->setRow(r);
    }

    chart::frmFinal* c = nullptr;
    testsupport::DialogDriver driver;
    QStringList dateCaptions;
    QString from = QStringLiteral("12/01/2026"), to = QStringLiteral("12/14/2026");
};

TEST_F(ActivityTab, RequestListsHaveTheirWidthsAndHeaders)
{
    exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kAdm});
    c = open(kAdm, kHosp, 1);
    const QStringList headers = {"", "ITEM DESCRIPTION", "QTY", "DEPT", "REQUEST DATE/TIME", "Code", "REQUESTED BY",
                                 "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME", "RESULT BY", "REMARKS", ""};
    auto check = [&](int list, const std::vector<int>& widths) {
        SCOPED_TRACE(list);
        const ui::FlexGrid* g = c->mshflexProcessed[static_cast<size_t>(list)];
        ASSERT_EQ(g->Cols(), static_cast<int>(widths.size()));
        for (int col = 0; col < g->Cols(); ++col) {
            EXPECT_EQ(g->TextMatrix(0, col), headers[col]) << col;
            // The list's own width, or wider where its header or a text would be cut.
            EXPECT_EQ(g->columnWidth(col), std::max(ui::px(widths[static_cast<size_t>(col)]), ui::px(g->textsWidth(col)))) << col;
        }
    };
    // W is 5955 for the processed and resulted lists, 5715 for the pending one.
    const std::vector<int> processed = {1, 3001, 458, 458, 2001, 458, 1191, 2001, 1191, 2001, 1191, 3001};
    const std::vector<int> pending = {1, 3001, 440, 440, 2001, 440, 1143, 2001, 1143, 2001, 1143, 3001, 1000};

    // Nothing requested: the pending list keeps its prepared header, the
    // other two get the six-column one.
    check(1, pending);
    EXPECT_TRUE(c->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty());
    for (int list : {0, 2}) {
        const ui::FlexGrid* g = c->mshflexProcessed[static_cast<size_t>(list)];
        ASSERT_EQ(g->Cols(), 6);
        EXPECT_EQ(g->Rows(), 2);
        EXPECT_FALSE(g->isEnabled());
        EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("ITEM DESCRIPTION") + QString(37, QLatin1Char(' ')));
        EXPECT_EQ(g->TextMatrix(0, 4), QStringLiteral("DATE/TIME") + QString(21, QLatin1Char(' ')));
        EXPECT_EQ(g->TextMatrix(0, 5), QStringLiteral("Code"));
        EXPECT_GE(g->columnWidth(1), g->fontMetrics().horizontalAdvance(g->TextMatrix(0, 1)));
    }

    // A pending request and a resulted one.
    logLine();
    const QString done = logLine(QStringLiteral("NIC"), QStringLiteral("SKL"));
    exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessDate = '2026-12-14 09:00:00',"
                        " ResultDate = '2026-12-14 10:00:00' WHERE Requestnum = ?"),
         {done});
    page()->cmdView_Click(0);
    check(0, processed);
    check(1, pending);
    check(2, processed);
    EXPECT_TRUE(c->mshflexProcessed[0]->isEnabled());
    EXPECT_EQ(c->mshflexProcessed[1]->TextMatrix(1, 12).isEmpty(), false) << "the request number, last";
    if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR")) {
        c->resize(1010, 640);
        c->show();
        QCoreApplication::processEvents();
        page()->grab().save(QDir(qEnvironmentVariable("NURSE_GRAB_DIR")).filePath(QStringLiteral("requests.png")));
    }
}

TEST_F(ActivityTab, APendingRequestIsCancelledUnderTheValidatedUser)
{
    const QString num = logLine();
    c = open(kAdm, kHosp, 1);
    pick(num);
    messages->answer(msg::Answer::Yes);
    driver.on(QStringLiteral("frmTransaction_UserValidation"), signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    page()->mshflexProcessed_DblClick(1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Are you sure you want to Cancel this request?")});
    EXPECT_EQ(status(num), QStringLiteral("R|N02"));
    // Gone from the pending list, which was reloaded.
    ui::FlexGrid* g = c->mshflexProcessed[1];
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_NE(g->TextMatrix(r, g->Cols() - 1), num);

    // Answering No, or a double-click on another list, cancels nothing.
    const QString other = logLine(QStringLiteral("NIC"), QStringLiteral("SKL"));
    page()->cmdView_Click(0);
    pick(other);
    messages->clear();
    messages->answer(msg::Answer::No);
    page()->mshflexProcessed_DblClick(1);
    page()->mshflexProcessed_DblClick(0);
    EXPECT_EQ(status(other), QStringLiteral("|"));
}

TEST_F(ActivityTab, ProcessedRevokedAndOtherStationsRequestsAreRefused)
{
    struct Case {
        const char* name;
        const char* station;
        const char* recordStatus;
        bool allowOtherStations;
        bool refused;
        const char* message; // start of it
    };
    const Case cases[] = {
        {"pending here", "NIC", "", false, false, nullptr},
        {"processed here", "NIC", "X", false, true, "Item(s)/exam(s) requested has been processed By: LAB01 at 12/14/2026 09:00:00 AM"},
        {"revoked here", "NIC", "R", false, true, "Item(s)/exam(s) requested has been revoked By: N03 at 12/14/2026 09:00:00 AM"},
        {"other station", "ICW", "", false, true, "You can't revoked item(s)/exam(s) requested from station: ICW"},
        {"other station allowed", "ICW", "", true, false, nullptr},
        {"other station allowed but processed", "ICW", "X", true, true, "Item(s)/exam(s) requested has been processed By"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        messages->clear();
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowRoomTransferWithPendingRequest = ?"),
             {k.allowOtherStations ? 1 : 0});
        const QString num = logLine(QLatin1String(k.station));
        exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = ?, ProcessBy = 'LAB01', RevokeBy = 'N03',"
                            " ProcessDate = '2026-12-14 09:00:00', RevokeDate = '2026-12-14 09:00:00' WHERE Requestnum = ?"),
             {QLatin1String(k.recordStatus), num});
        EXPECT_EQ(chart::Check_RequestStatus(QLatin1Char(' ') + num + QLatin1Char(' ')), k.refused);
        if (k.message) {
            ASSERT_EQ(messages->texts().size(), 1);
            EXPECT_TRUE(messages->texts()[0].startsWith(QLatin1String(k.message))) << messages->texts()[0].toStdString();
        } else {
            EXPECT_TRUE(messages->texts().isEmpty());
        }
    }
    EXPECT_FALSE(chart::Check_RequestStatus(QStringLiteral("999999"))); // unknown: goes on
}

// A failure or a busy database at each statement after the validation in
// turn: before the commit the request stays pending and the error is told;
// after it (the lists read again) the nurse is told the request was
// cancelled, never to try again.
TEST_F(ActivityTab, AFailedCancellationRollsBackAndSaysSo)
{
    c = open(kAdm, kHosp, 1);
    for (const bool busy : {false, true}) {
        int refused = 0, cancelledThenFailed = 0;
        for (int n = 1; n < 60; ++n) {
            SCOPED_TRACE(n);
            const QString num = logLine();
            c->Get_CanPenProc();
            pick(num);
            messages->clear();
            messages->answer(msg::Answer::Yes);
            int armedAt = 0;
            driver.on(QStringLiteral("frmTransaction_UserValidation"), [&, n](QWidget& w) {
                signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
                armedAt = conn().statementsRun();
                conn().failStatement(n, busy);
            });
            page()->mshflexProcessed_DblClick(1);
            const bool fired = armedAt > 0 && conn().statementsRun() - armedAt >= n;
            conn().failStatement(0);
            EXPECT_FALSE(conn().inTransaction());
            if (!fired) {
                EXPECT_EQ(status(num), QStringLiteral("R|N02"));
                break;
            }
            ASSERT_EQ(messages->texts().size(), 2);
            const QString said = messages->texts()[1];
            if (status(num) == QLatin1String("|")) {
                ++refused;
                EXPECT_TRUE(said.startsWith(QStringLiteral("Error While Canceling Request  "))) << said.toStdString();
            } else {
                ++cancelledThenFailed;
                EXPECT_EQ(status(num), QStringLiteral("R|N02"));
                EXPECT_TRUE(said.startsWith(QStringLiteral("The request was cancelled.\n"))) << said.toStdString();
                EXPECT_FALSE(said.contains(QStringLiteral("try again"))) << said.toStdString();
            }
        }
        EXPECT_GE(refused, 2);
        EXPECT_GE(cancelledThenFailed, 2);
    }
}

TEST_F(ActivityTab, AReloadThatFailsIsNeverNoPendingRequests)
{
    c = open(kAdm, kHosp, 1);
    conn().failStatement(1);
    EXPECT_FALSE(c->reloadFindsNoPendingRequests());
    conn().failStatement(0);
    EXPECT_FALSE(c->statusListsLoaded());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("The list of pending requests could not be loaded: ")));
    // Read again whole, the baby has none.
    EXPECT_TRUE(c->reloadFindsNoPendingRequests());
    EXPECT_TRUE(c->statusListsLoaded());

    // The two roads that ask it, with each of their statements failing in
    // turn: neither the discharge order nor a room of another station is
    // let through before every check of theirs has been read.
    int start = 0;    // statements run before the road
    int passedAt = -1; // statements run when the road let the baby through
    chart::chartWindows().dischargeOrder = [&](chart::frmFinal&) { passedAt = conn().statementsRun(); };
    std::unique_ptr<discharge::frmDischargeMenu> menu;
    struct Road {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> road;
    };
    const Road roads[] = {
        {"Send Clearance", [] {}, [&] { c->cmdNextPatient_Click(6); }},
        {"a room of another station",
         [&] {
             menu = std::make_unique<discharge::frmDischargeMenu>(*c);
             menu->txtNewRoom->setText(QStringLiteral("PED-201"));
         },
         [&] {
             menu->txtNewRoom_Validate();
             if (menu->newRoomValidated())
                 passedAt = conn().statementsRun();
         }},
    };
    for (const Road& k : roads) {
        SCOPED_TRACE(k.name);
        bool toldUnread = false;
        const auto prepare = [&] {
            k.prepare();
            passedAt = -1;
            start = conn().statementsRun();
        };
        const testsupport::FaultRoad road = testsupport::failEachStatement(conn(), *messages, prepare, k.road,
                                                                          [&](const testsupport::FaultRun& run) {
            SCOPED_TRACE(testing::Message() << "failure at statement " << run.failedAt);
            if (run.failedAt == 0) {
                EXPECT_GE(passedAt, 0) << "nothing pending, nothing failed";
                return;
            }
            if (passedAt >= 0) {
                EXPECT_LT(passedAt - start, run.failedAt) << "let through with a statement failed";
            }
            for (const QString& t : run.shown)
                toldUnread = toldUnread || t.startsWith(QStringLiteral("The list of pending requests could not be loaded: "));
        });
        EXPECT_FALSE(road.failed.empty());
        EXPECT_TRUE(toldUnread);
    }
    menu.reset();
    chart::chartWindows().dischargeOrder = nullptr;
}

// The pending requests are read first, then the processed ones and the
// results: a reload that fails at the second reading has the pending list
// and no other.
TEST_F(ActivityTab, AReloadReadsThePendingRequestsFirst)
{
    const QString done = logLine();
    exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessDate = GETDATE(),"
                        " ProcessBy = 'XR01' WHERE Requestnum = ?"),
         {done});
    const QString pendingNum = logLine(QStringLiteral("NIC"), QStringLiteral("SKL"));
    c = open(kAdm, kHosp, 1);
    ASSERT_FALSE(c->mshflexProcessed[0]->TextMatrix(1, 1).isEmpty());
    ASSERT_FALSE(c->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty());
    conn().failStatement(2);
    EXPECT_THROW(c->Get_CanPenProc(), db::Error);
    conn().failStatement(0);
    const ui::FlexGrid* pending = c->mshflexProcessed[1];
    EXPECT_EQ(pending->TextMatrix(1, pending->Cols() - 1), pendingNum);
    EXPECT_TRUE(c->mshflexProcessed[0]->TextMatrix(1, 1).isEmpty());
    EXPECT_TRUE(c->mshflexProcessed[2]->TextMatrix(1, 1).isEmpty());
}

// The header load reads all four lists, whatever tab is on screen: they hold
// the admission's requests before their tab is ever shown, and showing it
// reads nothing again.  A header load whose lists fail takes the meter down
// and does not count them as loaded.
TEST_F(ActivityTab, TheHeaderLoadReadsTheListsBeforeTheirTabIsShown)
{
    auto pending = [&] {
        QStringList nums;
        const ui::FlexGrid* g = c->mshflexProcessed[1];
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, g->Cols() - 1).isEmpty())
                nums << g->TextMatrix(r, g->Cols() - 1);
        return nums;
    };
    // The statements of the request lists name the request number they list.
    auto requestLists = [](const testsupport::SentLog& sent) { return sent.texts(QStringLiteral("Requestnum")).size(); };
    const QString first = logLine();
    const QString second = logLine();
    testsupport::SentLog sent(conn());
    c = open(kAdm, kHosp, 0);
    ASSERT_EQ(c->tabSSTab1->currentIndex(), int(chart::Tab::SendRequests));
    EXPECT_EQ(requestLists(sent), 3);
    EXPECT_EQ(sent.containing(QStringLiteral("sp_Nurse_Clinical_AssessmentStatus")).size(), 1u);
    EXPECT_TRUE(c->statusListsLoaded());
    EXPECT_EQ(pending(), QStringList({first, second}));
    EXPECT_FALSE(page()->txtMessage->isHidden()); // no assessment entered

    sent.clear();
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::NursesActivityRequest));
    untilIdle();
    EXPECT_TRUE(sent.all().empty());
    EXPECT_EQ(pending(), QStringList({first, second}));

    // Another baby, loaded while the lists are not on screen: his lists.
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::SendRequests));
    open(QStringLiteral("2611002"), QStringLiteral("100245"), 0);
    EXPECT_TRUE(pending().isEmpty()) << "the other baby's lists";

    // The header load again, failing at each statement in turn up to the
    // first that reads a list.
    bool listFailed = false;
    for (int n = 1; n < 100 && !listFailed; ++n) {
        c->Load_PatientHeader();
        ASSERT_TRUE(c->statusListsLoaded());
        conn().failStatement(n);
        EXPECT_THROW(c->Load_PatientHeader(), db::Error);
        conn().failStatement(0);
        listFailed = !c->statusListsLoaded();
    }
    ASSERT_TRUE(listFailed);
    EXPECT_TRUE(c->pctMeter->isHidden());
    EXPECT_FALSE(c->statusListsLoaded());
}

// The loading meter shown while the header load reads the lists takes no
// room from the header: the chart, a window of its own here, keeps its size
// and its header its places.
TEST_F(ActivityTab, TheLoadingMeterMovesNothing)
{
    core::ChartTabReloadFlags.fill(true);
    c = qobject_cast<chart::frmFinal*>(patients::openChart(kHosp, kAdm, 0));
    ASSERT_TRUE(c && c->isVisible() && c->Timer1->isActive());
    untilIdle();
    const QSize size = c->size();
    const QRect room = c->txtRoom->geometry();
    bool meterShown = false;
    struct Watch : QObject {
        chart::frmFinal* chart;
        bool* shown;
        QSize size;
        QRect room;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == chart->pctMeter && e->type() == QEvent::Show) {
                *shown = true;
                EXPECT_EQ(chart->txtRoom->geometry(), room);
                EXPECT_EQ(chart->minimumSize().expandedTo(size), size);
            }
            return false;
        }
    } watch;
    watch.chart = c;
    watch.shown = &meterShown;
    watch.size = size;
    watch.room = room;
    c->pctMeter->installEventFilter(&watch);
    c->Form_KeyDown(116); // F5: the header again
    settle(c);
    untilIdle();
    c->pctMeter->removeEventFilter(&watch);
    EXPECT_TRUE(meterShown);
    EXPECT_TRUE(c->pctMeter->isHidden());
    EXPECT_EQ(c->size(), size);
    EXPECT_EQ(c->txtRoom->geometry(), room);
}

// The meter counts the processed lines, then the results, by the hundred,
// record by record.
TEST_F(ActivityTab, TheLoadingMeterCountsEachRecordOfTheProcessedListAndTheResults)
{
    exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = ?"), {kAdm});
    logLine(); // pending: not counted
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', ProcessDate = '2026-12-14 09:00:00',"
                            " ResultDate = CASE WHEN ? THEN '2026-12-14 10:00:00' END WHERE Requestnum = ?"),
             {i < 2, logLine()});
    c = open(kAdm, kHosp, 1);
    QList<int> values;
    const QMetaObject::Connection watch =
        QObject::connect(c->ProgressBarMeter, &QProgressBar::valueChanged, c, [&](int v) { values << v; });
    c->Get_CanPenProc();
    QObject::disconnect(watch);
    EXPECT_EQ(values, (QList<int>{33, 67, 100, 50, 100}));
}

TEST_F(ActivityTab, AnAdmissionWithoutAssessmentsSaysSo)
{
    c = open(kAdm, kHosp, 1);
    EXPECT_FALSE(page()->txtMessage->isHidden());
    EXPECT_EQ(page()->txtMessage->text(), QStringLiteral("No Assessment Entered........"));
    EXPECT_EQ(page()->mshflexList->Cols(), 12);
}

// Read again for a baby without assessments, the list stays empty under its
// message; a baby with assessments lists them, and one without empties the
// list again.
TEST_F(ActivityTab, TheAssessmentListReadAgainEmptyStaysEmpty)
{
    c = open(kAdm, kHosp, 1);
    c->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
    untilIdle();
    ui::FlexGrid* list = page()->mshflexList;
    ASSERT_FALSE(page()->txtMessage->isHidden());
    page()->Load_AssessmentList();
    untilIdle();
    EXPECT_FALSE(page()->txtMessage->isHidden());
    EXPECT_EQ(list->Rows(), 2);

    c->txtId->setText(QStringLiteral("2611003"));
    page()->Load_AssessmentList();
    EXPECT_TRUE(page()->txtMessage->isHidden());
    ASSERT_GT(list->Rows(), 2);
    EXPECT_FALSE(list->TextMatrix(1, 1).isEmpty());

    c->txtId->setText(kAdm);
    page()->Load_AssessmentList();
    EXPECT_FALSE(page()->txtMessage->isHidden());
    EXPECT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->Cols(), 12);
    for (int col = 0; col < list->Cols(); ++col) {
        EXPECT_TRUE(list->TextMatrix(0, col).isEmpty()) << col;
        EXPECT_TRUE(list->TextMatrix(1, col).isEmpty()) << col;
    }
}

TEST_F(ActivityTab, TheReportListPrintsEachReportWithItsValuesAndRights)
{
    c = open(kAdm, kHosp, 1);
    db::ServerClock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(0, 5)));
    const QString company = core::HospitalSettings.Company.trimmed(), address = core::HospitalSettings.Address1.trimmed();
    const bool amounts = core::HospitalSettings.IsShowAmount;
    struct Case {
        const char* type;
        const char* prepared; // the statement that prepares the report's data, or nullptr
        QVariantList preparedValues;
        const char* file;
        QVariantList values;
        const char* caption;
        bool groupTree;
    };
    const Case cases[] = {
        {"0", nullptr, {}, "Diet_List.Rpt", {QStringLiteral("NIC"), company, address, QStringLiteral("NEONATAL ICU - Diet List")}, "Diet List", false},
        {"1", "PATIENT_DATA..sp_Adm_CensusByStation", {QStringLiteral("2026/12/15"), QStringLiteral("NIC")},
         "CensusByStation_QMV.rpt", {QStringLiteral("12/15/2026")}, "Census Report by Station", false},
        {"2", "STATION..Nurse_dischargeList", {QStringLiteral("NIC"), QStringLiteral("12/15/2026")}, "NurseDischargeReport.rpt",
         {QStringLiteral("NEONATAL ICU"), company, address}, "Discharged List", false},
        {"3", nullptr, {}, "List_Of_Proccess_Request_AllPatient.rpt", {from, to, QStringLiteral("NIC"), QStringLiteral("NEONATAL ICU")},
         "List of Request and Orders", true},
        {"4", nullptr, {}, "Posted Medicines.RPT", {c->txtId->text(), amounts}, "", false},
        {"5", nullptr, {}, "Posted Supplies.RPT", {c->txtId->text(), amounts}, "", false},
        {"6", nullptr, {}, "List_Of_Proccess_Request_New.rpt", {c->txtId->text(), QStringLiteral("NIC")}, "List of Processed Request", false},
        {"7", nullptr, {}, "PatientDischargeNoticeStatus.RPT", {QStringLiteral("NIC")}, "Patient Discharge Notice Status", false},
        {"8", nullptr, {}, "Nurse_Station_Income_Detailed.RPT", {from, to, QStringLiteral("NIC"), amounts}, "Income Report (Detailed)", false},
        {"9", nullptr, {}, "Nurse_Station_Income_Summary.RPT", {from, to, QStringLiteral("NIC"), amounts}, "Income Report (Summary)", false},
    };
    auto viewers = [] {
        QList<core::frmReportViewer*> out;
        for (QWidget* w : ui::loadedForms())
            if (auto* v = qobject_cast<core::frmReportViewer*>(w))
                out << v;
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        qDeleteAll(viewers());
        core::CurrentReport.reset();
        testsupport::SentLog sent(conn());
        chart::printStationReport(*c, QLatin1String(k.type));
        ASSERT_TRUE(core::CurrentReport);
        EXPECT_EQ(QFileInfo(core::CurrentReport->path()).fileName().toLower(), QString::fromLatin1(k.file).toLower());
        const QVariantList v = core::CurrentReport->parameterValues();
        ASSERT_GE(v.size(), k.values.size());
        for (int i = 0; i < k.values.size(); ++i)
            EXPECT_EQ(v[i].toString(), k.values[i].toString()) << i;
        // The statement that prepares the data, with its values; none for the others.
        std::vector<db::SentStatement> prepared;
        for (const db::SentStatement& s : sent.all())
            if (s.procedure && (s.text.contains(QStringLiteral("Census")) || s.text.contains(QStringLiteral("discharge"), Qt::CaseInsensitive)))
                prepared.push_back(s);
        if (k.prepared) {
            ASSERT_EQ(prepared.size(), 1u);
            EXPECT_EQ(prepared[0].text, QLatin1String(k.prepared));
            EXPECT_EQ(prepared[0].values, k.preparedValues);
        } else {
            EXPECT_TRUE(prepared.empty());
        }
        const QList<core::frmReportViewer*> shown = viewers();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0]->windowTitle(), QLatin1String(k.caption));
        EXPECT_EQ(shown[0]->CRViewer1->displayGroupTree(), k.groupTree);
    }
    qDeleteAll(viewers());
    // The census read the server's date afresh.
    EXPECT_EQ(dateCaptions, QStringList({QString(), QStringLiteral("Enter Report Date for Income Report"),
                                         QStringLiteral("Enter Report Date for Income Report")}));

    // A nurse without the right never sees the date dialog; a cancelled date
    // dialog and an unknown type print nothing.
    asNurse(QStringLiteral("N03"));
    core::CurrentReport.reset();
    chart::printStationReport(*c, QStringLiteral("9"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Sorry you don't have access right to view Summary Income Report!"));
    from.clear();
    chart::printStationReport(*c, QStringLiteral("3"));
    chart::printStationReport(*c, QStringLiteral("X"));
    EXPECT_FALSE(core::CurrentReport);
    EXPECT_EQ(dateCaptions.size(), 4);

    // The pending lists of this station and of all.
    chart::printPendingRequests(1);
    ASSERT_TRUE(core::CurrentReport);
    EXPECT_EQ(core::CurrentReport->parameterValues()[0].toString(), QString());
    chart::printPendingRequests(0);
    EXPECT_EQ(core::CurrentReport->parameterValues()[0].toString(), QStringLiteral("NIC"));
    db::ServerClock::reset();
}

} // namespace
