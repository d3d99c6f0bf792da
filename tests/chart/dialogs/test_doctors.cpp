#include "chart/dialogs/frmDoctors.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "dialogsfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using chart::frmDoctors;
using testsupport::cancelLookup;
using testsupport::pickCode;

namespace {

class DoctorsTest : public ChartDialogTest {
protected:
    void open(const char* idNum = "2611006", const char* patient = "NAVARRO ,BABY BOY GO")
    {
        dlg = std::make_unique<frmDoctors>();
        dlg->IDNum = QString::fromUtf8(idNum);
        dlg->PatientName = QString::fromUtf8(patient);
        dlg->show();
    }
    QString doctorsOf(const char* idNum = "2611006")
    {
        return rowsOf(QStringLiteral("Select AttendingDr1, AttendingDr2, AttendingDr5, AttendingDr6, AttendingDr7, AdmittingDr,"
                                     " ReferringDr From PATIENT_DATA..tbPatient Where IDNum = ?"),
                      {QString::fromUtf8(idNum)});
    }
    QStringList codes() const
    {
        QStringList out;
        for (auto* t : dlg->txtDoctor)
            out << t->text();
        return out;
    }
    QStringList names() const
    {
        QStringList out;
        for (auto* l : dlg->lblDoctorName)
            out << l->text();
        return out;
    }
    std::unique_ptr<frmDoctors> dlg;
};

TEST_F(DoctorsTest, LoadsTheHandedAdmissionNotTheSharedSelection)
{
    // The list and the patient search point at another baby.
    core::SelectedIDNum = QStringLiteral("2611001");
    ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611001")));
    open();
    EXPECT_EQ(codes(), (QStringList{"D004", "D005", "D008", "D009", "", "D014", "D006"}));
    EXPECT_EQ(names(), (QStringList{" AGUILAR, TERESA MANALO", " DOMINGO, RAFAEL SISON", " VILLAROMAN, PAOLO CRUZ",
                                    " DIZON, CARMELA REYES", " ", " RAMIREZ, ANTONIO GUEVARRA", " ESPIRITU, LOURDES BAYANI"}));
    EXPECT_EQ(dlg->lblPatient_0->text(), QStringLiteral(" Patient : NAVARRO ,BABY BOY GO"));
    EXPECT_TRUE(dlg->txtDoctor[0]->isReadOnly());
    EXPECT_FALSE(dlg->cmdDoc[0]->isEnabled());

    // Saved as loaded: the handed admission only, and the shared search
    // stays on its own admission.
    const QString other = doctorsOf("2611001");
    click(dlg->cmdOption_0);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Data successfully Save/Updated!")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
    EXPECT_TRUE(dlg->Saved);
    EXPECT_EQ(doctorsOf(), QStringLiteral("D004|D005|D008|D009|<null>|D014|D006"));
    EXPECT_EQ(doctorsOf("2611001"), other);
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611001"));
}

TEST_F(DoctorsTest, PicksChangeTheRowsAndAnEmptiedBoxClearsItsPlace)
{
    testsupport::DialogDriver driver;
    open();

    // Enter on a typed code: the doctor, named without a leading blank, and
    // the box locked.
    dlg->txtDoctor[6]->setFocus();
    dlg->txtDoctor[6]->clear();
    QTest::keyClicks(dlg->txtDoctor[6], QStringLiteral("d002"));
    QTest::keyClick(dlg->txtDoctor[6], Qt::Key_Return);
    EXPECT_EQ(dlg->txtDoctor[6]->text(), QStringLiteral("D002"));
    EXPECT_EQ(dlg->lblDoctorName[6]->text(), QStringLiteral("LACSON, ELENA PINEDA"));
    EXPECT_FALSE(dlg->txtDoctor[6]->isEnabled());

    // The list button: closing the list locks the box with what it had ...
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    click(dlg->cmdDoc[3]);
    EXPECT_FALSE(dlg->txtDoctor[3]->isEnabled());
    EXPECT_EQ(dlg->txtDoctor[3]->text(), QStringLiteral("D009"));
    EXPECT_EQ(dlg->lblDoctorName[3]->text(), QStringLiteral(" DIZON, CARMELA REYES"));
    // ... a pick replaces the doctor.
    driver.on(QStringLiteral("frmCodeSearch"), pickCode(QStringLiteral("D013")));
    click(dlg->cmdDoc[4]);
    EXPECT_EQ(dlg->txtDoctor[4]->text(), QStringLiteral("D013"));
    EXPECT_EQ(dlg->lblDoctorName[4]->text(), QStringLiteral("ILAGAN, BEATRIZ SOLIS"));

    // The second attending doctor taken off by emptying the box.
    dlg->txtDoctor[1]->setFocus();
    dlg->txtDoctor[1]->selectAll();
    QTest::keyClick(dlg->txtDoctor[1], Qt::Key_Backspace);
    EXPECT_EQ(dlg->lblDoctorName[1]->text(), QStringLiteral(" "));

    click(dlg->cmdOption_0);
    EXPECT_EQ(doctorsOf(), QStringLiteral("D004|<null>|D008|D009|D013|D014|D002"));
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

// A look-up that is closed or finds nothing puts the row's doctor back, so
// that no Save, this click or the next, takes him off the admission.
TEST_F(DoctorsTest, ACancelledOrFailedLookUpNeverRemovesADoctor)
{
    testsupport::DialogDriver driver;
    open();
    const QString before = doctorsOf();

    // Enter on a code nobody has: the row keeps its doctor and the focus stays.
    dlg->txtDoctor[5]->setFocus();
    dlg->txtDoctor[5]->setText(QStringLiteral("ZZZ"));
    QTest::keyClick(dlg->txtDoctor[5], Qt::Key_Return);
    EXPECT_EQ(dlg->txtDoctor[5]->text(), QStringLiteral("D014"));
    EXPECT_EQ(dlg->lblDoctorName[5]->text(), QStringLiteral(" RAMIREZ, ANTONIO GUEVARRA"));
    EXPECT_TRUE(dlg->txtDoctor[5]->isEnabled());

    // Enter on a part of a name, list closed: the same.
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    dlg->txtDoctor[2]->setText(QStringLiteral("sal"));
    QTest::keyClick(dlg->txtDoctor[2], Qt::Key_Return);
    EXPECT_EQ(dlg->txtDoctor[2]->text(), QStringLiteral("D008"));

    // Save with a typed code whose look-up is closed saves nothing.
    dlg->txtDoctor[1]->setText(QStringLiteral("ESP"));
    driver.on(QStringLiteral("frmCodeSearch"), cancelLookup());
    click(dlg->cmdOption_0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(dlg->Saved);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(doctorsOf(), before);
    EXPECT_EQ(dlg->txtDoctor[1]->text(), QStringLiteral("D005"));

    // The next Save keeps every doctor; one since taken off the list stays
    // with the admission when the row is left as it is.
    conn().execute(QStringLiteral("Update BUILD_FILE..tbCoDoctor Set Status = 'I' Where DoctorID = 'D004'"));
    click(dlg->cmdOption_0);
    EXPECT_TRUE(dlg->Saved);
    EXPECT_EQ(doctorsOf(), before);
    EXPECT_TRUE(driver.unexpected().isEmpty());
}

TEST_F(DoctorsTest, AFailedSaveChangesNothingAndKeepsTheDialogOpen)
{
    open();
    dlg->txtDoctor[4]->setText(QStringLiteral("D012"));
    failEachStatement(QStringLiteral("Error While Saving Doctors  "), [&] { return doctorsOf(); },
                      [&] {
                          click(dlg->cmdOption_0);
                          if (!dlg->Saved) {
                              EXPECT_TRUE(dlg->isVisible());
                          }
                      });
    EXPECT_EQ(doctorsOf(), QStringLiteral("D004|D005|D008|D009|D012|D014|D006"));

    // An admission that is not there: an error, not a success.
    open("2699999", "");
    EXPECT_EQ(codes(), QStringList(7, QString()));
    messages->clear();
    click(dlg->cmdOption_0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_TRUE(messages->last().text.startsWith(QStringLiteral("Error While Saving Doctors  ")));
    EXPECT_FALSE(dlg->Saved);
}

} // namespace
