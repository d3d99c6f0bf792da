/*
 * Drives the diet-posting and the height-and-weight dialogs as a nurse would, by keys, focus
 * changes and clicks, and then reads the tables back to see what was stored. Each fixture's open()
 * hands the admission's values to a new dialog and shows it, and small query helpers turn the
 * stored rows into text that can be compared before and after a save. Look-up lists are answered
 * by a driver that has to be told its answer before the step that opens the list. The failure
 * tests repeat one save on the same dialog until no statement fails. A last test checks where
 * three of the chart's dialogs stand on the screen.
 */
#include "chart/dialogs/frmCheckData.h"
#include "chart/dialogs/frmDoctors.h"
#include "chart/dialogs/frmHtWt.h"
#include "chart/dialogs/frmPostDiet.h"
#include "dialogsfixture.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using chart::frmHtWt;
using chart::frmPostDiet;
using testsupport::cancelLookup;
using testsupport::pickCode;

namespace {

class PostDietTest : public ChartDialogTest {
protected:
    // The diet dialog as the chart opens it for the first baby.
    void open(const char* idNum = "2611001", const char* hospNum = "100231", const char* oldDiet = "BREASTMILK")
    {
        // A second open() in one test replaces the dialog before it. The fields are set before
        // show() because the tests read the filled boxes straight after it.
        dlg = std::make_unique<frmPostDiet>();
        dlg->IDNum = QString::fromUtf8(idNum);
        dlg->HospNum = QString::fromUtf8(hospNum);
        dlg->OldDiet = QString::fromUtf8(oldDiet);
        dlg->show();
    }
    // One line for each posting, in DietNo order, so that a new posting is expected as the last
    // line. The tests rely on this when they compare with the earlier text plus one line, or with
    // endsWith.
    QString history(const char* idNum = "2611001")
    {
        return rowsOf(QStringLiteral("Select DietID, Remarks, PostedBy, ExtraMeal, PostedDate From STATION..tbNurseDietHistory"
                                     " Where IDNum = ? Order By DietNo"),
                      {QString::fromUtf8(idNum)});
    }
    QString currentDiet(const char* idNum = "2611001")
    {
        return rowsOf(QStringLiteral("Select DietID, DietRemarks From PATIENT_DATA..tbPatient2 Where IDNum = ?"),
                      {QString::fromUtf8(idNum)});
    }
    std::unique_ptr<frmPostDiet> dlg;
};

TEST_F(PostDietTest, OpensOnTheAdmissionsDietAndPostsTheDietLookedUp)
{
    open();
    EXPECT_EQ(dlg->txtOldDiet->text(), QStringLiteral("BREASTMILK"));
    EXPECT_EQ(dlg->txtDietCode->text(), QStringLiteral("D01"));
    EXPECT_EQ(dlg->txtRemarks->toPlainText(), QStringLiteral("Expressed breast milk"));
    EXPECT_TRUE(dlg->txtNewDiet->text().isEmpty());
    // The code box is hidden from the user, but it holds the code that Save posts, so the tests
    // read it to see which diet is chosen.
    EXPECT_TRUE(dlg->txtDietCode->isHidden());

    // Typed upper-case; Enter lists the diets that hold the text.
    testsupport::DialogDriver driver;
    QStringList seen;
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D04"), &seen));
    dlg->txtNewDiet->setFocus();
    QTest::keyClicks(dlg->txtNewDiet, QStringLiteral("term"));
    EXPECT_EQ(dlg->txtNewDiet->text(), QStringLiteral("TERM"));
    QTest::keyClick(dlg->txtNewDiet, Qt::Key_Return);
    // The text is matched anywhere in the name: "TERM" finds TERM FORMULA (D04) and also PRETERM
    // FORMULA (D02).
    EXPECT_EQ(seen, (QStringList{QStringLiteral("D02"), QStringLiteral("D04")}));
    EXPECT_EQ(dlg->txtNewDiet->text(), QStringLiteral("TERM FORMULA"));
    EXPECT_EQ(dlg->txtDietCode->text(), QStringLiteral("D04"));
    // The pick replaces the admission's remarks, "Expressed breast milk", with those of the diet
    // picked.
    EXPECT_EQ(dlg->txtRemarks->toPlainText(), QStringLiteral("20 kcal/oz"));

    // The remarks as edited (no apostrophe gets in), the extra meal, the
    // signed-in nurse's name and the server's clock.
    dlg->txtRemarks->setFocus();
    QTest::keyClick(dlg->txtRemarks, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(dlg->txtRemarks, QStringLiteral(", mother's milk if available"));
    dlg->chkExtraMeal->setChecked(true);
    // Taken after the look-up and just before Save, so the comparison below shows exactly one
    // added line.
    const QString before = history();
    click(dlg->Command1_0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(dlg->Posted);
    EXPECT_EQ(dlg->PostedDiet, QStringLiteral("TERM FORMULA"));
    EXPECT_FALSE(dlg->isVisible());
    // The leading line break holds only because this baby already has a history; with none, the
    // new row would be the whole text. The time is the clock fixed in SetUp().
    EXPECT_EQ(history(), before + QStringLiteral("\nD04|20 kcal/oz, mothers milk if available|REYES, MARIA LOURDES CASTILLO|Y|"
                                                 "2026-03-07 14:05:09"));
    EXPECT_EQ(currentDiet(), QStringLiteral("D04|20 kcal/oz, mothers milk if available"));
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

// The remarks reach the database with every line break written CR LF, as
// every many-line box hands its text on, whichever way they came: typed,
// shown as the admission's (with CR LF or a lone LF) or the catalogue's.
TEST_F(PostDietTest, RemarksAreStoredWithEveryLineBreakAsCrLf)
{
    struct Case {
        const char* what;
        QString admissions; // the admission's stored remarks
        QString catalogue;  // the catalogue's remarks of D04, looked up when set
        bool typed = false; // a line break and "SECOND" typed at the end
    };
    // All four cases must show the same text and store the same text; only the way the line break
    // gets into the box differs.
    const Case cases[] = {
        {"typed", QStringLiteral("FIRST"), {}, true},
        {"the admission's, CR LF", QStringLiteral("FIRST\r\nSECOND"), {}},
        {"the admission's, a lone LF", QStringLiteral("FIRST\nSECOND"), {}},
        {"the catalogue's", {}, QStringLiteral("FIRST\r\nSECOND")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Set again on each pass, and before open(): the pass before has left its own saved
        // remarks on this admission, and the dialog shows what is stored when it opens.
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietRemarks = ? WHERE IDNum = '2611001'"), {k.admissions});
        testsupport::DialogDriver driver;
        open();
        if (!k.catalogue.isEmpty()) {
            // The catalogue is changed after the dialog is open, but before the look-up that
            // brings its remarks into the box.
            conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDiet SET Remarks = ? WHERE DietID = 'D04'"), {k.catalogue});
            driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D04")));
            dlg->cmdSearchDiet->click();
            ASSERT_EQ(dlg->txtDietCode->text(), QStringLiteral("D04"));
        }
        if (k.typed) {
            dlg->txtRemarks->setFocus();
            QTest::keyClick(dlg->txtRemarks, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(dlg->txtRemarks, Qt::Key_Return);
            QTest::keyClicks(dlg->txtRemarks, QStringLiteral("SECOND"));
        }
        // The box gives each break as a single LF, whatever came in, so this only rules out a
        // doubled or lost break. The CR LF itself can be seen only in the stored text below.
        ASSERT_EQ(dlg->txtRemarks->toPlainText(), QStringLiteral("FIRST\nSECOND")) << "one line break shown";
        click(dlg->Command1_0);
        ASSERT_TRUE(dlg->Posted);
        EXPECT_EQ(conn().query(QStringLiteral("Select DietRemarks From PATIENT_DATA..tbPatient2 Where IDNum = '2611001'"))
                      .text(0),
                  QStringLiteral("FIRST\r\nSECOND"));
    }
}

TEST_F(PostDietTest, SaveWithoutALookUpPostsTheCurrentDietAgain)
{
    open();
    click(dlg->Command1_0);
    EXPECT_TRUE(dlg->Posted);
    EXPECT_EQ(dlg->PostedDiet, QStringLiteral("BREASTMILK"));
    // The empty place between the two bars is the extra meal left unticked: it is stored as an
    // empty text, since a null would read "<null>".
    EXPECT_TRUE(history().endsWith(QStringLiteral("\nD01|Expressed breast milk|REYES, MARIA LOURDES CASTILLO||2026-03-07 14:05:09")));
}

TEST_F(PostDietTest, ATypedDietIsLookedUpBeforeItIsPosted)
{
    testsupport::DialogDriver driver;
    open();
    const QString before = history();

    // Closing the look-up Save starts posts nothing and keeps the dialog open.
    dlg->txtNewDiet->setText(QStringLiteral("FORMULA"));
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    click(dlg->Command1_0);
    EXPECT_FALSE(dlg->Posted);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(history(), before);
    // The closed list leaves the code of the current diet in place although the new-diet box now
    // holds another name. Save must therefore go by the typed name and not post D01 under it.
    EXPECT_EQ(dlg->txtDietCode->text(), QStringLiteral("D01"));

    // A name no diet answers: nothing either.
    dlg->txtNewDiet->setText(QStringLiteral("CHOCOLATE"));
    click(dlg->Command1_0);
    EXPECT_FALSE(dlg->Posted);
    EXPECT_EQ(history(), before);

    // A name given in full is the diet posted.
    dlg->txtNewDiet->setText(QStringLiteral("npo"));
    // The name is matched whatever its case, and a full name needs no list.
    click(dlg->Command1_0);
    EXPECT_TRUE(dlg->Posted);
    EXPECT_EQ(dlg->PostedDiet, QStringLiteral("NPO"));
    EXPECT_EQ(currentDiet(), QStringLiteral("D03|Nothing per orem"));
    // Only the first Save opened the list; the unknown name and the full name were both settled
    // without it.
    EXPECT_EQ(driver.shown(), QStringList{QStringLiteral("frmCodeSearch")});
}

TEST_F(PostDietTest, LeavingTheNewDietBoxLooksItUpButNotForSaveOrCancel)
{
    open();
    dlg->activateWindow();
    // Qt delivers focus changes only within the active window. Without this wait, setFocus() would
    // merely note the box, and leaving it would start no look-up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->txtNewDiet->setFocus();
    QTest::keyClicks(dlg->txtNewDiet, QStringLiteral("npo"));
    dlg->chkExtraMeal->setFocus();
    EXPECT_EQ(dlg->txtNewDiet->text(), QStringLiteral("NPO"));
    EXPECT_EQ(dlg->txtDietCode->text(), QStringLiteral("D03"));

    // Towards Cancel: no look-up, and nothing is written.
    testsupport::DialogDriver driver;
    dlg->txtNewDiet->setFocus();
    QTest::keyClicks(dlg->txtNewDiet, QStringLiteral(" x"));
    dlg->Command1_1->setFocus();
    EXPECT_TRUE(driver.shown().isEmpty());
    // Towards any other control the box is looked up, empty or just picked,
    // the list button included.
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    dlg->txtNewDiet->setFocus();
    dlg->txtNewDiet->clear();
    dlg->txtRemarks->setFocus();
    EXPECT_EQ(driver.shown(), QStringList{QStringLiteral("frmCodeSearch")});
    // The list took the activation away, so the dialog must be active again before the next change
    // of focus counts.
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    dlg->txtNewDiet->setFocus();
    // The button is given the focus but not clicked, so the second list comes from leaving the box
    // alone.
    dlg->cmdSearchDiet->setFocus();
    EXPECT_EQ(driver.shown(), (QStringList{QStringLiteral("frmCodeSearch"), QStringLiteral("frmCodeSearch")}));
    const QString before = history();
    click(dlg->Command1_1);
    EXPECT_FALSE(dlg->Posted);
    EXPECT_EQ(history(), before);
}

TEST_F(PostDietTest, AnAdmissionWithoutADietGetsTheListFirst)
{
    // Done before open(), so that the dialog finds neither a diet nor remarks and shows the nulls
    // as empty boxes.
    conn().execute(QStringLiteral("Update PATIENT_DATA..tbPatient2 Set DietID = Null, DietRemarks = Null Where IDNum = '2611004'"));
    open("2611004", "100267", "");
    EXPECT_TRUE(dlg->txtDietCode->text().isEmpty());
    EXPECT_TRUE(dlg->txtRemarks->toPlainText().isEmpty());
    const QString before = history("2611004");

    testsupport::DialogDriver driver;
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D05")));
    click(dlg->Command1_0); // the list, then nothing saved until Save again
    EXPECT_FALSE(dlg->Posted);
    EXPECT_EQ(history("2611004"), before);
    EXPECT_EQ(dlg->txtDietCode->text(), QStringLiteral("D05"));
    click(dlg->Command1_0);
    EXPECT_TRUE(dlg->Posted);
    EXPECT_EQ(currentDiet("2611004"), QStringLiteral("D05|Pasteurised donor milk from the milk bank"));
}

TEST_F(PostDietTest, AFailedPostingRollsBackAndKeepsTheDialogOpen)
{
    open();
    dlg->txtNewDiet->setText(QStringLiteral("NPO"));
    // The snapshot joins the history and the admission's diet, so a failure between the two writes
    // shows up if either of them stays behind.
    const int failed = failEachStatement(
        QStringLiteral("Error While Saving New Diet  "), [&] { return history() + '\n' + currentDiet(); },
        [&] {
            // Runs once for each failed statement and once more for the save that succeeds, always
            // on the same dialog. The typed name must survive each failure for the next try to
            // post it.
            click(dlg->Command1_0);
            if (!dlg->Posted) {
                EXPECT_TRUE(dlg->isVisible());
                EXPECT_EQ(dlg->txtNewDiet->text(), QStringLiteral("NPO"));
            }
        });
    EXPECT_GE(failed, 2); // the history line and the admission's diet
    EXPECT_TRUE(dlg->Posted);
    EXPECT_EQ(currentDiet(), QStringLiteral("D03|Nothing per orem"));
}

// ---- Height and weight ---------------------------------------------------------------

class HtWtTest : public ChartDialogTest {
protected:
    void open(const char* idNum, const char* height, const char* weight)
    {
        dlg = std::make_unique<frmHtWt>();
        dlg->IDNum = QString::fromUtf8(idNum);
        dlg->Height = QString::fromUtf8(height);
        dlg->Weight = QString::fromUtf8(weight);
        dlg->show();
    }
    // Gives "height|weight", with "<null>" for a null, and an empty text when the admission has no
    // history row at all.
    QString stored(const char* idNum)
    {
        return rowsOf(QStringLiteral("Select Height, Weight From PATIENT_DATA..tbPatientHistory Where IDNum = ?"),
                      {QString::fromUtf8(idNum)});
    }
    std::unique_ptr<frmHtWt> dlg;
};

TEST_F(HtWtTest, SavesTheBoxesAsTypedAndStaysOpen)
{
    open("2611001", "45 cm", "2.05 kg");
    EXPECT_EQ(dlg->txtHeight_0->text(), QStringLiteral("45 cm"));
    EXPECT_EQ(dlg->txtHeight_1->text(), QStringLiteral("2.05 kg"));

    // Only digits, ".", "/" and backspace; Enter does nothing; six at most.
    dlg->txtHeight_0->clear();
    dlg->txtHeight_0->setFocus();
    // The "a" and the apostrophe are dropped, which leaves "46.5".
    QTest::keyClicks(dlg->txtHeight_0, QStringLiteral("4a6.'5"));
    QTest::keyClick(dlg->txtHeight_0, Qt::Key_Return);
    EXPECT_EQ(dlg->txtHeight_0->text(), QStringLiteral("46.5"));
    dlg->txtHeight_1->clear();
    // The seventh character and those after it are cut off: "1.2.3/45678" ends as "1.2.3/".
    QTest::keyClicks(dlg->txtHeight_1, QStringLiteral("1.2.3/45678"));
    EXPECT_EQ(dlg->txtHeight_1->text(), QStringLiteral("1.2.3/"));

    // A box that holds no number is refused, and nothing is stored.
    const QString before = stored("2611001");
    // setText() goes past the key filter, so texts that cannot be typed, such as "abc" and "-5",
    // are tried too. The height is a good number here, so the refusal comes from the weight.
    for (const char* bad : {"1.2.3/", "abc", "-5", "1/2"}) {
        messages->clear();
        dlg->txtHeight_1->setText(QLatin1String(bad));
        click(dlg->cmdOption_0);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("INVALID ENTRY!")}) << bad;
        EXPECT_EQ(stored("2611001"), before) << bad;
        EXPECT_FALSE(dlg->Saved) << bad;
    }
    messages->clear();
    dlg->txtHeight_1->setText(QStringLiteral("1.95"));
    click(dlg->cmdOption_0);
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Data Successfully Saved! ")});
    EXPECT_TRUE(messages->last().title.isEmpty());
    EXPECT_EQ(stored("2611001"), QStringLiteral("46.5|1.95"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Saved);
    EXPECT_EQ(dlg->Height, QStringLiteral("46.5"));
    EXPECT_EQ(dlg->Weight, QStringLiteral("1.95"));

    // Empty boxes are saved as empty texts, Save twice sends twice.
    dlg->txtHeight_0->clear();
    dlg->txtHeight_1->clear();
    click(dlg->cmdOption_0);
    click(dlg->cmdOption_0);
    // One message from the save of 1.95 and one from each of these two clicks, as the list was not
    // cleared in between.
    EXPECT_EQ(messages->texts().size(), 3);
    // Two empty texts; nulls would read "<null>|<null>".
    EXPECT_EQ(stored("2611001"), QStringLiteral("|"));
    click(dlg->cmdOption_1);
    EXPECT_FALSE(dlg->isVisible());
}

// The dialog is left by Exit or its close box: Esc, from either box, leaves
// it open and types nothing.
TEST_F(HtWtTest, EscLeavesTheDialogOpenFromEitherBox)
{
    for (int box = 0; box < 2; ++box) {
        open("2611001", "45", "2.05");
        QLineEdit* b = box == 0 ? dlg->txtHeight_0 : dlg->txtHeight_1;
        b->setFocus();
        // A QDialog closes on Esc unless it is told otherwise, so staying open is the dialog's own
        // doing.
        QTest::keyClick(b, Qt::Key_Escape);
        EXPECT_TRUE(dlg->isVisible()) << box;
        EXPECT_EQ(b->text(), QLatin1String(box == 0 ? "45" : "2.05"));
        dlg->close();
        EXPECT_FALSE(dlg->isVisible()) << box;
    }
}

TEST_F(HtWtTest, AnAdmissionWithoutHistoryGetsOneAndAFailureChangesNothing)
{
    // With the row gone the snapshot starts as an empty text, so a row left behind by a failed
    // save would be noticed.
    conn().execute(QStringLiteral("Delete From PATIENT_DATA..tbPatientHistory Where IDNum = '2611010'"));
    open("2611010", "", "");
    dlg->txtHeight_0->setText(QStringLiteral("48"));
    dlg->txtHeight_1->setText(QStringLiteral("2.9"));
    failEachStatement(QStringLiteral("Error While Saving Height and Weight  "), [&] { return stored("2611010"); },
                      [&] {
                          click(dlg->cmdOption_0);
                          if (!dlg->Saved) {
                              EXPECT_TRUE(dlg->Height.isEmpty()) << "the chart's boxes stay as they were";
                              EXPECT_TRUE(dlg->isVisible());
                          }
                      });
    EXPECT_EQ(stored("2611010"), QStringLiteral("48|2.9"));

    // An admission number that names nothing is an error, not a silent save.
    open("2699999", "", "");
    dlg->txtHeight_0->setText(QStringLiteral("50"));
    // The save that succeeded above has left its message, and exactly one is expected below.
    messages->clear();
    click(dlg->cmdOption_0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Saving Height and Weight  ")));
    EXPECT_FALSE(dlg->Saved);
}

// The height-and-weight, doctors and missing-information dialogs stand in
// the middle of the screen, not of the window they are opened over.
TEST_F(ChartDialogTest, TheCentredDialogsStandInTheMiddleOfTheScreen)
{
    QWidget over;
    // Small and in the corner: a dialog centred over this window would have its middle near (100,
    // 75), far from the middle of the screen.
    over.setGeometry(0, 0, 200, 150);
    over.show();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Declared after `over` and so destroyed before it. A parent widget deletes the children it
    // still has, which would delete the dialogs a second time if it went first.
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<frmHtWt>(&over));
    dialogs.push_back(std::make_unique<chart::frmDoctors>(&over));
    dialogs.push_back(std::make_unique<chart::frmCheckData>(&over));
    for (const auto& d : dialogs) {
        // Shown first, because the frame's size is known only once the window is up. The distance
        // is the sideways and downward offsets added: 2 and 4 pass, 5 and 2 do not.
        d->show();
        // Within the width of the window's frame.
        EXPECT_LE((d->frameGeometry().center() - centre).manhattanLength(), 6) << d->objectName().toStdString();
        d->hide();
    }
}

} // namespace
