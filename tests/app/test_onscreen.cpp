// What the nurse sees after a save, a deletion, a cancellation or another
// baby is what was saved: every list or grid such an action fills again, in
// one table.  The pointer moves as her hand does, away from the list and onto
// what she clicks; the action runs and the event loop goes idle; then what
// the window holds on the screen (under the test platform, its backing store)
// must be the very picture of the window painted afresh.  A list left
// unpainted shows its old rows on the screen, while a fresh painting shows
// the new ones.

#include "assessments/assessmententry.h"
#include "assessments/assessmentwindows.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/chargestate.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "chart/nursing/NursesNotesPage.h"
#include "chart/nursing/VitalSignsPage.h"
#include "chart/orders/orderwindows.h"
#include "chart/orders/requeststatus.h"
#include "chart/results/radiologypages.h"
#include "core/format.h"
#include "core/mainframe.h"
#include "discharge/dischargerules.h"
#include "discharge/frmDischargeComm.h"
#include "medicines/frmAdministeredMeds.h"
#include "medicines/frmReturn.h"
#include "medicines/medicinesfixture.h"
#include "medicines/returnentry.h"
#include "platform/clicklabel.h"
#include "platform/entrygrid.h"
#include "platform/flexgrid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "receivables/receivableentry.h"
#include "requests/frmRequest.h"
#include "support/lookupdriver.h"
#include "support/onscreen.h"
#include "support/windowwalk.h"
#include "support/workareafixture.h"

#include <QApplication>
#include <QBackingStore>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The pixels of `top` that differ between what its window holds on the
// screen and the window painted afresh: how many, and where.  A shade off
// by a step or two is no difference: a gradient painted in part (a control
// over it repainted alone) rounds its shades from where the part starts.
struct Difference {
    // 0 means the two pictures agree and -1 that their sizes differ and nothing was compared. A
    // caller expecting 0 fails on either; the one expecting a stale screen asks for more than 0,
    // so a mismatch of sizes cannot pass for a stale list.
    int pixels = 0;
    // In pixels of the picture, not in the window's logical units; the smallest rectangle holding
    // the differing pixels, null while there are none.
    QRect where;
    QString widgets; // the widgets under the differing pixels
};

// Compares the two pictures pixel by pixel and names the widgets under the differences, so that a
// failure tells which control went stale. The screen is copied before the window is painted again,
// so the copy is of what stood there beforehand. `name` goes into file names and must hold no
// slash.
Difference shownAgainstPainted(QWidget& top, const char* name)
{
    const QImage screen = shownOnScreen(top);
    const QImage painted = paintedAfresh(top);
    // With this variable set, both pictures are kept for looking at. The directory must exist
    // already, since saving a picture does not create it. A table row is compared twice under one
    // name, so the pictures left behind are those taken after the action.
    if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR")) {
        const QDir dir(qEnvironmentVariable("NURSE_GRAB_DIR"));
        screen.save(dir.filePath(QStringLiteral("%1 on screen.png").arg(QLatin1String(name))));
        painted.save(dir.filePath(QStringLiteral("%1 painted.png").arg(QLatin1String(name))));
    }
    Difference d;
    if (screen.size() != painted.size()) {
        // The loops below walk both pictures by the size of the first, so pictures of unequal size
        // must be turned away here or the second would be read past its end.
        d.pixels = -1;
        d.widgets = QStringLiteral("sizes %1x%2 against %3x%4")
                        .arg(screen.width()).arg(screen.height()).arg(painted.width()).arg(painted.height());
        return d;
    }
    // A stale list differs in thousands of pixels; this set lets its name go into the message
    // once.
    QSet<QWidget*> under;
    for (int y = 0; y < screen.height(); ++y) {
        // Reading a line as QRgb holds for pictures of 32 bits a pixel, so both grabs must come in
        // such a format. The alpha byte is not compared.
        const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        // Each colour is judged by itself: a red of 200 against 202 passes, while 200 against 203
        // counts the pixel, even with green and blue equal.
        for (int x = 0; x < screen.width(); ++x)
            if (std::abs(qRed(a[x]) - qRed(b[x])) > 2 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 2
                || std::abs(qBlue(a[x]) - qBlue(b[x])) > 2) {
                ++d.pixels;
                // Grows the rectangle to take in this pixel: (10,5) and then (14,9) give a
                // rectangle at 10,5 of 5 by 5.
                d.where |= QRect(x, y, 1, 1);
                // The picture is in device pixels while childAt() takes logical ones. At a ratio
                // of 2 the pixel (100,40) lies over the point (50,20).
                const QPoint logical = QPoint(x, y) / top.devicePixelRatioF();
                // Where the window has no child at the point this is null: the pixel still counts,
                // but no widget is named for it.
                QWidget* w = top.childAt(logical);
                // A list's viewport is named by its list.
                while (w && w != &top && w->objectName().startsWith(QLatin1String("qt_")))
                    w = w->parentWidget();
                // The set is keyed on the widget reached after climbing, so a viewport and its
                // list make one entry between them.
                if (w && !under.contains(w)) {
                    under.insert(w);
                    d.widgets += QStringLiteral("%1 %2; ").arg(QLatin1String(w->metaObject()->className()), w->objectName());
                }
            }
    }
    return d;
}

// The nurse's hand: the pointer leaves the list for a point of the window
// away from it, then goes onto what she clicks, and clicks.
void clickAway(QWidget* list, QWidget& target)
{
    // The list must lie in the same window as the target, for mapTo() works only towards an
    // ancestor of the widget.
    QWidget* top = target.window();
    // Taken in the window's coordinates, the same as `away`. Without a list the rectangle is null
    // and contains no point, so the pointer goes to the upper left corner.
    const QRect listArea = list ? QRect(list->mapTo(top, QPoint(0, 0)), list->size()) : QRect();
    // A list that covers the upper left corner sends the pointer to the opposite one: in a window
    // of 1280 by 900 that is (1277,897).
    QPoint away(2, 2);
    if (listArea.contains(away))
        away = QPoint(top->width() - 3, top->height() - 3);
    // The pointer must leave the list before the click. Left over it, it could have the list
    // repaint a row under the pointer and so hide that the rest was not painted.
    QTest::mouseMove(top, away);
    QTest::mouseMove(&target, target.rect().center());
    QTest::mouseClick(&target, Qt::LeftButton, {}, target.rect().center());
}

// Puts the current cell of `list` on a row as the nurse does: a click on it
// (on the column asked for, or the first one shown).
void clickRow(ui::FlexGrid& list, int row, int col = 1)
{
    // Row 0 is what rowOf() gives for a text not found, so a failed search stops here. The
    // assertion leaves this function alone; the caller goes on.
    ASSERT_GT(row, 0);
    // A column that is shown is kept and the loop does nothing. Otherwise the columns are tried
    // from 0: with 1 asked for and both 0 and 1 hidden, `col` becomes 0, then 1, then 2, and stops
    // there if 2 is shown.
    for (int c = 0; c < list.Cols() && (list.isColumnHidden(col) || list.columnWidth(col) == 0); ++c)
        col = c;
    const QModelIndex cell = list.model()->index(row, col);
    // Scrolling comes before the rectangle is asked for, as visualRect() answers for the present
    // scroll position and a row out of view could not be clicked.
    list.scrollTo(cell);
    const QPoint at = list.visualRect(cell).center();
    QTest::mouseMove(list.viewport(), at);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    // Shows that the click landed on the row meant; the buttons clicked next act on the current
    // row.
    EXPECT_EQ(list.currentRow(), row);
}

// The row of `list` whose column `col` reads `text` (trimmed); 0 if none.
int rowOf(const ui::FlexGrid& list, int col, const QString& text)
{
    // The search starts below the fixed rows, so a heading with the same text is not taken for a
    // line, and with at least one fixed row 0 stays free to mean "not found".
    for (int r = list.FixedRows(); r < list.Rows(); ++r)
        if (list.TextMatrix(r, col).trimmed() == text)
            return r;
    return 0;
}

// Sets up the work area so that actions run without a question the table does not expect, and
// gives the rows their means: opening a chart, typing entries, signing, and writing records that a
// window will then load. The answers are laid ready before an action, because the action asks for
// them while it runs.
class OnScreen : public WorkAreaTest {
protected:
    OnScreen() : WorkAreaTest(QSize(1280, 900)) {}
    void SetUp() override
    {
        WorkAreaTest::SetUp();
        components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
        // The request details are answered as the nurse would.
        chart::orderWindows().requestDetails = [](const chart::RemarksOpening&) {
            // The answer goes into the shared core::RequestDetails, and returning true stands for
            // accepting the window; what it was opened with is not looked at.
            core::RequestDetails.RequestStat = QStringLiteral("N");
            core::RequestDetails.RequestRemarks = QStringLiteral("for the morning round");
            return true;
        };
        // Settings that bear on the cancelling and charging rows are fixed here, among them the
        // supervisor's code and the reason for a cancellation, both turned off.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsPrintChargeSlip = 0, IsShowAmount = 1,"
                            " IsAllowSupervisorCodeForCancellationOfCharges = 0, IsAllowEntryOfReasonForCancellation = 0"));
        // Must follow the update, so that what is loaded is the settings just written.
        core::Load_HospitalInfo();
    }
    void TearDown() override
    {
        // The hook lives in an object shared beyond this test; left in place it would go on
        // answering for later tests.
        chart::orderWindows().requestDetails = nullptr;
        WorkAreaTest::TearDown();
    }
    // The chart of an admission, turned to `tab`, settled on the screen.
    chart::frmFinal* chartOn(chart::Tab tab, const QString& idNum = kAdm, const QString& hospNum = kHosp)
    {
        // Waiting for the idle loop after the tab is turned lets the page finish filling and
        // painting before a row reads its list or counts its lines.
        chart::frmFinal* chart = open(idNum, hospNum);
        chart->tabSSTab1->setCurrentIndex(int(tab));
        untilIdle();
        return chart;
    }
    // Types into an entry window's editor and presses Enter.
    static void typeEntry(QLineEdit* editor, const QString& text)
    {
        // Selecting everything lets the typed text replace what the editor holds. With an empty
        // text nothing is typed, so the present content is accepted as it stands; the request row
        // uses this to step through a line.
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void validatedAs(const char* user, const char* password, const QString& reason = QString())
    {
        // Lays the signature ready for the validation window, and so is called before the action
        // that opens it. The test ends by expecting no answer still pending, so one laid ready for
        // an action that does not ask fails the test.
        driver.on(kValidation, testsupport::signAs(QLatin1String(user), QLatin1String(password), reason));
    }
    // A medicine issued to the baby.
    void issued(const char* request, const char* item, const char* name, double qty, const char* processed)
    {
        // An issue is two records tied by the request number: the request itself, then its line in
        // the stock card. Both carry the same quantity and the same date.
        exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (Requestnum, HospNum, IDNum, ItemID, Description, Quantity,"
                            " Dosage, RevenueID, RecordStatus, RequestDate, ProcessDate) VALUES (?, ?, ?, ?, ?, ?, 'Q6H', 'PH', 'X', ?, ?)"),
             {QLatin1String(request), kHosp, kAdm, QLatin1String(item), QLatin1String(name), qty, QLatin1String(processed),
              QLatin1String(processed)});
        exec(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount, UserID,"
                            " LocationID, StockType, LineKind, Requestnum) VALUES (?, ?, ?, ?, 'C700\u00D1', ?, 850, 'PH1', '93', 'PH',"
                            " '', ?)"),
             {kHosp, kAdm, QLatin1String(item), QLatin1String(processed), qty, QLatin1String(request)});
    }
    // A pending request of the baby, as a save writes it; its number.
    QString pendingRequest(const QString& code)
    {
        // Goes through the stored procedure rather than a plain insert. The number is then read as
        // the highest in the table, which is this request's as long as nothing else is added
        // between the two calls.
        conn().call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                    {kHosp, kAdm, QStringLiteral("I"), code, QStringLiteral("350"), QStringLiteral("1"), QStringLiteral(" "),
                     QString(), QStringLiteral("12/14/2026 08:00:00 AM"), QStringLiteral("XR"), QStringLiteral("D001"),
                     QStringLiteral(" "), QStringLiteral("N02"), QString(), QStringLiteral("Chest x-ray"), QStringLiteral("NIC"),
                     QStringLiteral("N"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 0,
                     QStringLiteral("DR. JOSE REYES")});
        return conn().native(QStringLiteral("SELECT MAX(RequestSeq) FROM STATION.tbNurseCommunicationFile")).field(0).toString();
    }
    // The receivable window loaded with an admission picked in its search.
    void pickReceivable(receivables::frmRecievable& w, const char* idNum, bool byHand)
    {
        // Stands in for the search window: with the other fields cleared, the admission number
        // alone narrows the search, and row 1, the first one found, is picked. It must be set
        // before the button is pressed, and it stays on the window for later searches. The text is
        // held by pointer, so it must outlive the window, as a literal does.
        w.showSearch = [idNum](receivables::frmSearchRecievable& s) {
            for (QLineEdit* t : s.txtSearch)
                t->clear();
            s.txtSearch[2]->setText(QString::fromLatin1(idNum));
            s.SearchReceivablePatients();
            s.mshflexList->setCurrentCell(1, 1);
            s.pick();
        };
        // By hand the pointer leaves the list and the button gets a real click, which is the
        // action under test. Otherwise the button's handler is called directly, to load the window
        // while a row is being readied.
        if (byHand)
            clickAway(w.mshflexList, *w.Command1[3]);
        else
            w.Command1_Click(3);
    }

    // The text cursor stands still: a blink is no change of the screen.
    SteadyCursor steadyCursor;
};

// Runs each row in the same way: open, compare, act, wait until idle, check that the list really
// was filled again, compare again. The check between matters, for an action that did nothing would
// leave screen and painting alike and pass. The rows run in order in one fixture, so records
// written by one are there for the next; line counts are therefore set against a count taken
// beforehand.
TEST_F(OnScreen, EveryListFilledAgainShowsOnTheScreenWhatItHolds)
{
    struct Case {
        // Also names the picture files of the row, so it must hold no slash.
        const char* name;
        // Opens the window and readies the action; returns the list it
        // fills again.
        std::function<QWidget*()> open;
        // The action, done by the hand.
        std::function<void(QWidget* list)> act;
        // That the action did fill the list again, checked after it.
        std::function<void()> filled;
        // The comparison must find the screen stale (the check of the check).
        bool stale = false;
    };
    // These variables carry a row's windows from `open` to `act` and `filled`, which capture them
    // by reference, so they are declared before the table. The guard window is not closed between
    // rows; it stays until the test ends.
    std::unique_ptr<QWidget> guard;
    QLabel* label = nullptr;
    // The plain pointers own nothing. Those to windows deleted at the end of a row are stale until
    // the next `open` sets them, so each row sets what it uses.
    chart::frmFinal* chart = nullptr;
    chart::VitalSignsPage* vitals = nullptr;
    chart::NursesNotesPage* notes = nullptr;
    chart::results::RadiologyResultsPage* xray = nullptr;
    charges::frmCharge* charge = nullptr;
    // Serves both the cash and the clinical rows, whose windows are handled through this one type.
    assessments::AssessmentWindow* assessment = nullptr;
    receivables::frmRecievable* receivable = nullptr;
    std::unique_ptr<requests::frmRequest> request;
    std::unique_ptr<medicines::frmAdministeredMeds> administered;
    std::unique_ptr<medicines::frmReturn> returns;
    std::unique_ptr<discharge::frmDischargeComm> discharges;
    ui::FlexGrid* list = nullptr;
    // Lines of a grid in most uses, but records of a table in the row for administered medicines.
    int rowsBefore = 0;
    QString pending;
    QStringList before;
    // The whole grid as one flat list, row after row with the headings, so that any changed cell
    // makes two readings unequal even when the number of lines is the same.
    const auto texts = [](const ui::FlexGrid& g) {
        QStringList t;
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                t << g.TextMatrix(r, c);
        return t;
    };
    const Case cases[] = {
        // A label changed while its updates are off keeps its old text on
        // the screen: the comparison must see it.
        {"a label changed unseen",
         [&]() -> QWidget* {
             guard = std::make_unique<QWidget>();
             auto* layout = new QVBoxLayout(guard.get());
             label = new QLabel(QStringLiteral("BEFORE THE CHANGE"), guard.get());
             layout->addWidget(label);
             guard->resize(300, 80);
             guard->show();
             // The window must have reached the screen before the first comparison, which expects
             // it to be fully painted.
             EXPECT_TRUE(QTest::qWaitForWindowExposed(guard.get()));
             return label;
         },
         [&](QWidget*) {
             // Updates go off before the text changes, so that setText() brings no repaint. They
             // are left off, since turning them on again would repaint the label and undo the
             // staleness wanted here.
             label->setUpdatesEnabled(false);
             label->setText(QStringLiteral("AFTER THE CHANGE"));
         },
         [&] { EXPECT_EQ(label->text(), QStringLiteral("AFTER THE CHANGE")); }, true},

        {"vital signs, a reading saved",
         [&]() -> QWidget* {
             chart = chartOn(chart::Tab::VitalSigns);
             vitals = qobject_cast<chart::VitalSignsPage*>(chart->pageOn(chart::Tab::VitalSigns));
             vitals->txtBloodPressure[0]->setText(QStringLiteral("62"));
             vitals->txtBloodPressure[1]->setText(QStringLiteral("40"));
             vitals->txtTemperature->setText(QStringLiteral("36.6"));
             vitals->txtRespiratoryrate->setText(QStringLiteral("48"));
             vitals->txtPulserate->setText(QStringLiteral("146"));
             // Counted after the editors are filled and before the save, which must add exactly
             // one line.
             rowsBefore = vitals->list()->Rows();
             return vitals->list();
         },
         [&](QWidget* l) { clickAway(l, *vitals->cmdSaveVitalSign); },
         [&] {
             // A message here would mean that the reading was refused or questioned, so none may
             // have been shown.
             EXPECT_TRUE(messages->shown().empty()) << messages->texts().join('|').toStdString();
             EXPECT_EQ(vitals->list()->Rows(), rowsBefore + 1);
         }},

        {"vital signs, another baby",
         [&]() -> QWidget* {
             chart = chartOn(chart::Tab::VitalSigns);
             vitals = qobject_cast<chart::VitalSignsPage*>(chart->pageOn(chart::Tab::VitalSigns));
             before = texts(*vitals->list());
             return vitals->list();
         },
         [&](QWidget* l) {
             // No button is clicked in this row: the pointer is moved off the list and the other
             // baby is opened by a call, on the same tab.
             QTest::mouseMove(l->window(), QPoint(2, 2));
             open(QStringLiteral("2611002"), QStringLiteral("100245"), int(chart::Tab::VitalSigns));
         },
         [&] {
             // Read through the pointers taken for the first baby, so the row relies on the chart
             // window being filled again rather than replaced.
             EXPECT_EQ(chart->tabSSTab1->currentIndex(), int(chart::Tab::VitalSigns));
             EXPECT_NE(texts(*vitals->list()), before);
         }},

        {"nurses' notes, a note saved",
         [&]() -> QWidget* {
             chart = chartOn(chart::Tab::NursesNotes, QStringLiteral("2611002"), QStringLiteral("100245"));
             notes = qobject_cast<chart::NursesNotesPage*>(chart->pageOn(chart::Tab::NursesNotes));
             // The list's page is shown once and then turned away, so that the save fills a list
             // which has been on the screen but is now out of sight.
             notes->SSNotebookNotes->setCurrentIndex(1); // "Past Notes", where the list is
             untilIdle();
             notes->SSNotebookNotes->setCurrentIndex(0);
             notes->txtNotesEntry->setPlainText(QStringLiteral("Cord care done; mother's milk given."));
             rowsBefore = notes->mshflexPrevNotes->Rows();
             validatedAs("N02", "babycare");
             return notes->mshflexPrevNotes;
         },
         [&](QWidget* l) {
             clickAway(l, *notes->cmdSaveNotes[0]);
             // The save must be finished before the tab is turned, or the list could still be
             // filling when it comes into view.
             untilIdle();
             // Turned by a click on the second tab, as it is this showing of the page that must
             // bring the new note to the screen.
             QTest::mouseClick(notes->SSNotebookNotes->tabBar(), Qt::LeftButton, {},
                               notes->SSNotebookNotes->tabBar()->tabRect(1).center());
         },
         [&] {
             EXPECT_EQ(notes->SSNotebookNotes->currentIndex(), 1);
             EXPECT_EQ(notes->mshflexPrevNotes->Rows(), rowsBefore + 1);
         }},

        {"charge entry grid, a line deleted",
         [&]() -> QWidget* {
             open(kAdm, kHosp)->cmdNextPatient_Click(5);
             charge = charges::frmCharge::existing();
             // Three entries make a line, so these six give two lines: 30102 in row 1 and 30106 in
             // row 2.
             for (const char* typed : {"NS", "30102", "1", "NS", "30106", "2"})
                 typeEntry(charge->txtEntry, QLatin1String(typed));
             rowsBefore = charge->entry().grid().Rows();
             return charge->mshflexEntry;
         },
         [&](QWidget* l) {
             clickRow(*charge->mshflexEntry, 1, 3);
             // The answer is laid ready before the click, because the question comes up while the
             // click is being handled.
             messages->answer(msg::Answer::Yes);
             clickAway(l, *charge->Command1[4]);
         },
         [&] {
             EXPECT_EQ(messages->last().text, QStringLiteral("Are you sure to delete the request?"));
             EXPECT_EQ(charge->entry().grid().Rows(), rowsBefore - 1);
             // With row 1 deleted the second line must move up: 30106 now stands where 30102 was.
             EXPECT_EQ(charge->entry().grid().TextMatrix(1, 2), QStringLiteral("30106"));
         }},

        {"charges posted, saved",
         [&]() -> QWidget* {
             open(QStringLiteral("2611002"), QStringLiteral("100245"))->cmdNextPatient_Click(5);
             charge = charges::frmCharge::existing();
             for (const char* typed : {"NS", "30102", "1"})
                 typeEntry(charge->txtEntry, QLatin1String(typed));
             // Counted in the list of posted charges, not in the entry grid: the save is to add
             // the one line typed above.
             rowsBefore = charge->mshflexList->Rows();
             validatedAs("N02", "babycare");
             messages->answer(msg::Answer::Yes);
             return charge->mshflexList;
         },
         [&](QWidget* l) { clickAway(l, *charge->Command1[0]); },
         [&] { EXPECT_EQ(charge->mshflexList->Rows(), rowsBefore + 1); }},

        {"request entry grid, a line deleted",
         [&]() -> QWidget* {
             request = std::make_unique<requests::frmRequest>(*c);
             // The department is set before Form_Load is called, so that the window loads with it
             // known; load and activation are then called by hand, in that order.
             request->txtDept->setText(QStringLiteral("XR"));
             request->Department = QStringLiteral("XR");
             request->Form_Load();
             request->Form_Activate();
             request->setModal(false); // shown here, not run modally
             request->show();
             // The exam codes are read from the table of exams instead of being written here, so
             // the row follows whatever exams are set up.
             db::Recordset xr = conn().query(QStringLiteral("Select XrayexamID From BUILD_FILE..tbCoXrayExam"
                                                            " Where Status = 'A' And Isnull(Isprocedure,0) = 0"));
             // Types up to two exams, the first going to row 1 and the second to row 2. After each
             // code, Enter is pressed while the grid is still on that line, to pass its remaining
             // columns. The limit of four keeps a line that will not end from holding the test for
             // ever.
             for (int n = 0; n < 2 && !xr.eof(); ++n, xr.moveNext()) {
                 typeEntry(request->txtEntry, xr.text(QStringLiteral("XrayexamID")));
                 for (int i = 0; i < 4 && request->grid().Row() == n + 1; ++i)
                     typeEntry(request->txtEntry, QString());
             }
             rowsBefore = request->grid().Rows();
             before = texts(*request->mshflexEntry);
             return request->mshflexEntry;
         },
         [&](QWidget* l) {
             clickRow(*request->mshflexEntry, 1, 2);
             messages->answer(msg::Answer::Yes);
             clickAway(l, *request->cmdOption_2);
         },
         [&] {
             EXPECT_EQ(request->grid().Rows(), rowsBefore - 1);
             EXPECT_NE(texts(*request->mshflexEntry), before);
         }},

        {"medicines administered, a dose saved",
         [&]() -> QWidget* {
             c = open(kAdm, kHosp);
             // Dates the admission 10 December, three days before the medicine below is issued.
             c->txtDateAdmitted->setText(core::fmt::date12(QDateTime(QDate(2026, 12, 10), QTime(8, 0, 0))));
             // Written before the window is made, so that the window finds the medicine when it
             // loads.
             issued("990001", "10001", "AMPICILLIN 250MG VIAL", 10, "2026-12-13 08:00:00");
             administered = std::make_unique<medicines::frmAdministeredMeds>(*c);
             administered->setModal(false);
             administered->show();
             untilIdle();
             // Column 1 is searched for the item. Were it not listed, rowOf() would give 0 and
             // clickRow() would report it.
             clickRow(*administered->mshflexList, rowOf(*administered->mshflexList, 1, QStringLiteral("10001")), 1);
             administered->txtQuantity->setText(QStringLiteral("1"));
             // Counts saved doses in the table, since a dose need not add a line to the list of
             // medicines.
             rowsBefore = count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseAdministeredMeds WHERE Requestnum = 990001"));
             validatedAs("N02", "babycare");
             return administered->mshflexList;
         },
         [&](QWidget* l) { clickAway(l, *administered->cmdOption[0]); },
         [&] {
             // The whole list of messages is compared, so a warning besides the confirmation fails
             // the row as well.
             EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data successfully saved!")});
             EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseAdministeredMeds WHERE Requestnum = 990001")),
                       rowsBefore + 1);
             EXPECT_EQ(administered->lblMed[5]->text(), QString()) << "loaded again, nothing chosen";
         }},

        {"returns, a line cleared",
         [&]() -> QWidget* {
             returns = std::make_unique<medicines::frmReturn>(c);
             // The patient and the kind of entry are set before Form_Load, which is called here by
             // hand.
             returns->PatientID = QLatin1Char(' ') + kAdm;
             returns->ReturnOrAdjustment = 1;
             returns->Form_Load();
             returns->setModal(false);
             returns->show();
             medicines::ReturnEntry& e = returns->entry();
             // Seven texts for columns 0 to 6 of a line. They are put straight into the entry, at
             // rows 1 and 2 below the headings, without being typed through the editor.
             const QStringList lines[] = {{"C7001\u00D1", "VITK1", "VITK1 X", "4", "1", "", "120.00"},
                                          {"C7001\u00D1", "GENTA10", "GENTA X", "5", "2", "", "190.00"}};
             for (int r = 0; r < 2; ++r)
                 for (int col = 0; col < lines[r].size(); ++col)
                     e.setText(r + 1, col, lines[r][col]);
             before = texts(*returns->flexMSEntry);
             return returns->flexMSEntry;
         },
         [&](QWidget* l) {
             clickRow(*returns->flexMSEntry, 1, 2);
             messages->answer(msg::Answer::Yes);
             clickAway(l, *returns->cmdClearRow);
         },
         [&] {
             EXPECT_EQ(messages->last().text, QStringLiteral("Are you sure to delete the request?"));
             // Clearing empties the line and leaves its place: had the second line moved up,
             // GENTA10 would stand here. This differs from the charge grid, where the next line
             // does take the place.
             EXPECT_TRUE(returns->entry().text(1, 1).isEmpty());
             EXPECT_NE(texts(*returns->flexMSEntry), before);
         }},

        {"pending requests, one cancelled",
         [&]() -> QWidget* {
             // The number of the first request is kept, to find it in the list; the second leaves
             // another line there once the first is cancelled.
             pending = pendingRequest(QStringLiteral("CXR"));
             pendingRequest(QStringLiteral("SKL"));
             chart = chartOn(chart::Tab::NursesActivityRequest);
             // Sent after the lists were read with the header: the nurse
             // reads them again.
             chart::RequestStatusPage::of(*chart)->cmdView[0]->click();
             untilIdle();
             list = chart->mshflexProcessed[1];
             // The request number is looked for in the last column of the list; finding it shows
             // that the list was read again after the requests were written.
             EXPECT_GT(rowOf(*list, list->Cols() - 1, pending), 0);
             rowsBefore = list->Rows();
             messages->answer(msg::Answer::Yes);
             validatedAs("N02", "babycare");
             return list;
         },
         [&](QWidget* l) {
             // The action here is a double click on the list itself, so the pointer first leaves
             // it and then comes back onto the line. Nothing is scrolled, so the line must already
             // be in view.
             QTest::mouseMove(l->window(), QPoint(2, 2));
             const QRect cell = list->visualRect(list->model()->index(rowOf(*list, list->Cols() - 1, pending), 1));
             QTest::mouseMove(list->viewport(), cell.center());
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
         },
         [&] {
             // value() gives an empty text when no message was shown, so the row fails on the
             // comparison instead of reading past the end.
             EXPECT_EQ(messages->texts().value(0), QStringLiteral("Are you sure you want to Cancel this request?"));
             EXPECT_EQ(rowOf(*list, list->Cols() - 1, pending), 0);
         }},

        {"x-ray results, another baby",
         [&]() -> QWidget* {
             chart = chartOn(chart::Tab::ViewResults);
             // The results page has tabs of its own, so both levels are turned before the grid is
             // read.
             chart->tabSSTab2->setCurrentIndex(int(chart::ResultsTab::Xray));
             untilIdle();
             xray = qobject_cast<chart::results::RadiologyResultsPage*>(chart->pageOn(chart::ResultsTab::Xray));
             before = texts(*xray->grid);
             return xray->grid;
         },
         [&](QWidget* l) {
             QTest::mouseMove(l->window(), QPoint(2, 2));
             open(QStringLiteral("2611002"), QStringLiteral("100245"), int(chart::Tab::ViewResults));
         },
         [&] {
             // Both the outer and the inner tab must have stayed where they were, or the grid
             // compared would not be the one on the screen.
             EXPECT_EQ(chart->tabSSTab1->currentIndex(), int(chart::Tab::ViewResults));
             EXPECT_EQ(chart->tabSSTab2->currentIndex(), int(chart::ResultsTab::Xray));
             EXPECT_NE(texts(*xray->grid), before);
         }},

        {"discharge list, a patient discharged",
         [&]() -> QWidget* {
             discharges = std::make_unique<discharge::frmDischargeComm>();
             discharges->setModal(false);
             discharges->show();
             untilIdle();
             list = discharges->mshFlexDcrList;
             // The patient is found by the admission number in column 1; the double click on that
             // line then opens the second tab, where the discharge is filled in.
             const int row = rowOf(*list, 1, QStringLiteral("2611002"));
             EXPECT_GT(row, 0);
             const QRect cell = list->visualRect(list->model()->index(row, 3));
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
             EXPECT_EQ(discharges->tabDcr->currentIndex(), 1);
             discharges->outcome->clickResult(0);
             discharges->outcome->clickDisposition(0);
             discharges->txtFinalDiagnosis->setPlainText(QStringLiteral("NEONATAL JAUNDICE, RESOLVED"));
             // From here the list is on the tab turned away, so it is filled again while out of
             // sight and shown when the first tab comes back.
             rowsBefore = list->Rows();
             validatedAs("N02", "babycare");
             messages->answer(msg::Answer::Yes);
             return list;
         },
         [&](QWidget* l) { clickAway(l, *discharges->lblExit[1]); },
         [&] {
             // The second message: one comes before it, and the Yes laid ready above is for a
             // question of this action.
             EXPECT_EQ(messages->texts().value(1), QStringLiteral("Patient Successfully Discharged !"));
             EXPECT_EQ(discharges->tabDcr->currentIndex(), 0);
             // A discharged patient leaves the list, so the search must now come back empty.
             EXPECT_EQ(rowOf(*list, 1, QStringLiteral("2611002")), 0);
         }},

        {"cash assessments, a line saved",
         [&]() -> QWidget* {
             open(QStringLiteral("2611004"), QStringLiteral("100267"))->cmdNextPatient_Click(7);
             assessment = assessments::frmCashAssessment::existing();
             for (const char* typed : {"NS", "30102", "2"})
                 typeEntry(assessment->txtEntry, QLatin1String(typed));
             // Counted after the line has been typed, so that the one line added is the work of
             // the save.
             rowsBefore = assessment->mshflexList->Rows();
             messages->answer(msg::Answer::Yes);
             validatedAs("N01", "nicu2026");
             return assessment->mshflexList;
         },
         [&](QWidget* l) { clickAway(l, *assessment->Command1[0]); },
         [&] { EXPECT_EQ(assessment->mshflexList->Rows(), rowsBefore + 1); }},

        {"clinical assessments, a line saved",
         [&]() -> QWidget* {
             open(QStringLiteral("2611003"), QStringLiteral("100252"))->cmdNextPatient_Click(11);
             assessment = assessments::frmAssessmentClinical::existing();
             // The line's remarks are left empty, its specimen the first.
             driver.on(QStringLiteral("frmClinicalAssessmentRemarks"), [](QWidget& w) {
                 // The cast rests on the name under which the answer is registered: the driver
                 // hands over the window of that name.
                 auto& d = static_cast<assessments::frmClinicalAssessmentRemarks&>(w);
                 // The specimen is picked where its panel is shown, by its first line, and then
                 // the window is closed with its button. This is registered before the typing
                 // below, since the remarks are asked for while the line is being entered.
                 if (d.Picture1->isVisible())
                     d.mshflexSpecimen_Click(1);
                 d.cmdOption_Click();
             });
             for (const char* typed : {"LB", "CBC", "1"})
                 typeEntry(assessment->txtEntry, QLatin1String(typed));
             rowsBefore = assessment->mshflexList->Rows();
             messages->answer(msg::Answer::Yes);
             validatedAs("N01", "nicu2026");
             return assessment->mshflexList;
         },
         [&](QWidget* l) { clickAway(l, *assessment->Command1[0]); },
         [&] { EXPECT_EQ(assessment->mshflexList->Rows(), rowsBefore + 1); }},

        {"receivables, a charge cancelled",
         [&]() -> QWidget* {
             // The two callbacks do nothing: the window is tested by itself, with no one to tell
             // of a choice or of its closing.
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             receivable = receivables::frmRecievable::existing();
             untilIdle();
             pickReceivable(*receivable, "2610021", false);
             untilIdle();
             list = receivable->mshflexList;
             // The charge is found by its item in column 2. The click that makes it current must
             // also enable the cancel button, which is checked next, as a click on a disabled
             // button does nothing.
             clickRow(*list, rowOf(*list, 2, QStringLiteral("30106")), 1);
             EXPECT_TRUE(receivable->cmdOption[1]->isEnabled());
             before = texts(*list);
             validatedAs("S01", "supervise");
             messages->answer(msg::Answer::Yes);
             return list;
         },
         [&](QWidget* l) { clickAway(l, *receivable->cmdOption[1]); },
         [&] { EXPECT_NE(texts(*list), before); }},

        {"receivables, another patient",
         [&]() -> QWidget* {
             receivables::showReceivableUpdate({[](const QString&, const QString&, const QString&) {}, [] {}});
             receivable = receivables::frmRecievable::existing();
             untilIdle();
             // The first patient is loaded by a direct call; the second, in the action, by a real
             // click on the same button, with the list already full.
             pickReceivable(*receivable, "2610021", false);
             list = receivable->mshflexList;
             before = texts(*list);
             return list;
         },
         [&](QWidget*) { pickReceivable(*receivable, "2610047", true); },
         [&] { EXPECT_NE(texts(*list), before); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The checks count messages and read them by position, so those of the row before must be
        // gone.
        messages->clear();
        QWidget* shown = k.open();
        ASSERT_TRUE(shown);
        // The whole window is compared, not the list alone: the main window for a list in the work
        // area, or the window's own frame otherwise.
        QWidget& top = *shown->window();
        // Activated before the first comparison, so that a change of focus or of active colours
        // does not come between the two.
        top.activateWindow();
        untilIdle();
        // A difference already there as opened would otherwise be laid to the action.
        const Difference opened = shownAgainstPainted(top, k.name);
        EXPECT_EQ(opened.pixels, 0) << "as opened, at " << opened.widgets.toStdString();
        k.act(shown);
        // Repaints are only posted by the action; the idle loop carries them out, and what is
        // still stale after that stays stale.
        untilIdle();
        k.filled();
        const Difference after = shownAgainstPainted(top, k.name);
        if (k.stale)
            EXPECT_GT(after.pixels, 0) << "a stale screen taken for what was painted";
        else
            EXPECT_EQ(after.pixels, 0) << "stale on the screen, at " << after.widgets.toStdString() << " in ("
                                       << after.where.x() << "," << after.where.y() << " " << after.where.width() << "x"
                                       << after.where.height() << ")";
        // The next row's windows stand alone.
        request.reset();
        administered.reset();
        returns.reset();
        discharges.reset();
        // Deleting null does nothing, so windows the row did not open need no test. existing()
        // must give null after a deletion, or the next row would delete the same window twice.
        delete charges::frmCharge::existing();
        delete assessments::frmCashAssessment::existing();
        delete assessments::frmAssessmentClinical::existing();
        delete receivables::frmRecievable::existing();
        // Lets the closing of the windows settle before the next row opens its own.
        untilIdle();
    }
    // Answers laid ready but not asked for, and windows that came up without one, both mean that
    // an action took another path than its row describes.
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(driver.unexpected().isEmpty()) << driver.unexpected().join(',').toStdString();
}

// Every window of the walk of a shift, and each page of its tabs, shows on
// the screen what it paints once the event loop is idle: a window of the
// work area within the main window, a window of its own as it opens.
class WalkOnScreen : public WindowWalkTest {
protected:
    void SetUp() override
    {
        WindowWalkTest::SetUp();
        // The main window takes the whole free screen, set before it is shown, so that it is laid
        // out at this size from its first painting.
        main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main->show();
    }
    // Compares `top`, but turns the tabs found in `pages`: for a window of the work area the first
    // is the main window and the second the window within it. The page in front is checked first,
    // then the others as they are turned to.
    void lookAt(QWidget& top, QWidget& pages, const QString& what)
    {
        const auto check = [&](const QString& where) {
            // Noted before the comparison, so a window that fails still counts as visited when the
            // test goes over the names.
            looked << where;
            untilIdle();
            QString file = where;
            // A page is named "window / tab", and a slash would be taken for a directory when the
            // pictures are saved.
            file.replace(QLatin1Char('/'), QLatin1Char('-'));
            const Difference d = shownAgainstPainted(top, file.toUtf8().constData());
            EXPECT_EQ(d.pixels, 0) << where.toStdString() << ": stale on the screen, at " << d.widgets.toStdString() << " in ("
                                   << d.where.x() << "," << d.where.y() << " " << d.where.width() << "x" << d.where.height() << ")";
        };
        check(what);
        testsupport::eachOtherTabPage(pages, [] { untilIdle(); }, [&](const QString& tab) { check(what + QStringLiteral(" / ") + tab); });
    }
    void workAreaWindow(QMdiSubWindow& sub) override { lookAt(*main, *sub.widget(), sub.widget()->objectName()); }
    void ownWindow(QWidget& window) override { lookAt(window, window, window.objectName()); }

    // The text cursor stands still: a blink is no change of the screen.
    SteadyCursor steadyCursor;
};

TEST_F(WalkOnScreen, EveryWindowOfAShiftShowsOnTheScreenWhatItPaints)
{
    // The walk opens the windows and calls workAreaWindow() or ownWindow() for them, which is
    // where the comparing is done and `looked` is filled.
    walk();
    // Guards against a walk that skips a window and so passes without having looked at it. The
    // start of the text is compared, because a page is noted with its tab after the window's name.
    for (const QString& w : everyWindow())
        EXPECT_TRUE(std::any_of(looked.begin(), looked.end(), [&](const QString& l) { return l.startsWith(w); }))
            << w.toStdString();
}

} // namespace
