// The requesting-doctor prompt: a doctor from the doctor list, or code "0"
// with a typed name; a code is never taken with another doctor's name.

#include "requests/frmRequestingDoctor.h"
#include "support/lookupdriver.h"
#include "support/testhospital.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

using requests::frmRequestingDoctor;

class RequestingDoctor : public TestHospital {
protected:
    void SetUp() override
    {
        TestHospital::SetUp();
        testsupport::startLookupComponents();
    }
    void enterIn(QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }
    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    testsupport::DialogDriver driver;
};

TEST_F(RequestingDoctor, TheAttendingDoctorIsLookedUpAndConfirmedByEnter)
{
    core::AttendingDoctorCode = QStringLiteral("D003");
    core::RequestingDoctorCode = QStringLiteral("OLD");
    frmRequestingDoctor w;
    w.Form_Load();
    EXPECT_TRUE(core::RequestingDoctorCode.isEmpty());
    EXPECT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("CHUA ,VINCENT"));
    EXPECT_FALSE(w.txtRequestingDoctor_0->isEnabled());
    enterIn(w.txtRequestingDoctor_1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestingDoctorCode, QStringLiteral("D003"));
    EXPECT_EQ(core::RequestingDoctorName, QStringLiteral("CHUA ,VINCENT"));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(RequestingDoctor, UnknownAndMissingDoctorsKeepThePromptOpen)
{
    // No attending doctor: nothing is looked up, OK does nothing.
    core::AttendingDoctorCode.clear();
    {
        frmRequestingDoctor w;
        w.Form_Load();
        w.cmdOption->click();
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_TRUE(messages->shown().empty());
    }
    // A code the list does not know: the message at load, an empty name, and
    // OK refuses until a known code is given.
    core::AttendingDoctorCode = QStringLiteral("D999");
    frmRequestingDoctor w;
    w.Form_Load();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Doctor Code Not Exist!!")});
    EXPECT_TRUE(w.txtRequestingDoctor_0->text().isEmpty());
    w.cmdOption->click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    retype(w.txtRequestingDoctor_1, QStringLiteral("d002"));
    EXPECT_EQ(w.txtRequestingDoctor_1->text(), QStringLiteral("D002")); // typed in upper case
    w.cmdOption->click(); // the mouse: checked, then taken
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestingDoctorName, QStringLiteral("LACSON ,ELENA"));
}

TEST_F(RequestingDoctor, ANewCodeOverAConfirmedOneIsLookedUpBeforeItIsTaken)
{
    core::AttendingDoctorCode = QStringLiteral("D003");
    frmRequestingDoctor w;
    w.Form_Load();
    // Typed over the confirmed doctor and confirmed with Enter: looked up, the
    // name follows the new code; never D001 with Chua's name.
    retype(w.txtRequestingDoctor_1, QStringLiteral("D001"));
    enterIn(w.txtRequestingDoctor_1);
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("SALAZAR ,ROBERTO"));
    // An unknown code typed over it: refused, even with a name still shown.
    retype(w.txtRequestingDoctor_1, QStringLiteral("D777"));
    enterIn(w.txtRequestingDoctor_1);
    w.cmdOption->click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(messages->texts(), QStringList({"Doctor Code Not Exist!!", "Doctor Code Not Exist!!"}));
    retype(w.txtRequestingDoctor_1, QStringLiteral("D001"));
    enterIn(w.txtRequestingDoctor_1);
    enterIn(w.txtRequestingDoctor_1);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestingDoctorCode, QStringLiteral("D001"));
    EXPECT_EQ(core::RequestingDoctorName, QStringLiteral("SALAZAR ,ROBERTO"));
}

// A code of blanks is an empty code: typed over a confirmed doctor, neither
// Enter nor OK takes it with his name.
TEST_F(RequestingDoctor, ACodeOfBlanksOverAConfirmedDoctorIsNeverTaken)
{
    core::AttendingDoctorCode = QStringLiteral("D003");
    for (bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "OK");
        frmRequestingDoctor w;
        w.Form_Load();
        ASSERT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("CHUA ,VINCENT"));
        retype(w.txtRequestingDoctor_1, QStringLiteral("   "));
        // Enter then looks the empty code up, as in an empty box: the list
        // is closed without a pick.
        if (byEnter) {
            driver.on(QStringLiteral("frmCodeSearch"), [](QWidget& list) { static_cast<QDialog&>(list).reject(); });
            enterIn(w.txtRequestingDoctor_1);
        } else {
            w.cmdOption->click();
        }
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_TRUE(core::RequestingDoctorCode.isEmpty());
        EXPECT_TRUE(core::RequestingDoctorName.isEmpty());
    }
}

TEST_F(RequestingDoctor, LeavingTheCodeBoxByTabChecksTheCode)
{
    core::AttendingDoctorCode.clear();
    frmRequestingDoctor w;
    w.Form_Load();
    w.setWindowModality(Qt::NonModal); // shown without its modal loop
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtRequestingDoctor_1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.txtRequestingDoctor_1);
    // With the name box disabled, Tab leads to OK: an unknown code is refused
    // on the way and the nurse is put back into the box.
    QTest::keyClicks(w.txtRequestingDoctor_1, QStringLiteral("D777"));
    QTest::keyClick(w.txtRequestingDoctor_1, Qt::Key_Tab);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Doctor Code Not Exist!!")});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w.txtRequestingDoctor_1);
    EXPECT_NE(w.result(), QDialog::Accepted);
    // A known code: its doctor's name is shown and OK takes the focus.
    retype(w.txtRequestingDoctor_1, QStringLiteral("D002"));
    QTest::keyClick(w.txtRequestingDoctor_1, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("LACSON ,ELENA"));
    EXPECT_EQ(QApplication::focusWidget(), w.cmdOption);
    QTest::keyClick(w.cmdOption, Qt::Key_Space);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestingDoctorCode, QStringLiteral("D002"));
}

TEST_F(RequestingDoctor, CodeZeroTakesATypedNameAndNeverALookedUpOne)
{
    core::AttendingDoctorCode = QStringLiteral("D003");
    frmRequestingDoctor w;
    w.Form_Load();
    retype(w.txtRequestingDoctor_1, QStringLiteral("0"));
    enterIn(w.txtRequestingDoctor_1);
    EXPECT_TRUE(w.txtRequestingDoctor_0->isEnabled());
    EXPECT_TRUE(w.txtRequestingDoctor_0->text().isEmpty()); // Chua's name is gone
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, QStringLiteral("Please Enter the Name of the requesting Doctor!"));
    EXPECT_EQ(messages->shown()[0].icon, msg::Icon::Exclamation);
    QTest::keyClicks(w.txtRequestingDoctor_0, QStringLiteral("dr. o'reyes"));
    EXPECT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("DR. OREYES")); // no apostrophe
    enterIn(w.txtRequestingDoctor_0);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestingDoctorCode, QStringLiteral("0"));
    EXPECT_EQ(core::RequestingDoctorName, QStringLiteral("DR. OREYES"));
}

// Code "0" typed over a confirmed doctor and checked by OK, not by leaving
// the code box: the doctor's name never goes out with code "0", and a name
// typed for "0" is not replaced by the look-up button.
TEST_F(RequestingDoctor, CodeZeroCheckedByOkNeverKeepsTheLookedUpName)
{
    core::AttendingDoctorCode = QStringLiteral("D003");
    frmRequestingDoctor w;
    w.Form_Load();
    ASSERT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("CHUA ,VINCENT"));
    retype(w.txtRequestingDoctor_1, QStringLiteral("0"));
    w.cmdOption->click();
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.txtRequestingDoctor_0->text().isEmpty());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Please Enter the Name of the requesting Doctor!")});
    EXPECT_TRUE(core::RequestingDoctorName.isEmpty());

    QTest::keyClicks(w.txtRequestingDoctor_0, QStringLiteral("DR. OREYES"));
    messages->clear();
    w.cmdReqDoc->click();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("DR. OREYES"));
    w.cmdOption->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(core::RequestingDoctorCode, QStringLiteral("0"));
    EXPECT_EQ(core::RequestingDoctorName, QStringLiteral("DR. OREYES"));
}

TEST_F(RequestingDoctor, TheLookUpButtonPicksFromTheList)
{
    core::AttendingDoctorCode.clear();
    frmRequestingDoctor w;
    w.Form_Load();
    driver.on(QStringLiteral("frmCodeSearch"), testsupport::pickCode(QStringLiteral("D005")));
    w.cmdReqDoc->click();
    EXPECT_EQ(w.txtRequestingDoctor_1->text(), QStringLiteral("D005"));
    EXPECT_EQ(w.txtRequestingDoctor_0->text(), QStringLiteral("DOMINGO ,RAFAEL"));
    w.cmdOption->click();
    EXPECT_EQ(core::RequestingDoctorCode, QStringLiteral("D005"));
}

} // namespace

