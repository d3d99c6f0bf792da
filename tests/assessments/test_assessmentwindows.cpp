// The two assessment windows as the chart opens them: header, departments
// and the admission's list; typing and saving through the editor; the list's
// choice and the revocation of an open line; the chart's own list.

#include "assessments/assessmentwindows.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/chargestate.h"
#include "chart/chartfixture.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "support/dialogdriver.h"
#include "support/enabledlog.h"
#include "support/faultroad.h"

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QMouseEvent>
#include <QImage>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace assessments;
using testsupport::DialogDriver;

namespace {

class AssessmentWindows : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        charges::resetChargeState();
        AssessmentEntry::resetExemptSlots();
        components::DrugCore = std::make_unique<components::clsDrug>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET isstat = 0, IsShowAmount = 1, IsPrintChargeSlip = 0"));
        chart::chartWindows().cashAssessment = openCashAssessment;
        chart::chartWindows().clinicalAssessment = openClinicalAssessment;
    }
    void TearDown() override
    {
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        ChartTest::TearDown();
    }
    AssessmentWindow* press(int button, const char* idNum, const char* hospNum)
    {
        chart::frmFinal* c = open(QString::fromLatin1(idNum), QString::fromLatin1(hospNum));
        c->cmdNextPatient_Click(button);
        return button == 7 ? static_cast<AssessmentWindow*>(frmCashAssessment::existing())
                           : static_cast<AssessmentWindow*>(frmAssessmentClinical::existing());
    }
    void type(AssessmentWindow& w, const QString& text)
    {
        QLineEdit* e = w.txtEntry;
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Clicks list row `row` as the nurse does.
    void click(AssessmentWindow& w, int row)
    {
        w.mshflexList->setCurrentCell(row, 2);
        w.mshflexList_Click();
    }
    int rowOfStatus(AssessmentWindow& w, const QString& status)
    {
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 11) == status)
                return r;
        return -1;
    }
    static void grab(QWidget& w, const char* name)
    {
        const QString dir = qEnvironmentVariable("NURSE_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
};

TEST_F(AssessmentWindows, TheCashWindowOpensWithHeaderDepartmentsAndTheAdmissionsLines)
{
    // Not on NICU cash basis: refused.
    EXPECT_EQ(press(7, "2611001", "100231"), nullptr);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("The patient's account has not been placed under cash basis ")));

    AssessmentWindow* w = press(7, "2611004", "100267");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cash Assessment Entry"));
    EXPECT_EQ(w->txtId->text(), QStringLiteral("2611004"));
    EXPECT_FALSE(w->txtPatient->text().isEmpty());
    EXPECT_EQ(w->lblDepartment[0]->text(), QStringLiteral("PH - MEDICINES"));
    EXPECT_EQ(w->lblDepartment[8]->text(), QString()); // the clinical-only departments are not offered
    EXPECT_EQ(w->fraList->title(), QStringLiteral("List of Cash Assessment Entered"));

    ui::FlexGrid& list = *w->mshflexList;
    EXPECT_EQ(list.Cols(), 12);
    EXPECT_EQ(list.Rows(), 6); // the demo's five cash lines of the baby
    EXPECT_EQ((QStringList{list.TextMatrix(0, 1), list.TextMatrix(0, 3), list.TextMatrix(0, 6), list.TextMatrix(0, 9),
                           list.TextMatrix(0, 11)}),
              (QStringList{"Line #", "Dept", "Assess #", "Date/Time", "Status"}));
    EXPECT_TRUE(w->txtMessage->isHidden());
    EXPECT_TRUE(list.isEnabled());
    // No line is chosen until the nurse clicks one.
    EXPECT_EQ(w->chosenRow(), -1);
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    grab(*w, "frmCashAssessment");
}

TEST_F(AssessmentWindows, TheClinicalWindowOffersTheDepartmentsHoldingTheBabyOnCashBasis)
{
    AssessmentWindow* w = press(11, "2611003", "100252");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Assessment Entry For Clinical Department"));
    QStringList departments;
    for (QLabel* l : w->lblDepartment)
        if (!l->text().isEmpty())
            departments << l->text().left(2);
    EXPECT_TRUE(departments.contains(QStringLiteral("LB")));
    EXPECT_FALSE(departments.contains(QStringLiteral("PH")));
    EXPECT_EQ(w->mshflexList->Cols(), 13);
    EXPECT_EQ(w->mshflexList->TextMatrix(0, 12), QStringLiteral("Remarks"));
    EXPECT_FALSE(w->cmdCDF->isEnabled());
    // The fixed window holds its controls unsqueezed: the hint box shows the
    // longest hint whole.
    w->show();
    QCoreApplication::processEvents();
    EXPECT_LE(w->layout()->minimumSize().height(), w->height());
    EXPECT_LE(w->layout()->minimumSize().width(), w->width());
    const QString longest = QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key");
    EXPECT_GE(w->lblMessage->contentsRect().height(),
              w->lblMessage->fontMetrics()
                  .boundingRect(w->lblMessage->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, longest)
                  .height());
    grab(*w, "frmAssessmentClinical");

    // An admission without clinical assessments.
    AssessmentWindow* other = press(11, "2611001", "100231");
    EXPECT_EQ(other, w);
    EXPECT_FALSE(w->txtMessage->isHidden());
    EXPECT_FALSE(w->mshflexList->isEnabled());
}

TEST_F(AssessmentWindows, RevocationActsOnlyOnTheChosenOpenLine)
{
    AssessmentWindow* w = press(7, "2611004", "100267");
    ASSERT_TRUE(w);
    ui::FlexGrid& list = *w->mshflexList;

    // Given and revoked lines are refused, the list unchanged.
    click(*w, rowOfStatus(*w, QStringLiteral("Given")));
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    w->cmdOption_Click(1);
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER.."));
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);

    // An open line is revoked; afterwards nothing is chosen.
    const int open = rowOfStatus(*w, QString());
    ASSERT_GT(open, 0);
    const QString key = list.TextMatrix(open, 1);
    click(*w, open);
    w->mshflexList_DblClick();
    EXPECT_EQ(conn().query(QStringLiteral("SELECT Status FROM STATION..tbNurseAssessment WHERE [LineNo] = ?"), {key}).text(QStringLiteral("Status")),
              QStringLiteral("REVOKED"));
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    EXPECT_EQ(w->chosenRow(), -1);
    for (int r = 1; r < list.Rows(); ++r)
        if (list.TextMatrix(r, 1) == key) {
            EXPECT_EQ(list.TextMatrix(r, 11), QStringLiteral("REVOKED"));
        }
    // Cancel does nothing until a line is clicked again.
    messages->clear();
    w->cmdOption_Click(1);
    EXPECT_TRUE(messages->shown().empty());
    click(*w, rowOfStatus(*w, QStringLiteral("REVOKED")));
    w->cmdOption_Click(1);
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't Revoke this Assessment! It is already been REVOKED.."));

    // The cashier takes a line after the list was read: it stays given.
    const int next = rowOfStatus(*w, QString());
    ASSERT_GT(next, 0);
    const QString taken = list.TextMatrix(next, 1);
    exec(QStringLiteral("UPDATE STATION..tbNurseAssessment SET Status = 'Given' WHERE [LineNo] = ?"), {taken});
    click(*w, next);
    w->cmdOption_Click(1);
    EXPECT_EQ(conn().query(QStringLiteral("SELECT Status FROM STATION..tbNurseAssessment WHERE [LineNo] = ?"), {taken}).text(QStringLiteral("Status")),
              QStringLiteral("Given"));
    EXPECT_EQ(messages->last().text, QStringLiteral("Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER.."));
}

// A line the revoke procedure leaves as it was (its status known to the
// list in another letter case, or another status) is not said to be revoked:
// the nurse is told it could not be and why.
TEST_F(AssessmentWindows, ARevokeThatChangesNoLineSaysWhy)
{
    const struct {
        const char* status;
        const char* message;
    } cases[] = {
        {"given", "Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER.."},
        {"GIVEN ", "Can't Revoke this Assessment! It is already been PROCESSED BY the CASHIER.."},
        {"Revoked", "Can't Revoke this Assessment! It is already been REVOKED.."},
        {"ON HOLD", "Can't Revoke this Assessment! Its status is \"ON HOLD\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        AssessmentWindow* w = press(7, "2611004", "100267");
        ASSERT_TRUE(w);
        ui::FlexGrid& list = *w->mshflexList;
        int row = rowOfStatus(*w, QString());
        ASSERT_GT(row, 0);
        const QString key = list.TextMatrix(row, 1);
        exec(QStringLiteral("UPDATE STATION..tbNurseAssessment SET Status = ? WHERE [LineNo] = ?"),
             {QString::fromLatin1(c.status), key});
        w->Get_Charges();
        row = -1;
        for (int r = 1; r < list.Rows(); ++r)
            if (list.TextMatrix(r, 1) == key)
                row = r;
        ASSERT_GT(row, 0);
        click(*w, row);
        messages->clear();
        w->cmdOption_Click(1);
        EXPECT_EQ(conn()
                      .query(QStringLiteral("SELECT Status FROM STATION..tbNurseAssessment WHERE [LineNo] = ?"), {key})
                      .text(QStringLiteral("Status")),
                  QString::fromLatin1(c.status));
        ASSERT_FALSE(messages->shown().empty());
        EXPECT_EQ(messages->last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
        exec(QStringLiteral("UPDATE STATION..tbNurseAssessment SET Status = '' WHERE [LineNo] = ?"), {key});
    }
}

TEST_F(AssessmentWindows, ALineTypedAndSavedJoinsTheListAndTheGridStartsAgain)
{
    AssessmentWindow* w = press(7, "2611004", "100267");
    ASSERT_TRUE(w);
    const int before = w->mshflexList->Rows();
    type(*w, QStringLiteral("ns"));
    type(*w, QStringLiteral("30102"));
    type(*w, QStringLiteral("2"));
    ui::EntryGrid& g = w->entry().grid();
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("NS"));
    // An incomplete second line stays after the save.
    type(*w, QStringLiteral("NS"));

    messages->answer(msg::Answer::Yes);
    DialogDriver driver;
    driver.on(QStringLiteral("frmTransaction_UserValidation"), testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")));
    testsupport::EnabledLog saveButton(w->Command1[0]);
    w->Command1_Click(0);
    EXPECT_EQ(w->mshflexList->Rows(), before + 1);
    EXPECT_EQ(saveButton.seen(), "") << "the Save button stays as it stands";
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("NS"));
    EXPECT_EQ(g.TextMatrix(1, 2), QString());
    EXPECT_FALSE(charges::SlipNumberTaken);

    // Ignore leaves one empty row numbered 1.
    w->Command1_Click(1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
    EXPECT_EQ(g.rowCounter(), 1);
}

// The window opened again for another baby offers his departments only, the
// labels past them empty (the clinical window's departments are the baby's
// own), offers his CDF only, and drops the rows typed for the baby before, so
// that nothing typed for one admission is saved under another.
TEST_F(AssessmentWindows, OpenedAgainForAnotherBabyItOffersHisDepartmentsAndDropsTheRowsTyped)
{
    struct Case {
        const char* name;
        int button;
        const char* first[2];
        const char* other[2];
        bool fewerDepartments; // the other baby is offered fewer departments
    };
    const Case cases[] = {
        {"clinical", 11, {"2611004", "100267"}, {"2611003", "100252"}, true},
        {"cash", 7, {"2611004", "100267"}, {"2611009", "100312"}, false},
    };
    const auto labels = [](AssessmentWindow& w) {
        QStringList out;
        for (QLabel* l : w.lblDepartment)
            out << l->text();
        return out;
    };
    // The baby chosen in the patient list, as the chart is opened from it.
    const auto choose = [](const char* const (&baby)[2]) {
        core::SelectedIDNum = QString::fromLatin1(baby[0]);
        core::SelectedHospNum = QString::fromLatin1(baby[1]);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The other baby's departments, in a window opened for him alone.
        choose(k.other);
        AssessmentWindow* w = press(k.button, k.other[0], k.other[1]);
        ASSERT_TRUE(w);
        const QStringList his = labels(*w);
        const bool hisCdf = w->cmdCDF->isEnabled();
        delete w;
        // The baby before has a CDF balance to offer, the other none.
        conn().nativeExecute(QStringLiteral("INSERT INTO BILLING.tbParsCDFTransaction (hospnum, amount, Utilized) VALUES (?, 3000, 0)"),
                             {QString::fromLatin1(k.first[1])});
        choose(k.first);
        w = press(k.button, k.first[0], k.first[1]);
        ASSERT_TRUE(w);
        if (k.fewerDepartments) {
            ASSERT_GT(labels(*w).filter(QRegularExpression(QStringLiteral("."))).size(),
                      his.filter(QRegularExpression(QStringLiteral("."))).size());
        }
        if (k.button == 7) {
            ASSERT_NE(w->cmdCDF->isEnabled(), hisCdf);
        }
        // A row begun with the baby's first department.
        const QString dept = w->lblDepartment[0]->text().left(2);
        type(*w, dept);
        ASSERT_EQ(w->entry().grid().TextMatrix(1, 1), dept) << messages->texts().join('|').toStdString();
        choose(k.other);
        EXPECT_EQ(press(k.button, k.other[0], k.other[1]), w);
        EXPECT_EQ(labels(*w), his);
        EXPECT_EQ(w->cmdCDF->isEnabled(), hisCdf) << "his charges' CDF offered";
        EXPECT_EQ(w->entry().grid().TextMatrix(1, 1), QString());
        EXPECT_EQ(w->entry().grid().Rows(), 2);
        delete w;
    }
}

TEST_F(AssessmentWindows, TheChartsListKeepsItsElevenColumns)
{
    db::Recordset chartList = conn().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {QStringLiteral("2611003")});
    db::Recordset windowList =
        conn().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {QStringLiteral("2611003"), QStringLiteral("NU")});
    EXPECT_EQ(chartList.columnCount(), 11);
    EXPECT_EQ(windowList.columnCount(), 12);
    EXPECT_EQ(chartList.recordCount(), 3);
    EXPECT_EQ(chartList.columns()[2], QStringLiteral("Dept"));
    EXPECT_EQ(chartList.columns()[10], QStringLiteral("Status"));
    EXPECT_TRUE(chartList.field(8).canConvert<QDateTime>());
    // The cash lines are listed by the cash window only.
    EXPECT_EQ(conn().call(QStringLiteral("STATION..sp_NUR_AssessmentStatus"), {QStringLiteral("2611003")}).recordCount(), 0);
}

TEST_F(AssessmentWindows, TheRemarksDialogAsksASpecimenForALaboratoryLine)
{
    frmClinicalAssessmentRemarks d;
    // Several specimens: the list opens; OK refuses until one is picked,
    // Escape does nothing.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExamSpecimen VALUES ('CBC', 'SER', 2)"));
    d.ExamID = QStringLiteral(" CBC ");
    d.DeptID = QStringLiteral("LB");
    d.Form_Load();
    d.Form_Activate();
    EXPECT_FALSE(d.Picture1->isHidden());
    EXPECT_EQ(d.mshflexSpecimen->Rows(), 3);
    EXPECT_FALSE(d.cmdOption_Click());
    EXPECT_EQ(messages->last().text, QStringLiteral("Please Select Specimen!"));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages->shown().size(), 1u);
    d.mshflexSpecimen_Click(2);
    EXPECT_EQ(AssessmentSpecimen, QStringLiteral("SER"));
    EXPECT_TRUE(d.Picture1->isHidden());
    d.txtRemarks->setPlainText(QStringLiteral("  baby's first\nsample  "));
    EXPECT_TRUE(d.cmdOption_Click());
    EXPECT_EQ(AssessmentRemarks, QStringLiteral("baby`s first  sample"));

    // The close box refuses a laboratory line without a specimen as OK does;
    // with one chosen it leaves without the remarks.
    frmClinicalAssessmentRemarks closed;
    closed.ExamID = QStringLiteral("CBC");
    closed.DeptID = QStringLiteral("LB");
    closed.Form_Load();
    closed.txtRemarks->setPlainText(QStringLiteral("typed"));
    closed.show();
    messages->clear();
    EXPECT_FALSE(closed.close());
    EXPECT_TRUE(closed.isVisible());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please Select Specimen!")});
    closed.mshflexSpecimen_Click(1);
    ASSERT_FALSE(AssessmentSpecimen.isEmpty());
    messages->clear();
    EXPECT_TRUE(closed.close());
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(AssessmentRemarks, QString());

    // Another department's close box asks nothing.
    frmClinicalAssessmentRemarks plain;
    plain.ExamID = QStringLiteral("NEBS");
    plain.DeptID = QStringLiteral("XR");
    plain.Form_Load();
    plain.show();
    EXPECT_TRUE(plain.close());
    EXPECT_TRUE(messages->shown().empty());

    // Another department: no specimen part, blank remarks stay empty.
    frmClinicalAssessmentRemarks other;
    other.ExamID = QStringLiteral("NEBS");
    other.DeptID = QStringLiteral("lb");
    other.Form_Load();
    EXPECT_TRUE(other.fraSpecimen->isHidden());
    other.txtRemarks->setPlainText(QStringLiteral("   "));
    EXPECT_TRUE(other.cmdOption_Click());
    EXPECT_EQ(AssessmentRemarks, QString());
    EXPECT_EQ(AssessmentSpecimen, QString());

    // An exam without specimens: "None" and "0".
    frmClinicalAssessmentRemarks none;
    none.ExamID = QStringLiteral("BT");
    none.DeptID = QStringLiteral("LB");
    none.Form_Load();
    EXPECT_EQ(none.lblSpecimen[1]->text(), QStringLiteral("None"));
    EXPECT_EQ(AssessmentSpecimen, QStringLiteral("0"));
    EXPECT_TRUE(none.cmdOption_Click());
}

// The remarks lose their blanks at the ends and nothing else; then every CR
// and every LF becomes one blank, a line break two.  Only a click on the
// dialog itself hides the specimen list, never one on the list's panel.
TEST_F(AssessmentWindows, TheRemarksLoseOnlyBlanksAndTheListOnlyAClickOnTheDialog)
{
    const struct {
        const char* typed;
        const char* remarks;
    } cases[] = {
        {"  for Dr. Cruz's review  ", "for Dr. Cruz`s review"},
        {" \nfirst\nsecond\n ", "  first  second  "},
        {"\tfasting\t", "\tfasting\t"},
        {"\n", "  "},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmClinicalAssessmentRemarks d;
        d.ExamID = QStringLiteral("NEBS");
        d.DeptID = QStringLiteral("XR");
        d.Form_Load();
        d.txtRemarks->setPlainText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(d.cmdOption_Click());
        EXPECT_EQ(AssessmentRemarks, QString::fromLatin1(c.remarks));
    }

    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExamSpecimen VALUES ('CBC', 'SER', 2)"));
    frmClinicalAssessmentRemarks d;
    d.ExamID = QStringLiteral("CBC");
    d.DeptID = QStringLiteral("LB");
    d.Form_Load();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ASSERT_TRUE(d.Picture1->isVisible());
    QTest::mouseClick(d.Picture1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(d.lblHeading, Qt::LeftButton, {}, d.lblHeading->rect().center());
    EXPECT_TRUE(d.Picture1->isVisible()) << "a click on the panel";
    const QPoint free(ui::px(200), ui::px(2550)); // between the remarks and OK
    ASSERT_EQ(d.childAt(free), nullptr);
    QTest::mouseClick(&d, Qt::LeftButton, {}, free);
    EXPECT_TRUE(d.Picture1->isHidden()) << "a click on the dialog";
    EXPECT_EQ(AssessmentSpecimen, QString()) << "the choice unchanged";
}

// The window keeps one remarks dialog for all its lines: shown for a line,
// it looks and behaves as a dialog built for that line alone, whatever the
// line before it left (a specimen picked, remarks typed, the focus in the
// box, the dialog moved).
TEST_F(AssessmentWindows, TheRemarksDialogShowsNothingOfTheLineBefore)
{
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExamSpecimen VALUES ('CBC', 'SER', 2)"));
    AssessmentEntry entry(AssessmentKind::Clinical);
    const QString name = QStringLiteral("frmClinicalAssessmentRemarks");

    struct Seen {
        QImage image;
        QString focus, remarks, specimenText;
        bool undo = false, listShown = false, specimenShown = false;
        int listRow = 0, listRows = 0;
        QPoint pos;
    };
    // What the nurse sees of the dialog as it opens; then it is closed by
    // picking the first specimen (if asked) and OK.
    auto seeAndClose = [](Seen& seen) {
        return [&seen](QWidget& w) {
            auto& d = static_cast<frmClinicalAssessmentRemarks&>(w);
            seen.image = d.grab().toImage();
            seen.focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
            seen.remarks = d.txtRemarks->toPlainText();
            seen.undo = d.txtRemarks->document()->isUndoAvailable();
            seen.specimenText = d.lblSpecimen[1]->text();
            seen.specimenShown = d.fraSpecimen->isVisible();
            seen.listShown = d.Picture1->isVisible();
            seen.listRow = d.mshflexSpecimen->Row();
            seen.listRows = d.mshflexSpecimen->Rows();
            seen.pos = d.pos();
            if (seen.listShown)
                d.mshflexSpecimen_Click(1);
            d.cmdOption_Click();
        };
    };
    // The line before: the second specimen picked from the list and the
    // list opened again, remarks typed with the focus left in the box, the
    // dialog moved.
    auto useFully = [](QWidget& w) {
        auto& d = static_cast<frmClinicalAssessmentRemarks&>(w);
        d.move(d.pos() + QPoint(40, 30));
        d.mshflexSpecimen->setCurrentCell(2, 2);
        d.mshflexSpecimen_Click(2);
        d.cmdSpecimen->click();
        d.txtRemarks->setFocus();
        d.txtRemarks->setPlainText(QStringLiteral("crying, fed at 02:00"));
        d.cmdOption_Click();
    };

    const struct {
        const char* exam;
        const char* dept;
    } lines[] = {
        {"CBC", "LB"},  // several specimens: the list open again, nothing chosen
        {"BT", "LB"},   // none: "None"
        {"NEBS", "NU"}, // no specimen part
    };
    frmClinicalAssessmentRemarks* kept = nullptr;
    for (const auto& l : lines) {
        const QString exam = QString::fromLatin1(l.exam), dept = QString::fromLatin1(l.dept);
        Seen reused, fresh;
        {
            DialogDriver driver;
            driver.on(name, useFully).on(name, seeAndClose(reused));
            entry.dialogs.remarks(QStringLiteral("CBC"), QStringLiteral("LB"));
            EXPECT_EQ(AssessmentSpecimen, QStringLiteral("SER"));
            EXPECT_EQ(AssessmentRemarks, QStringLiteral("crying, fed at 02:00"));
            AssessmentRemarks.clear();
            AssessmentSpecimen.clear();
            entry.dialogs.remarks(exam, dept);
            EXPECT_TRUE(driver.unexpected().isEmpty()) << l.exam;
        }
        const QString reusedSpecimen = AssessmentSpecimen, reusedRemarks = AssessmentRemarks;
        {
            DialogDriver driver;
            driver.on(name, seeAndClose(fresh));
            frmClinicalAssessmentRemarks d;
            d.showFor(exam, dept);
        }
        if (!kept)
            kept = &entry.remarksDialog();
        EXPECT_EQ(&entry.remarksDialog(), kept) << "one dialog for the window";

        ASSERT_FALSE(fresh.image.isNull()) << l.exam;
        EXPECT_TRUE(reused.image == fresh.image) << l.exam << ": painted otherwise than a new dialog";
        EXPECT_EQ(reused.focus, fresh.focus) << l.exam;
        EXPECT_EQ(reused.remarks, QString()) << l.exam;
        EXPECT_FALSE(reused.undo) << l.exam;
        EXPECT_EQ(reused.specimenText, fresh.specimenText) << l.exam;
        EXPECT_EQ(reused.specimenShown, fresh.specimenShown) << l.exam;
        EXPECT_EQ(reused.listShown, fresh.listShown) << l.exam;
        EXPECT_EQ(reused.listRow, fresh.listRow) << l.exam;
        EXPECT_EQ(reused.listRows, fresh.listRows) << l.exam;
        EXPECT_EQ(reused.pos, fresh.pos) << l.exam;
        EXPECT_EQ(reusedSpecimen, AssessmentSpecimen) << l.exam;
        EXPECT_EQ(reusedRemarks, QString()) << l.exam;
    }
}

// A failure at any statement of any road of the two windows (activation,
// the list button, a row click, a revocation, a save, a re-print) is told
// and the window goes on: before a write with the window's own words and
// nothing changed, after it as done.
// The window becomes active as the save's validation closes, and reads its
// list.  A failure at any statement of the save, that read's among them, is
// told as what happened: before the write with the save's words, after it
// as saved, never as a failed list to be read again once the save went
// through; a save that wrote nothing has its list read as it ends.
TEST_F(AssessmentWindows, AListReadAsTheValidationClosesNeverTellsASavedAssessmentAsFailed)
{
    const QString listLead = QStringLiteral("Error While Loading Assessments  ");
    const QString notSaved = QStringLiteral("Error While Saving Assessment: nothing of this save was saved.\n");
    const QString saved = QStringLiteral("The assessment was saved under NU");
    auto lines = [&] {
        return conn().query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseAssessment WHERE IDNum = '2611004'")).field(0).toInt();
    };
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy" : "failed");
        AssessmentWindow* w = nullptr;
        int before = 0;
        int listed = 0;
        const testsupport::FaultRoad road = testsupport::failEachStatement(
            conn(), *messages,
            [&] {
                w = press(7, "2611004", "100267");
                ASSERT_TRUE(w);
                w->Command1_Click(1);
                type(*w, QStringLiteral("ns"));
                type(*w, QStringLiteral("30102"));
                type(*w, QStringLiteral("2"));
                before = lines();
            },
            [&] {
                DialogDriver driver;
                const QString name = QStringLiteral("frmTransaction_UserValidation");
                auto signAndActivate = [&](QWidget& d) {
                    testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026"))(d);
                    // The dialog closed: the window is active again.
                    QEvent activate(QEvent::WindowActivate);
                    QApplication::sendEvent(w, &activate);
                };
                driver.on(name, signAndActivate).on(name, signAndActivate);
                w->Command1_Click(0);
                listed = w->mshflexList->Rows();
            },
            [&](const testsupport::FaultRun& run) {
                const bool written = lines() != before;
                testsupport::expectToldRight(run, {notSaved, listLead}, saved, written);
                if (written) {
                    for (const QString& t : run.shown)
                        EXPECT_FALSE(t.startsWith(listLead)) << t.toStdString();
                    // The list was read after the commit, or its failure told as saved.
                    EXPECT_TRUE(listed > 1 || run.told().startsWith(saved)) << run.told().toStdString();
                }
            },
            busy);
        EXPECT_FALSE(road.failed.empty());
    }
}

TEST_F(AssessmentWindows, AFailureAtAnyStatementOfAnyRoadIsToldAndTheWindowGoesOn)
{
    auto lines = [&](const char* idNum) {
        return conn().query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseAssessment WHERE IDNum = ?"), {QString::fromLatin1(idNum)})
            .field(0)
            .toInt();
    };
    QString key; // the line revoked, open again for each try
    auto status = [&] {
        return conn().query(QStringLiteral("SELECT IFNULL(Status, '') FROM STATION..tbNurseAssessment WHERE [LineNo] = ?"), {key})
            .field(0)
            .toString();
    };
    auto openLine = [&](AssessmentWindow& w) {
        if (key.isEmpty())
            key = w.mshflexList->TextMatrix(1, 1);
        exec(QStringLiteral("UPDATE STATION..tbNurseAssessment SET Status = NULL WHERE [LineNo] = ?"), {key});
        w.Get_Charges();
        for (int r = 1; r < w.mshflexList->Rows(); ++r)
            if (w.mshflexList->TextMatrix(r, 1) == key)
                click(w, r);
    };
    auto validated = [](const std::function<void()>& step) {
        DialogDriver driver;
        const QString name = QStringLiteral("frmTransaction_UserValidation");
        driver.on(name, testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")))
            .on(name, testsupport::signAs(QStringLiteral("N01"), QStringLiteral("nicu2026")));
        step();
    };
    struct Road {
        const char* name;
        int button; // 7 the cash window, 11 the clinical one
        const char* idNum;
        const char* hospNum;
        std::function<void(AssessmentWindow&)> prepare, road;
        QStringList leads;
        QString saved;
    };
    const QString listLead = QStringLiteral("Error While Loading Assessments  ");
    const QString settingsLead = QStringLiteral("Error While Loading the Hospital Settings  ");
    // A revocation starts with the row's click.
    const QStringList revokeLeads{QStringLiteral("Error While Revoking Assessment  "), settingsLead};
    const QString revoked = QStringLiteral("The assessment line was revoked.\n");
    auto revoke = [](AssessmentWindow& w) { w.cmdOption_Click(1); };
    // The nurse's double-click on the chosen line, as the mouse gives it:
    // press, release, press, double-click, release.
    auto doubleClick = [](AssessmentWindow& w) {
        ui::FlexGrid& g = *w.mshflexList;
        const QPoint at = g.visualRect(g.model()->index(g.Row(), 2)).center();
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, at, g.viewport()->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(g.viewport(), &e);
        }
    };
    const Road roads[] = {
        {"activation", 7, "2611004", "100267", nullptr,
         [](AssessmentWindow& w) {
             QEvent e(QEvent::WindowActivate);
             QApplication::sendEvent(&w, &e);
         },
         {listLead}, QString()},
        {"list button", 11, "2611003", "100252", nullptr, [](AssessmentWindow& w) { w.Command1_Click(3); }, {listLead}, QString()},
        {"row click", 7, "2611004", "100267", nullptr, [&](AssessmentWindow& w) { click(w, 1); }, {settingsLead}, QString()},
        {"cash revoke", 7, "2611004", "100267", openLine, revoke, revokeLeads, revoked},
        {"clinical revoke", 11, "2611003", "100252", openLine, revoke, revokeLeads, revoked},
        {"cash revoke by double-click", 7, "2611004", "100267", openLine, doubleClick, revokeLeads, revoked},
        {"clinical revoke by double-click", 11, "2611003", "100252", openLine, doubleClick, revokeLeads, revoked},
        {"cash save", 7, "2611004", "100267",
         [&](AssessmentWindow& w) {
             w.Command1_Click(1);
             type(w, QStringLiteral("ns"));
             type(w, QStringLiteral("30102"));
             type(w, QStringLiteral("2"));
         },
         [&](AssessmentWindow& w) { validated([&] { w.Command1_Click(0); }); },
         {QStringLiteral("Error While Saving Assessment: nothing of this save was saved.\n")}, QStringLiteral("The assessment was saved under NU")},
        {"re-print", 7, "2611004", "100267", [&](AssessmentWindow& w) { click(w, 1); },
         [&](AssessmentWindow& w) { validated([&] { w.cmdOption_Click(0); }); }, {QStringLiteral("The slip of ")}, QString()},
    };
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsPrintChargeSlip = 1"));
    for (const Road& r : roads) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            key.clear();
            AssessmentWindow* w = nullptr;
            QString before;
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages,
                [&] {
                    w = press(r.button, r.idNum, r.hospNum);
                    ASSERT_TRUE(w);
                    if (r.prepare)
                        r.prepare(*w);
                    before = key.isEmpty() ? QString::number(lines(r.idNum)) : status();
                },
                [&] { r.road(*w); },
                [&](const testsupport::FaultRun& run) {
                    const QString now = key.isEmpty() ? QString::number(lines(r.idNum)) : status();
                    // The list is read again as the window comes back from the
                    // validation; after a save, a CDF that could not be read
                    // is told as the screen not brought up to date.
                    testsupport::expectToldRight(run, r.leads, r.saved, now != before, {listLead});
                },
                busy);
            EXPECT_FALSE(road.failed.empty());
        }
    }
}

} // namespace
