// Saving and sending the order list: the log book, staging, bill notes and
// direct charging in one transaction, the laboratory request form after it,
// and every way the save can stop.

#include "ordersfixture.h"

#include "chart/orders/saverequests.h"
#include "core/reports.h"
#include "requests/picklists.h"
#include "support/sentlog.h"

#include <QPushButton>

namespace {

using testsupport::pressEscape;
using testsupport::signAs;

const QString kValidation = QStringLiteral("frmTransaction_UserValidation");
const QString kAdm = QStringLiteral("2611001");
const QString kHosp = QStringLiteral("100231");

// The tables a save writes.
const char* const kSaveTables[] = {"STATION_tbNurseCommunicationFile", "STATION_tbNurseLogBook",
                                   "STATION_tbNurse_StatRequest",      "STATION_tbNurse_DepartmentCharging",
                                   "BILLING_tbBillAdjustInfo",         "BILLING_tbBillDailyBill",
                                   "LABORATORY_tbLabCounter",          "LABORATORY_tbLabRequestForm"};

class RequestSave : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The save's time, after every line of the demo hospital (made for
        // today): the laboratory charges the newest request time.
        m_saveTime = QDateTime::currentDateTime().addSecs(3600);
        m_saveTime.setTime(QTime(m_saveTime.time().hour(), m_saveTime.time().minute(), m_saveTime.time().second()));
        db::ServerClock::setFixed(m_saveTime);
        directCharging(false, false);
        chart::orderWindows().requestingDoctor = [](chart::frmFinal&) {
            core::RequestingDoctorCode = QStringLiteral("D001");
            core::RequestingDoctorName = QStringLiteral("DR. JOSE REYES");
        };
    }

    void TearDown() override
    {
        chart::orderWindows().requestingDoctor = nullptr;
        OrdersTest::TearDown();
    }

    void directCharging(bool lab, bool xray)
    {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsLBDirectCharging = ?, IsXRDirectCharging = ?"),
             {lab ? 1 : 0, xray ? 1 : 0});
    }

    // An order line as the chart's lists write it.
    static chart::OrderLine line(const char* dept, const char* code, const char* amount, const char* stat,
                                 const char* section = "", const char* specimen = "0")
    {
        chart::OrderLine l;
        l[chart::OrderCol::DEPT] = QLatin1String(dept);
        l[chart::OrderCol::CODE] = QLatin1String(code);
        l[chart::OrderCol::DESCRIPTION] = QStringLiteral("Exam ") + QLatin1String(code);
        l[chart::OrderCol::QTY] = QStringLiteral("1");
        l[chart::OrderCol::AMOUNT] = QLatin1String(amount);
        l[chart::OrderCol::SECTION] = QLatin1String(section);
        l[chart::OrderCol::STAT] = QLatin1String(stat);
        l[chart::OrderCol::REMARKS] = QStringLiteral("for the round");
        l[chart::OrderCol::SPECIMEN] = QLatin1String(specimen);
        l[chart::OrderCol::AMPICKUP] = QStringLiteral("1");
        l[chart::OrderCol::REASON] = QStringLiteral("rule out sepsis");
        l[chart::OrderCol::READER] = QStringLiteral("D003");
        return l;
    }

    void fill(std::initializer_list<chart::OrderLine> lines)
    {
        for (const chart::OrderLine& l : lines)
            orders().add(l);
    }

    void validateAs(const char* user = "N02", const char* password = "babycare")
    {
        driver.on(kValidation, signAs(QLatin1String(user), QLatin1String(password)));
    }

    void save() { page()->cmdSave->click(); }

    QStringList rows(const char* table) { return testsupport::tableRows(conn(), table); }
    std::vector<QStringList> snapshot()
    {
        std::vector<QStringList> s;
        for (const char* t : kSaveTables)
            s.push_back(rows(t));
        return s;
    }

    db::Recordset lines() const
    {
        return const_cast<RequestSave*>(this)->conn().native(
            saved(QStringLiteral("SELECT * FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND RequestDate = '%1'"
                                 " ORDER BY RequestSeq")),
            {kAdm});
    }
    // A count; a statement that names the save's time names it as '%1'.
    int count(const QString& sql, const QVariantList& values = {})
    {
        return conn().native(sql.contains(QLatin1String("'%1'")) ? saved(sql) : sql, values).field(0).toInt();
    }
    QString saved(const QString& sql) const { return sql.arg(m_saveTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))); }

    QDateTime m_saveTime;
};

TEST_F(RequestSave, EveryLineGoesToTheLogBookStagingAndChargingAndTheFormFollows)
{
    openOn(kAdm, kHosp);
    directCharging(true, true);
    core::TransplantID = QStringLiteral("1");
    core::DialysisID = QStringLiteral("2");
    chart::OrderLine portable = line("XR", "CXR", " 350", "N");
    portable[chart::OrderCol::PORTABLE] = QStringLiteral("1");
    fill({line("LB", "CBC", " 150", "Y", "HEM", "BLD"), line("LB", "BUN", " .5", "N", "CHE", "SER"), line("XR", "SKL", " 420", "N"),
          portable, line("XR", "ABD", " 380", "N")});
    validateAs();
    save();

    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(QLatin1Char('\n')).toStdString();
    // Five lines, one request time, the values of their columns.
    db::Recordset r = lines();
    ASSERT_EQ(r.recordCount(), 5);
    EXPECT_EQ(r.text(QStringLiteral("HospNum")), kHosp);
    EXPECT_EQ(r.text(QStringLiteral("PatientType")), QStringLiteral("I"));
    EXPECT_EQ(r.text(QStringLiteral("ItemID")), QStringLiteral("CBC"));
    EXPECT_EQ(r.number(QStringLiteral("Amount")), 150);
    EXPECT_EQ(r.text(QStringLiteral("SectionID")), QStringLiteral("HEM"));
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("N02"));
    EXPECT_EQ(r.text(QStringLiteral("StationID")), QStringLiteral("NIC"));
    EXPECT_EQ(r.text(QStringLiteral("Stat")), QStringLiteral("Y"));
    EXPECT_EQ(r.text(QStringLiteral("GenericFlag")), QStringLiteral("0"));
    EXPECT_EQ(r.text(QStringLiteral("SpecimenID")), QStringLiteral("BLD"));
    EXPECT_EQ(r.text(QStringLiteral("TransplantID")), QStringLiteral("1"));
    EXPECT_EQ(r.text(QStringLiteral("DialysisID")), QStringLiteral("2"));
    EXPECT_EQ(r.integer(QStringLiteral("AMPickup")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("Portable")), 0);
    EXPECT_EQ(r.text(QStringLiteral("Reason")), QStringLiteral("rule out sepsis"));
    EXPECT_EQ(r.text(QStringLiteral("ReaderCode")), QStringLiteral("D003"));
    EXPECT_EQ(r.text(QStringLiteral("Remarks")), QStringLiteral("for the round"));
    EXPECT_EQ(r.text(QStringLiteral("DoctorID")), QStringLiteral("D001"));
    EXPECT_EQ(r.text(QStringLiteral("DoctorName")), QStringLiteral("DR. JOSE REYES"));
    r.moveNext();
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("Amount")), 0.5);
    r.setPosition(3);
    EXPECT_EQ(r.integer(QStringLiteral("Portable")), 1);

    // The log book, the laboratory staging of the validated user, STAT or not.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseLogBook WHERE IDNum = ? AND UserID = 'N02' AND Requestnum IN"
                                   " (SELECT Requestnum FROM STATION.tbNurseCommunicationFile WHERE RequestDate = '%1')"),
                    {kAdm}),
              5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurse_StatRequest WHERE UserID = 'N02' AND IDNum = ?"), {kAdm}), 2);
    // X-ray charged once for its three lines, each under its request number;
    // the laboratory under one reference number, the form's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillDailyBill b JOIN STATION.tbNurseCommunicationFile c"
                                   " ON c.Requestnum = b.Refnum AND c.ItemID = b.ItemID WHERE c.IDNum = ? AND c.RevenueID = 'XR'"
                                   " AND c.ReferenceNum = c.Requestnum AND c.RequestDate = '%1'"),
                    {kAdm}),
              3);
    ASSERT_FALSE(chart::LabRequestNum.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillDailyBill WHERE Refnum = ? AND RevenueID = 'LB'"),
                    {chart::LabRequestNum}),
              2);
    // Still pending for the departments.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE IDNum = ?"
                                   " AND RequestDate = '%1' AND IFNULL(RecordStatus, '') = ''"),
                    {kAdm}),
              5);

    // The form: its staged rows and its 18 values.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N01'")), 2);
    ASSERT_TRUE(core::CurrentReport);
    const QVariantList v = core::CurrentReport->parameterValues();
    ASSERT_EQ(v.size(), 18);
    EXPECT_EQ(v[2].toString(), c->txtPno->text());
    EXPECT_EQ(v[3].toString(), c->txtId->text());
    EXPECT_EQ(v[9].toString(), chart::LabRequestNum);
    EXPECT_EQ(v[10].toString(), QString());
    EXPECT_EQ(v[11].toString(), QStringLiteral("ROUTINE")); // the last line's STAT
    EXPECT_EQ(v[12].toString(), QStringLiteral("Transplant"));
    EXPECT_EQ(v[13].toString(), QStringLiteral("Post-Dialysis"));
    EXPECT_EQ(v[14].toString(), QStringLiteral("DR. JOSE REYES"));
    EXPECT_EQ(v[15].toString(), QStringLiteral("In-Patient"));
    EXPECT_EQ(v[16].toString(), QStringLiteral("N01"));
    EXPECT_EQ(v[17].toString(), QStringLiteral("CHE"));

    // The order list starts afresh and the lines are pending in the chart.
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_TRUE(page()->cmdSave->isEnabled());
    int pending = 0;
    for (int row = 1; row < c->mshflexProcessed[1]->Rows(); ++row)
        if (!c->mshflexProcessed[1]->TextMatrix(row, 1).isEmpty())
            ++pending;
    EXPECT_GE(pending, 5);
}

// A save charges the departments for its own lines only: the validated
// user's charging rows of an earlier save (sent while the direct charging
// was off, so still waiting for the department) are emptied first, and
// another user's rows are left alone.
TEST_F(RequestSave, ASaveChargesOnlyItsOwnLines)
{
    openOn(kAdm, kHosp);
    auto requestOf = [this](const char* code) {
        return conn()
            .native(QStringLiteral("SELECT MAX(Requestnum) FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND ItemID = ?"),
                    {kAdm, QLatin1String(code)})
            .field(0)
            .toString();
    };
    auto charged = [this](const QString& request) {
        return count(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillDailyBill WHERE Refnum = ? AND RevenueID = 'XR'"), {request});
    };
    fill({line("XR", "CXR", " 350", "N")});
    validateAs();
    save();
    const QString earlier = requestOf("CXR");
    ASSERT_FALSE(earlier.isEmpty());
    ASSERT_EQ(charged(earlier), 0);
    exec(QStringLiteral("INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, Requestnum)"
                        " VALUES ('N05', ?, 'XR', '777')"),
         {kAdm});

    directCharging(false, true);
    fill({line("XR", "SKL", " 420", "N")});
    validateAs();
    save();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(QLatin1Char('\n')).toStdString();
    const QString own = requestOf("SKL");
    EXPECT_EQ(charged(own), 1);
    EXPECT_EQ(charged(earlier), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurse_DepartmentCharging WHERE UserID = 'N02' AND Requestnum <> ?"),
                    {own}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurse_DepartmentCharging WHERE UserID = 'N05'")), 1);
}

TEST_F(RequestSave, AFailureAtAnyStatementLeavesTheDatabaseAsItWasAndKeepsTheOrders)
{
    openOn(kAdm, kHosp);
    directCharging(true, true);
    // An earlier save's staging rows of the user come back after a failure.
    exec(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (UserID, ExamID) VALUES ('N02', 'OLD')"));
    // The orders came through a by-pass, whose supervisor is on record.
    core::SupervisorID = QStringLiteral("S01");
    core::ValidationRemarks = QStringLiteral("Allowed ");
    page()->OrderByPass = {QStringLiteral("S01"), QStringLiteral("Allowed")};
    fill({line("LB", "CBC", " 150", "Y", "HEM", "BLD"), line("XR", "CXR", " 350", "N"), line("US", "WAB", " 900", "N")});
    const std::vector<QStringList> before = snapshot();

    int failed = 0;
    for (int n = 1; n < 200; ++n) {
        messages->clear();
        driver.on(kValidation, [&, n](QWidget& w) {
            signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
            conn().failStatement(n);
        });
        save();
        conn().failStatement(0);
        ASSERT_FALSE(conn().inTransaction()) << n;
        if (count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RequestDate = '%1'")) > 0)
            break; // committed: the failure came after the commit, or never
        ++failed;
        ASSERT_EQ(messages->texts().size(), 1) << n;
        EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Request  Injected fault"))) << n;
        EXPECT_TRUE(snapshot() == before) << "statement " << n;
        EXPECT_EQ(orders().Rows(), 4) << n;
        EXPECT_TRUE(page()->OrderByPass.given()) << n; // kept for the retry
        EXPECT_TRUE(page()->cmdSave->isEnabled()) << n;
    }
    // Date, settings, two deletes, three lines of log book, staging, read-back
    // and note, four laboratory charging calls, two department chargings.
    EXPECT_GE(failed, 20);
    // The retry that succeeded wrote everything once, with the by-pass notes;
    // the consent is spent, the supervisor stays on record.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND RequestDate = '%1'"),
                    {kAdm}),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillAdjustInfo WHERE IDNum = ? AND SupervisorID = 'S01'"
                                   " AND Remarks = 'Allowed Note: By pass Cash Basis Condition For STAT Request.'"),
                    {kAdm}),
              3);
    EXPECT_FALSE(page()->OrderByPass.given());
    EXPECT_EQ(core::SupervisorID, QStringLiteral("S01"));
    EXPECT_EQ(core::ValidationRemarks, QStringLiteral("Allowed "));
}

// Another workstation holding the database past the time-out, at any
// statement of the save: plain words, nothing written, the orders kept.
TEST_F(RequestSave, ABusyDatabaseIsToldInPlainWordsAndNothingIsWritten)
{
    openOn(kAdm, kHosp);
    directCharging(true, true);
    fill({line("LB", "CBC", " 150", "Y", "HEM", "BLD"), line("XR", "CXR", " 350", "N")});
    const std::vector<QStringList> before = snapshot();

    int busy = 0;
    for (int n = 1; n < 200; ++n) {
        messages->clear();
        driver.on(kValidation, [&, n](QWidget& w) {
            signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
            conn().failStatement(n, true);
        });
        save();
        conn().failStatement(0);
        ASSERT_FALSE(conn().inTransaction()) << n;
        if (count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE RequestDate = '%1'")) > 0)
            break;
        ++busy;
        ASSERT_EQ(messages->shown().size(), 1u) << n;
        EXPECT_EQ(messages->last().text, db::Busy::saveText()) << n;
        EXPECT_EQ(messages->last().icon, msg::Icon::Information) << n;
        EXPECT_TRUE(snapshot() == before) << "statement " << n;
        EXPECT_EQ(orders().Rows(), 3) << n;
    }
    EXPECT_GE(busy, 10);
}

// The whole Save road with a failure or a busy database at each statement in
// turn, from the requesting doctor's look-up before the transaction to the
// laboratory request form and the lists after it: nothing ends the program;
// before the commit nothing is written and the orders stay; after it the
// nurse is told the requests went, and the nurse's form is never half made.
TEST_F(RequestSave, AFailureAnywhereOnTheSaveRoadIsToldAndNothingIsHalfDone)
{
    openOn(kAdm, kHosp);
    directCharging(true, false);
    chart::orderWindows().requestingDoctor = [this](chart::frmFinal&) {
        // As the prompt does: the doctor is looked up in the doctor list.
        conn().query(QStringLiteral("Select Lastname From BUILD_FILE..tbCoDoctor Where DoctorID = 'D001'"));
        core::RequestingDoctorCode = QStringLiteral("D001");
        core::RequestingDoctorName = QStringLiteral("SALAZAR ,ROBERTO");
    };
    auto form = [this] {
        return conn().native(QStringLiteral("SELECT ExamID, Requestnum FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N01' ORDER BY rowid")).rows();
    };
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "error");
        int refused = 0, sentThenFailed = 0;
        for (int n = 1; n < 300; ++n) {
            if (orders().isEmpty())
                fill({line("LB", "CBC", " 150", "N", "HEM", "BLD"), line("LB", "BUN", " 90", "N", "CHE", "SER"),
                      line("XR", "CXR", " 350", "N")});
            const std::vector<QStringList> before = snapshot();
            const auto formBefore = form();
            const int linesBefore = count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile"));
            int armedAt = 0;
            messages->clear();
            driver.on(kValidation, [&, n](QWidget& w) {
                signAs(QStringLiteral("N02"), QStringLiteral("babycare"))(w);
                armedAt = conn().statementsRun();
                conn().failStatement(n, busy);
            });
            save();
            const bool fired = conn().statementsRun() - armedAt >= n;
            conn().failStatement(0);
            ASSERT_FALSE(conn().inTransaction()) << n;
            if (!fired)
                break;
            const QString said = messages->texts().join(QLatin1Char('|'));
            const int written = count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile")) - linesBefore;
            if (written == 0) {
                ++refused;
                EXPECT_TRUE(snapshot() == before) << "statement " << n;
                EXPECT_EQ(orders().Rows(), 4) << n;
                EXPECT_TRUE(page()->cmdSave->isEnabled()) << n;
                EXPECT_TRUE(said.startsWith(QStringLiteral("Error While Saving Request  ")) || said == db::Busy::saveText())
                    << n << ": " << said.toStdString();
                continue;
            }
            ++sentThenFailed;
            EXPECT_EQ(written, 3) << n;
            // Whatever is said after the commit says the requests went.
            EXPECT_TRUE(said.isEmpty() || said.contains(QStringLiteral("The request(s) were saved and sent")))
                << n << ": " << said.toStdString();
            const auto now = form();
            const bool whole = now == formBefore
                               || (now.size() == 2 && now[0][0].toString() == QLatin1String("CBC")
                                   && now[1][0].toString() == QLatin1String("BUN"));
            EXPECT_TRUE(whole) << "statement " << n << ": the form has " << now.size() << " rows";
            EXPECT_TRUE(orders().isEmpty()) << n;
        }
        EXPECT_GE(refused, 15);
        EXPECT_GE(sentThenFailed, 3) << "the form and the lists after the commit";
    }
}

// A by-pass note comes only with the save of the orders its supervisor let
// through: not with a later save of this baby or of another, though the
// supervisor stays on record, nor with a supervisor some other action (a
// unit price) left set.
TEST_F(RequestSave, ABypassServesOnlyTheSaveThatFollowsIt)
{
    // MARQUEZ's account is on cash basis for the laboratory.
    const QString marquez = QStringLiteral("2611003");
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowByPassClinicalDepartmentCashBasis = 1"));
    chart::SendRequestsPage* p = openOn(marquez, QStringLiteral("100252"));
    chart::orderWindows().requestEntry = [this](chart::frmFinal&, const QString&, const QString&) {
        orders().add(line("LB", "CBC", " 150", "Y", "HEM", "BLD"));
    };
    messages->answer(msg::Answer::OK).answer(msg::Answer::Yes);
    driver.on(QStringLiteral("frmSupervisorAccessCode"), signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    p->cmdLabMore->click();
    ASSERT_EQ(orders().dataRows(), 1);
    fill({line("XR", "SKL", " 420", "N")});
    validateAs();
    save();
    ASSERT_TRUE(orders().isEmpty());
    db::Recordset notes = conn().native(QStringLiteral("SELECT ItemID, Amount, Quantity, Refnum, SupervisorID, Remarks"
                                                       " FROM BILLING.tbBillAdjustInfo WHERE IDNum = ? ORDER BY AdjustNo"),
                                        {marquez});
    ASSERT_EQ(notes.recordCount(), 2);
    EXPECT_EQ(notes.text(QStringLiteral("ItemID")), QStringLiteral("CBC"));
    EXPECT_EQ(notes.number(QStringLiteral("Amount")), 150);
    EXPECT_EQ(notes.number(QStringLiteral("Quantity")), 1);
    EXPECT_EQ(notes.text(QStringLiteral("SupervisorID")), QStringLiteral("S01"));
    EXPECT_EQ(notes.text(QStringLiteral("Remarks")), QStringLiteral("Allowed Note: By pass Cash Basis Condition For STAT Request."));
    EXPECT_FALSE(notes.text(QStringLiteral("Refnum")).isEmpty());
    EXPECT_EQ(core::SupervisorID, QStringLiteral("S01")); // on record still

    // A later save of this baby writes no note.
    fill({line("US", "WAB", " 900", "N")});
    validateAs();
    save();
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillAdjustInfo WHERE IDNum = ?"), {marquez}), 2);

    // Another baby, with a supervisor left set by a unit price: no note.
    delete c;
    openOn(kAdm, kHosp);
    core::SupervisorID = QStringLiteral("S02");
    core::ValidationRemarks = QStringLiteral("Allowed ");
    fill({line("XR", "CXR", " 350", "N")});
    validateAs();
    save();
    EXPECT_TRUE(orders().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND RequestDate = '%1'"),
                    {kAdm}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillAdjustInfo WHERE IDNum = ?"), {kAdm}), 0);
}

// The note of a by-pass takes the request number of the line just written,
// never that of an older pending request of the same exam, found through
// the request number alone (digits only: the longer is the newer).
TEST_F(RequestSave, AByPassNoteTakesTheNewestPendingRequestOfItsExam)
{
    exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestSeq, Requestnum, HospNum, IDNum, ItemID, RevenueID,"
                        " RecordStatus) VALUES (9, '9', ?, ?, 'CXR', 'XR', '')"),
         {kHosp, kAdm});
    openOn(kAdm, kHosp);
    page()->OrderByPass = {QStringLiteral("S01"), QStringLiteral("Allowed")};
    fill({line("XR", "CXR", " 350", "N")});
    validateAs();
    testsupport::SentLog sent(conn());
    save();
    const auto readBack = sent.containing(QStringLiteral("Requestnum From STATION..tbNurseCommunicationFile"));
    ASSERT_EQ(readBack.size(), 1u);
    EXPECT_EQ(readBack[0].text, QStringLiteral("Select Isnull(Requestnum,'') Requestnum From STATION..tbNurseCommunicationFile"
                                               " Where IDNum = ? and RevenueID = ? and ItemID = ? and Isnull(RecordStatus,'') = ''"
                                               " Order By Len(Requestnum) Desc, Requestnum Desc"));
    const QString newest = conn()
                               .native(QStringLiteral("SELECT Requestnum FROM STATION.tbNurseCommunicationFile WHERE IDNum = ?"
                                                      " AND ItemID = 'CXR' ORDER BY RequestSeq DESC LIMIT 1"),
                                       {kAdm})
                               .field(0)
                               .toString();
    ASSERT_NE(newest, QStringLiteral("9"));
    EXPECT_EQ(conn()
                  .native(QStringLiteral("SELECT Refnum FROM BILLING.tbBillAdjustInfo WHERE IDNum = ? ORDER BY AdjustNo DESC LIMIT 1"),
                          {kAdm})
                  .field(0)
                  .toString(),
              newest);
}

// Every save closes the physical-therapy, CT, pulmonary, audiometry and
// nuclear pick lists; the heart-station and neurology lists stay.
TEST_F(RequestSave, ASaveClosesFivePickLists)
{
    chart::chartWindows().unloadPickLists = requests::unloadPickLists;
    chart::chartWindows().unloadDepartmentPickLists = requests::unloadDepartmentPickLists;
    openOn(kAdm, kHosp);
    const QStringList departments = {"PT", "CT", "PA", "AU", "NU", "HS", "NE"};
    std::vector<QPointer<QWidget>> windows;
    for (const QString& d : departments)
        windows.emplace_back(requests::pickWindow(d));
    fill({line("XR", "CXR", " 350", "N")});
    validateAs();
    save();
    ASSERT_TRUE(orders().isEmpty());
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(windows[i].isNull(), i < 5) << departments[int(i)].toStdString();
}

TEST_F(RequestSave, NothingIsWrittenWhenTheSaveStopsBeforeTheTransaction)
{
    openOn(kAdm, kHosp);
    const std::vector<QStringList> before = snapshot();

    // An empty list.
    save();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("No data to be saved!")});
    EXPECT_TRUE(driver.shown().isEmpty());

    // Validation given up: the orders are dropped.
    messages->clear();
    fill({line("XR", "CXR", " 350", "N")});
    driver.on(kValidation, pressEscape());
    messages->answer(msg::Answer::No);
    save();
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?")});
    EXPECT_TRUE(orders().isEmpty());

    // The room check fails: the orders stay.
    messages->clear();
    fill({line("XR", "CXR", " 350", "N")});
    conn().failStatement(1);
    save();
    conn().failStatement(0);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error While Saving Request  Injected fault")));
    EXPECT_EQ(orders().Rows(), 2);

    // The patient was moved: named room, orders dropped, no validation.
    messages->clear();
    const int dialogs = driver.shown().size();
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'N-204' WHERE IDNum = ?"), {kAdm});
    save();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Patient is transfered to room N-204  -")));
    EXPECT_EQ(driver.shown().size(), dialogs);
    EXPECT_TRUE(orders().isEmpty());
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = ?"), {c->txtRoom->text(), kAdm});
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(RequestSave, TheFormShowsOnlyThisSavesNumberAndKnownCodes)
{
    openOn(kAdm, kHosp);
    directCharging(true, false);
    fill({line("LB", "CBC", " 150", "N", "HEM", "BLD")});
    validateAs();
    save();
    const QString first = chart::LabRequestNum;
    ASSERT_FALSE(first.isEmpty());

    // Laboratory charging off: no reference number, the form of this save's
    // lines; unknown transplant and dialysis codes read as none.
    directCharging(false, false);
    db::ServerClock::setFixed(m_saveTime.addSecs(30 * 60));
    core::TransplantType = QStringLiteral("Transplant");
    fill({line("LB", "BUN", " 90", "Y", "CHE", "SER")});
    validateAs();
    core::TransplantID = QStringLiteral("7");
    core::DialysisID = QStringLiteral("9");
    save();
    EXPECT_TRUE(chart::LabRequestNum.isEmpty());
    ASSERT_TRUE(core::CurrentReport);
    const QVariantList v = core::CurrentReport->parameterValues();
    EXPECT_EQ(v[9].toString(), QString());
    EXPECT_EQ(v[11].toString(), QStringLiteral("STAT"));
    EXPECT_EQ(v[12].toString(), QStringLiteral("Non_Transplant"));
    EXPECT_EQ(v[13].toString(), QStringLiteral("None"));
    db::Recordset staged = conn().native(QStringLiteral("SELECT ExamID FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N01'"));
    ASSERT_EQ(staged.recordCount(), 1);
    EXPECT_EQ(staged.text(QStringLiteral("ExamID")), QStringLiteral("BUN"));
    // No laboratory charging happened.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillDailyBill WHERE ItemID = 'BUN' AND IDNum = ?"), {kAdm}), 0);
}

TEST_F(RequestSave, AFormThatFailsAfterTheCommitSaysTheRequestsWereSent)
{
    openOn(kAdm, kHosp);
    conn().native(QStringLiteral("DROP TABLE LABORATORY.tbLabRequestForm"));
    fill({line("LB", "CBC", " 150", "N", "HEM", "BLD")});
    validateAs();
    save();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(
        QStringLiteral("The request(s) were saved and sent; only the Laboratory Request Form failed: ")));
    EXPECT_EQ(lines().recordCount(), 1);
    EXPECT_TRUE(orders().isEmpty());
}

// The laboratory's form is made anew in a transaction of its own, after the
// requests are in: a failure at any of its statements, its COMMIT included,
// leaves the nurse's form before it whole, never half of the new one.
TEST_F(RequestSave, AFormThatFailsPartWayLeavesTheFormBeforeItWhole)
{
    openOn(kAdm, kHosp);
    fill({line("LB", "CBC", " 150", "Y", "HEM", "BLD"), line("LB", "BUN", " 90", "N", "CHE", "SER")});
    validateAs();
    save();
    ASSERT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N01'")), 2);
    // The nurse's form before this one.
    exec(QStringLiteral("DELETE FROM LABORATORY.tbLabRequestForm"));
    exec(QStringLiteral("INSERT INTO LABORATORY.tbLabRequestForm (Source, ExamID, UserID, Requestnum) VALUES ('NS', 'OLD', 'N01', '499999')"));
    const QStringList before = rows("LABORATORY_tbLabRequestForm");
    chart::OrderSave* form = chart::OrderSave::of(*c);
    ASSERT_TRUE(form);
    int failed = 0;
    for (int n = 1; n < 50; ++n) {
        const int start = conn().statementsRun();
        conn().failStatement(n);
        bool threw = false;
        try {
            form->Save_LabRequestForm();
        } catch (const db::Error&) {
            threw = true;
        }
        conn().failStatement(0);
        ASSERT_FALSE(conn().inTransaction()) << n;
        if (!threw) {
            EXPECT_LT(conn().statementsRun() - start, n) << "the whole form ran";
            break;
        }
        // The form committed and its print failed after it: the new form
        // stands whole.
        const QStringList now = rows("LABORATORY_tbLabRequestForm");
        if (now.size() == 2 && !now.join('|').contains(QLatin1String("OLD")))
            continue;
        ++failed;
        EXPECT_EQ(now, before) << "failure at statement " << n;
    }
    // The look-up, the clean-up, a row for each exam and the COMMIT.
    EXPECT_GE(failed, 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LABORATORY.tbLabRequestForm WHERE UserID = 'N01' AND ExamID <> 'OLD'")), 2);
}

} // namespace
