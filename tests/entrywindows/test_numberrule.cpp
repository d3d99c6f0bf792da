// One number rule in every number cell and box a nurse types into: the
// charge, request, central-supply, pharmacy, assessment and receivable
// grids, the returned quantity, the dose given and the oxygen reading.  A
// fraction counts as its whole part and the cell shows the number billed or
// saved; a text that is no number of the cell's size is refused, never taken
// as another number.

#include "medicines/medicinesfixture.h"

#include "assessments/assessmententry.h"
#include "charges/chargeentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "platform/clicklabel.h"
#include "charges/frmPSIReading.h"
#include "chart/dialogs/frmHtWt.h"
#include "chart/nursing/VitalSignsPage.h"
#include "chart/orders/orderwindows.h"
#include "core/format.h"
#include "medicines/creditmemo.h"
#include "medicines/frmAdministeredMeds.h"
#include "medicines/frmTranscription.h"
#include "medicines/returnentry.h"
#include "medicines/wardrequest.h"
#include "platform/entrygrid.h"
#include "receivables/receivableentry.h"
#include "requests/frmRequest.h"
#include "support/lookupdriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ui::EntryKey;

// The tests compare the beginning of a message with these texts, or build the full message from
// them, so they must match the windows' wording to the letter.
const QString kInvalid = QStringLiteral("INVALID ENTRY!");
const QString kTooLong = QStringLiteral("The number is too long to be saved!");
// Twenty digits, more than the fifteen that a column without a length of its own takes.
const QString kTwenty = QStringLiteral("12345678901234567890");

// What a window did with one text: the number cell or box as it then shows,
// what was billed or saved for it, the messages shown.
struct Outcome {
    QString shown;
    // The text of the amount cell in the grids. For the dose and the oxygen reading it stays empty
    // unless something was saved, and the pulse and the height do not set it.
    QString billed;
    QStringList messages;
    // The same before the text was taken (a box: the text itself), and the
    // row's unit price.
    QString shownBefore, billedBefore, unitPrice;
};

// Each helper below builds or finds one window, brings it to its number cell, enters one text and
// reports an Outcome, so the tests can treat a grid, a dialog and a page of the chart alike. The
// grids and dialogs are new at each call; saved doses and the chart's page carry over.
class NumberRule : public MedicinesTest {
protected:
    void SetUp() override
    {
        // The base opens the chart that the helpers use as c. The resets below clear state kept
        // outside the windows, so that rows entered in one test do not influence the next.
        MedicinesTest::SetUp();
        testsupport::startLookupComponents();
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        *receivables::ReceivableEntry::exemptSlots() = ui::ExemptSlots{};
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsShowAmount = 1, isAllowEditAmount = 0,"
                            " PSIOxygenComputationType = 0"));
        // The settings changed just above take effect in the program only when its copy is loaded
        // again.
        core::Load_HospitalInfo();
        // Answers yes in place of the request's details dialog, which nobody would be there to
        // close. The hook is global, so TearDown takes it away again.
        chart::orderWindows().requestDetails = [](const chart::RemarksOpening&) { return true; };
        // The entry grids are given their departments as "code - name" in one text, so the list is
        // built in that form from the charging codes.
        db::Recordset codes = conn().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
        for (; !codes.eof(); codes.moveNext())
            departments << codes.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ") + codes.text(QStringLiteral("ItemName"));
        // Ampicillin: 10 issued on request 990001, 4 given; 6 may still be given.
        exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (Requestnum, HospNum, IDNum, ItemID, Description,"
                            " Quantity, Dosage, RevenueID, RecordStatus, RequestDate, ProcessDate) VALUES (990001, ?, ?,"
                            " '10001', 'AMPICILLIN 250MG VIAL', 10, 'Q6H', 'PH', 'X', '2026-12-13 08:00:00',"
                            " '2026-12-13 08:00:00')"),
             {kHosp, kAdm});
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount,"
                            " UserID, LocationID, StockType, LineKind, Requestnum) VALUES (?, ?, '10001',"
                            " '2026-12-13 08:00:00', 'C700Ñ', 10, 850, 'PH1', '93', 'PH', '', 990001)"),
             {kHosp, kAdm});
        // The 4 given leave 10 - 4 = 6. The accepted texts of the second test save doses of 1, 3
        // and 2 one after another, which uses up exactly those 6: another valid number in its
        // table needs a larger issue here.
        exec(QStringLiteral("INSERT INTO STATION..tbNurseAdministeredMeds (IDNum, DrugCode, Requestnum, Quantity,"
                            " AdministeredDate, AdministeredBy, EnteredBy, EnteredDate) VALUES (?, '10001', 990001, 4,"
                            " '2026-12-13 10:00:00', 'N01', 'N01', '2026-12-13 10:05:00')"),
             {kAdm});
    }
    void TearDown() override
    {
        chart::orderWindows().requestDetails = nullptr;
        charges::frmDoctorsFee::release();
        MedicinesTest::TearDown();
    }

    // Pastes `text` into the editor over (row 1, `col`) and presses Enter;
    // the amount billed is column `amount` of the row.
    Outcome pasteInto(ui::EntryGrid& g, int col, int amount, const QString& text)
    {
        // The cursor is moved only if the entries before have not already brought it to the number
        // cell.
        if (g.Col() != col)
            g.setCurrentCell(1, col);
        Outcome o;
        // Taken before the text is entered, since a refusal is proved by the cell and the amount
        // being the same afterwards.
        o.shownBefore = g.TextMatrix(1, col);
        o.billedBefore = g.TextMatrix(1, amount);
        // Column 5 is the unit price in the charge, assessment and receivable grids. In the ward
        // and transcription grids it is the amount, and the request grid has its amount in 4, so
        // those windows need a price given in the test's table.
        o.unitPrice = g.TextMatrix(1, 5);
        // Drops what the opening of the window and the earlier cells may have shown, so that the
        // messages reported belong to this one entry.
        messages->clear();
        // The editor gets the text as a whole and not key by key, so it is the check at Enter that
        // has to refuse it.
        g.setEditorText(text);
        g.keyDown(EntryKey::Enter);
        o.shown = g.TextMatrix(1, col);
        o.billed = g.TextMatrix(1, amount);
        o.messages = messages->texts();
        return o;
    }
    static void enter(ui::EntryGrid& g, const QString& text)
    {
        // Works on whatever cell the grid stands at. The helpers rely on Enter moving on to the
        // next cell, so the order of their calls is the order of the columns.
        g.setEditorText(text);
        g.keyDown(EntryKey::Enter);
    }

    // ---- The windows, each at its number cell with a priced item --------------------------

    Outcome charges(const QString& text)
    {
        charges::ChargeEntry e;
        e.departments = departments;
        e.header = {kAdm, kHosp, QStringLiteral("NIC-05")};
        // The departments and the header go in before load(), and the department and the item
        // before the quantity, because the price comes with the item.
        e.load();
        enter(e.grid(), QStringLiteral("NS"));
        enter(e.grid(), QStringLiteral("30102")); // 405 in class B
        return pasteInto(e.grid(), 4, 6, text);
    }
    Outcome requestEntry(const QString& text)
    {
        requests::frmRequest w(*c);
        // The department is set both in the box and in the member before the form loads, which
        // makes this a laboratory request.
        w.txtDept->setText(QStringLiteral("LB"));
        w.Department = QStringLiteral("LB");
        w.Form_Load();
        w.Form_Activate();
        enter(w.grid(), QStringLiteral("CBG")); // at most 8
        // This grid is narrower than the charge grid: the quantity is in column 3 and the amount
        // in column 4.
        return pasteInto(w.grid(), 3, 4, text);
    }
    Outcome ward(medicines::WardKind kind, const QString& text)
    {
        medicines::WardRequest e(kind);
        e.header = {c->txtId->text(), c->txtPno->text()};
        // Picks nothing, so that no drug dialog can hold up the test; the codes entered below are
        // complete in themselves.
        e.dialogs.pickDrug = [](const QString&) { return QString(); };
        e.load();
        // A pharmacy row takes its frequency between the item and the quantity, so it needs one
        // more entry. For central supply pasteInto moves to column 4 if the cursor is not there
        // yet.
        if (kind == medicines::WardKind::Pharmacy) {
            enter(e.grid(), QStringLiteral("10002")); // 38
            enter(e.grid(), QStringLiteral("TID"));
        } else {
            enter(e.grid(), QStringLiteral("21001")); // 45
        }
        return pasteInto(e.grid(), 4, 5, text);
    }
    Outcome transcription(const QString& text)
    {
        medicines::frmTranscription w(*c);
        enter(w.grid(), QStringLiteral("10003")); // 245
        enter(w.grid(), QStringLiteral("Q8H"));
        // The same columns as a pharmacy request: the frequency has been entered, the quantity is
        // column 4 and the amount column 5.
        return pasteInto(w.grid(), 4, 5, text);
    }
    Outcome assessment(assessments::AssessmentKind kind, const QString& text)
    {
        assessments::AssessmentEntry e(kind);
        e.departments = {"PH - MEDICINES", "CS - MEDICAL SUPPLIES", "NS - NURSING SERVICES", "OX - OXYGEN",
                         "MD - DOCTOR'S FEE", "PA - RESPIRATORY THERAPY", "LB - LABORATORY"};
        e.header = {kAdm, kHosp, QStringLiteral("NIC-05"), QString(), QStringLiteral("I")};
        // Takes the place of the remarks dialog and does nothing, so the entry runs on without
        // waiting for an answer.
        e.dialogs.remarks = [](const QString&, const QString&) {};
        e.load();
        // The two kinds are given different items: a nebulization code under PA for clinical, the
        // nursing item 30102 for cash. Their prices are not written in the tests, which take them
        // from the row itself.
        const bool clinical = kind == assessments::AssessmentKind::Clinical;
        enter(e.grid(), clinical ? QStringLiteral("PA") : QStringLiteral("NS"));
        enter(e.grid(), clinical ? QStringLiteral("NEBS") : QStringLiteral("30102"));
        return pasteInto(e.grid(), 4, 6, text);
    }
    Outcome receivable(const QString& text)
    {
        // Uses the same item and columns as charges(), but the header carries the room and the
        // class in place of the hospital number.
        receivables::ReceivableEntry e;
        e.departments = departments;
        e.header = {kAdm, QStringLiteral("NIC-05"), QStringLiteral("B")};
        e.load();
        enter(e.grid(), QStringLiteral("NS"));
        enter(e.grid(), QStringLiteral("30102"));
        return pasteInto(e.grid(), 4, 6, text);
    }
    Outcome returned(const QString& text)
    {
        // The entry reaches the issues, the stock and the prices through hooks, so fixed answers
        // serve here: 6 issued, 40 in stock, 90 for the amount. An empty code gives 0 issued,
        // which sends the entry to the list of issued items.
        medicines::ReturnEntry::Hooks h;
        h.quantityIssued = [](const QString& code) { return code.isEmpty() ? 0.0 : 6.0; }; // none: the list
        h.listIssued = [] { return QStringLiteral("AMPI250"); };
        h.listIssuedOnSlip = [](const QString&) { return QStringLiteral("AMPI250"); };
        h.issuedChargeSlip = [] { return QStringLiteral("C100\u00D1"); };
        h.issuedQuantity = [] { return 6.0; };
        h.searchDrug = [](const QString&, QString& name, QString& description, double& stock) {
            name = QStringLiteral("AMPICILLIN");
            description = QStringLiteral("VIAL");
            stock = 40;
            return true;
        };
        h.actualAmount = [](const QString&, const QString&) { return QStringLiteral("90."); };
        medicines::ReturnEntry e(h);
        // The order counts: the first focus and Enter pick the issued drug, and the second focus
        // puts the editor on the quantity. A text set earlier would go into another cell.
        e.reset();
        e.gridFocus();
        e.key(medicines::ReturnEntry::Key::Enter); // the pick
        e.gridFocus();                             // the editor moves on to the quantity
        Outcome o;
        o.shownBefore = e.text(1, 4);
        o.billedBefore = e.text(1, 6);
        messages->clear();
        e.setEditorText(text);
        e.key(medicines::ReturnEntry::Key::Enter);
        o.shown = e.text(1, 4);
        o.billed = e.text(1, 6);
        o.messages = messages->texts();
        return o;
    }
    // `taken`: whether the dose is to be saved (the validation is answered).
    Outcome dose(const QString& text, bool taken)
    {
        medicines::frmAdministeredMeds w(*c);
        // Finds the drug by its code and raises the list's own click signal, so that the window
        // selects the row as it does for a nurse.
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 1) == QLatin1String("10001")) {
                w.mshflexList->setCurrentCell(r, 1);
                emit w.mshflexList->clicked_();
            }
        const auto doses = [this] {
            return count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseAdministeredMeds WHERE Requestnum = 990001"));
        };
        // Counted before the click: a dose counts as saved only if there are more rows afterwards,
        // which leaves out the seeded row and the doses of earlier calls.
        const int given = doses();
        Outcome o;
        o.shownBefore = text;
        messages->clear();
        w.txtQuantity->setText(text);
        const auto sign = testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare"));
        // The answer is queued only when the validation is expected. It refers to variables of
        // this call, so it must be used up before the function returns.
        if (taken)
            driver.on(kValidation, [&](QWidget& v) {
                // The box is read while the validation is open, after the window has corrected the
                // number but before the save can change or clear it.
                o.shown = w.txtQuantity->text();
                sign(v);
            });
        w.cmdOption[0]->click();
        if (!taken)
            o.shown = w.txtQuantity->text();
        // The highest AdminNo is the newest dose. With nothing saved that would be an older row,
        // so its quantity is used only if the count has grown.
        db::Recordset saved = conn().native(QStringLiteral("SELECT Quantity FROM STATION.tbNurseAdministeredMeds"
                                                           " WHERE Requestnum = 990001 ORDER BY AdminNo DESC"));
        o.billed = doses() > given ? core::fmt::numberText(saved.number(QStringLiteral("Quantity"))) : QString();
        o.messages = messages->texts();
        return o;
    }
    Outcome psiReading(const QString& text)
    {
        // The dialog writes its result into a grid row, so it gets a bare grid of its own, wide
        // enough for column 12, which is read at the end.
        ui::EntryGridDescription d;
        d.cols = 16;
        d.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
        ui::EntryGrid grid(d);
        // The consumption is global. Set to zero here, a value above zero afterwards can only come
        // from this reading.
        charges::PSIConsumed = 0;
        charges::frmPSIReading dialog;
        dialog.Code = QStringLiteral("93590");
        dialog.Description = QStringLiteral("OXYGEN TANK (PER 100 PSI)");
        dialog.Grid = &grid;
        dialog.SelectedRow = 1;
        Outcome o;
        o.shownBefore = text;
        messages->clear();
        // exec() below does not return until the dialog closes, so the whole entry is prepared
        // here and runs while the dialog is open.
        driver.on(QStringLiteral("frmPSIReading"), [&](QWidget&) {
            dialog.txtTank->setText(QStringLiteral("777"));
            QTest::keyClick(dialog.txtTank, Qt::Key_Return); // a new tank: both readings open
            dialog.txtInitialReading->setText(text);
            // With a last reading of 0 the consumption equals the first reading, so the number
            // typed can be compared directly.
            dialog.txtLastReading->setText(QStringLiteral("0"));
            dialog.lblExit[1]->clicked(); // Save
            o.shown = dialog.txtInitialReading->text();
            // A refused Save leaves the dialog open, and without this Exit exec() would never
            // return.
            if (dialog.isVisible())
                dialog.lblExit[0]->clicked(); // refused: Exit
        });
        dialog.exec();
        // Joins the consumption and the grid's column 12, so one comparison covers both: a reading
        // of 2 gives 2@2. Nothing consumed gives an empty text.
        o.billed = charges::PSIConsumed > 0 ? QString::number(charges::PSIConsumed) + QLatin1Char('@') + grid.TextMatrix(1, 12)
                                            : QString();
        o.messages = messages->texts();
        return o;
    }

    // A reading of the vital signs (the pulse) at Enter, and the height at
    // the height and weight's Save.
    Outcome pulse(const QString& text)
    {
        // The page belongs to the open chart and is used again by each call, so the box is given
        // its text anew. For a box the value before is the text itself: a refusal leaves it
        // standing to be corrected.
        auto* page = static_cast<chart::VitalSignsPage*>(c->pageOn(chart::Tab::VitalSigns));
        QLineEdit* box = page->txtPulserate;
        Outcome o;
        o.shownBefore = text;
        messages->clear();
        box->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        o.shown = box->text();
        o.messages = messages->texts();
        return o;
    }
    Outcome height(const QString& text)
    {
        chart::frmHtWt w;
        w.IDNum = kAdm;
        w.txtHeight_0->setText(text);
        // A valid weight, so that a message can only concern the height.
        w.txtHeight_1->setText(QStringLiteral("3.2"));
        Outcome o;
        o.shownBefore = text;
        messages->clear();
        w.cmdOption_Click(0);
        o.shown = w.txtHeight_0->text();
        o.messages = messages->texts();
        return o;
    }

    QStringList departments;
};

// A number too long for its cell is refused in words that name what the
// cell itself holds: a three-character quantity says three characters, not
// the fifteen digits of a column without a length.  Blanks alone are no
// number too long, however many: they meet the window's own rule as one
// blank does.
TEST_F(NumberRule, TheWordsForANumberTooLongNameTheCellsOwnLimit)
{
    // The message has two lines, the refusal and then the limit, and the words after "Type" are
    // what differ from window to window.
    const QString type = kTooLong + QStringLiteral("\nType ");
    const QString anyLength = type + QStringLiteral("at most 15 digits before the decimal point, 15 digits in all.");
    const auto characters = [&](int n) { return type + QStringLiteral("at most %1 characters.").arg(n); };
    const struct {
        // One window for each line: how to run it and the whole message expected from it. The
        // limits come from the window's own column, so a change to a column's length has to be
        // followed here.
        const char* name;
        std::function<Outcome(const QString&)> run;
        QString words;
    } windows[] = {
        {"charges", [&](const QString& t) { return charges(t); }, anyLength},
        {"request entry", [&](const QString& t) { return requestEntry(t); }, characters(2)},
        {"central supply", [&](const QString& t) { return ward(medicines::WardKind::CentralSupply, t); }, characters(3)},
        {"pharmacy", [&](const QString& t) { return ward(medicines::WardKind::Pharmacy, t); }, characters(3)},
        {"transcription", [&](const QString& t) { return transcription(t); }, characters(3)},
        {"clinical assessment", [&](const QString& t) { return assessment(assessments::AssessmentKind::Clinical, t); }, anyLength},
        {"cash assessment", [&](const QString& t) { return assessment(assessments::AssessmentKind::Cash, t); }, anyLength},
        {"receivable", [&](const QString& t) { return receivable(t); }, anyLength},
        {"returned medicine", [&](const QString& t) { return returned(t); }, characters(5)},
        {"oxygen reading", [&](const QString& t) { return psiReading(t); }, anyLength},
        {"pulse", [&](const QString& t) { return pulse(t); }, type + QStringLiteral("at most 3 digits before the decimal point and 1 after it.")},
        {"height", [&](const QString& t) { return height(t); }, type + QStringLiteral("at most 3 digits before the decimal point and 3 after it.")},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        // Seventeen digits go past the largest limit in the table, fifteen, and so past the
        // smaller ones as well.
        const Outcome tooLong = w.run(QStringLiteral("12345678901234567"));
        // The messages are joined and compared as a whole, so a second message would fail the test
        // too.
        EXPECT_EQ(tooLong.messages.join(QLatin1Char('|')).toStdString(), w.words.toStdString());
        EXPECT_EQ(tooLong.shown, tooLong.shownBefore) << "the cell keeps what it held";
        const Outcome blank = w.run(QStringLiteral(" "));
        // Eight blanks are longer than the columns of two, three and five characters. A length
        // check that counted them would call them too long, while a single blank fits; both must
        // end in the same messages and the same amount.
        const Outcome blanks = w.run(QString(8, QLatin1Char(' ')));
        EXPECT_EQ(blanks.messages.join(QLatin1Char('|')).toStdString(), blank.messages.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(blanks.billed.toStdString(), blank.billed.toStdString());
    }
}

TEST_F(NumberRule, EveryNumberCellCountsAFractionAsItsWholePartAndRefusesWhatIsNoNumber)
{
    // Each window with the price its number is billed at (the box's own
    // reading for the dose and the oxygen reading), and its message for a
    // text that is no number and for one too long.
    struct Window {
        const char* name;
        std::function<Outcome(const QString&, bool taken)> run;
        // Gives the expected text of the amount for a number. Where it is null the price is taken
        // from column 5 of the row as it was before the entry.
        std::function<QString(double)> billed; // what a number q bills or saves (none: q times the row's price)
        QString invalid, tooLong;
        // Set for the request entry alone, whose column of two characters is shorter than some
        // accepted texts. The texts 1/2 and 3/7 have three characters and fit the other columns
        // with a length.
        int maxLength = 0; // the column's length (0: none): a number pasted longer is too long
    };
    // Makes the function that turns a number into the expected amount: times(405) gives 810 for 2.
    // With a format the product goes through picture(), as for the returned medicine, whose amount
    // is shown with two decimals.
    const auto times = [](double price, const char* format = nullptr) {
        return [=](double q) { return format ? medicines::picture(q * price, QLatin1String(format)) : core::fmt::numberText(q * price); };
    };
    // The price of the laboratory item is read from its table, so the expected amount follows the
    // test data.
    const double lab = conn().query(QStringLiteral("Select RateA From BUILD_FILE..tbCoLabExam Where LabexamID = 'CBG'")).number(QStringLiteral("RateA"));
    const Window windows[] = {
        {"charges", [&](const QString& t, bool) { return charges(t); }, times(405), kInvalid, kTooLong},
        {"request entry", [&](const QString& t, bool) { return requestEntry(t); }, times(lab), kInvalid, kTooLong, 2},
        {"central supply", [&](const QString& t, bool) { return ward(medicines::WardKind::CentralSupply, t); }, times(45), kInvalid, kTooLong},
        {"pharmacy", [&](const QString& t, bool) { return ward(medicines::WardKind::Pharmacy, t); }, times(38), kInvalid, kTooLong},
        // Priced by the room class.
        {"transcription", [&](const QString& t, bool) { return transcription(t); }, times(245), kInvalid, kTooLong},
        {"clinical assessment", [&](const QString& t, bool) { return assessment(assessments::AssessmentKind::Clinical, t); }, nullptr,
         kInvalid, kTooLong},
        {"cash assessment", [&](const QString& t, bool) { return assessment(assessments::AssessmentKind::Cash, t); }, nullptr,
         kInvalid, kTooLong},
        {"receivable", [&](const QString& t, bool) { return receivable(t); }, nullptr, kInvalid, kTooLong},
        {"returned medicine", [&](const QString& t, bool) { return returned(t); }, times(90, "####.00"), kInvalid, kTooLong},
        {"dose given", [&](const QString& t, bool taken) { return dose(t, taken); }, times(1), QStringLiteral("Invalid Quantity!"),
         QStringLiteral("Invalid Quantity!")},
        {"oxygen reading", [&](const QString& t, bool) { return psiReading(t); },
         [](double q) { return core::fmt::numberText(q) + QLatin1Char('@') + core::fmt::numberText(q); }, kInvalid, kTooLong},
    };
    // The texts and the number each stands for (-1: no number; -2: too long).
    const struct {
        // 1/2 stands for 1, the digits before the stroke, and is not worked out as a division. A
        // comma, an exponent or a second point makes the text no number, so 1e308 is refused as
        // such and not as too long.
        QString text;
        double number;
    } inputs[] = {
        {QStringLiteral("1/2"), 1}, {QStringLiteral("3/7"), 3},  {QStringLiteral("2"), 2},
        {QStringLiteral("1,5"), -1}, {QStringLiteral("1e3"), -1}, {QStringLiteral("1.2.3"), -1},
        {QStringLiteral("1e308"), -1}, {QStringLiteral("1,500"), -1}, {kTwenty, -2},
    };
    for (const Window& w : windows) {
        for (const auto& in : inputs) {
            SCOPED_TRACE(std::string(w.name) + " <- " + in.text.toStdString());
            // A number longer than the column's length is too long there.
            const double number = in.number >= 0 && w.maxLength > 0 && in.text.size() > w.maxLength ? -2 : in.number;
            // The number as judged for this column decides whether a save is expected: 1/2 is 1 in
            // the charge grid, but -2 in the request entry, where its three characters exceed two.
            // Only the dose uses this flag, to know whether its validation will open.
            const Outcome o = w.run(in.text, number >= 0);
            if (number >= 0) {
                // The cell must show the number and not the text typed: after 3/7 it shows 3, and
                // the amount is that of 3 units.
                EXPECT_EQ(o.shown, core::fmt::numberText(in.number));
                EXPECT_EQ(o.billed, w.billed ? w.billed(in.number) : core::fmt::numberText(in.number * core::fmt::Val(o.unitPrice)));
                continue;
            }
            // A refusal has to be told. The test stops here if it was not, because first() needs a
            // message to read.
            ASSERT_FALSE(o.messages.isEmpty());
            // Only the beginning is compared, since the message for a number too long goes on with
            // the cell's limit on a second line.
            EXPECT_TRUE(o.messages.first().startsWith(number == -1 ? w.invalid : w.tooLong)) << o.messages.first().toStdString();
            EXPECT_EQ(o.shown, o.shownBefore) << "the cell keeps what it held";
            // For the dose and the oxygen reading the value before is empty, so this asks that no
            // dose was stored and no consumption set.
            EXPECT_EQ(o.billed, o.billedBefore) << "nothing billed or saved";
        }
    }
}

} // namespace
