// The chart's opening: the header, the patient globals, the PHIC label and the
// caption; another patient in an open chart; an admission that is not found.

#include "chart/admissionflags.h"
#include "chartfixture.h"
#include "core/format.h"
#include "platform/linebreaks.h"
#include "support/ordinarytext.h"
#include "support/sentlog.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString kExecutive = QStringLiteral("Executive Package Type : ");

class ChartHeader : public ChartTest {};

TEST_F(ChartHeader, OpeningLoadsTheWholeHeaderAndThePatientGlobals)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->admission(), QStringLiteral("2611001"));
    EXPECT_EQ(c->txtPatient->text(), QStringLiteral("DELA ROSA ,BABY BOY SANTOS"));
    EXPECT_EQ(c->txtRoom->text(), QStringLiteral("NIC-01"));
    EXPECT_EQ(c->txtSex->text(), QStringLiteral("M"));
    EXPECT_EQ(c->txtAdiet->text(), QStringLiteral("BREASTMILK"));
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("45"));
    EXPECT_EQ(c->txtWt->text(), QStringLiteral("2.05"));
    EXPECT_EQ(c->txtBloodType->text(), QStringLiteral("A+"));
    EXPECT_EQ(c->txtDoctor2->text(), QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    EXPECT_EQ(c->txtDoctor3->text(), QStringLiteral("CHUA, VINCENT ONG"));
    EXPECT_EQ(c->txtDoctor1->text(), QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    EXPECT_EQ(c->txtDiagnosis->toPlainText(), QStringLiteral("Prematurity, 32 weeks; respiratory distress syndrome"));
    EXPECT_EQ(c->txtADMDiagnosis->toPlainText(), c->txtDiagnosis->toPlainText());
    EXPECT_EQ(c->txtChiefComplaints->toPlainText(), QStringLiteral("Referred from the delivery room"));
    EXPECT_FALSE(c->txtMannerOfAdmission->text().isEmpty());
    const components::clsAdmission& a = components::PatientSearch->Admission;
    EXPECT_EQ(c->txtDateAdmitted->text(), core::fmt::date12(a.AdmissionDate));
    EXPECT_TRUE(c->txtDateDischarged->text().isEmpty());
    EXPECT_EQ(c->txtAge->text(), a.Age);
    EXPECT_EQ(c->lblPhilhealth[1]->text(), QStringLiteral(" PHIC MEMBER DEPENDENT"));

    EXPECT_EQ(core::PatientMembership, QStringLiteral("PHIC MEMBER DEPENDENT"));
    EXPECT_EQ(core::AdmissionTypeName, QStringLiteral("REGULAR"));
    EXPECT_EQ(core::AttendingDoctorCode, QStringLiteral("D001"));
    EXPECT_EQ(core::SelectedRoomClassID, QStringLiteral("A"));
    EXPECT_EQ(core::SelectedRoomRate, 3500);
    EXPECT_EQ(core::SelectedAdmissionDate, core::fmt::generalDate(a.AdmissionDate));
    EXPECT_TRUE(core::SelectedDischargeDate.isEmpty());
    EXPECT_FALSE(core::PatientAddress.isEmpty());
    EXPECT_EQ(core::TransplantType, QStringLiteral("Non_Transplant"));
    EXPECT_EQ(core::DialysisType, QStringLiteral("None"));
    // The patient-search component is on the chart's patient.
    EXPECT_EQ(a.IDNumber, QStringLiteral("2611001"));
    EXPECT_EQ(components::PatientSearch->PatientMaster.HospitalNumber, QStringLiteral("100231"));
    EXPECT_EQ(c->windowTitle(), kExecutive + QStringLiteral("EXECUTIVE PREMATURE CARE") + kExecutive
                                    + QStringLiteral("NICU PREMATURE CARE PACKAGE"));
    EXPECT_EQ(c->tabSSTab2->currentIndex(), 0);
    for (int i = 5; i <= 8; ++i)
        EXPECT_FALSE(c->tabSSTab2->isTabVisible(i));
    EXPECT_TRUE(c->cmdNextPatient[5]->isEnabled());
    EXPECT_FALSE(c->cmdNextPatient[8]->isVisibleTo(c));
}

// The caption reads the admission's package with the hospital's statement,
// for its starting text and again for the package at its end.
TEST_F(ChartHeader, TheCaptionReadsThePackageAsTheStatementGivesIt)
{
    chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
    testsupport::SentLog sent(conn());
    c->Load_PatientCaption();
    const QStringList reads = sent.texts(QStringLiteral("tbCoADmPackage"));
    ASSERT_EQ(reads.size(), 2);
    for (const QString& r : reads)
        EXPECT_TRUE(r.startsWith(QStringLiteral("Select A.*,Isnull(B.Package,'') AS Package from Patient_data..tbPatient2 A")))
            << r.toStdString();
}

TEST_F(ChartHeader, ADischargedAdmissionShowsItsDischargeDate)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = '2611002'"),
         {QStringLiteral("2026-01-10 14:05:09")});
    chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
    EXPECT_EQ(c->txtDateDischarged->text(), QStringLiteral("01/10/2026 02:05:09 PM"));
    EXPECT_FALSE(core::SelectedDischargeDate.isEmpty());
}

// The PHIC label by the admission's last character and the master extension.
TEST_F(ChartHeader, PhicLabel)
{
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('100900', 'CRUZ', 'BABY')"));
    struct Case {
        const char* name;
        const char* adm;
        const char* philhealth; // tbMaster2 row: nullptr none
        const char* membership;
        const char* label;
    };
    const Case cases[] = {
        {"in-patient member", "2611901", "1", "PHIC MEMBER", " PHIC MEMBER"},
        {"in-patient without membership row", "2611902", nullptr, nullptr, " NON-PHIC"},
        {"in-patient with empty membership", "2611903", "1", "", " NON-PHIC"},
        {"out-patient not a member", "2611904B", "0", "PHIC MEMBER", " NON-PHIC"},
        {"out-patient member", "2611905B", "1", "", " WITH-PHIC"},
        {"out-patient with NULL philhealth", "2611906B", "NULL", "MEMBER", " NON-PHIC"},
        {"out-patient, lower-case b", "2611907b", "1", "", " WITH-PHIC"},
        {"out-patient without master extension", "2611908B", nullptr, nullptr, " NON-PHIC"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec(QStringLiteral("DELETE PATIENT_DATA..tbMaster2 WHERE Hospnum = '100900'"));
        if (k.philhealth)
            exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (Hospnum, Philhealth, Membership) VALUES ('100900', ?, ?)"),
                 {qstrcmp(k.philhealth, "NULL") == 0 ? QVariant() : QVariant(QString::fromLatin1(k.philhealth)),
                  QString::fromLatin1(k.membership)});
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, StationID) VALUES (?, '100900', ?, 'NIC-05', 'NIC')"),
             {QString::fromLatin1(k.adm), QStringLiteral("2026-01-02 08:00:00")});
        chart::frmFinal* c = open(QString::fromLatin1(k.adm), QStringLiteral("100900"));
        EXPECT_EQ(c->lblPhilhealth[1]->text(), QString::fromLatin1(k.label));
    }
}

// Another baby's load that fails at any of its statements never leaves the
// PHIC caption of the baby before: it is blank, or the new baby's.
TEST_F(ChartHeader, AFailedLoadNeverShowsTheBabyBeforesPhicCaption)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    const QString before = c->lblPhilhealth[1]->text();
    auto load = [&](const char* hosp, const char* adm) {
        c->txtPno->setText(QString::fromLatin1(hosp));
        c->txtId->setText(QString::fromLatin1(adm));
        c->Load_PatientHeader();
    };
    exec(QStringLiteral("DELETE PATIENT_DATA..tbMaster2 WHERE Hospnum = '100326'"));
    load("100326", "2611010");
    const QString his = c->lblPhilhealth[1]->text();
    ASSERT_NE(his, before);
    bool failed = true;
    for (int n = 1; failed; ++n) {
        SCOPED_TRACE(n);
        load("100231", "2611001");
        ASSERT_EQ(c->lblPhilhealth[1]->text(), before);
        conn().failStatement(n);
        try {
            load("100326", "2611010");
            failed = false;
        } catch (const db::Error&) {
        }
        conn().failStatement(0);
        const QString shown = c->lblPhilhealth[1]->text();
        EXPECT_TRUE(shown == QStringLiteral(" ") || shown == his) << shown.toStdString();
        ASSERT_LT(n, 40);
    }
}

// A visit lives in tbOutPatient: the chart opened on its number loads the
// header from it, and the out-patient rules (PHIC from the master extension)
// apply.
TEST_F(ChartHeader, AVisitNumberLoadsTheVisitsHeader)
{
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ADMDiagnosis, ChiefComplaint) VALUES"
                        " ('2611020B', 'Fever, rule out sepsis', 'Fever since morning')"));
    chart::frmFinal* c = open(QStringLiteral("2611020B"), QStringLiteral("100231"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->txtPatient->text(), QStringLiteral("DELA ROSA ,BABY BOY SANTOS"));
    EXPECT_EQ(c->txtDoctor2->text(), QStringLiteral("SALAZAR, ROBERTO DIMAANO"));
    EXPECT_EQ(c->txtDiagnosis->toPlainText(), QStringLiteral("Fever, rule out sepsis"));
    EXPECT_EQ(c->txtRoom->text(), QString());
    EXPECT_FALSE(c->txtDateAdmitted->text().isEmpty());
    EXPECT_EQ(c->lblPhilhealth[1]->text(), QStringLiteral(" WITH-PHIC")); // tbMaster2 of 100231: Philhealth "1"
    const components::clsAdmission& a = components::PatientSearch->Admission;
    EXPECT_EQ(a.IDNumber, QStringLiteral("2611020B"));
    EXPECT_EQ(a.HospitalNumber, QStringLiteral("100231"));
    EXPECT_EQ(a.AttendingDoctor1.Code, QStringLiteral("D001"));
    EXPECT_EQ(core::AttendingDoctorCode, QStringLiteral("D001"));
    EXPECT_TRUE(a.OkeyLab);
}

// The data rows of every list on a chart page, one text per row: the list's
// name and its cells.  A list with no result shows none.
QStringList listRows(const QWidget* page)
{
    QStringList out;
    if (!page)
        return out;
    for (const ui::FlexGrid* g : page->findChildren<ui::FlexGrid*>())
        for (int r = g->FixedRows(); r < g->Rows(); ++r) {
            QStringList cells;
            for (int col = 0; col < g->Cols(); ++col)
                cells << g->TextMatrix(r, col);
            if (!cells.join(QString()).trimmed().isEmpty())
                out << g->objectName() + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    return out;
}

using PageRows = std::map<QString, QStringList>;

QString pageName(int mainTab, int resultsTab)
{
    return resultsTab < 0 ? QStringLiteral("tab %1").arg(mainTab) : QStringLiteral("results %1").arg(resultsTab);
}

// The lists of every page as they stand now, without showing any.
PageRows listsNow(chart::frmFinal* c)
{
    PageRows out;
    for (int t = 0; t < chart::kMainTabs; ++t)
        if (t != int(chart::Tab::ViewResults))
            out[pageName(t, -1)] = listRows(c->pageOn(chart::Tab(t)));
    for (int s = 0; s < chart::kResultsTabs; ++s)
        out[pageName(-1, s)] = listRows(c->pageOn(chart::ResultsTab(s)));
    return out;
}

// Shows every page and results sub-tab in turn (the hidden sub-tabs too) and
// returns what their lists then hold.
PageRows showEveryPage(chart::frmFinal* c)
{
    for (int t = 0; t < chart::kMainTabs; ++t)
        if (t != int(chart::Tab::ViewResults))
            c->tabSSTab1->setCurrentIndex(t);
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
    for (int s = 0; s < chart::kResultsTabs; ++s)
        c->tabSSTab2->setCurrentIndex(s);
    return listsNow(c);
}

// Another baby written into the open chart: the header is his at once, and
// no page or results sub-page lists the baby before: a list off screen lets
// go of his rows at once and reads the new baby's when it is shown; the
// results sub-tab the nurse left is kept and, shown with the results tab,
// reads the new baby's list.  Back on the first baby, every list is his
// again.
TEST_F(ChartHeader, AnotherPatientInAnOpenChartIsLoadedAtOnce)
{
    components::ActResults = std::make_unique<components::clsResults>(QStringLiteral("ActResults"), QStringLiteral("APPSRV01"));
    const QString hospA = QStringLiteral("100231"), idA = QStringLiteral("2611001");
    const QString hospB = QStringLiteral("100326"), idB = QStringLiteral("2611010");
    // What each page lists for each baby in a chart opened on him.
    chart::frmFinal* c = open(idB, hospB);
    const PageRows listsB = showEveryPage(c);
    delete c;
    c = open(idA, hospA);
    const PageRows listsA = showEveryPage(c);
    for (int s = 0; s < chart::kResultsTabs; ++s) {
        const QString page = pageName(-1, s);
        EXPECT_FALSE(listsA.at(page).isEmpty()) << page.toStdString();
        EXPECT_NE(listsA.at(page), listsB.at(page)) << page.toStdString();
    }
    for (chart::Tab t : {chart::Tab::NursesActivityRequest, chart::Tab::VitalSigns, chart::Tab::NursesNotes})
        EXPECT_NE(listsA.at(pageName(int(t), -1)), listsB.at(pageName(int(t), -1))) << int(t);

    // Each list holds either nothing or the chart's baby's rows.
    auto expectNoneOfTheBabyBefore = [&](const PageRows& now, const PageRows& own, const char* when) {
        for (const auto& [page, rows] : now)
            EXPECT_TRUE(rows.isEmpty() || rows == own.at(page)) << when << ": " << page.toStdString();
    };

    // The results left on CT, the nurse on another tab; a height typed.
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::ViewResults));
    c->tabSSTab2->setCurrentIndex(int(chart::ResultsTab::CTScan));
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::VitalSigns));
    c->txtHt->setText(QStringLiteral("typed"));
    // Another window moves the patient-search component.
    ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611003")));

    QWidget* again = patients::openChart(hospB, idB, int(chart::Tab::ViewResults));
    EXPECT_EQ(again, c);
    // No timer tick: everything is the new patient's already.
    EXPECT_EQ(c->admission(), idB);
    EXPECT_EQ(c->txtPatient->text(), QStringLiteral("FERRER ,BABY BOY PASCUAL"));
    EXPECT_EQ(c->txtRoom->text(), QStringLiteral("NIC-02"));
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("48"));
    EXPECT_EQ(core::AttendingDoctorCode, QStringLiteral("D002"));
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, idB);
    EXPECT_EQ(c->windowTitle(), kExecutive + QStringLiteral("EXECUTIVE PREMATURE CARE") + kExecutive
                                    + QStringLiteral("NICU PREMATURE CARE PACKAGE"));
    EXPECT_EQ(c->tabSSTab2->currentIndex(), int(chart::ResultsTab::CTScan)) << "the nurse's results sub-tab is kept";
    const PageRows now = listsNow(c);
    expectNoneOfTheBabyBefore(now, listsB, "another baby written in");
    for (chart::ResultsTab shown : {chart::ResultsTab::Xray, chart::ResultsTab::CTScan})
        EXPECT_EQ(now.at(pageName(-1, int(shown))), listsB.at(pageName(-1, int(shown)))) << int(shown);
    EXPECT_EQ(showEveryPage(c), listsB);

    // Away and back before any list is shown: the lists emptied on the way
    // are read again for the baby they were last read for.
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::SendRequests));
    patients::openChart(hospA, idA, int(chart::Tab::SendRequests));
    expectNoneOfTheBabyBefore(listsNow(c), listsA, "the first baby again");
    patients::openChart(hospB, idB, int(chart::Tab::SendRequests));
    EXPECT_EQ(showEveryPage(c), listsB);

    // Back to the first baby onto the results, left on the heart station.
    c->tabSSTab2->setCurrentIndex(int(chart::ResultsTab::HeartStation));
    c->tabSSTab1->setCurrentIndex(int(chart::Tab::SendRequests));
    patients::openChart(hospA, idA, int(chart::Tab::ViewResults));
    const QString heart = pageName(-1, int(chart::ResultsTab::HeartStation));
    EXPECT_EQ(listsNow(c).at(heart), listsA.at(heart));
    EXPECT_EQ(showEveryPage(c), listsA);

    // F5 loads the header again and puts the results back on X-ray.
    c->Form_KeyDown(116);
    settle(c);
    EXPECT_EQ(c->tabSSTab2->currentIndex(), int(chart::ResultsTab::Xray));

    // The same admission written again is not loaded again (a typed height stays).
    c->txtHt->setText(QStringLiteral("typed"));
    patients::openChart(hospA, idA, 0);
    EXPECT_EQ(c->txtHt->text(), QStringLiteral("typed"));
}

// The clinical-assessment setting is read from the database as the header
// loads: turned on while a chart is open, it enables the button and leaves
// the exam lists as they stand, whatever the next baby's cash-basis flags.
TEST_F(ChartHeader, TheRequestListsFollowTheAssessmentSettingAsItStandsNow)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    QWidget* lab = c->findChild<QWidget*>(QStringLiteral("lstListLaboratory"));
    ASSERT_TRUE(lab);
    EXPECT_TRUE(lab->isEnabled());
    EXPECT_FALSE(c->cmdNextPatient[11]->isEnabled());

    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0 WHERE IDNum = '2611010'"));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowClinicalAssessmentWithoutValidation = 1"));
    patients::openChart(QStringLiteral("100326"), QStringLiteral("2611010"), 0);
    ASSERT_EQ(c->admission(), QStringLiteral("2611010"));
    EXPECT_TRUE(c->cmdNextPatient[11]->isEnabled());
    EXPECT_TRUE(lab->isEnabled()) << "the list keeps its state";

    // Turned off again: the next baby's flags decide.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowClinicalAssessmentWithoutValidation = 0"));
    patients::openChart(QStringLiteral("100231"), QStringLiteral("2611001"), 0);
    patients::openChart(QStringLiteral("100326"), QStringLiteral("2611010"), 0);
    EXPECT_FALSE(lab->isEnabled());
    EXPECT_TRUE(c->cmdNextPatient[11]->isEnabled());
}

// Another baby into the open chart: every box of the header and of the
// profile page reads the new baby's value straight away, before anything is
// drawn; what is then drawn (the header, the profile page) is what the same
// boxes filled the ordinary way show.
TEST_F(ChartHeader, AnotherBabysBoxesReadAsHisAtOnceAndAreDrawnAsEver)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET ChiefComplaint = ?, AdmittingImpression = ? WHERE IDNum = '2611010'"),
         {QStringLiteral("Poor suck\r\nApnea at two hours of life"), QStringLiteral("Sepsis,\u00A0rule out")});
    auto lines = [](chart::frmFinal* c) {
        return std::vector<QLineEdit*>{c->txtPatient,       c->txtRoom,     c->txtDob,     c->txtAge,
                                       c->txtSex,           c->txtStatus,   c->txtBloodType, c->txtHt,
                                       c->txtWt,            c->txtAdiet,    c->txtDateAdmitted, c->txtDateDischarged,
                                       c->txtDoctor1,       c->txtDoctor2,  c->txtDoctor3, c->txtMannerOfAdmission};
    };
    auto histories = [](chart::frmFinal* c) {
        return std::vector<QPlainTextEdit*>{c->txtDiagnosis, c->txtADMDiagnosis, c->txtChiefComplaints, c->txtImpression};
    };
    auto read = [&](chart::frmFinal* c) {
        QStringList all;
        for (QLineEdit* e : lines(c))
            all << e->text();
        for (QPlainTextEdit* t : histories(c))
            all << t->toPlainText() << ui::boxText(t);
        return all;
    };
    // The second baby's values, as a chart opened on him reads them.
    chart::frmFinal* c = open(QStringLiteral("2611010"), QStringLiteral("100326"));
    const QStringList his = read(c);
    ASSERT_EQ(his.size(), 24);
    EXPECT_EQ(his[21], QStringLiteral("Poor suck\r\nApnea at two hours of life"));

    auto drawn = [&] {
        QApplication::processEvents();
        return std::vector<QImage>{QGuiApplication::primaryScreen()->grabWindow(c->winId()).toImage(),
                                   c->findChild<QWidget*>(QStringLiteral("frame3"))->grab().toImage(),
                                   c->tabSSTab1->currentWidget()->grab().toImage()};
    };
    // Drawn as the boxes filled the ordinary way with what they hold.
    auto expectDrawnAsEver = [&](const char* state) {
        const std::vector<QImage> late = drawn();
        for (QPlainTextEdit* t : histories(c))
            ui::setBoxText(t, ui::boxText(t));
        for (QLineEdit* e : lines(c)) {
            if (e->isVisible())
                setAgainTheOrdinaryWay(e);
        }
        const std::vector<QImage> ordinary = drawn();
        for (size_t i = 0; i < late.size(); ++i)
            EXPECT_TRUE(late[i] == ordinary[i]) << state << ", picture " << i;
    };

    c->show();
    for (const bool onProfile : {true, false}) {
        SCOPED_TRACE(onProfile ? "the profile page on screen" : "the profile page shown after the load");
        patients::openChart(QStringLiteral("100231"), QStringLiteral("2611001"), 0);
        c->tabSSTab1->setCurrentIndex(int(onProfile ? chart::Tab::PatientProfile : chart::Tab::SendRequests));
        QApplication::processEvents();
        ASSERT_NE(read(c), his);

        patients::openChart(QStringLiteral("100326"), QStringLiteral("2611010"), 0);
        // No event in between: every box is his.
        EXPECT_EQ(read(c), his);
        if (!onProfile) {
            QApplication::processEvents();
            c->tabSSTab1->setCurrentIndex(int(chart::Tab::PatientProfile));
        }
        expectDrawnAsEver(onProfile ? "on the profile page" : "the profile page shown");
        EXPECT_EQ(read(c), his);
    }
}

TEST_F(ChartHeader, AnAdmissionNotFoundEmptiesTheHeaderAndTheChartRefusesToAct)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    bool opened = false;
    chart::chartWindows().postCharges = [&](chart::frmFinal&) { opened = true; };
    chart::chartWindows().dischargeOrder = [&](chart::frmFinal&) { opened = true; };

    patients::openChart(QStringLiteral("100231"), QStringLiteral("2699999"), 0);
    EXPECT_TRUE(c->admission().isEmpty());
    for (QLineEdit* e : {c->txtPatient, c->txtRoom, c->txtAdiet, c->txtDoctor2, c->txtDateAdmitted, c->txtHt})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(c->txtDiagnosis->toPlainText().isEmpty());
    EXPECT_EQ(c->lblPhilhealth[1]->text(), QStringLiteral(" "));
    EXPECT_TRUE(core::PatientMembership.isEmpty());
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Clinical Procedure"));

    EXPECT_FALSE(c->cmdNextPatient[5]->isEnabled());
    c->cmdNextPatient_Click(5);
    c->Form_KeyDown(120); // F9
    EXPECT_FALSE(opened);
    EXPECT_TRUE(messages->shown().empty());

    // F5 still tries again; once the admission is there the chart acts.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IDNum = '2699999' WHERE IDNum = '2611001'"));
    QTest::keyClick(c->txtPatient, Qt::Key_F5);
    settle(c);
    EXPECT_EQ(c->admission(), QStringLiteral("2699999"));
    EXPECT_EQ(c->txtPatient->text(), QStringLiteral("DELA ROSA ,BABY BOY SANTOS"));
    c->cmdNextPatient_Click(5);
    EXPECT_TRUE(opened);
}

// The caption is built afresh on every header load, from the chart's own
// admission.
TEST_F(ChartHeader, Caption)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET VIP = 1 WHERE IDNum = '2611010'"));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET IsSeniorCitizen = 1 WHERE HospNum = '100326'"));
    // An admission package that is not an executive one.
    exec(QStringLiteral("DELETE FROM BUILD_FILE..tbExecPackageCode WHERE PackageID = 'P02'"));
    chart::frmFinal* c = open(QStringLiteral("2611010"), QStringLiteral("100326"));
    const QString expected = QStringLiteral("Package Type : NICU PREMATURE CARE PACKAGE") + QString(10, QLatin1Char(' '))
                             + QStringLiteral("( Patient is Tag As VIP PATIENT )") + QStringLiteral(" ( Patient is Senior Citizen )")
                             + kExecutive + QStringLiteral("NICU PREMATURE CARE PACKAGE");
    EXPECT_EQ(c->windowTitle(), expected);
    // F5 twice: the same caption, not the texts appended again.
    for (int i = 0; i < 2; ++i) {
        c->Form_KeyDown(116);
        settle(c);
        EXPECT_EQ(c->windowTitle(), expected);
    }
    // Another patient: nothing of the first one's caption survives.
    // (The term baby of the newborn care package, not tagged VIP here.)
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET VIP = 0 WHERE IDNum = '2611007'"));
    patients::openChart(QStringLiteral("100291"), QStringLiteral("2611007"), 0);
    EXPECT_EQ(c->windowTitle(), kExecutive + QStringLiteral("EXECUTIVE NEWBORN CARE") + kExecutive
                                    + QStringLiteral("NICU NORMAL NEWBORN PACKAGE"));
    // An admission without any package.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PackageID = NULL WHERE IDNum = '2611002'"));
    patients::openChart(QStringLiteral("100245"), QStringLiteral("2611002"), 0);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Clinical Procedure"));
}

// The names are right-trimmed only, and the caption before the header load
// shows the package as the database returns it.
TEST_F(ChartHeader, NamesAreRightTrimmedAndTheFirstCaptionKeepsThePackageAsReturned)
{
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET FirstName = '  BABY BOY  ' WHERE HospNum = '100231'"));
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    EXPECT_EQ(c->txtPatient->text(), QStringLiteral("DELA ROSA ,  BABY BOY SANTOS"));

    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoADmPackage SET Package = 'NICU PREMATURE CARE PACKAGE  ' WHERE PackageID = 'P02'"));
    EXPECT_EQ(chart::StartingCaption(QStringLiteral("2611010")), QStringLiteral("Package Type : NICU PREMATURE CARE PACKAGE  "));
}

TEST_F(ChartHeader, TransplantAndDialysisTypes)
{
    struct Case {
        const char* transplant;
        const char* dialysis;
        const char* transplantType;
        const char* dialysisType;
    };
    const Case cases[] = {
        {"1", "1", "Transplant", "Pre-Dialysis"},
        {"0", "2", "Non_Transplant", "Post-Dialysis"},
        {"2", "3", "Non_Transplant", "Post-Dialysis"}, // unknown values keep the previous types
        {nullptr, nullptr, "Non_Transplant", "None"},  // NULL is "0"
    };
    chart::frmFinal* c = open(QStringLiteral("2611002"), QStringLiteral("100245"));
    for (const Case& k : cases) {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET transplantID = ?, dialysisID = ? WHERE IDNum = '2611002'"),
             {k.transplant ? QVariant(QString::fromLatin1(k.transplant)) : QVariant(),
              k.dialysis ? QVariant(QString::fromLatin1(k.dialysis)) : QVariant()});
        c->Load_PatientCaption();
        EXPECT_EQ(core::TransplantID, QString::fromLatin1(k.transplant ? k.transplant : "0"));
        EXPECT_EQ(core::TransplantType, QString::fromLatin1(k.transplantType));
        EXPECT_EQ(core::DialysisType, QString::fromLatin1(k.dialysisType));
    }
}

// At the chart's smallest size every header box shows its whole text, the
// birth date with its time included.
TEST_F(ChartHeader, TheHeaderBoxesShowTheirWholeText)
{
    chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
    ASSERT_TRUE(c);
    c->txtDob->setText(QStringLiteral("12/28/2026 12:00:00 PM"));
    c->show();
    QApplication::processEvents();
    c->resize(1010, 640);
    QApplication::processEvents();
    ASSERT_EQ(c->width(), 1010);
    if (qEnvironmentVariableIsSet("NURSE_GRAB_DIR"))
        c->grab().save(qEnvironmentVariable("NURSE_GRAB_DIR") + QStringLiteral("/chart_header.png"));
    for (QLineEdit* e : {c->txtDob, c->txtId, c->txtPno, c->txtRoom, c->txtDateAdmitted}) {
        const int room = e->contentsRect().width() - e->textMargins().left() - e->textMargins().right() - 4;
        EXPECT_GE(room, e->fontMetrics().horizontalAdvance(e->text())) << e->objectName().toStdString();
    }
}

} // namespace
