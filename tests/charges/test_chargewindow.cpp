// The charge-posting window as the chart opens it: its gates, the header,
// the department codes, the list of posted charges, typing through the
// editor, one patient per window, Close Tank.

#include "charges/frmCharge.h"
#include "charges/chargestate.h"
#include "charges/listgrid.h"
#include "chart/chartfixture.h"
#include "charges/frmDoctorsFee.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/twips.h"

#include <QDir>
#include <QScreen>
#include <cstdlib>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "core/mainframe.h"
#include "support/onscreen.h"

using namespace charges;

namespace {

// Shared ground for the tests below. A test gets its window through post(), so the chart's button
// and the gates behind it are run, and fills the entry grid through type(), so the editor's own
// handling of a typed value is run too.
class ChargeWindow : public ChartTest {
protected:
    // The base fixture is set up first and the rest is laid over it. DrugCore and CodeSearch are
    // made new for each test, so nothing kept in them passes from one test to the next. The chart
    // reaches this window only through the postCharges pointer set here, so it must be in place
    // before post() presses the button.
    void SetUp() override
    {
        ChartTest::SetUp();
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0"));
        chart::chartWindows().postCharges = Open_PostCharges;
    }
    // Most tests leave their window open, and existing() would hand it to the next test. It is
    // deleted while the base fixture still stands, which is why ChartTest::TearDown() comes last.
    // After a refused opening existing() is null, and deleting null does nothing.
    void TearDown() override
    {
        delete frmCharge::existing();
        frmDoctorsFee::release();
        ChartTest::TearDown();
    }
    // The chart of the admission, and its post-charges button.
    frmCharge* post(const char* idNum, const char* hospNum)
    {
        chart::frmFinal* c = open(QString::fromLatin1(idNum), QString::fromLatin1(hospNum));
        c->cmdNextPatient_Click(5);
        // Null when a gate refused and no window was open. A window left from an earlier call
        // would be returned as well, so a test that expects a refusal has to delete the old one
        // first.
        return frmCharge::existing();
    }
    // Enters one value in whatever cell the editor stands on. The old text is selected first so
    // that the typed keys replace it instead of being added to it, and Return commits the value
    // and moves the editor on. Three calls with "NS", "30102" and "1" therefore fill the code, the
    // item and the quantity of one row.
    void type(frmCharge& w, const QString& text)
    {
        QLineEdit* e = w.txtEntry;
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

TEST_F(ChargeWindow, OpensFromTheChartWithHeaderDepartmentsAndPostedCharges)
{
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    chart::frmFinal* c = chart::frmFinal::openChartWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("POST CHARGES"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2611001"));
    EXPECT_EQ(w->txtPno->text(), QStringLiteral("100231"));
    EXPECT_EQ(w->txtPatient->text(), c->txtPatient->text());
    EXPECT_EQ(w->txtRoom->text(), c->txtRoom->text());
    // Two empty boxes would also be equal, so the comparison with the chart proves something only
    // if the name is there.
    EXPECT_FALSE(w->txtPatient->text().isEmpty());
    EXPECT_EQ(w->lblDepartment[0]->text(), QStringLiteral("PH - MEDICINES"));
    EXPECT_EQ(w->lblDepartment[4]->text(), QStringLiteral("MD - DOCTOR'S FEE"));
    EXPECT_EQ(w->lblDeptCode->text(), QStringLiteral("NIC"));

    // Every line the admission has posted at the station, in the list's order.
    ui::FlexGrid& list = *w->mshflexList;
    // The expected rows come from the station's own procedure, called with hospital number,
    // admission and station in that order. The test thus follows the demo data instead of fixed
    // row texts.
    db::Recordset posted = conn().call(QStringLiteral("STATION..List_All_NURCharges"),
                                       {QStringLiteral("100231"), QStringLiteral("2611001"), QStringLiteral("NIC")});
    ASSERT_GT(posted.recordCount(), 5);
    // Row 0 holds the column titles, hence one row more than there are records.
    ASSERT_EQ(list.Rows(), posted.recordCount() + 1);
    EXPECT_EQ(list.TextMatrix(0, 6), QStringLiteral("ChargeSlip #"));
    EXPECT_EQ(list.TextMatrix(1, 1), posted.text(QStringLiteral("Dept.")));
    EXPECT_EQ(list.TextMatrix(1, 2), posted.text(QStringLiteral("Item. #")));
    EXPECT_EQ(list.TextMatrix(1, 6), posted.text(QStringLiteral("ChargeSlip #")));
    EXPECT_TRUE(list.isEnabled());
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false just
    // because the window has not been shown, and so would prove nothing here.
    EXPECT_TRUE(w->txtMessage->isHidden());
    // Nothing picked yet: re-print, cancel and Close Tank are off.
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());

    // The entry grid starts on the department of row 1.
    EXPECT_EQ(w->entry().grid().Row(), 1);
    EXPECT_EQ(w->entry().grid().Col(), 1);
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
}

// Laid out in a work area of a 1024 x 768 screen: the demo's longest header
// texts are read whole, and the list of charges has its widths from its width.
TEST_F(ChargeWindow, FillsTheWorkAreaWithItsTextsReadableAndTheListsWidths)
{
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    // The size is set before the window is shown, and the events are then processed so that the
    // layout has given the boxes and the list their final widths before they are measured.
    w->resize(1010, 640);
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(1010, 640)) << "the window takes the room it is given";
    EXPECT_LT(w->txtPatient->mapTo(w, QPoint(0, 0)).y(), 20) << "no empty band above the header";
    for (QLineEdit* box : {w->txtPatient, w->txtDoctor1, w->txtDoctor2, w->txtDoctor3, w->txtDiagnosis, w->txtRoom,
                           w->txtDateAdmitted, w->txtDob, w->txtAdiet}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The text's width in the box's own font must leave 8 pixels over for the frame and
        // margins. A box 200 pixels wide may hold a text of at most 192.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8)
            << box->text().toStdString() << " in " << box->width();
    }
    EXPECT_EQ(w->txtDiagnosis->text(), QStringLiteral("Prematurity, 32 weeks; respiratory distress syndrome"));

    // W \ 15, W \ 13, 7.5 times the first, W \ 20, the amount, the slip, the date.
    const ui::FlexGrid& list = *w->mshflexList;
    // The widths are worked out in twips with whole-number division and turned into pixels only at
    // the comparison. With W = 15000 the first is 1000, then 1153, 7500 and 750, the amount 2060
    // or 0 when amounts are not shown, the slip 2160 and the date 2000. Rounding half to even
    // matters when the first is odd: 1001 gives 7507.5 and so 7508, 1003 gives 7522.5 and so 7522.
    const int W = ui::twips(list.width());
    const int first = W / 15;
    const int widths[] = {1, first, W / 13, static_cast<int>(core::fmt::roundHalfEven(first * 7.5)), W / 20,
                          core::HospitalSettings.IsShowAmount ? 2 * first + 60 : 0, 2 * first + 160, 2000};
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(list.columnWidth(col), ui::px(widths[col])) << col;
    // Runs once at most: the step sets the pointer to null, and with NURSE_GRAB_DIR unset the body
    // is skipped. It saves a picture of the window and checks nothing.
    for (const char* grab = std::getenv("NURSE_GRAB_DIR"); grab; grab = nullptr)
        w->grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("frmCharge.png")));
}

// The list read again comes back with its header, whatever changed the
// header meanwhile; a read that fails leaves the list blank and painted.
TEST_F(ChargeWindow, TheListReadAgainKeepsItsHeaderAndAFailedReadLeavesItPainted)
{
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    ui::FlexGrid& list = *w->mshflexList;
    // A copy taken before any change, so the later comparisons are against the header as the
    // window first built it.
    const ui::FlexGrid::Header header = list.header();
    ASSERT_EQ(header.cols, 10);
    EXPECT_EQ(header.texts.value(8), QStringLiteral("Posted By"));
    const int rows = list.Rows();
    const QString lastSlip = list.TextMatrix(rows - 1, 6);

    // Each change spoils a different part of the header: a text, an alignment, the number of
    // columns, the whole format or the fixed column. The list is filled again after each one, so
    // every change starts from a restored header; "nothing" is the plain case of reading twice.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a caption", [&] { list.setTextMatrix(0, 3, QStringLiteral("X")); }},
        {"an alignment", [&] { list.setColAlignment(2, Qt::AlignRight); }},
        {"fewer columns", [&] { list.setCols(7); }},
        {"more columns", [&] { list.setCols(12); }},
        {"another format", [&] { list.setFormatString(QStringLiteral("^A|>B")); }},
        {"no fixed column", [&] { list.setFixedCols(0); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(fillChargesEntered(list, QStringLiteral("100231"), QStringLiteral("2611001")));
        EXPECT_TRUE(list.header() == header);
        EXPECT_EQ(list.Rows(), rows);
        // The right number of rows could still be blank ones. The slip number in the last row
        // shows that the filling went through to the end.
        EXPECT_EQ(list.TextMatrix(rows - 1, 6), lastSlip);
    }

    // The failure is switched on for this one read and off again right after it, so that no later
    // statement meets it. The error must reach the caller as db::Error and not be swallowed by the
    // filling.
    conn().failStatement(1);
    EXPECT_THROW(fillChargesEntered(list, QStringLiteral("100231"), QStringLiteral("2611001")), db::Error);
    conn().failStatement(0);
    // A widget whose updates are switched off stays unpainted until they are switched on again, so
    // an exception must not leave them off.
    EXPECT_TRUE(list.updatesEnabled()) << "the list is painted again";
    EXPECT_TRUE(list.header() == header);
    // Two rows are the header and one blank row; the loop below checks that no cell of an earlier
    // fill is left in it.
    ASSERT_EQ(list.Rows(), 2);
    for (int c = 0; c < list.Cols(); ++c)
        EXPECT_TRUE(list.TextMatrix(1, c).isEmpty()) << c;
}

TEST_F(ChargeWindow, AnAdmissionWithoutChargesShowsTheMessage)
{
    // The admission's rows are taken out of both tables before the window opens, because the list
    // is read during the opening.
    exec(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = '2611003'"));
    exec(QStringLiteral("DELETE FROM INVENTORY..tbInvStockcard WHERE IDNum = '2611003'"));
    frmCharge* w = post("2611003", "100252");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->mshflexList->isEnabled());
    EXPECT_FALSE(w->txtMessage->isHidden());
    EXPECT_EQ(w->txtMessage->text(), QStringLiteral("No Charges Entered........"));
}

TEST_F(ChargeWindow, GatesOfThePostChargesAction)
{
    const QString billing =
        QStringLiteral("If you have charges to make, notify the Billing staff immediately for further instructions.....");
    // One gate per case: setUp brings about the state, undo takes it back, and between them the
    // window is asked for once. The message and icon are those of the first box shown, and opens
    // says whether a window must exist afterwards.
    struct Case {
        const char* name;
        const char* setUp;
        const char* undo;
        QString message;
        msg::Icon icon;
        bool opens;
    } cases[] = {
        {"cleared by the nursery",
         "INSERT INTO STATION..tbNurseClearance (IDNum, DeptCode, ClearDate) VALUES ('2611001', 'NC', GETDATE())",
         "DELETE FROM STATION..tbNurseClearance WHERE IDNum = '2611001'",
         QStringLiteral("Patient is already cleared by (Nursery Department). ") + billing, msg::Icon::Information, false},
        {"account closed: warned, then opened",
         "UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2611001'",
         "UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = '2611001'",
         QStringLiteral("The patient's account has already been closed . ") + billing, msg::Icon::Exclamation, true},
        {"room without a class",
         "UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = NULL WHERE RoomID = (SELECT RoomID FROM PATIENT_DATA..tbPatient"
         " WHERE IDNum = '2611001')",
         "UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'B' WHERE RoomClassID IS NULL",
         QStringLiteral("Patient Has Incomplete Admission Records! Please Refer to the Admission Dept. To Check His/Her Record "
                        "Especially the Room."),
         msg::Icon::Critical, false},
        {"cash basis for NICU charges", "UPDATE PATIENT_DATA..tbPatient2 SET OkeyNICU = 0 WHERE IDNum = '2611001'",
         "UPDATE PATIENT_DATA..tbPatient2 SET OkeyNICU = 1 WHERE IDNum = '2611001'",
         QStringLiteral("The patient's account has been placed under cash basis for ( NICU Charges ) by the Billing Officer. "
                        "Please advice the patient/watcher to see the Billing staff immediately for further instructions."),
         msg::Icon::Exclamation, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec(QString::fromLatin1(k.setUp));
        messages->clear();
        frmCharge* w = post("2611001", "100231");
        // front() on an empty list is undefined, so the test has to stop here if no message came.
        ASSERT_FALSE(messages->shown().empty());
        EXPECT_EQ(messages->shown().front().text, k.message);
        EXPECT_EQ(messages->shown().front().icon, k.icon);
        EXPECT_EQ(w != nullptr, k.opens);
        // The closed account does open a window. Left in place, it would be returned by post() in
        // the next case and make a refusal look like an opening.
        delete w;
        exec(QString::fromLatin1(k.undo));
    }
}

// A closed account is a warning that passes over the room class, never over
// the NICU cash-basis hold.
TEST_F(ChargeWindow, AClosedAccountStillMeetsTheNicuCashBasisHold)
{
    const QString closed = QStringLiteral("The patient's account has already been closed . If you have charges to make, notify the"
                                          " Billing staff immediately for further instructions.....");
    const QString cash = QStringLiteral("The patient's account has been placed under cash basis for ( NICU Charges ) by the Billing"
                                        " Officer. Please advice the patient/watcher to see the Billing staff immediately for"
                                        " further instructions.");
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2611001'"));
    // okeyNicu 0 puts the admission on cash basis and allowSetting 1 lifts that hold for the
    // hospital. With 0 and 0 both messages come and no window opens; with 0 and 1 only the
    // closed-account warning comes and the window opens. The two cases with roomClass false expect
    // no message about the room.
    struct Case {
        const char* name;
        int okeyNicu, allowSetting;
        bool roomClass;
        QStringList messages;
        bool opens;
    } cases[] = {
        {"on NICU cash basis: warned, then refused", 0, 0, true, {closed, cash}, false},
        {"on NICU cash basis, no room class: warned, then refused", 0, 0, false, {closed, cash}, false},
        {"on NICU cash basis, the setting allows it: warned, then opened", 0, 1, true, {closed}, true},
        {"no room class: warned, then opened", 1, 0, false, {closed}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyNICU = ? WHERE IDNum = '2611001'"), {k.okeyNicu});
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ISAllowNICUPostChargesIfCashBasis = ?"), {k.allowSetting});
        // All three conditions are written in every round, the room class in either direction, so
        // no case depends on what the one before it left behind.
        exec(k.roomClass ? QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'B' WHERE RoomClassID IS NULL")
                         : QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = NULL WHERE RoomID = (SELECT RoomID FROM"
                                          " PATIENT_DATA..tbPatient WHERE IDNum = '2611001')"));
        messages->clear();
        frmCharge* w = post("2611001", "100231");
        // The whole list is compared, so a missing message, an extra one or a wrong order fails,
        // where the test above looks at the first message only.
        EXPECT_EQ(messages->texts(), k.messages);
        EXPECT_EQ(w != nullptr, k.opens);
        delete w;
    }
    // The last case leaves the room without a class, so it is given back here.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = 'B' WHERE RoomClassID IS NULL"));
}

TEST_F(ChargeWindow, NurseTypesARowThroughTheEditor)
{
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    // Typed in small letters on purpose: the grid must hold "NS" further down.
    type(*w, QStringLiteral("ns"));
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key"));
    type(*w, QStringLiteral("30102"));
    type(*w, QStringLiteral("2"));
    ui::EntryGrid& g = w->entry().grid();
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("NS"));
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("IV INSERTION"));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("2"));
    // The visible grid and the entry object's grid must agree on the amount. Its exact value is
    // left to the price data, and the next check asks only that it is above zero.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 6), g.TextMatrix(1, 6));
    EXPECT_GT(core::fmt::Val(g.TextMatrix(1, 6)), 0);
    // The row is complete: a new one under it, and the editor there.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
}

TEST_F(ChargeWindow, OnePatientPerWindow)
{
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    type(*w, QStringLiteral("NS"));
    type(*w, QStringLiteral("30102"));
    // The item must really be in the row first, or the later check that it is gone would pass
    // without proving anything.
    ASSERT_EQ(w->entry().grid().TextMatrix(1, 2), QStringLiteral("30102"));

    // The same patient again: the rows stay.
    EXPECT_EQ(post("2611001", "100231"), w);
    EXPECT_EQ(w->entry().grid().TextMatrix(1, 2), QStringLiteral("30102"));

    // Another patient: the header and every price follow him, and the rows
    // typed for the first are gone.
    EXPECT_EQ(post("2611002", "100245"), w);
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2611002"));
    EXPECT_EQ(w->entry().header.IDNum, QStringLiteral("2611002"));
    // The header row and one blank row, as in a window just opened.
    EXPECT_EQ(w->entry().grid().Rows(), 2);
    EXPECT_TRUE(w->entry().grid().TextMatrix(1, 2).isEmpty());
    EXPECT_EQ(w->mshflexList->Rows(),
              conn().call(QStringLiteral("STATION..List_All_NURCharges"), {QStringLiteral("100245"), QStringLiteral("2611002"),
                                                                          QStringLiteral("NIC")}).recordCount() + 1);
}

// A click on a listed charge offers "Re-print ChargeSlip" only while the
// hospital prints charge slips, as the settings read at that click say.
TEST_F(ChargeWindow, RePrintIsOfferedOnlyWhileTheHospitalPrintsSlips)
{
    // The window is not closed between the rounds, so the second one meets the window of the first
    // with the setting changed from off to on. A value remembered from the first round would keep
    // the button off.
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "slips printed" : "no slips");
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = ?"), {print ? 1 : 0});
        frmCharge* w = post("2611001", "100231");
        ASSERT_TRUE(w);
        ASSERT_GT(w->mshflexList->Rows(), 1);
        ASSERT_FALSE(w->mshflexList->TextMatrix(1, 2).isEmpty()) << "a posted charge";
        // The handler is called directly and works on the current cell, so the cell has to be set
        // before it.
        w->mshflexList->setCurrentCell(1, 1);
        w->mshflexList_Click();
        EXPECT_EQ(w->cmdOption[0]->isEnabled(), print);
        EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    }
}

TEST_F(ChargeWindow, CloseTankClosesEveryOpenLineOfTheAdmission)
{
    // Close Tank is offered for this client name; the end of the test changes the name and expects
    // the button to stay off.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'DWNF'"));
    exec(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity, Amount,"
                        " TransDate, Refnum, TransType, StationID) VALUES ('100231', '2611001', 'OX', '93595',"
                        " 'PIPE-IN OXYGEN PER HOUR', 1, 150, GETDATE(), 'C1050', 'D', 'NIC')"));
    // Three open tanks of the same item: two of this admission, one with a reference number and
    // one without, and one of another admission. Closing must take the first two, whatever their
    // reference, and leave the third.
    exec(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (StationID, IDNum, ItemID, Status, openingtime, Refnum) VALUES"
                        " ('NIC', '2611001', '93595', 1, GETDATE(), 'C1050'), ('NIC', '2611001', '93595', 1, GETDATE(), NULL),"
                        " ('NIC', '2611002', '93595', 1, GETDATE(), NULL)"));
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    ui::FlexGrid& list = *w->mshflexList;
    // Stays -1 when the item is not listed, which the check after the loop catches before the row
    // is used.
    int pipeRow = -1;
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 2) == QLatin1String("93595"))
            pipeRow = r;
    ASSERT_GT(pipeRow, 0);

    list.setCurrentCell(1, 1); // the tank oxygen line: no Close Tank
    w->mshflexList_Click();
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
    EXPECT_TRUE(w->cmdOption[0]->isEnabled()); // slips are printed in the demo
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());

    list.setCurrentCell(pipeRow, 1);
    w->mshflexList_Click();
    EXPECT_TRUE(w->cmdCloseTank->isEnabled());

    // Counts the tanks still open in the table itself, so the result does not rest on what the
    // window shows.
    const auto open = [&](const char* adm) {
        return conn().query(QStringLiteral("SELECT COUNT(*) AS n FROM STATION..tbOpenClosetank WHERE IDNum = ? AND Status = 1"),
                            {QString::fromLatin1(adm)}).integer(QStringLiteral("n"));
    };
    messages->clear();
    w->cmdCloseTank_Click(); // no answer: No, the default
    EXPECT_EQ(messages->last().text, QStringLiteral("Are you sure you want to Close Tank?"));
    EXPECT_EQ(messages->last().defaultButton, msg::Answer::No);
    EXPECT_EQ(open("2611001"), 2);

    // The answer is laid ready before the click, because the question is asked and answered inside
    // the handler.
    messages->answer(msg::Answer::Yes);
    w->cmdCloseTank_Click();
    EXPECT_EQ(messages->last().text, QStringLiteral("Tank Already Closed!"));
    EXPECT_EQ(open("2611001"), 0);
    EXPECT_EQ(open("2611002"), 1);

    // Another client: the button stays off.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'QMV'"));
    w->mshflexList_Click();
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
}

TEST_F(ChargeWindow, ExitClosesTheWindowAndDropsTheRows)
{
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    type(*w, QStringLiteral("NS"));
    w->Command1_Click(2);
    // An object given to deleteLater() goes only when its DeferredDelete event is delivered, and
    // no event loop runs here to do that. Without this line the window could still be there when
    // existing() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmCharge::existing(), nullptr);
    frmCharge* again = post("2611001", "100231");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->entry().grid().TextMatrix(1, 1).isEmpty());
}

} // namespace

namespace {

TEST_F(ChargeWindow, DeleteButtonAndF3)
{
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    messages->clear();
    w->Command1[4]->click();
    EXPECT_EQ(messages->last().text, QStringLiteral("Row cannot be deleted because there are no entries yet."));

    type(*w, QStringLiteral("NS"));
    type(*w, QStringLiteral("30102"));
    type(*w, QStringLiteral("1"));
    ui::EntryGrid& g = w->entry().grid();
    // Header, the finished line and the blank one the editor opened under it.
    ASSERT_EQ(g.Rows(), 3);
    // F3 from anywhere in the window: the current row goes without a question.
    g.setCurrentCell(1, 2);
    // Cleared so that the empty list checked after F3 speaks of that key press alone.
    messages->clear();
    QTest::keyClick(w->txtStatus, Qt::Key_F3);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(g.TextMatrix(1, 1).isEmpty()); // row 1 is emptied, not removed
    EXPECT_EQ(g.Rows(), 3);

    // The button asks first.
    type(*w, QStringLiteral("NS"));
    // Row 2 is the one deleted this time, and it is really removed: the count falls from 3 to 2.
    g.setCurrentCell(2, 1);
    messages->answer(msg::Answer::Yes);
    w->Command1[4]->click();
    EXPECT_EQ(messages->last().text, QStringLiteral("Are you sure to delete the request?"));
    EXPECT_EQ(g.Rows(), 2);
}

// A line deleted by "Are you sure to delete the request?" and Yes leaves the
// screen at once, the line below it moved up, as the window painted afresh
// shows them, with no click on the grid.  The nurse's hand goes from the grid
// to the button.
TEST_F(ChargeWindow, ADeletedLineLeavesTheScreenAtOnce)
{
    // Stops the text cursor from blinking. Otherwise the two pictures compared at the end could
    // differ just because one caught the cursor on and the other off.
    QApplication::setCursorFlashTime(0);
    frmCharge* w = post("2611001", "100231");
    ASSERT_TRUE(w);
    QWidget* window = w->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The quantity completes a line and sends the editor to a new row, so the second round starts
    // on row 2. That gives the header, two lines and a blank row, four in all.
    for (const char* code : {"30102", "30103"}) {
        type(*w, QStringLiteral("NS"));
        type(*w, QLatin1String(code));
        type(*w, QStringLiteral("1"));
    }
    ui::EntryGrid& g = w->entry().grid();
    ASSERT_EQ(g.Rows(), 4);
    // Kept to recognise the second line once it has moved up to row 1.
    const QString second = g.TextMatrix(2, 2);
    // What the window holds on screen once the event loop is idle.
    const auto onScreen = [&] {
        untilIdle();
        QCoreApplication::processEvents();
        return shownOnScreen(*window);
    };
    // The pointer goes over the grid, out to the window's corner and on to the button, as a hand
    // would. The screen is brought up to date while the pointer is still on the grid, so the old
    // lines are really painted before the deletion and a missed repaint would show.
    QTest::mouseMove(w->mshflexEntry->viewport(), w->mshflexEntry->viewport()->rect().center());
    g.setCurrentCell(1, 1);
    (void)onScreen();
    QTest::mouseMove(window, QPoint(1, 1));
    messages->answer(msg::Answer::Yes);
    QTest::mouseMove(w->Command1[4]);
    QTest::mouseClick(w->Command1[4], Qt::LeftButton);
    EXPECT_EQ(messages->last().text, QStringLiteral("Are you sure to delete the request?"));
    // Taken before anything else is painted. A full repaint at this point would hide a grid that
    // had failed to refresh itself, so the fresh painting is made only for the comparison at the
    // end.
    const QImage shown = onScreen();
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.TextMatrix(1, 2), second);
    EXPECT_EQ(shown, paintedAfresh(*window));
}

} // namespace

namespace {

// A main window of the simplest kind: its work area only.
class WorkArea : public core::MainFrame {
public:
    QWidget* frameWidget() override { return &area; }
    QMdiArea* workArea() override { return &area; }
    QMdiArea area;
};

TEST_F(ChargeWindow, ListIsReadAgainWhenTheNurseComesBackToTheWindow)
{
    WorkArea main;
    main.area.resize(1200, 900);
    main.area.show();
    // Must come before post(), so that the window is put into this work area as a subwindow. The
    // cast below proves that it was.
    core::setMainFrame(&main);
    frmCharge* w = post("2611002", "100245");
    ASSERT_TRUE(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(sub);
    const int before = w->mshflexList->Rows();

    // Another window comes forward, a line is posted meanwhile, the nurse
    // comes back.
    QMdiSubWindow* other = main.area.addSubWindow(new QWidget);
    other->show();
    // The charge window has to lose its active place first: activating a subwindow that is already
    // active changes nothing, and the return would not be noticed.
    main.area.setActiveSubWindow(other);
    exec(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity, Amount,"
                        " TransDate, Refnum, TransType, StationID) VALUES ('100245', '2611002', 'NS', '30102', 'IV INSERTION',"
                        " 1, 450, GETDATE(), 'C1060', 'D', 'NIC')"));
    // Nothing else is called between the insert and the count, so the extra row can come only from
    // the list being read again as the window becomes active.
    main.area.setActiveSubWindow(sub);
    EXPECT_EQ(w->mshflexList->Rows(), before + 1);

    // The main window is a local of this test and is gone before TearDown() runs. The charge
    // window is therefore deleted and the registered frame forgotten here, so that no pointer to
    // either is left behind.
    delete w;
    core::forgetMainFrame(&main);
}

} // namespace
