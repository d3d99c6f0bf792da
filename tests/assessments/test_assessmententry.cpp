// Typing assessment lines into the entry grid of the clinical and the cash
// assessment windows: departments and their exempt columns, items priced by
// department and rate class, the remarks dialog, the quantity with the
// laboratory maximum, oxygen readings and the stat question, the unit price
// and the amount with its floor.

#include "assessments/assessmententry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"
#include "support/testhospital.h"

using namespace assessments;
using ui::EntryKey;

namespace {

const QDateTime kNow(QDate(2026, 11, 20), QTime(10, 30, 15));

class AssessmentEntryTest : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        db::ServerClock::setFixed(kNow);
        core::StationID = QStringLiteral("NIC");
        charges::resetChargeState();
        AssessmentEntry::resetExemptSlots();
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        // A room of the special patients' class.
        conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom VALUES ('NIC-09', 'NIC', 'F', 1000, 'SPECIAL', 'A')"));
        set("isstat = 0, IsShowAmount = 1, isAllowEditAmount = 0, CashStatRate = 25");
    }
    void TearDown() override
    {
        entry.reset();
        charges::frmDoctorsFee::release();
        TestHospital::TearDown();
    }
    void set(const char* assignments)
    {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ") + QString::fromLatin1(assignments));
        core::Load_HospitalInfo();
    }
    void make(AssessmentKind kind, const char* room = "NIC-01", const char* id = "2611001")
    {
        entry = std::make_unique<AssessmentEntry>(kind);
        entry->departments = {"PH - MEDICINES", "CS - MEDICAL SUPPLIES", "NS - NURSING SERVICES", "OX - OXYGEN",
                              "MD - DOCTOR'S FEE", "PA - RESPIRATORY THERAPY", "HS - HEART STATION", "LB - LABORATORY",
                              "XR - X-RAY", "US - ULTRASOUND", "CT - CT SCAN"};
        entry->header = {QString::fromLatin1(id), QStringLiteral("100231"), QString::fromLatin1(room), QString(), QStringLiteral("I")};
        entry->dialogs.pickDrug = [this](const QString&, const QString&) { return drugPicked; };
        entry->dialogs.pickDoctorFee = [this] {
            charges::frmDoctorsFee::instance().SelectedDoctorFee = fee;
            return true;
        };
        entry->dialogs.readPSI = [this](ui::EntryGrid& g, int row, const QString&, const QString&) {
            if (psiExit) {
                g.setTextMatrix(row, 11, QStringLiteral("0"));
                return;
            }
            g.setTextMatrix(row, 12, QStringLiteral("2000"));
            g.setTextMatrix(row, 13, QStringLiteral("1750"));
            g.setTextMatrix(row, 14, QStringLiteral("101"));
            charges::PSIConsumed = consumed;
        };
        entry->dialogs.remarks = [this](const QString& exam, const QString& dept) {
            remarksAsked << exam + QStringLiteral("@") + dept;
            AssessmentRemarks = QStringLiteral("FASTING");
            AssessmentSpecimen = dept == QLatin1String("LB") ? QStringLiteral("BLD") : QString();
        };
        entry->load();
    }
    ui::EntryGrid& g() { return entry->grid(); }
    void enter(const QString& text)
    {
        g().setEditorText(text);
        g().keyDown(EntryKey::Enter);
    }
    void item(const QString& dept, const QString& code)
    {
        enter(dept);
        enter(code);
    }
    QString cell(int col) const { return entry->grid().TextMatrix(entry->grid().Row(), col); }
    QString at(int row, int col) const { return entry->grid().TextMatrix(row, col); }
    QStringList row(int r, std::initializer_list<int> cols) const
    {
        QStringList out;
        for (int c : cols)
            out << at(r, c);
        return out;
    }

    std::unique_ptr<AssessmentEntry> entry;
    QString drugPicked;
    double fee = 0;
    bool psiExit = false;
    qint64 consumed = 0;
    QStringList remarksAsked;
};

TEST_F(AssessmentEntryTest, AcceptedDepartmentsSetTheWindowWideExemptColumns)
{
    struct Case {
        AssessmentKind kind;
        const char* dept;
        int editAmount;
        ui::ExemptSlots exempt;
    };
    const Case cases[] = {
        {AssessmentKind::Clinical, "MD", 0, {0, 3, 6, 0, 0, 0}}, {AssessmentKind::Clinical, "MD", 1, {0, 3, 6, 0, 0, 0}},
        {AssessmentKind::Clinical, "LB", 1, {0, 3, 6, 0, 0, 0}}, {AssessmentKind::Clinical, "LB", 0, {0, 3, 6, 5, 0, 0}},
        {AssessmentKind::Cash, "MD", 1, {0, 3, 5, 0, 0, 0}},     {AssessmentKind::Cash, "MD", 0, {0, 3, 6, 0, 0, 0}},
        {AssessmentKind::Cash, "NS", 1, {0, 3, 5, 0, 0, 0}},     {AssessmentKind::Cash, "NS", 0, {0, 3, 6, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        set(c.editAmount ? "isAllowEditAmount = 1" : "isAllowEditAmount = 0");
        make(c.kind);
        enter(QString::fromLatin1(c.dept));
        EXPECT_EQ(*AssessmentEntry::exemptSlots(c.kind), c.exempt) << c.dept << " " << c.editAmount;
    }
    // The set outlives the window: a new clinical window starts with the
    // last department's set, for every row.
    make(AssessmentKind::Clinical);
    EXPECT_FALSE(g().editable(5));
    AssessmentEntry::resetExemptSlots();
    EXPECT_TRUE(g().editable(3)); // a new run: only column 0 is exempt
}

TEST_F(AssessmentEntryTest, DepartmentCodesAreJudgedTrimmedAndKeptAsTyped)
{
    make(AssessmentKind::Clinical);
    enter(QStringLiteral("ZZ"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Department Code Not Exist!!!"));
    EXPECT_EQ(cell(1), QString()); // the clinical cell keeps what it held
    enter(QStringLiteral("LB "));
    EXPECT_EQ(cell(1), QStringLiteral("LB "));
    EXPECT_EQ(g().Col(), 2);
    // Stored with its blank, the code begins no label: nothing is looked up.
    enter(QStringLiteral("CBC"));
    EXPECT_EQ(cell(2), QString());
    EXPECT_TRUE(remarksAsked.isEmpty());

    make(AssessmentKind::Cash);
    enter(QStringLiteral("ZZ"));
    EXPECT_EQ(cell(1), QStringLiteral("ZZ")); // the cash cell keeps the refused code
    EXPECT_EQ(g().Col(), 1);
}

TEST_F(AssessmentEntryTest, ClinicalExamsArePricedByRateClassAndAskRemarksAndSpecimen)
{
    make(AssessmentKind::Clinical, "NIC-09"); // class F
    item(QStringLiteral("LB"), QStringLiteral("CBC"));
    EXPECT_EQ(row(1, {2, 3, 4, 5, 6, 8, 15, 16}),
              (QStringList{"CBC", "COMPLETE BLOOD COUNT", "1", "175", "175", "", "BLD", "FASTING"}));
    EXPECT_EQ(remarksAsked, QStringList{"CBC@LB"});
    EXPECT_EQ(g().Col(), 4);

    // Its maximum is 1.
    enter(QStringLiteral("2"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Quantity should be > 0 and <=  1!"));
    EXPECT_EQ(g().Col(), 4);
    enter(QStringLiteral("1"));
    EXPECT_EQ(g().Rows(), 3);
    EXPECT_EQ((QList<int>{g().Row(), g().Col()}), (QList<int>{2, 1}));
    // The rows are numbered bare, as the window loads them.
    EXPECT_EQ(at(1, 0), QStringLiteral("1"));
    EXPECT_EQ(at(2, 0), QStringLiteral("2"));

    // X-ray: the portable machine adds 100; the same exam may stand twice.
    messages->answer(msg::Answer::Yes);
    item(QStringLiteral("XR"), QStringLiteral("CXR"));
    EXPECT_EQ(cell(5), QStringLiteral("375")); // RateF 275 + 100
    enter(QStringLiteral("1"));
    item(QStringLiteral("XR"), QStringLiteral("CXR"));
    EXPECT_EQ(cell(2), QStringLiteral("CXR"));

    // An exam of a department kept with its services, and a CT exam.
    enter(QStringLiteral("1"));
    item(QStringLiteral("CT"), QStringLiteral("CTCP"));
    EXPECT_EQ(row(g().Row(), {2, 3, 5}), (QStringList{"CTCP", "CT SCAN CRANIAL, PLAIN", "3250"}));
}

TEST_F(AssessmentEntryTest, ClinicalZeroAmountRuleSparesOnlyDoctors)
{
    // Class "Z" is outside A to H: the new row gets no price and is cleared
    // after the remarks dialog.
    conn().nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoRoom VALUES ('NIC-10', 'NIC', 'Z', 1000, 'ODD', 'A')"));
    make(AssessmentKind::Clinical, "NIC-10");
    item(QStringLiteral("LB"), QStringLiteral("CBC"));
    EXPECT_EQ(messages->last().text,
              QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance."));
    EXPECT_EQ(remarksAsked.size(), 1);
    EXPECT_EQ(row(1, {1, 2, 3, 15, 16}), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(g().Col(), 1);

    // A doctor: found, no price, the nurse types the fee.
    item(QStringLiteral("MD"), QStringLiteral("D001"));
    EXPECT_EQ(row(1, {2, 3, 4, 5, 6}), (QStringList{"D001", "SALAZAR ,ROBERTO", "1", "", ""}));
    EXPECT_FALSE(g().CompleteRow(1));
    EXPECT_EQ(g().Col(), 4);
    enter(QStringLiteral("1"));
    EXPECT_EQ(g().Col(), 5);
    enter(QStringLiteral("0"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Unit Price should be greater than Zero!"));
    enter(QStringLiteral("1500"));
    EXPECT_EQ(row(1, {5, 6}), (QStringList{"1500", "1500"}));
    EXPECT_TRUE(g().CompleteRow(1));
    EXPECT_EQ(g().Rows(), 3);
}

TEST_F(AssessmentEntryTest, ClinicalStatSurchargeFollowsTheAnswerWhileTheQuestionIsAsked)
{
    set("isstat = 1, isAllowEditAmount = 1");
    make(AssessmentKind::Clinical);
    item(QStringLiteral("PA"), QStringLiteral("NEBS"));
    enter(QStringLiteral("2")); // Is it Stat/Holiday? No
    EXPECT_EQ(cell(6), QStringLiteral("760"));
    EXPECT_EQ(charges::StatAnswer, QStringLiteral("N"));
    g().setCurrentCell(1, 4);
    messages->answer(msg::Answer::Yes);
    enter(QStringLiteral("2"));
    EXPECT_EQ(at(1, 6), QStringLiteral("950")); // 760 + 2 x 95
    EXPECT_EQ(charges::StatAnswer, QStringLiteral("Y"));

    // The Yes carries to a unit price typed on the next row...
    g().setCurrentCell(2, 1);
    item(QStringLiteral("HS"), QStringLiteral("ECG"));
    enter(QStringLiteral("1")); // No to the question: the answer becomes N
    g().setCurrentCell(1, 5);
    charges::StatAnswer = QStringLiteral("Y");
    enter(QStringLiteral("200"));
    EXPECT_EQ(at(1, 6), QStringLiteral("500")); // 2 x (200 + 50)
    // ... but adds nothing once the hospital stops asking the question.
    set("isstat = 0");
    g().setCurrentCell(1, 5);
    enter(QStringLiteral("200"));
    EXPECT_EQ(at(1, 6), QStringLiteral("400"));
}

TEST_F(AssessmentEntryTest, ClinicalAmountHasTheFloorOfQuantityTimesPrice)
{
    set("isAllowEditAmount = 1");
    make(AssessmentKind::Clinical);
    item(QStringLiteral("PA"), QStringLiteral("NEBS"));
    g().setCurrentCell(1, 6);
    struct Case {
        const char* qty;
        const char* price;
        const char* typed;
        const char* amount;
        const char* priceAfter;
        bool refused;
    };
    const Case cases[] = {
        {"2", "150", "299", "300", "150", true},     {"2", "150", "350", "350", "150", false},
        {"4", "0", "80", "80", "20", false},         {"2", "150", "300.004", "300.004", "150", false},
        {"1", "123.46", "123.456", "123.456", "123.46", false}, {"0", "0", "50", "50", "0", false},
        {"2", "150", "0", "", "150", true},
    };
    for (const Case& c : cases) {
        g().setTextMatrix(1, 4, QString::fromLatin1(c.qty));
        g().setTextMatrix(1, 5, QString::fromLatin1(c.price));
        g().setTextMatrix(1, 6, QString());
        g().setCurrentCell(1, 6);
        messages->clear();
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(row(1, {6, 5}), (QStringList{c.amount, c.priceAfter})) << c.typed;
        EXPECT_EQ(!messages->shown().empty(), c.refused) << c.typed;
    }
    EXPECT_EQ(messages->last().text, QStringLiteral("Amoount should be greater than Zero!"));
}

TEST_F(AssessmentEntryTest, ClinicalOxygenIsPricedByItsReading)
{
    make(AssessmentKind::Clinical);
    struct Case {
        qint64 consumed;
        bool exit;
        int stat; // -1 not asked, 0 No, 1 Yes
        QStringList cells; // columns 4, 6, 11
    };
    const Case cases[] = {
        {150, false, -1, {" 150", "120", "1"}},
        {99, false, -1, {" 99", "80", "1"}},
        {0, true, -1, {"", "80", "0"}},
        {250, false, 0, {" 250", "200", "1"}},
        {250, false, 1, {" 250", "220", "1"}}, // one unit price's surcharge
    };
    for (const Case& c : cases) {
        set(c.stat < 0 ? "isstat = 0" : "isstat = 1");
        make(AssessmentKind::Clinical);
        item(QStringLiteral("OX"), QStringLiteral("93590"));
        consumed = c.consumed;
        psiExit = c.exit;
        messages->answer(msg::Answer::Yes);
        if (c.stat >= 0)
            messages->answer(c.stat ? msg::Answer::Yes : msg::Answer::No);
        enter(QStringLiteral("5"));
        EXPECT_EQ(row(1, {4, 6, 11}), c.cells) << c.consumed;
    }
    // Answered No: any quantity, 0 included; Enter in the price and amount
    // columns of an oxygen row changes nothing.
    set("isstat = 0");
    make(AssessmentKind::Clinical);
    item(QStringLiteral("OX"), QStringLiteral("93590"));
    messages->answer(msg::Answer::No);
    enter(QStringLiteral("0"));
    EXPECT_EQ(row(1, {4, 6, 11}), (QStringList{"0", "0", "0"}));
}

TEST_F(AssessmentEntryTest, CashItemsArePricedByPatientTypeRoomClassAndFees)
{
    make(AssessmentKind::Cash, "NIC-05"); // class B
    entry->header.PatientType = QStringLiteral("I");
    item(QStringLiteral("PH"), QStringLiteral("10001"));
    EXPECT_EQ(row(1, {2, 3, 4, 5, 6, 7, 8}),
              (QStringList{"10001", "AMPICILLIN 250MG VIAL", "1", "85", "85", "93", "4110-21"}));
    enter(QStringLiteral("1"));
    entry->header.PatientType = QStringLiteral("O");
    item(QStringLiteral("PH"), QStringLiteral("10002"));
    EXPECT_EQ(cell(5), QStringLiteral("44")); // the out-patient price
    enter(QStringLiteral("1"));

    // A package by the room class.
    entry->header.RoomClassID = QStringLiteral("B");
    item(QStringLiteral("CS"), QStringLiteral("30001P"));
    EXPECT_EQ(cell(5), QStringLiteral(" 2160"));
    enter(QStringLiteral("1"));

    // A service: the room's class, or A for the room "ER/OPD".
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    EXPECT_EQ(cell(5), QStringLiteral("405"));
    enter(QStringLiteral("1"));
    entry->header.Room = QStringLiteral("ER/OPD");
    item(QStringLiteral("NS"), QStringLiteral("30103"));
    EXPECT_EQ(cell(5), QStringLiteral("350"));
    enter(QStringLiteral("1"));
    entry->header.Room = QStringLiteral("NIC-05");

    // Doctors: the fee table when the doctor has one, else the rate of the
    // class; the same doctor may stand twice.
    fee = 2500;
    item(QStringLiteral("MD"), QStringLiteral("D001"));
    EXPECT_EQ(row(g().Row(), {3, 4, 5, 6}), (QStringList{"SALAZAR ,ROBERTO", "1", "2500", "2500"}));
    enter(QStringLiteral("1"));
    item(QStringLiteral("MD"), QStringLiteral("D002"));
    EXPECT_EQ(row(g().Row(), {5, 6}), (QStringList{"1260", "1260"}));
    enter(QStringLiteral("1"));
    item(QStringLiteral("MD"), QStringLiteral("D002"));
    EXPECT_EQ(cell(2), QStringLiteral("D002"));

    // A duplicate medicine empties the description; a duplicate service
    // changes nothing.
    g().setCurrentCell(g().Row(), 1);
    item(QStringLiteral("PH"), QStringLiteral("10001"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't charge the same Medicine/Supply !"));
    EXPECT_EQ(cell(3), QString());
}

TEST_F(AssessmentEntryTest, CashRefusesZeroPricesWhileAmountsAreHidden)
{
    set("IsShowAmount = 0");
    make(AssessmentKind::Cash);
    entry->header.RoomClassID = QStringLiteral("F"); // packages have five rates
    item(QStringLiteral("CS"), QStringLiteral("30001P"));
    EXPECT_EQ(messages->last().text,
              QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance."));
    EXPECT_EQ(row(1, {1, 2, 3, 5}), (QStringList{"", "", "", ""}));
    // Every doctor goes to the fee table; one without fees empties the row.
    item(QStringLiteral("MD"), QStringLiteral("D006"));
    EXPECT_EQ(messages->last().text,
              QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance."));
    EXPECT_EQ(cell(2), QString());
}

TEST_F(AssessmentEntryTest, CashQuantityOxygenAndStat)
{
    struct Case {
        const char* settings;
        const char* dept;
        const char* code;
        const char* price;
        int psi;          // -1 not oxygen, 0 answered No, 1 read
        qint64 consumed;
        bool exit;
        int stat;         // -1 not asked, 0 No, 1 Yes
        const char* typed;
        QStringList cells; // 4, 6, 11
    };
    const Case cases[] = {
        {"isstat = 0", "NS", "30102", "12.5", -1, 0, false, -1, "4", {"4", "50", ""}},
        {"isstat = 1, CashStatRate = 30", "NS", "30102", "100", -1, 0, false, 1, "3", {"3", "330", ""}},
        {"isstat = 1, CashStatRate = 30", "NS", "30102", "100", -1, 0, false, 0, "3", {"3", "300", ""}},
        {"isstat = 0, PSIOxygenComputationType = 0", "OX", "93590", "80", 1, 250, false, -1, "", {" 250", "200", "1"}},
        {"isstat = 0, PSIOxygenComputationType = 0", "OX", "93590", "80", 1, 60, false, -1, "", {" 60", "80", "1"}},
        {"isstat = 0, PSIOxygenComputationType = 0", "OX", "93590", "80", 1, 0, true, -1, "", {"1", "80", "0"}},
        {"isstat = 0, PSIOxygenComputationType = 1", "OX", "93590", "80", 1, 250, false, -1, "", {" 250", "20000", "1"}},
        // A row read from a tank keeps its reading's amount; Yes adds one unit price's surcharge.
        {"isstat = 1, CashStatRate = 25, PSIOxygenComputationType = 0", "OX", "93590", "80", 1, 250, false, 0, "", {" 250", "200", "1"}},
        {"isstat = 1, CashStatRate = 25, PSIOxygenComputationType = 0", "OX", "93590", "80", 1, 250, false, 1, "", {" 250", "220", "1"}},
        {"isstat = 0", "OX", "93590", "80", 0, 0, false, -1, "0", {"0", "0", "0"}},
    };
    for (const Case& c : cases) {
        set(c.settings);
        make(AssessmentKind::Cash);
        item(QString::fromLatin1(c.dept), QString::fromLatin1(c.code));
        g().setTextMatrix(1, 5, QString::fromLatin1(c.price));
        consumed = c.consumed;
        psiExit = c.exit;
        if (c.psi >= 0)
            messages->answer(c.psi ? msg::Answer::Yes : msg::Answer::No);
        if (c.stat >= 0)
            messages->answer(c.stat ? msg::Answer::Yes : msg::Answer::No);
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(row(1, {4, 6, 11}), c.cells) << c.settings << " " << c.consumed;
        EXPECT_EQ(messages->unusedAnswers(), 0);
    }
    // An empty quantity is refused; so is a quantity on a row whose unit
    // price holds no number, without stopping the window.
    set("isstat = 0");
    make(AssessmentKind::Cash);
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    enter(QString());
    EXPECT_EQ(messages->last().text, QStringLiteral("Quantity should be greater than Zero!"));
    g().setTextMatrix(1, 5, QString());
    enter(QStringLiteral("2"));
    EXPECT_EQ(messages->last().text, QStringLiteral("The Unit Price is not a number: please enter it again."));
    EXPECT_EQ(g().Col(), 4);
}

TEST_F(AssessmentEntryTest, CashAmountFloorAndDerivedPrice)
{
    set("isAllowEditAmount = 1");
    make(AssessmentKind::Cash);
    item(QStringLiteral("NS"), QStringLiteral("30102"));
    struct Case {
        const char* qty;
        const char* price;
        const char* typed;
        QStringList after; // 6, 5, editor
        bool refused;
    };
    const Case cases[] = {
        {"2", "40", "100", {"100", "40"}, false},
        {"2", "40", "70", {"80", "40"}, true},
        {"2", "0", "500", {"500", "250"}, false},
        {"2", "40", "0.004", {"80", "40"}, true},
        {"0", "0", "500", {"", "0"}, true}, // no quantity to derive a price from
    };
    for (const Case& c : cases) {
        g().setTextMatrix(1, 4, QString::fromLatin1(c.qty));
        g().setTextMatrix(1, 5, QString::fromLatin1(c.price));
        g().setTextMatrix(1, 6, QString());
        g().setCurrentCell(1, 6);
        messages->clear();
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(row(1, {6, 5}), c.after) << c.typed;
        EXPECT_EQ(!messages->shown().empty(), c.refused) << c.typed;
    }
}

TEST_F(AssessmentEntryTest, NumberCellsHoldTheNumberSavedAndRefuseTooManyDigits)
{
    set("isAllowEditAmount = 1");
    const QString tooLong = QStringLiteral("The number is too long to be saved!");
    // Typed into the quantity (4), unit price (5) or amount (6) of a row of
    // quantity 2 at 40; what the cell then holds (empty: refused).
    const struct {
        int col;
        const char* typed;
        const char* cell;
    } cases[] = {
        {4, "1/2", "1"},
        {4, "2.", "2"},
        {4, "12345678901234567890", ""},
        {5, "40.5", "40.5"},
        {5, "500.12345", ""}, // a price keeps four decimals
        {6, "100.", "100"},
        {6, "12345678901234567890", ""},
    };
    for (AssessmentKind kind : {AssessmentKind::Clinical, AssessmentKind::Cash}) {
        make(kind);
        if (kind == AssessmentKind::Clinical)
            item(QStringLiteral("PA"), QStringLiteral("NEBS"));
        else
            item(QStringLiteral("NS"), QStringLiteral("30102"));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind == AssessmentKind::Clinical ? "clinical " : "cash ") + c.typed);
            g().setTextMatrix(1, 4, QStringLiteral("2"));
            g().setTextMatrix(1, 5, QStringLiteral("40"));
            g().setTextMatrix(1, 6, QStringLiteral("80"));
            g().setCurrentCell(1, c.col);
            messages->clear();
            const QString before = at(1, c.col);
            enter(QString::fromLatin1(c.typed));
            if (!*c.cell) {
                ASSERT_EQ(messages->shown().size(), 1u);
                EXPECT_TRUE(messages->last().text.startsWith(tooLong)) << messages->last().text.toStdString();
                EXPECT_EQ(at(1, c.col), before);
                EXPECT_EQ(g().editorText(), QString::fromLatin1(c.typed));
                continue;
            }
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(at(1, c.col), QString::fromLatin1(c.cell));
        }
    }
}

TEST_F(AssessmentEntryTest, PackageRatesComeFromTheFiveClasses)
{
    const struct {
        const char* code;
        const char* letter;
        const char* rate;
    } cases[] = {{"30001P", "A", " 2400"}, {" 30001P ", "E", " 1680"}, {"30001P", "F", ""}, {"30001P", "a", ""},
                 {"NOPE", "A", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Get_PackageRate(QString::fromLatin1(c.code), QString::fromLatin1(c.letter)), QString::fromLatin1(c.rate)) << c.letter;
}

TEST_F(AssessmentEntryTest, RowsAreNumberedByTheCounterAndTheLastRowIsNoDuplicate)
{
    make(AssessmentKind::Cash);
    for (const char* code : {"30101", "30102", "30103"}) {
        item(QStringLiteral("NS"), QString::fromLatin1(code));
        enter(QStringLiteral("1"));
    }
    EXPECT_EQ(g().Rows(), 5);
    // F3 on a middle row removes it without renumbering; the next row takes
    // the counter's number.
    g().DeleteRow(2);
    EXPECT_EQ(row(2, {0, 2}), (QStringList{"3", "30103"}));
    // Typed on the last row, 30101 stands on row 1: a duplicate; typed on
    // row 1, the service of the last row (if any) is not compared.
    item(QStringLiteral("NS"), QStringLiteral("30101"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't charge the same Service !"));
    g().setTextMatrix(g().Rows() - 1, 1, QStringLiteral("NS"));
    g().setTextMatrix(g().Rows() - 1, 2, QStringLiteral("30110"));
    g().setCurrentCell(1, 1);
    messages->clear();
    item(QStringLiteral("NS"), QStringLiteral("30110"));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(at(1, 2), QStringLiteral("30110"));
}

} // namespace
