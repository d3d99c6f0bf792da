// The billing line that the charge, receivable, cash and clinical assessment
// entries share, run through each of them as one charges::BillingEntry: its
// columns and widths, the load, the department test, a drug taken by its
// code and refused on a second line, the quantity's number rule and
// refusal, the oxygen readings, the zero-price rule, a doctor without
// fees, the drug list closed without a pick and the settings a doctor's fee
// is priced by.

#include "assessments/assessmententry.h"
#include "charges/billingentry.h"
#include "charges/chargeentry.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "components/inhouse.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/messages.h"
#include "receivables/receivableentry.h"
#include "support/sentlog.h"
#include "support/testhospital.h"

namespace {

using namespace charges::LineCol;
using ui::EntryKey;

enum class Entry { Charges, Receivables, CashAssessment, ClinicalAssessment };

struct Case {
    const char* name;
    Entry entry;
};

class BillingLines : public TestHospital, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        core::StationID = QStringLiteral("NIC");
        charges::resetChargeState();
        assessments::AssessmentEntry::resetExemptSlots();
        *receivables::ReceivableEntry::exemptSlots() = ui::ExemptSlots{};
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        set("isstat = 0, IsShowAmount = 1, isAllowEditAmount = 0, PSIOxygenComputationType = 0");
        core::PatientTypeCode = QStringLiteral("I");
        const QString adm = QStringLiteral("2611001"), room = QStringLiteral("NIC-01");
        switch (GetParam().entry) {
        case Entry::Charges: {
            auto* e = new charges::ChargeEntry(nullptr, &owner);
            e->header = {adm, QStringLiteral("100231"), room};
            dialogs = &e->dialogs;
            entry = e;
            break;
        }
        case Entry::Receivables: {
            auto* e = new receivables::ReceivableEntry(nullptr, &owner);
            e->header = {adm, room, QStringLiteral("B")};
            dialogs = &e->dialogs;
            entry = e;
            break;
        }
        case Entry::CashAssessment:
        case Entry::ClinicalAssessment: {
            auto* e = new assessments::AssessmentEntry(clinical() ? assessments::AssessmentKind::Clinical
                                                                  : assessments::AssessmentKind::Cash,
                                                       nullptr, &owner);
            e->header = {adm, QStringLiteral("100231"), room, QString(), QStringLiteral("I")};
            e->dialogs.remarks = [](const QString&, const QString&) {};
            dialogs = &e->dialogs;
            entry = e;
            break;
        }
        }
        db::Recordset codes = conn().call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
        for (; !codes.eof(); codes.moveNext())
            entry->departments << codes.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ")
                                      + codes.text(QStringLiteral("ItemName"));
        dialogs->pickDrug = [](const QString&, const QString&) { return QString(); };
        dialogs->pickDoctorFee = [] { return false; };
        dialogs->readPSI = [](ui::EntryGrid& g, int row, const QString&, const QString&) {
            g.setTextMatrix(row, PsiInitial, QStringLiteral("2000"));
            g.setTextMatrix(row, PsiLast, QStringLiteral("1750"));
            g.setTextMatrix(row, Tank, QStringLiteral("101"));
            charges::PSIConsumed = 250;
        };
        entry->load();
    }
    void TearDown() override
    {
        qDeleteAll(owner.children());
        charges::frmDoctorsFee::release();
        TestHospital::TearDown();
    }
    bool clinical() const { return GetParam().entry == Entry::ClinicalAssessment; }
    void set(const char* assignments)
    {
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ") + QString::fromLatin1(assignments));
        core::Load_HospitalInfo();
    }
    ui::EntryGrid& g() { return entry->grid(); }
    // Types `text` at (`row`, `col`) and presses Enter; the messages shown.
    QStringList enter(int row, int col, const char* text)
    {
        if (g().Row() != row || g().Col() != col)
            g().setCurrentCell(row, col);
        messages->clear();
        g().setEditorText(QString::fromUtf8(text));
        g().keyDown(EntryKey::Enter);
        QStringList shown;
        for (const auto& m : messages->shown())
            shown << m.text;
        return shown;
    }
    QString at(int row, int col) { return g().TextMatrix(row, col); }
    double price(int row) { return core::fmt::Val(at(row, UnitPrice)); }

    QObject owner;
    charges::BillingEntry* entry = nullptr;
    charges::LineDialogs* dialogs = nullptr;
};

const QString kZero = QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance.");

TEST_P(BillingLines, EveryBillingEntryKeepsTheLineRules)
{
    // The columns: captions, the number column's width followed by the
    // department and item, the amounts shown while the settings show them.
    const QStringList captions{"#", "Dept.Code", "Item Code", "Item   Description", "Quantity", "Unit Price", "Amount"};
    for (int c = Number; c <= Amount; ++c)
        EXPECT_EQ(at(0, c).trimmed(), captions[c]) << c;
    entry->setNumberColumnWidth(700);
    EXPECT_EQ((std::vector<int>{g().colWidth(Number), g().colWidth(Department), g().colWidth(Item), g().colWidth(Description),
                                g().colWidth(Quantity), g().colWidth(UnitPrice), g().colWidth(Amount)}),
              (std::vector<int>{700, 1100, 1100, 4000, 1000, 1000, 1000}));

    // An unknown department is refused where it was typed.
    EXPECT_EQ(enter(1, Department, "ZZ"), QStringList{"Department Code Not Exist!!!"});
    EXPECT_EQ(g().Col(), Department);

    // A drug by its code: quantity 1 at its price, from its stock location.
    EXPECT_TRUE(enter(1, Department, "PH").isEmpty());
    EXPECT_TRUE(enter(1, Item, "10003").isEmpty());
    EXPECT_EQ(at(1, Item), QStringLiteral("10003"));
    EXPECT_FALSE(at(1, Description).isEmpty());
    EXPECT_EQ(at(1, Location), QStringLiteral("93"));
    EXPECT_GT(price(1), 0);

    // The quantity: none is refused, a text that is no number is refused
    // whole, a fraction counts as its whole part and is billed so.
    EXPECT_EQ(enter(1, Quantity, "0"), QStringList{"Quantity should be greater than Zero!"});
    EXPECT_EQ(enter(1, Quantity, "1,5"), QStringList{"INVALID ENTRY!"});
    EXPECT_EQ(at(1, Quantity), QStringLiteral("1"));
    EXPECT_TRUE(enter(1, Quantity, "3/2").isEmpty());
    EXPECT_EQ(at(1, Quantity), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(core::fmt::Val(at(1, Amount)), 3 * price(1));
    EXPECT_TRUE(g().CompleteRow(1));

    // The same drug on a second line is refused, its description emptied.
    EXPECT_TRUE(enter(2, Department, "PH").isEmpty());
    EXPECT_EQ(enter(2, Item, "10003"), QStringList{"Can't charge the same Medicine/Supply !"});
    EXPECT_TRUE(at(2, Description).isEmpty());

    // Oxygen read from a tank: the units consumed, after a blank, priced per
    // hundred.
    messages->answer(msg::Answer::Yes);
    enter(2, Department, "OX");
    enter(2, Item, "93590");
    EXPECT_EQ(enter(2, Quantity, "7"), QStringList{"Is this a PSI Oxygen?"});
    EXPECT_EQ((QStringList{at(2, Quantity), at(2, PsiFlag), at(2, PsiInitial), at(2, PsiLast), at(2, Tank)}),
              (QStringList{" 250", "1", "2000", "1750", "101"}));
    EXPECT_DOUBLE_EQ(core::fmt::Val(at(2, Amount)), 2.5 * price(2));

    // While amounts are hidden: so are their columns, and an item priced at
    // 0 is refused and its line begun again.
    set("IsShowAmount = 0");
    entry->load();
    EXPECT_EQ(g().colWidth(UnitPrice), 0);
    EXPECT_EQ(g().colWidth(Amount), 0);
    conn().nativeExecute(QStringLiteral("UPDATE INVENTORY.tbInvStock SET SellingPriceIn = 0 WHERE DrugCode = '10002'"));
    enter(1, Department, "PH");
    EXPECT_EQ(enter(1, Item, "10002"), QStringList{kZero});
    EXPECT_TRUE(at(1, Department).isEmpty());
    EXPECT_EQ(g().Col(), Department);

    // A doctor goes to his fee table; one without fees is told and his line
    // begun again (the clinical window has the nurse type the fee).
    enter(1, Department, "MD");
    const QStringList doctor = enter(1, Item, "D006");
    if (clinical()) {
        EXPECT_TRUE(doctor.isEmpty());
        EXPECT_EQ(at(1, Item), QStringLiteral("D006"));
    } else {
        EXPECT_EQ(doctor, QStringList{"No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance."});
        EXPECT_TRUE(at(1, Item).isEmpty());
        EXPECT_EQ(g().Col(), Department);
    }
}

// The drug list closed without a pick hands back nothing, and the editor
// shows that nothing: the letters typed are not left in it.
TEST_P(BillingLines, ADrugListClosedWithoutAPickLeavesTheEditorEmpty)
{
    QStringList listed;
    dialogs->pickDrug = [&](const QString& text, const QString&) {
        listed << text;
        return QString();
    };
    enter(1, Department, "CS");
    enter(1, Item, "GAUZE");
    EXPECT_EQ(listed, QStringList{"GAUZE"});
    EXPECT_EQ(g().editorText(), QString());
    EXPECT_EQ(g().Col(), Item);
    EXPECT_TRUE(at(1, Item).isEmpty());
    EXPECT_TRUE(at(1, Description).isEmpty());
}

// Every doctor is priced by the settings as they stand: they are read again
// before his fee table is asked, for a doctor with fees (D001) as for one
// without (D006).  The clinical window has the nurse type the fee and asks
// neither.
TEST_P(BillingLines, EveryDoctorIsPricedByTheSettingsReadBeforeHisFeesAreAsked)
{
    const QString settings = QStringLiteral("tbHospitalInfo"), fees = QStringLiteral("tbCoDoctorBill");
    for (const char* doctor : {"D001", "D006"}) {
        SCOPED_TRACE(doctor);
        enter(1, Department, "MD");
        testsupport::SentLog sent(conn());
        enter(1, Item, doctor);
        QStringList asked;
        for (const db::SentStatement& s : sent.all()) {
            if (s.text.contains(settings, Qt::CaseInsensitive))
                asked << settings;
            else if (s.text.contains(fees, Qt::CaseInsensitive))
                asked << fees;
        }
        if (clinical())
            EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(' ')).toStdString();
        else
            EXPECT_EQ(asked.mid(0, 2), (QStringList{settings, fees}));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBillingEntry, BillingLines,
                         ::testing::Values(Case{"Charges", Entry::Charges}, Case{"Receivables", Entry::Receivables},
                                           Case{"CashAssessment", Entry::CashAssessment},
                                           Case{"ClinicalAssessment", Entry::ClinicalAssessment}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
