// The receivable window: the patient picked in its search loaded into its
// header (an admission and a visit), the entry rules of its grid, the item
// look-ups, the save under one slip with the late-charges flag, the list with
// its re-print and cancellation, and what closing puts back.

#include "charges/chargesave.h"
#include "charges/chargestate.h"
#include "charges/frmDoctorsFee.h"
#include "components/inhouse.h"
#include "components/patientsearch.h"
#include "core/globals.h"
#include "core/reports.h"
#include "core/shared.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"
#include "platform/report/report.h"
#include "platform/db/dialect.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivablestate.h"
#include "support/dialogdriver.h"
#include "support/enabledlog.h"
#include "support/faultroad.h"
#include "support/lookupdriver.h"
#include "support/testhospital.h"
#include "support/ordinarytext.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <cstdlib>

namespace {

using namespace receivables;
using testsupport::DialogDriver;
using ui::EntryKey;

// Built from its code point, so the value does not depend on how the source file is encoded. The
// save test expects this letter at the end of the slip number, after "C" and the counter.
const QString N = QString(QChar(0x00D1));

// Gives each test a new window on the test database. Patients are loaded through the window's own
// search button, with its showSearch hook replaced, and rows are typed through the grid's editor.
// The picked patient travels in globals of core and receivables, so a test that changes those sets
// them before the step that reads them.
class ReceivableWindow : public TestHospital {
protected:
    // The base class comes first, because settings() already needs its connection. The window is
    // built last, over known settings and emptied exempt slots; those slots sit behind a static
    // pointer and would otherwise carry over from the test before.
    void SetUp() override
    {
        TestHospital::SetUp();
        // The charges posted carry this station; the save test finds "NIC" in the bill's
        // StationID.
        core::StationID = QStringLiteral("NIC");
        core::Get_ServerDate();
        testsupport::startLookupComponents();
        components::DrugCore = std::make_unique<components::clsDrug>();
        settings("isAllowEditAmount = 0, IsShowAmount = 1, PSIOxygenComputationType = 0");
        *ReceivableEntry::exemptSlots() = ui::ExemptSlots{};
        // The first callback collects the admission numbers picked. The second is counted, and the
        // count stands at 1 once the window is deleted, however many searches were opened before.
        w = new frmRecievable({[this](const QString&, const QString& id, const QString&) { picked << id; },
                               [this] { ++searchClosed; }});
    }
    // The window goes before the base class takes the database down, since closing it still puts
    // the patient list's patient back. A test may already have deleted the window: the QPointer is
    // then null and the delete does nothing.
    void TearDown() override
    {
        delete w.data();
        charges::frmDoctorsFee::release();
        TestHospital::TearDown();
    }
    // Changes the hospital settings in the table and then loads them again, so that the loaded
    // copy and the table agree. The assignments go into the SQL as they are written, as in
    // "isAllowEditAmount = 1".
    void settings(const char* assignments)
    {
        // There is no WHERE, so the assignments reach whatever rows the settings table has.
        conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ") + QString::fromLatin1(assignments));
        core::Load_HospitalInfo();
    }
    // Values for the question marks go in params; the SQL text itself is read as Latin-1.
    db::Recordset rows(const char* sql, const QVariantList& params = {}) { return conn().native(QString::fromLatin1(sql), params); }

    // "Search Patient", picking the admission by its number in the search.
    void pick(const char* idNum)
    {
        // The hook stands in for showing the search: it fills in the number, runs the real search
        // and picks its first row. It stays installed, so a later Command1_Click(3) runs it again
        // until another hook is set. It keeps the pointer and not a copy, so idNum has to outlive
        // it, as a string literal does.
        w->showSearch = [idNum](frmSearchRecievable& s) {
            for (QLineEdit* t : s.txtSearch)
                t->clear();
            s.txtSearch[2]->setText(QString::fromLatin1(idNum));
            s.SearchReceivablePatients();
            // Row 0 holds the headings, so row 1 is the first patient found. The number has to be
            // an admission the search lists, or the blank row is picked.
            s.mshflexList->setCurrentCell(1, 1);
            s.pick();
        };
        // Button 3 runs the hook above and then loads the patient it left in the receivable
        // globals.
        w->Command1_Click(3);
    }
    // "Search Patient" for a visit, which the search does not list.
    void pickVisit(const char* idNum, const char* hospNum)
    {
        // Sets by hand the globals that a pick in the search would leave, without touching the
        // search window. The earlier patient's data is reset first, so that nothing of it stands
        // beside the visit's numbers. As in pick(), the pointers are captured, not the texts.
        w->showSearch = [=](frmSearchRecievable&) {
            Receivable.reset();
            ReceivableIDNum = QString::fromLatin1(idNum);
            ReceivableHospNum = QString::fromLatin1(hospNum);
            ReceivableAccountCompany = QStringLiteral("PERSONAL");
        };
        w->Command1_Click(3);
    }
    ui::EntryGrid& grid() { return w->entry().grid(); }
    // Types into the editor and presses Enter.
    void enter(const QString& text)
    {
        // The editor is emptied first, so the typed text replaces the cell's old text instead of
        // joining it. Enter then checks the entry and, when it is accepted, moves to the next
        // column that is not exempt, which lets calls follow one another along a row.
        grid().setEditorText(QString());
        grid().type(text);
        grid().keyDown(EntryKey::Enter);
    }
    // Reads the current row, so it has to be called before anything moves the grid to another row.
    QString cell(int col) { return grid().TextMatrix(grid().Row(), col); }
    // A row typed from its department on, as the nurse would.
    void typeRow(const char* dept, const char* item)
    {
        // Starts at column 1 of whatever row is last at the call. After the department is accepted
        // the cursor is in column 2, where the item is typed.
        grid().setCurrentCell(grid().Rows() - 1, 1);
        enter(QString::fromLatin1(dept));
        enter(QString::fromLatin1(item));
    }

    // Becomes null when the window is deleted, so a test may delete it early and TearDown can
    // still run.
    QPointer<frmRecievable> w;
    QStringList picked;
    int searchClosed = 0;
};

// Follows the shared selection through its whole course: set for the patient list, replaced by a
// picked admission, by a visit and by a visit without a patient record, and put back when the
// window closes.
TEST_F(ReceivableWindow, LoadsTheAdmissionPickedAndAVisitIntoItsHeader)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Recievable Update"));
    EXPECT_FALSE(w->Command1[0]->isEnabled()) << "Save waits for a patient";
    EXPECT_EQ(w->lblDepartment[0]->text(), QStringLiteral("PH - MEDICINES"));
    // The columns used in these tests: 1 department, 2 item, 3 name, 4 quantity, 5 unit price, 6
    // amount, 7 filled for stock items and empty for services, 8 the AR code, 9 the listed unit
    // price, 11 the PSI flag, 12 and 13 the tank's readings.
    EXPECT_EQ(grid().Cols(), 16);
    EXPECT_EQ(grid().colWidth(5), 1000);
    EXPECT_FALSE(w->mshflexList->isEnabled());

    // The selection the patient list would hold. The values differ from the admission's picked
    // next, so both the change and the return show: the account goes from 100231 to AC-7710 and is
    // 100231 again after closing.
    core::SelectedIDNum = QStringLiteral("2611001");
    core::SelectedHospNum = QStringLiteral("100231");
    core::SelectedRoomClassID = QStringLiteral("A");
    core::SelectedAccountNumber = QStringLiteral("100231");
    core::PatientAddress = QStringLiteral("17 Mabini Street");

    pick("2610021");
    EXPECT_EQ(picked, QStringList{QStringLiteral("2610021")});
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("VILLAFRANCA ,MARIA KATRINA LIM"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2610021"));
    EXPECT_EQ(w->txtPno->text(), QStringLiteral("100410"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("NIC-05"));
    EXPECT_EQ(w->txtDoctor1->text(), QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    EXPECT_EQ(w->txtDoctor2->text(), QStringLiteral("CHUA, VINCENT ONG"));
    EXPECT_EQ(w->txtDoctor3->text(), QStringLiteral("LACSON, ELENA PINEDA"));
    EXPECT_EQ(w->txtBloodType->text(), QStringLiteral("O+"));
    EXPECT_EQ(w->txtAdiet->text(), QStringLiteral("BREASTMILK"));
    EXPECT_TRUE(w->txtDiagnosis->text().startsWith(QStringLiteral("Hyaline membrane disease")));
    EXPECT_FALSE(w->txtDateDischarged->text().isEmpty());
    EXPECT_EQ(ReceivableMembership, QStringLiteral("PHIC MEMBER DEPENDENT"));
    EXPECT_EQ(ReceivableADMType, QStringLiteral("REGULAR"));
    EXPECT_EQ(ReceivableAccountCompany, QStringLiteral("PORT VELTRO HEALTH MUTUAL"));
    // The load moves the shared class from A to B; service prices are later looked up at this
    // class.
    EXPECT_EQ(core::SelectedRoomClassID, QStringLiteral("B"));
    EXPECT_EQ(core::SelectedAccountNumber, QStringLiteral("AC-7710"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    // The list holds this patient's charges, nothing picked in it.
    ASSERT_TRUE(w->mshflexList->isEnabled());
    // The heading row and four charges. The save test counts on from this number.
    EXPECT_EQ(w->mshflexList->Rows(), 5);
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());

    // A visit: its doctors, the emergency room, no diagnosis, blood type or diet.
    pickVisit("2610052B", "100448");
    EXPECT_EQ(w->txtPatient->text(), QStringLiteral("VILLAFRANCA ,GABRIEL LIM"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2610052B"));
    EXPECT_EQ(w->txtRoom->text(), QStringLiteral("ER/OPD"));
    EXPECT_EQ(w->txtDoctor1->text(), QStringLiteral("LACSON, ELENA PINEDA"));
    // This box shows the visit's first attending doctor; the visit inserted further down has
    // AttendingDr1 alone, and its name appears here too.
    EXPECT_EQ(w->txtDoctor2->text(), QStringLiteral("LACSON, ELENA PINEDA"));
    EXPECT_EQ(w->txtDoctor3->text(), QStringLiteral("DOMINGO, RAFAEL SISON"));
    for (QLineEdit* empty : {w->txtDiagnosis, w->txtBloodType, w->txtAdiet})
        EXPECT_TRUE(empty->text().isEmpty()) << empty->objectName().toStdString();
    // The class was B from the admission before, so A shows that the visit's load sets it anew.
    EXPECT_EQ(core::SelectedRoomClassID, QStringLiteral("A"));
    EXPECT_EQ(core::SelectedRoomID, QStringLiteral("OPD"));
    EXPECT_EQ(w->mshflexList->Rows(), 2);

    // A visit whose patient record is gone: only its dates and first doctor.
    conn().nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IDnum, HospNum, VisitDate, AttendingDr1)"
                                        " VALUES ('2610060B', '999999', '2026-11-01 09:00:00', 'D001')"));
    // Number 999999 has no patient record, so what comes from that record stays blank, while the
    // visit's own row still fills the date and the doctor. The boxes must not keep the texts of
    // the visit loaded before.
    pickVisit("2610060B", "999999");
    EXPECT_TRUE(w->txtPatient->text().isEmpty());
    EXPECT_TRUE(w->txtId->text().isEmpty());
    EXPECT_EQ(w->txtDoctor2->text(), QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    // Month first and on a twelve-hour clock: 2026-11-01 09:00:00 becomes 11/01/2026 09:00:00 AM.
    EXPECT_EQ(w->txtDateAdmitted->text(), QStringLiteral("11/01/2026 09:00:00 AM"));
    EXPECT_TRUE(w->txtDateDischarged->text().isEmpty());

    // A search closed without a pick loads the last pick again.
    w->showSearch = [](frmSearchRecievable&) {};
    // The hook does nothing, so the globals still name 2610060B and the same visit is loaded a
    // second time.
    w->Command1_Click(3);
    EXPECT_EQ(w->txtDoctor2->text(), QStringLiteral("SALAZAR, ROBERTO DIMAANO"));

    // Closing: the patient list's patient is current again, its selection back.
    delete w.data();
    // The destructor does the putting back, so the globals can be checked as soon as the delete
    // returns.
    EXPECT_EQ(searchClosed, 1);
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611001"));
    EXPECT_EQ(core::SelectedRoomClassID, QStringLiteral("A"));
    EXPECT_EQ(core::SelectedAccountNumber, QStringLiteral("100231"));
    EXPECT_EQ(core::PatientAddress, QStringLiteral("17 Mabini Street"));
}

// Checks two things after each change of patient: that the boxes hold the new texts before the
// event loop runs, and that the picture matches one made after setting the same texts in the
// ordinary way.
TEST_F(ReceivableWindow, APickedPatientsTextsAreHisAtOnceAndTheHeaderIsDrawnAsEver)
{
    // A blinking caret would make two pictures of the same texts differ.
    const int flashTime = QApplication::cursorFlashTime();
    // A flash time of 0 stops the blinking. The setting belongs to the whole application, so the
    // guard below restores it even when an ASSERT leaves the test early.
    QApplication::setCursorFlashTime(0);
    const auto restoreFlash = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    auto texts = [this] {
        // One "name=text" entry for each box in frame3. The boxes come in the same order on each
        // call, so two lists can be compared entry by entry.
        QStringList all;
        for (QLineEdit* e : w->frame3->findChildren<QLineEdit*>())
            all << e->objectName() + QLatin1Char('=') + e->text();
        return all;
    };
    // Pending events are handled first, so that paints still waiting are done. The first picture
    // is what the screen shows of the window; the second has frame3 paint itself afresh, so a
    // stale screen and a wrong drawing would both show.
    auto drawn = [this] {
        QApplication::processEvents();
        return std::vector<QImage>{QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage(),
                                   w->frame3->grab().toImage()};
    };
    // Drawn as the boxes filled the ordinary way with what they hold.
    auto expectDrawnAsEver = [&](const std::string& state) {
        // This picture has to be taken before the boxes are filled again, because refilling them
        // would hide any difference.
        const std::vector<QImage> late = drawn();
        for (QLineEdit* e : w->frame3->findChildren<QLineEdit*>())
            setAgainTheOrdinaryWay(e);
        const std::vector<QImage> ordinary = drawn();
        for (size_t i = 0; i < late.size(); ++i)
            EXPECT_TRUE(late[i] == ordinary[i]) << state << ", picture " << i;
    };
    // The visit's texts, and the admission's, as each is read on its own.
    pickVisit("2610052B", "100448");
    // Both lists are read while nothing is being compared, and serve as the expected texts from
    // here on.
    const QStringList visit = texts();
    pick("2610021");
    const QStringList admission = texts();
    // If the two patients had the same texts, a box left with the old patient's text could not be
    // told from a right one.
    ASSERT_NE(visit, admission);

    // The smallest size the window allows gives long texts the least room, where a different
    // scroll position or cut would show.
    w->resize(w->minimumSize());
    w->show();
    QApplication::processEvents();
    // The first turn goes from the admission loaded above to the visit. The second loads the visit
    // again and then the admission, so each direction is tried once.
    for (int k = 0; k < 2; ++k) {
        const bool toVisit = k == 0;
        pickVisit("2610052B", "100448");
        if (!toVisit)
            pick("2610021");
        // No event in between: every box holds the new patient's text.
        EXPECT_EQ(texts(), toVisit ? visit : admission);
        expectDrawnAsEver(toVisit ? "the visit after the admission" : "the admission after the visit");
    }

    // A read that fails: the boxes read before it show their texts, the
    // others nothing, whatever the patient before showed; drawn as ever.
    QStringList empty;
    // Keeps what stands before the first "=", so "name=text" becomes "name=", the entry of a box
    // that shows nothing.
    for (const QString& t : admission)
        empty << t.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
    ReceivableIDNum = QStringLiteral("2610052B");
    ReceivableHospNum = QStringLiteral("100448");
    int n = 1;
    // Each turn loads the admission without trouble, then loads the visit with statement n
    // failing. The loop ends at the first n beyond the load's last statement, when the load goes
    // through.
    for (;; ++n) {
        pick("2610021");
        QApplication::processEvents();
        // The pick has just pointed these globals at the admission, so they are set to the visit
        // again before its load.
        ReceivableIDNum = QStringLiteral("2610052B");
        ReceivableHospNum = QStringLiteral("100448");
        conn().failStatement(n);
        try {
            // Called directly and not through Command1_Click, so that the db::Error arrives here
            // and ends the load at a known statement.
            w->Load_ReceivablePatient();
        } catch (const db::Error&) {
            // The failure is switched off first, so that no later read in this turn or the next
            // can meet it.
            conn().failStatement(0);
            const QStringList now = texts();
            // Each box may show the visit's text or nothing. A text of the admission fails the
            // check, since that would put two patients in one header.
            for (int b = 0; b < now.size(); ++b)
                EXPECT_TRUE(now[b] == visit[b] || now[b] == empty[b]) << "failure at statement " << n << ": " << now[b].toStdString();
            if (n == 1) {
                // When the first statement fails nothing of the visit has been read, so even the
                // boxes filled last by the admission must already be empty.
                EXPECT_EQ(now, empty);
            }
            expectDrawnAsEver("failure at statement " + std::to_string(n));
            continue;
        }
        conn().failStatement(0);
        break;
    }
    // n ends one past the number of statements, so more than 3 means that at least three different
    // failures were tried.
    EXPECT_GT(n, 3);
    // The turn without a failure must still load the visit whole, after all the broken loads
    // before it.
    EXPECT_EQ(texts(), visit);
}

// Drives the grid key by key on rows 1 and 2. Later steps build on cells left by earlier ones, so
// the order of the blocks matters.
TEST_F(ReceivableWindow, EntryRulesOfTheGrid)
{
    pick("2610021");
    ui::EntryGrid& g = grid();
    // The department sets the exempt columns by the setting, for the run.
    struct Slots { const char* dept; const char* edit; int s1, s2, s3; };
    // With amounts editable the unit price, column 5, is exempt; without it the amount, column 6,
    // is, and for NS the unit price as well. The name, column 3, is exempt throughout, and 0 is an
    // unused slot. "md" in small letters has to work like "MD".
    for (const Slots& c : {Slots{"md", "1", 3, 5, 0}, Slots{"MD", "0", 3, 6, 0}, Slots{"NS", "1", 3, 5, 0}, Slots{"NS", "0", 3, 6, 5}}) {
        SCOPED_TRACE(std::string(c.dept) + c.edit);
        // The setting is changed before the department is entered, because entering the department
        // is what sets the slots.
        settings((QStringLiteral("isAllowEditAmount = ") + QLatin1String(c.edit)).toLatin1());
        g.setCurrentCell(1, 1);
        enter(QString::fromLatin1(c.dept));
        EXPECT_EQ(g.exemptSlot(1), c.s1);
        EXPECT_EQ(g.exemptSlot(2), c.s2);
        EXPECT_EQ(g.exemptSlot(3), c.s3);
    }
    // The last case, NS with "0", left 5 in slot 3, and the static slots show the same value as
    // this grid: they are shared and not kept per window.
    EXPECT_EQ((*ReceivableEntry::exemptSlots())[3], 5);
    g.setCurrentCell(1, 1);
    messages->clear();
    enter(QStringLiteral("NSX"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Department Code Not Exist!!!"));
    // A refused department keeps the cursor in its column, so the nurse can type it again.
    EXPECT_EQ(g.Col(), 1);

    // A service at the header patient's class (B), whatever the shared selection says.
    settings("isAllowEditAmount = 1");
    // Changed after the pick, so it disagrees with the header. The price of 405 below is the one
    // for class B; a look-up by the shared selection would use H.
    core::SelectedRoomClassID = QStringLiteral("H");
    g.setCurrentCell(1, 1);
    enter(QStringLiteral("NS"));
    enter(QStringLiteral("30102"));
    EXPECT_EQ(cell(5), QStringLiteral("405"));
    EXPECT_EQ(cell(8), QStringLiteral("4130-03"));
    EXPECT_EQ(cell(9), QStringLiteral("405"));
    // Column 3 is exempt, so from the item the cursor goes straight to the quantity.
    EXPECT_EQ(g.Col(), 4);

    struct Amount { const char* typed; const char* qty; const char* price; const char* stored; const char* message; };
    const Amount amounts[] = {
        {"9.999", "1", "10", "9.999", nullptr},     // rounds to the floor, kept as typed
        {"1,500", "1", "405", "1500", nullptr},     // grouped: counts whole
        {"800", "2", "405", "810",
         "Total Amount should be greater than or equal to QTY * Unit Price!"},
        {"0", "1", "405", "405", "Amoount should be greater than Zero!"},
        {"300", "2", "0", "300", nullptr},          // no unit price: the amount sets it
    };
    // The floor is quantity times unit price: 800 against 2 x 405 = 810 is refused and the cell is
    // set to 810. The 9.999 passes because it rounds to 10.00, which meets 1 x 10.
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.typed);
        g.setTextMatrix(1, 4, QString::fromLatin1(a.qty));
        g.setTextMatrix(1, 5, QString::fromLatin1(a.price));
        // For the refused zero the cell holds 405 beforehand, an amount for the refusal to leave
        // standing. The other cases start with an empty amount.
        g.setTextMatrix(1, 6, a.message && *a.typed == '0' ? QStringLiteral("405") : QString());
        g.setCurrentCell(1, 6);
        messages->clear();
        enter(QString::fromLatin1(a.typed));
        EXPECT_EQ(g.TextMatrix(1, 6), QString::fromLatin1(a.stored));
        if (a.message)
            EXPECT_EQ(messages->last().text, QString::fromLatin1(a.message));
        else
            EXPECT_TRUE(messages->shown().empty());
    }
    // From the last case: an amount of 300 for 2 with no unit price gives 300 / 2 = 150.
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("150"));

    // The unit price may not go under the listed one.
    settings("isAllowEditAmount = 0");
    // Column 9 is the listed price that an entered unit price is measured against. At 400 the
    // entry is refused and the cell goes back to 405; at 450 it is accepted and the amount becomes
    // 2 x 450 = 900.
    g.setTextMatrix(1, 9, QStringLiteral("405"));
    g.setTextMatrix(1, 4, QStringLiteral("2"));
    g.setCurrentCell(1, 5);
    messages->clear();
    enter(QStringLiteral("400"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Unit Price should be greater >= 405"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("405"));
    // Typed without moving the cursor first, since the refusal leaves it in the unit price column.
    enter(QStringLiteral("450"));
    EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("900"));

    // A quantity on a row without a unit price is a failure of the key.
    g.setCurrentCell(2, 1);
    enter(QStringLiteral("NS"));
    // This row has a department but no item, so its unit price is empty when the quantity is
    // entered. The error is told, and the quantity is not kept.
    g.setCurrentCell(2, 4);
    messages->clear();
    enter(QStringLiteral("2"));
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Posting Charges")));
    EXPECT_EQ(g.TextMatrix(2, 4), QString());
    enter(QStringLiteral("0"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Quantity should be greater than Zero!"));

    // Oxygen read from a tank: 150 consumed, one and a half unit prices.
    g.setCurrentCell(2, 1);
    enter(QStringLiteral("OX"));
    enter(QStringLiteral("93590"));
    w->entry().dialogs.readPSI = [](ui::EntryGrid& grid, int row, const QString&, const QString&) {
        grid.setTextMatrix(row, 12, QStringLiteral("2000"));
        grid.setTextMatrix(row, 13, QStringLiteral("1850"));
        grid.setTextMatrix(row, 14, QStringLiteral("101"));
        charges::PSIConsumed = 150;
    };
    struct Psi { qint64 consumed; const char* qty; const char* amount; const char* flag; };
    // The unit price is 72 for 100 PSI. For 150 consumed the amount is 1.5 x 72 = 108; for 50 it
    // would be 36 but stays at one whole unit price, 72. With nothing consumed the row becomes a
    // quantity of 1 at 72, with its flag at 0. The 7 typed below is replaced in each case.
    for (const Psi& p : {Psi{150, " 150", "108", "1"}, Psi{50, " 50", "72", "1"}, Psi{0, "1", "72", "0"}}) {
        SCOPED_TRACE(p.consumed);
        w->entry().dialogs.readPSI = [p](ui::EntryGrid& grid, int row, const QString&, const QString&) {
            if (p.consumed == 0)
                grid.setTextMatrix(row, 11, QStringLiteral("0"));
            charges::PSIConsumed = p.consumed;
        };
        g.setCurrentCell(2, 4);
        messages->clear();
        messages->answer(msg::Answer::Yes);
        enter(QStringLiteral("7"));
        EXPECT_EQ(messages->last().text, QStringLiteral("Is this a PSI Oxygen?"));
        EXPECT_EQ(g.TextMatrix(2, 4), QString::fromLatin1(p.qty));
        EXPECT_EQ(g.TextMatrix(2, 6), QString::fromLatin1(p.amount));
        EXPECT_EQ(g.TextMatrix(2, 11), QString::fromLatin1(p.flag));
    }
}

// Takes an item from its code, from a list and from a fee table, and changes one row from a drug
// to a service to see that nothing of the drug is left in it.
TEST_F(ReceivableWindow, LooksUpDrugsServicesAndFees)
{
    pick("2610021");
    ui::EntryGrid& g = grid();
    typeRow("PH", "10003");
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("CEFOTAXIME 500MG VIAL"));
    EXPECT_EQ(g.TextMatrix(1, 5), QStringLiteral("245")) << "the in-patient selling price";
    EXPECT_EQ(g.TextMatrix(1, 7), QStringLiteral("93"));
    EXPECT_EQ(g.TextMatrix(1, 8), QStringLiteral("4110-03"));

    // The same drug twice under the same department is refused.
    g.appendRow();
    // The second row repeats both department and drug of the first. The refusal has to leave its
    // name empty, so that the row does not pass for a found item.
    g.setCurrentCell(2, 1);
    enter(QStringLiteral("PH"));
    messages->clear();
    enter(QStringLiteral("10003"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't charge the same Medicine/Supply !"));
    EXPECT_TRUE(g.TextMatrix(2, 3).isEmpty());
    // A name opens the drug list; closed without a choice, nothing is found.
    w->entry().dialogs.pickDrug = [](const QString&, const QString&) { return QString(); };
    g.setCurrentCell(2, 2);
    // Text that is no drug code goes to pickDrug. An empty answer means nothing was chosen and
    // ends as a code that does not exist.
    enter(QStringLiteral("CEF"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Code Not Exists!"));

    // A row changed from a drug to a service is no stock-card line any more.
    // A service found has the patient search read its admission again.
    w->entry().dialogs.pickDrug = [](const QString&, const QString&) { return QStringLiteral("10001"); };
    // The cursor is still in the item column after the refusal, and the list now answers 10001.
    // This makes row 2 a stock row, with column 7 filled, before it is changed to a service.
    enter(QStringLiteral("AMP"));
    EXPECT_EQ(g.TextMatrix(2, 7), QStringLiteral("93"));
    // The diagnosis is changed in the table behind the window's back, so the new text can reach
    // the patient search only by reading the admission again.
    conn().nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatientHistory SET ADMDiagnosis = 'NEONATAL SEPSIS, READ AGAIN'"
                                        " WHERE IDNum = '2610021'"));
    g.setCurrentCell(2, 1);
    enter(QStringLiteral("PA"));
    enter(QStringLiteral("4104"));
    EXPECT_EQ(components::PatientSearch->Admission.History.AdmittingDiagnosis, QStringLiteral("NEONATAL SEPSIS, READ AGAIN"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("CHEST PHYSIOTHERAPY"));
    // The drug's value in column 7 has to go, since it marks a stock item and the row is now a
    // service with its own AR code.
    EXPECT_TRUE(g.TextMatrix(2, 7).isEmpty());
    EXPECT_EQ(g.TextMatrix(2, 8), QStringLiteral("4160-03"));

    // A doctor without a fee table, for the visit: the rate of the visit's class.
    pickVisit("2610052B", "100448");
    // Taken before typeRow, which fills the last row; if a new row is added below it, r still
    // names the row that was typed.
    const int r = g.Rows() - 1;
    typeRow("MD", "D005");
    EXPECT_EQ(g.TextMatrix(r, 3), QStringLiteral("DOMINGO ,RAFAEL"));
    EXPECT_EQ(g.TextMatrix(r, 5), QStringLiteral("2000"));
    EXPECT_TRUE(g.TextMatrix(r, 7).isEmpty());
    EXPECT_TRUE(g.TextMatrix(r, 8).isEmpty());
    // A doctor with a fee table picks his fee.
    w->entry().dialogs.pickDoctorFee = [] {
        charges::frmDoctorsFee::instance().SelectedDoctorFee = 1500;
        return true;
    };
    g.setCurrentCell(r, 2);
    enter(QStringLiteral("D001"));
    EXPECT_EQ(g.TextMatrix(r, 5), QStringLiteral("1500"));
    // The chosen fee is also the listed price, not just the unit price.
    EXPECT_EQ(g.TextMatrix(r, 9), QStringLiteral("1500"));
}

// Saves a drug, a service and an unfinished row together and follows each to where it should end:
// the stock card, the bill, and still in the grid.
TEST_F(ReceivableWindow, SavesUnderOneSlipClearsTheLateChargesAndPrintsTheSlip)
{
    // Nothing is posted before a patient is loaded.
    typeRow("NS", "30102");
    messages->clear();
    w->Command1_Click(0);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("No patient is loaded")));

    pick("2610021");
    // Read before the save, because the slip takes the number the counter holds at that moment.
    const qint64 counter = rows("SELECT ChargeSlip FROM STATION.tbNURChargeSlip").number(QStringLiteral("ChargeSlip"));
    const QString slip = QStringLiteral("C%1").arg(counter) + N;
    typeRow("PH", "10003");
    typeRow("NS", "30102");
    // An incomplete row stays for the nurse.
    grid().setCurrentCell(grid().Rows() - 1, 1);
    // With a department but no item the row is incomplete, so the save has to leave it out without
    // refusing the other two.
    enter(QStringLiteral("PA"));
    // Something left in the hidden package grid, belonging to no row entered. The save must not
    // record it as unused package items, and must empty the grid.
    w->mshflexPackageItems->setTextMatrix(1, 1, QStringLiteral("30109"));

    DialogDriver driver;
    // The name given here, N03, is the user that the stock card must carry.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N03"), QStringLiteral("nightshift")));
    messages->clear();
    messages->answer(msg::Answer::Yes);
    // Starts watching before the click, so that even a button disabled and enabled again during
    // the save would be seen.
    testsupport::EnabledLog saveButton(w->Command1[0]);
    w->Command1_Click(0);
    EXPECT_TRUE(driver.unexpected().isEmpty());
    EXPECT_EQ(saveButton.seen(), "") << "the Save button stays enabled";

    // The drug goes to the stock card and the service to the bill, both under one slip number.
    // IFNULL turns a missing package into the word "null", so the empty text expected below proves
    // that an empty value was stored and not NULL.
    const db::Recordset card = rows("SELECT ItemId, RefNum, PatientType, UserID, IFNULL(PackageID, 'null') FROM INVENTORY.tbInvStockcard"
                                    " WHERE IDNum = '2610021' AND RefNum = ?", {slip});
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.rows()[0], (QVariantList{"10003", slip, "I", "N03", ""}));
    // A count of one also shows that the drug was not billed here a second time.
    const db::Recordset bill = rows("SELECT ItemID, Amount, StationID, ARCode, PatientType FROM BILLING.tbBillDailyBill"
                                    " WHERE IDNum = '2610021' AND Refnum = ?", {slip});
    ASSERT_EQ(bill.recordCount(), 1);
    EXPECT_EQ(bill.rows()[0], (QVariantList{"30102", 405.0, "NIC", "4130-03", "I"}));
    EXPECT_EQ(rows("SELECT LateCharges FROM PATIENT_DATA.tbPatient WHERE IDNum = '2610021'").number(QStringLiteral("LateCharges")), 0);
    EXPECT_TRUE(rows("SELECT * FROM STATION.tbNursePackageUnused").isEmpty()) << "no package row was entered";
    EXPECT_EQ(w->mshflexPackageItems->TextMatrix(1, 1), QString()) << "the hidden package grid is emptied";
    // The slip: the pre-printed form, unasked, with the receivable's values.
    ASSERT_TRUE(core::CurrentReport);
    EXPECT_TRUE(core::CurrentReport->path().endsWith(QStringLiteral("Charge_Slip_New.RPT"), Qt::CaseInsensitive));
    // The slip's values are read by position: 0 is the slip number, 4 the membership, 5 the
    // company and 11 the admission type.
    const QVariantList v = core::CurrentReport->parameterValues();
    EXPECT_EQ(v[0].toString(), slip);
    EXPECT_EQ(v[4].toString(), QStringLiteral("PHIC MEMBER DEPENDENT"));
    EXPECT_EQ(v[5].toString(), QStringLiteral("PORT VELTRO HEALTH MUTUAL"));
    EXPECT_EQ(v[11].toString(), QStringLiteral("REGULAR"));
    EXPECT_FALSE(messages->texts().join('|').contains(QStringLiteral("Blank Paper")));
    // The rows not posted stay; the patient stays; the list shows the slip.
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("PA"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2610021"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    // The five rows after loading, and the drug and the service just saved.
    EXPECT_EQ(w->mshflexList->Rows(), 7);

    // A visit posts as an out-patient and clears the visit's flag.
    pickVisit("2610052B", "100448");
    typeRow("NS", "30106");
    // The first signature belonged to the save before; this save is signed by another nurse.
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
    messages->clear();
    messages->answer(msg::Answer::Yes);
    w->Command1_Click(0);
    // A visit's charges go to the out-patient bill, a table of its own, with type O and the
    // visit's room text.
    const db::Recordset visit = rows("SELECT ItemID, PatientType, RoomID FROM BILLING.tbBillOPDailyOut WHERE IDNum = '2610052B'"
                                     " AND ItemID = '30106'");
    ASSERT_EQ(visit.recordCount(), 1);
    EXPECT_EQ(visit.rows()[0], (QVariantList{"30106", "O", "ER/OPD"}));
    EXPECT_EQ(rows("SELECT LateCharges FROM PATIENT_DATA.tbOutPatient WHERE IDnum = '2610052B'").number(QStringLiteral("LateCharges")), 0);

    // At its design size, with the demo's longest texts, nothing in the header is cut.
    pick("2610021");
    // The design size is in twips and is turned into pixels before resizing. The window is shown
    // and its events are handled, so that the boxes have their final widths when measured.
    w->resize(ui::px(11850), ui::px(7350));
    w->show();
    QCoreApplication::processEvents();
    for (QLineEdit* box : w->frame3->findChildren<QLineEdit*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A text may take the box's width less 8 pixels: in a box 100 wide, up to 92.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8)
            << box->text().toStdString() << " (" << box->fontMetrics().horizontalAdvance(box->text()) << ") in " << box->width();
    }
    // A loop used as a condition: it runs once when the variable is set and not at all otherwise,
    // since grab is null after the first turn. It saves a picture and checks nothing.
    for (const char* grab = std::getenv("NURSE_GRAB_DIR"); grab; grab = nullptr)
        w->grab().save(QDir(QString::fromLocal8Bit(grab)).filePath(QStringLiteral("frmRecievable.png")));
}

// Works on one charge of the loaded patient: it is found in the list, clicked, printed again and
// cancelled, and then another patient is loaded over it.
TEST_F(ReceivableWindow, ListsRePrintsAndCancelsTheHeaderPatientsCharges)
{
    pick("2610021");
    ui::FlexGrid& list = *w->mshflexList;
    int row = -1;
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 2) == QLatin1String("30106"))
            row = r;
    // Without the charge the row would still be -1, and the steps below would click on nothing
    // meaningful.
    ASSERT_GT(row, 0);
    // The click handler works on the current cell, so the cell is set before the handler is
    // called.
    list.setCurrentCell(row, 1);
    w->mshflexList_Click();
    EXPECT_TRUE(w->cmdOption[0]->isEnabled());
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());

    // Re-print: the charge's own slip, the signed-in nurse, no validation.
    messages->clear();
    messages->answer(msg::Answer::Yes);
    w->cmdOption_Click(0);
    ASSERT_TRUE(core::CurrentReport);
    const QVariantList v = core::CurrentReport->parameterValues();
    // The list may pad the slip number with blanks, so it is trimmed before comparing.
    EXPECT_EQ(v[0].toString(), list.TextMatrix(row, 6).trimmed());
    EXPECT_EQ(v[5].toString(), QStringLiteral("PORT VELTRO HEALTH MUTUAL"));
    EXPECT_EQ(v[15].toString(), QStringLiteral("REPRINTED COPY"));

    // The patient search moved to another admission meanwhile (the chart):
    // the cancellation still takes the header patient's room.
    components::PatientSearch->ValidateAdmission(QStringLiteral("2611001"));
    settings("IsAllowSupervisorCodeForCancellationOfCharges = 0, IsAllowEntryOfReasonForCancellation = 1");
    // A remark already present before the dialog opens. The reversal must carry the reason signed
    // below, "late entry", and not this one.
    core::ValidationRemarks = QStringLiteral("left by an earlier dialog");
    // The reversal is dated with the charge's listed date, not the server's.
    const QDateTime listed = db::parseDateText(list.TextMatrix(row, 7));
    ASSERT_TRUE(listed.isValid()) << list.TextMatrix(row, 7).toStdString();
    // The charge has to be more than an hour old, or a reversal dated with the present time could
    // not be told from one with the listed date.
    ASSERT_LT(listed, QDateTime::currentDateTime().addSecs(-3600));
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"),
              testsupport::signAs(QStringLiteral("S01"), QStringLiteral("supervise"), QStringLiteral("late entry")));
    messages->clear();
    messages->answer(msg::Answer::Yes);
    w->cmdOption_Click(1);
    // The reversal is a line of its own with the amount negated, -720, and leaves the charge's AR
    // code as it was. Room NIC-05 is the header patient's, although the patient search now stands
    // on 2611001.
    const db::Recordset rev = rows("SELECT Amount, ARCode, RoomID, Remarks, PatientType FROM BILLING.tbBillDailyBill"
                                   " WHERE IDNum = '2610021' AND TransType = 'C'");
    ASSERT_EQ(rev.recordCount(), 1);
    EXPECT_EQ(rev.rows()[0], (QVariantList{-720.0, "4130-12", "NIC-05", "late entry", "I"}));
    EXPECT_EQ(rows("SELECT TransDate FROM BILLING.tbBillDailyBill WHERE IDNum = '2610021' AND TransType = 'C'")
                  .dateTime(QStringLiteral("TransDate")),
              listed);
    EXPECT_EQ(rows("SELECT LateCharges FROM PATIENT_DATA.tbPatient WHERE IDNum = '2610021'").number(QStringLiteral("LateCharges")), 1)
        << "a cancellation leaves the flag alone";
    // After the cancellation no line is picked, so the same charge cannot be cancelled again
    // without another click.
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());

    // Another patient loaded: his list, nothing picked, nothing to cancel.
    pick("2610047");
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    for (int r = 1; r < list.Rows(); ++r)
        EXPECT_NE(list.TextMatrix(r, 2), QStringLiteral("30106"));
}

// The receivable's save and cancellation leave the database as it was when
// any of their statements fails.
TEST_F(ReceivableWindow, AFailureAtAnyStatementLeavesTheDatabaseAsItWas)
{
    // The tables as one text, in a fixed order, so two snapshots are equal when their rows are. A
    // table that the save or the cancellation comes to write must be added here, or a leftover in
    // it would go unseen.
    auto snapshot = [this] {
        QString out;
        for (const char* t : {"STATION.tbNURChargeSlip", "BILLING.tbBillDailyBill", "BILLING.tbBillOPDailyOut",
                              "INVENTORY.tbInvStockcard", "INVENTORY.tbInvStock", "STATION.tbNURChargePrint",
                              "INVENTORY.tbCSROxygen", "STATION.tbNursePackageUnused", "BILLING.tbBillAdjustInfo",
                              "PATIENT_DATA.tbPatient", "PATIENT_DATA.tbOutPatient"})
            out += testsupport::tableRows(conn(), t).join('\n') + QLatin1Char('\n');
        return out;
    };
    // Fills a short row up to the grid's 16 columns, so the posting code can read any column by
    // its number.
    auto row = [](std::initializer_list<const char*> cells) {
        QStringList r;
        for (const char* c : cells)
            r << QString::fromUtf8(c);
        while (r.size() < 16)
            r << QString();
        return r;
    };
    // An admission and a visit, because they post to different bills. The B at the end of the
    // number tells the visit.
    for (const char* idNum : {"2610021", "2610052B"}) {
        SCOPED_TRACE(idNum);
        if (QByteArray(idNum).endsWith('B'))
            pickVisit(idNum, "100448");
        else
            pick(idNum);
        const charges::ChargeWindowHeader h = w->windowHeader();
        charges::ChargeRows r;
        // One row for each way of posting: a drug belonging to package P01, a service, and oxygen
        // by tank. The oxygen fits together: 2000 - 1700 = 300 consumed, and 300 / 100 x 80 = 240.
        // The fourth row has nothing but its number.
        r.entry = {row({" 1", "PH", "10008", "PHYTOMENADIONE 1MG/0.5ML AMPULE", "1", "42", "42", "93", "4110-03", "42", "42", "", "", "",
                        "", "P01"}),
                   row({" 2", "NS", "30102", "IV INSERTION", "1", "450", "450", "", "4130-03", "450"}),
                   row({" 3", "OX", "93590", "OXYGEN TANK (PER 100 PSI)", " 300", "80", "240", "", "4140-03", "80", "", "1", "2000",
                        "1700", "101"}),
                   row({" 4"})};
        // One entry for each row above, in the same order; the blank fourth row is marked
        // incomplete.
        r.complete = {true, true, true, false};
        // An item of package P01, the package that the drug row names in its last column.
        r.packageItems = {QStringList{"", "30109", "NS", "EXPANDED NEWBORN SCREENING", "1", "1750", "", "P01"}};
        const QString before = snapshot();
        int n = 1;
        // Makes statement 1 fail, then 2, and so on, until a save goes through. Because each
        // failed save must leave the tables unchanged, the next turn starts from the same state.
        for (;; ++n) {
            conn().failStatement(n);
            try {
                charges::PostCharges(h, r, QDateTime::currentDateTime(), QStringLiteral("N02"));
            } catch (const db::Error&) {
                // Switched off before the snapshot, which runs statements of its own.
                conn().failStatement(0);
                ASSERT_EQ(snapshot(), before) << "save: failure at statement " << n;
                // An ordinary failure must not be reported as a slip number already in use.
                EXPECT_FALSE(charges::SlipNumberTaken);
                continue;
            }
            conn().failStatement(0);
            break;
        }
        // At least fifteen statements were made to fail in turn, so the loop did not stop after a
        // few reads.
        EXPECT_GT(n, 15);
        // The save that went through must change something, or the equal snapshots before it would
        // prove nothing.
        EXPECT_NE(snapshot(), before);

        // The cancellation of the stock line and of the service line just posted.
        w->Get_Charges();
        // The list was read again just above, because PostCharges was called directly and the
        // window knows nothing of the new lines. If an item is listed more than once, the last
        // match is used.
        for (const char* item : {"10008", "30102"}) {
            charges::ChargeListLine line;
            for (int k = 1; k < w->mshflexList->Rows(); ++k)
                if (w->mshflexList->TextMatrix(k, 2) == QLatin1String(item))
                    line = charges::chargeListLine(*w->mshflexList, k);
            ASSERT_FALSE(line.slip.isEmpty()) << item;
            // Taken anew for each item, since cancelling the first one has already changed the
            // tables.
            const QString posted = snapshot();
            int m = 1;
            for (;; ++m) {
                conn().failStatement(m);
                try {
                    charges::PostCancellation(h, line, QDateTime::currentDateTime(), QStringLiteral("S01"), QString(),
                                              QStringLiteral("wrong item"));
                } catch (const db::Error&) {
                    conn().failStatement(0);
                    ASSERT_EQ(snapshot(), posted) << "cancellation of " << item << ": failure at statement " << m;
                    continue;
                }
                conn().failStatement(0);
                break;
            }
            EXPECT_GT(m, 2);
            EXPECT_NE(snapshot(), posted);
        }
    }
}

// A failure at any statement of any road of the window (the search and its
// pick, the list, a row click, the re-print, a save, a cancellation, with
// the reads before and after them) is told and the window goes on: before
// the write with the window's words and nothing written, after it as done.
TEST_F(ReceivableWindow, AFailureAtAnyStatementOfAnyRoadIsToldAndTheWindowGoesOn)
{
    // No supervisor's code and no reason are asked for, and the slip is printed, which the
    // cancellation road needs to learn its slip number.
    settings("IsAllowSupervisorCodeForCancellationOfCharges = 0, IsAllowEntryOfReasonForCancellation = 0, IsPrintChargeSlip = 1");
    // The bill's lines of the admission: all of them ("P"), or the cancellations ("C").
    auto lines = [&](const char* kind) {
        // The kind is bound twice. With "P" the first test is true for each line, so the whole
        // bill is counted; with "C" it is false, and only lines of type C count.
        return rows("SELECT COUNT(*) FROM BILLING.tbBillDailyBill WHERE IDNum = '2610021' AND (? = 'P' OR TransType = ?)",
                    {QLatin1String(kind), QLatin1String(kind)})
            .field(0)
            .toInt();
    };
    // Both slip and item must match, so an older charge of the same service is not taken for the
    // one just posted. Gives -1 when there is none.
    auto rowOf = [&](const QString& slip) {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 6).trimmed() == slip && w->mshflexList->TextMatrix(r, 2) == QLatin1String("30102"))
                return r;
        return -1;
    };
    // Runs a step with its own dialog driver. Two signatures stand ready, so a second validation
    // in the same step is answered too; the driver ends with the step, and nothing is left over
    // for the next.
    auto validated = [](const std::function<void()>& step) {
        DialogDriver d;
        const QString name = QStringLiteral("frmTransaction_UserValidation");
        d.on(name, testsupport::signAs(QStringLiteral("N03"), QStringLiteral("nightshift")))
            .on(name, testsupport::signAs(QStringLiteral("N03"), QStringLiteral("nightshift")));
        step();
    };
    // One way through the window. prepare brings it to the starting point and may be null; road is
    // the part whose statements fail. written is null for a road that writes nothing, and its done
    // text is then empty.
    struct Road {
        const char* name;
        std::function<void()> prepare, road;
        QStringList leads;   // a failure before anything is written
        QString done;        // after the write
        const char* written; // the bill's lines that tell the write: "P" posted, "C" cancelled
    };
    // Two openings, because the failure can fall in the search or in the load that follows the
    // pick.
    const QStringList loadLeads{QStringLiteral("Error While Searching Patients  "), QStringLiteral("Error While Loading the Patient  ")};
    const Road roads[] = {
        {"search and pick", nullptr, [&] { pick("2610021"); }, loadLeads, QString(), nullptr},
        {"list button", [&] { pick("2610021"); }, [&] { w->Command1_Click(5); }, {QStringLiteral("Error While Loading the Charges  ")},
         QString(), nullptr},
        {"row click", [&] { pick("2610021"); w->mshflexList->setCurrentCell(1, 1); }, [&] { w->mshflexList_Click(); },
         {QStringLiteral("Error While Loading the Hospital Settings  ")}, QString(), nullptr},
        {"re-print",
         [&] {
             pick("2610021");
             w->mshflexList->setCurrentCell(1, 1);
             // The click picks the line that the re-print works on; setting the cell alone does
             // not run the handler.
             w->mshflexList_Click();
         },
         [&] { w->cmdOption_Click(0); }, {QStringLiteral("The charge slip ")}, QString(), nullptr},
        {"save",
         [&] {
             pick("2610021");
             // A new row for each run, since a save that succeeded has taken the earlier one out
             // of the grid.
             typeRow("NS", "30102");
         },
         [&] { validated([&] { w->Command1_Click(0); }); },
         {QStringLiteral("Error While Posting Charges: nothing of this save was posted.\n")}, QStringLiteral("The charges were saved under C"),
         "P"},
        {"cancellation",
         [&] {
             pick("2610021");
             typeRow("NS", "30102");
             // Each run posts a charge of its own to cancel, because a run that got past the write
             // has used up the one before.
             validated([&] { w->Command1_Click(0); });
             // The slip number is read back from the report the save made; without a report it
             // stays empty, and no row is found.
             const QString slip = core::CurrentReport ? core::CurrentReport->parameterValues().value(0).toString() : QString();
             w->mshflexList->setCurrentCell(rowOf(slip), 1);
             w->mshflexList_Click();
         },
         [&] { validated([&] { w->cmdOption_Click(1); }); }, {QStringLiteral("The charge was not cancelled.\n")},
         QStringLiteral("The charge was cancelled.\n"), "C"},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            // Declared outside the two functions because one sets it and the other compares with
            // it.
            int before = 0;
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    if (r.prepare)
                        r.prepare();
                    // Counted after the preparation, so the charge that the cancellation road
                    // posts for itself is not taken for a write of the road.
                    before = r.written ? lines(r.written) : 0;
                },
                r.road,
                [&](const testsupport::FaultRun& run) {
                    // A failure must not leave a transaction open, or the next run's statements
                    // would fall into it.
                    EXPECT_FALSE(conn().inTransaction());
                    // Whether the bill's count changed decides which words are right: the same
                    // count calls for one of the leads, a changed one for the done text.
                    testsupport::expectToldRight(run, r.leads, r.done, r.written && lines(r.written) != before);
                },
                busy);
            // A road that ran no statement would pass without having tested anything.
            EXPECT_FALSE(road.failed.empty());
        }
    // After the failures on all the roads the window must still take input.
    EXPECT_TRUE(w->isEnabled());
}

} // namespace
