// The medicines windows at their designed sizes, filled with the demo's
// longest texts: every text is read whole, and the nurse is back where she
// was when a dialog or the medication sheet closes.  With NURSE_GRAB_DIR set
// each window is also saved there as a picture.

#include "medicinesfixture.h"

#include "medicines/frmAdministeredMeds.h"
#include "medicines/frmPharmacyRequest.h"
#include "medicines/frmTranscription.h"
#include "medicines/frmWardRequest.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using ui::EntryKey;

// The helpers are static, so the tests and the lambda handed to the driver can call them without
// capturing the fixture.
class WindowLooks : public MedicinesTest {
protected:
    // Call this before readWhole: the window is shown and its pending events are run first, so the
    // widths measured afterwards are those of a window on screen. That happens whether or not a
    // picture is wanted.
    static void grab(QWidget& w, const char* name)
    {
        w.show();
        QCoreApplication::processEvents();
        const QString dir = qEnvironmentVariable("NURSE_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(QDir(dir).filePath(QLatin1String(name) + QStringLiteral(".png")));
    }
    // Types one cell of the last row as a nurse would. Rows() is read on each call, so when an
    // entry makes the grid grow, the next one goes to the new last row.
    static void enter(ui::EntryGrid& g, int col, const QString& text)
    {
        g.setCurrentCell(g.Rows() - 1, col);
        g.editorTyped(text);
        g.keyDown(EntryKey::Enter);
    }
    // Every text of the given columns is read whole.
    static void readWhole(const ui::FlexGrid& g, std::initializer_list<int> cols)
    {
        // One font is measured for the whole grid, so a cell drawn in a wider font of its own
        // would not be judged by it.
        const QFontMetrics m(g.font());
        for (int col : cols)
            for (int row = 0; row < g.Rows(); ++row) {
                // Row 0 is measured too, so headings must fit as well as entries. Padding blanks
                // around a text are not counted.
                const QString text = g.TextMatrix(row, col).trimmed();
                // Six pixels are kept back from the column: a text 95 pixels wide needs a column
                // of at least 101. EXPECT lets the loop go on, so one run names every text that is
                // too wide.
                EXPECT_LE(m.horizontalAdvance(text), g.columnWidth(col) - 6)
                    << g.objectName().toStdString() << " (" << row << ", " << col << "): " << text.toStdString();
            }
    }
    static void readWhole(std::initializer_list<QLineEdit*> boxes)
    {
        for (QLineEdit* box : boxes)
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 6)
                << box->objectName().toStdString() << ": " << box->text().toStdString();
    }
};

TEST_F(WindowLooks, TheRequestWindowsHoldTheLongestItems)
{
    setting("AllowZeroOnHand", 0);
    {
        // The inner block destroys this window before the pharmacy one is built.
        medicines::frmCSREntry w(*c);
        ui::EntryGrid& g = w.grid();
        for (const char* code : {"21001", "21002", "21003"}) {
            enter(g, 1, QLatin1String(code));
            // No cell is chosen here: the three values rely on Enter moving the current cell on
            // from the code to the next field.
            for (const char* typed : {"1", "FOR THE IV LINE", "N"}) { // quantity, remarks, STAT
                g.editorTyped(QLatin1String(typed));
                g.keyDown(EntryKey::Enter);
            }
        }
        grab(w, "frmCSREntry");
        readWhole(*w.mshflexEntry, {1, 2, 4, 5, 6, 8});
    }
    medicines::frmPHEntry w(*c);
    ui::EntryGrid& g = w.grid();
    for (const char* code : {"10010", "10006", "10005"})
        enter(g, 1, QLatin1String(code));
    grab(w, "frmPHEntry");
    readWhole(*w.mshflexEntry, {1, 2, 3, 4, 5, 6, 9});
}

TEST_F(WindowLooks, TheTranscriptionWindowsHoldTheChartsHeaderAndTheLongestItems)
{
    medicines::frmTranscription w(*c);
    ui::EntryGrid& g = w.grid();
    for (const char* code : {"10010", "10006"}) {
        enter(g, 1, QLatin1String(code));
        // The last row is looked up again after the code is entered, and it must still be that
        // item's row for Q12H to land beside it.
        g.setCurrentCell(g.Rows() - 1, 3);
        g.editorTyped(QStringLiteral("Q12H"));
        g.keyDown(EntryKey::Enter);
    }
    grab(w, "frmTranscription");
    readWhole(*w.mshflexEntry, {0, 1, 3, 4});
    readWhole({w.txtPatient, w.txtDoctor1, w.txtDoctor2, w.txtId, w.txtPno, w.txtDateAdmitted, w.txtAccount, w.txtRoom,
               w.txtStatus, w.txtSex, w.txtAge});
    // The list button's caption, on its two lines.
    const QStringList lines = w.cmdListTranscription->text().split(QLatin1Char('\n'));
    // Joining the lines with a blank checks the wording wherever the break falls; each line is
    // then measured alone against the button's width less 8 pixels.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("List of Pending Transcription Notes Entered"));
    for (const QString& line : lines)
        EXPECT_LE(w.cmdListTranscription->fontMetrics().horizontalAdvance(line), w.cmdListTranscription->width() - 8)
            << line.toStdString();

    // The row goes in before the status window is built, so the list can find it when it loads.
    // The two placeholders take kHosp and kAdm in that order.
    exec(QStringLiteral("INSERT INTO STATION..tbNurseTranscription (HospNum, IDNum, ItemID, Description, AssessNum, Amount, Status)"
                        " VALUES (?, ?, '10010', 'CALCIUM GLUCONATE 10% 10ML AMPULE', 'AS1041', 0, 'PROCESSED')"),
         {kHosp, kAdm});
    medicines::frmTranscriptionStatus list(*c);
    grab(list, "frmTranscriptionStatus");
    readWhole(*list.MSHFlexAssess, {2, 3, 5, 7});
}

TEST_F(WindowLooks, TheMenuAndTheMedicinesAdministered)
{
    medicines::frmPharmacyRequest menu(*c);
    grab(menu, "frmPharmacyRequest");
    for (QPushButton* b : menu.cmdRequest)
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 8) << b->text().toStdString();

    medicines::frmAdministeredMeds w(*c);
    // The search below starts from row 1, so the test stops here if the list holds only its
    // heading.
    ASSERT_GT(w.mshflexList->Rows(), 1);
    int longest = 1;
    // Length is counted in characters, not pixels, and on a tie the earlier row stays chosen.
    for (int r = 1; r < w.mshflexList->Rows(); ++r)
        if (w.mshflexList->TextMatrix(r, 2).size() > w.mshflexList->TextMatrix(longest, 2).size())
            longest = r;
    w.mshflexList->setCurrentCell(longest, 1);
    // The handler is called directly, so the current cell has to be set first. The other grids and
    // the label are measured after it has run.
    w.mshflexList_Click();
    grab(w, "frmAdministeredMeds");
    readWhole(*w.mshflexList, {2, 4, 5});
    readWhole(*w.mshflexMeds, {1, 2, 4});
    readWhole(*w.mshFlexTrans, {3, 6, 7});
    readWhole(*w.mshflexDetails, {1, 2, 4});
    EXPECT_FALSE(w.cmdPrintMedsSheet->icon().isNull()) << "a picture button";
    const QLabel* name = w.lblMed[5];
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width() - 4) << name->text().toStdString();
}

TEST_F(WindowLooks, ClosingTheMedicationSheetGivesTheNurseBackHerButton)
{
    medicines::frmAdministeredMeds w(*c);
    w.setWindowModality(Qt::NonModal); // shown without its modal loop
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    // Qt reports a focus widget only for the active window, so the focus checks mean nothing until
    // activation has come through.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cmdPrintMedsSheet->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.cmdPrintMedsSheet);
    // The handler is registered before the click because the sheet is dealt with while click() is
    // still running; rejecting it lets the click return.
    driver.on(QStringLiteral("frmReportMedicationsheet"), [](QWidget& v) {
        grab(v, "MedicationSheet");
        static_cast<QDialog&>(v).reject();
    });
    w.cmdPrintMedsSheet->click();
    // Nothing left pending shows that the sheet really opened and was closed by the handler;
    // without this the focus check could pass with no sheet shown.
    EXPECT_EQ(driver.pending(), 0);
    // The window system may hand activation back late, so it is polled for up to 5 seconds before
    // the focus is read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 5000));
    EXPECT_EQ(QApplication::focusWidget(), w.cmdPrintMedsSheet);
}

} // namespace
