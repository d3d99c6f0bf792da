// The chart's action buttons and function keys: each one's right, its gates
// with their exact messages, and the window it opens.

#include "chartfixture.h"
#include "core/format.h"
#include "support/faultroad.h"

namespace {

// Presses the chart's buttons through cmdNextPatient_Click and its keys through Form_KeyDown, then
// compares the messages shown and the windows opened. Real windows never appear: recordWindows
// puts recorders into the shared chart::chartWindows() table, and these add a name to `opened` and
// keep the arguments that matter. openPatient opens an admission, installs the recorders and then
// empties messages and names, so a test sees only what its own presses cause. A test that needs a
// dialog to change data must set its own hook after openPatient, which would otherwise overwrite
// it.
class ChartActions : public ChartTest {
protected:
    // Every window row records that it was opened.
    void recordWindows()
    {
        chart::ChartWindows& w = chart::chartWindows();
        // Makes a recorder for a hook that takes just the chart. The inner lambda keeps the bare
        // pointer `name`, so callers must pass a string literal or other text that outlives the
        // hook.
        auto row = [this](const char* name) { return [this, name](chart::frmFinal&) { opened << QLatin1String(name); }; };
        w.pharmacyRequestMenu = row("frmPharmacyRequest");
        w.pharmacyRequestEntry = row("frmPHEntry");
        w.centralSupplyRequest = row("frmCSREntry");
        // The date is kept because it is what tells the button from F8: the button hands over an
        // invalid date, the key the admission's date.
        w.dischargeMenu = [this](chart::frmFinal&, const QDateTime& d) {
            opened << QStringLiteral("frmDischargeMenu");
            dischargeDate = d;
        };
        w.postCharges = row("frmCharge");
        w.dischargeOrder = row("frmHBPS");
        w.cashAssessment = [this](chart::frmFinal&, const chart::AssessmentOpening& o) {
            opened << QStringLiteral("frmCashAssessment");
            assessment = o;
        };
        w.clinicalAssessment = [this](chart::frmFinal&, const chart::AssessmentOpening& o) {
            opened << QStringLiteral("frmAssessmentClinical");
            assessment = o;
        };
        w.hemodialysisNotification = [this](const QString& idNum, const QString& hospNum) {
            opened << QStringLiteral("frmNotificationforHemodialysis");
            hemo = {idNum, hospNum};
        };
        w.administeredMedicines = row("frmAdministeredMeds");
        w.dischargeInstructions = row("frmDCRInstructionMedicationSheet");
        // The chart's own dialogs, which answer whether they saved.
        auto dialogRow = [this](const char* name) {
            // Answers false, as a dialog closed without saving would. Tests of what the chart
            // reads again after a save set a hook that answers true.
            return [this, name](chart::frmFinal&) {
                opened << QLatin1String(name);
                return false;
            };
        };
        w.heightWeight = dialogRow("frmHtWt");
        w.postDiet = dialogRow("frmPostDiet");
        w.doctors = dialogRow("frmDoctors");
        w.icdSearch = row("ICDSearch");
    }

    // Replaces the employee's whole rights text, so nothing held before remains: after "|4", a
    // call with "|6" leaves right 6 alone.
    void setRights(const QString& employee, const QString& rights)
    {
        exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = ?"), {rights, employee});
    }

    // Looks up the hospital number, so a test names only the admission. The clearing comes last,
    // after the chart has opened, so that messages from the opening are not counted as answers to
    // a button. Each call returns the chart to use from then on.
    chart::frmFinal* openPatient(const char* adm)
    {
        const QString id = QString::fromLatin1(adm);
        db::Recordset r = conn().query(QStringLiteral("Select HospNum From PATIENT_DATA..tbPatient Where IDNum = ?"), {id});
        chart::frmFinal* c = open(id, r.text(QStringLiteral("HospNum")));
        recordWindows();
        messages->clear();
        opened.clear();
        return c;
    }

    QStringList opened;
    QDateTime dischargeDate;
    chart::AssessmentOpening assessment;
    QStringList hemo;
};

// The common end of the central supply and dietary refusals; each test puts its department's
// sentence in front. Messages are compared whole, so the dots and blanks count.
const QString kCleared = QStringLiteral("If you have requests to make, notify the Billing staff")
                         + QStringLiteral(" immediately for further instructions.....");

// A nurse without the right of a button or key is refused with its message
// and nothing opens.  The keys F6 to F9 ask the rights of their buttons.
TEST_F(ChartActions, RightsOfTheButtonsAndKeys)
{
    asNurse(QStringLiteral("N03"));
    chart::frmFinal* c = openPatient("2611002");
    // The keys are given as Windows virtual-key codes, in which F1 is 112; F6 is therefore 117 and
    // F11 is 122.
    struct Case {
        const char* what;
        int button; // -1: the key
        int key;
        const char* message;
    };
    const Case cases[] = {
        {"pharmacy", 1, 0, "Sorry you don't have access right to Request Medicines!"},
        {"central supply", 2, 0, "Sorry you don't have access right to Request Central Supplies!"},
        {"diet", 3, 0, "Sorry you don't have access right to Post New Diet!"},
        {"discharge", 4, 0, "Sorry you don't have access right to Discharge and Transfer Room of Patient!"},
        {"post charges", 5, 0, "Sorry you don't have access right to Post Charges!"},
        {"clearance", 6, 0, "Sorry you don't have access right to Send Clearance/Discharge Order!"},
        {"cash assessment", 7, 0, "Sorry you don't have access right for Assessment Entry!"},
        {"F6", -1, 117, "Sorry you don't have access right to Request Medicines!"},
        {"F7", -1, 118, "Sorry you don't have access right to Request Central Supplies!"},
        {"F8", -1, 119, "Sorry you don't have access right to Discharge and Transfer Room of Patient!"},
        {"F9", -1, 120, "Sorry you don't have access right to Send Clearance/Discharge Order!"},
        {"F11", -1, 122, "Sorry you don't have access right to View Statement Of Account!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        messages->clear();
        if (k.button >= 0)
            c->cmdNextPatient_Click(k.button);
        else
            c->Form_KeyDown(k.key);
        // Exactly one message must have come. This is an assertion that stops the test, because
        // last() below needs a message to read.
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().text, QString::fromUtf8(k.message));
        EXPECT_EQ(messages->last().title, QStringLiteral("Message"));
        EXPECT_EQ(messages->last().icon, msg::Icon::Information);
    }
    EXPECT_TRUE(opened.isEmpty());

    // The buttons without a right open their windows for her.
    messages->clear();
    // `opened` keeps the order of the presses, so the list below pairs button 0 with frmHtWt, 8
    // with the hemodialysis notification, and so on to button 12; the seventh name, ICDSearch,
    // comes from F10.
    for (int b : {0, 8, 9, 10, 11, 12})
        c->cmdNextPatient_Click(b);
    c->Form_KeyDown(121); // F10
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmHtWt"), QStringLiteral("frmNotificationforHemodialysis"),
                                   QStringLiteral("frmAdministeredMeds"), QStringLiteral("frmDoctors"),
                                   QStringLiteral("frmAssessmentClinical"), QStringLiteral("frmDCRInstructionMedicationSheet"),
                                   QStringLiteral("ICDSearch")}));
    EXPECT_EQ(hemo, (QStringList{QStringLiteral("2611002"), QStringLiteral("100245")}));
    EXPECT_TRUE(messages->shown().empty());
}

// Either right must do on its own, for the button as well as for the key.
TEST_F(ChartActions, DischargeAndTransferNeedRightFourOrFive)
{
    chart::frmFinal* c = openPatient("2611002");
    // The rights change while the chart stays open, and the next press must go by the new ones.
    for (const char* rights : {"|5", "|4"}) {
        setRights(QStringLiteral("N01"), QString::fromLatin1(rights));
        opened.clear();
        c->cmdNextPatient_Click(4);
        // In the second round dischargeDate still holds the date that F8 left in the first, so an
        // invalid date here shows that the button handed over an empty one.
        EXPECT_FALSE(dischargeDate.isValid());
        c->Form_KeyDown(119); // F8 hands the dialog the admission's date
        EXPECT_EQ(dischargeDate, components::PatientSearch->Admission.AdmissionDate);
        EXPECT_EQ(opened, (QStringList{QStringLiteral("frmDischargeMenu"), QStringLiteral("frmDischargeMenu")}));
    }
    EXPECT_TRUE(messages->shown().empty());

    // Right 6 alone opens both the diet and the clearance.
    setRights(QStringLiteral("N01"), QStringLiteral("|6"));
    opened.clear();
    c->cmdNextPatient_Click(3);
    c->cmdNextPatient_Click(6);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmPostDiet"), QStringLiteral("frmHBPS")}));
}

// Sets a notice beside a refusal: patient's medicine shows its message and still opens the request
// menu, while a closed account shows its message and opens nothing.
TEST_F(ChartActions, PharmacyNotesPatientsMedicineAndRefusesAClosedAccount)
{
    chart::frmFinal* c = openPatient("2611012"); // the mother's own medicines
    c->cmdNextPatient_Click(1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Records indicate that this Patient is under patients medicine.")});
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmPharmacyRequest")});

    // Opening the second admission also empties the messages and names of the first, so the lists
    // below hold only the refusal.
    c = openPatient("2611005"); // billed today
    c->cmdNextPatient_Click(1);
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("The patient's account has already been closed . ")
                          + QStringLiteral("If you have charges to make, notify the Billing staff")
                          + QStringLiteral(" immediately for further instructions.....")});
    EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
    EXPECT_TRUE(opened.isEmpty());
}

// Each department's clearance closes its own button. The first half takes a patient cleared by
// both departments, the second one whose clearance has no date.
TEST_F(ChartActions, CentralSupplyAndDietAskTheirDepartmentsClearance)
{
    chart::frmFinal* c = openPatient("2611005"); // cleared by central supply and the dietary
    c->cmdNextPatient_Click(2);
    c->Form_KeyDown(118); // F7 passes the same gate
    const QString cs = QStringLiteral("Patient is already cleared by (Central Supply Department). ") + kCleared;
    EXPECT_EQ(messages->texts(), (QStringList{cs, cs}));
    // A marker no diet record supplies: had the refused press read the diet again, this text would
    // be gone.
    c->txtAdiet->setText(QStringLiteral("as shown"));
    messages->clear();
    c->cmdNextPatient_Click(3);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Patient is already cleared by (Dietary Department). ") + kCleared});
    EXPECT_EQ(c->txtAdiet->text(), QStringLiteral("as shown")); // not read again
    EXPECT_TRUE(opened.isEmpty());

    // A clearance row without a date clears nobody; the diet is read again
    // after the dialog, a diet longer than the box shown from its start.
    const QString diet = QStringLiteral("EXPRESSED BREAST MILK FORTIFIED WITH HUMAN MILK FORTIFIER 2 SACHETS EVERY FEEDING");
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet VALUES ('D99', ?, 'fortified', 'A')"), {diet});
    c = openPatient("2611008");
    // Stands in for a dialog that saved: it changes the patient's diet in the table and answers
    // true, upon which the chart must read the diet again.
    chart::chartWindows().postDiet = [this](chart::frmFinal&) {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'D99' WHERE IDNum = '2611008'"));
        return true;
    };
    c->cmdNextPatient_Click(2);
    c->cmdNextPatient_Click(3);
    EXPECT_TRUE(messages->shown().empty());
    // Only central supply is listed, because the diet hook set above does not record its name.
    // That it ran is shown by the new diet in the box.
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmCSREntry")});
    EXPECT_EQ(c->txtAdiet->text(), diet);
    // QLineEdit::setText leaves the cursor at the end of the text, which scrolls a long diet out
    // of view, so position 0 means the chart moved it back.
    EXPECT_EQ(c->txtAdiet->cursorPosition(), 0) << "shows the end of the diet";
}

// The clearance's cut-off, pending requests and remote-control charges, in
// that order.
TEST_F(ChartActions, ClearanceGates)
{
    const QDate today = db::ServerClock::now().date();
    // The stored cut-off carries a date years back, yet only its time of day may count: 16:59:59
    // today has to pass.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsCutoffClearance = 1, CutoffClearanceTime = ?"),
         {QStringLiteral("2020-01-01 17:00:00")});
    // The message shows the stored 17:00:00 in twelve-hour form, as 05:00:00 PM.
    const QString cutoff = QStringLiteral("Sending of Clearance/Discharge Order! is up to  05:00:00 PM only!\r\n"
                                          "Please notify the Billing staff immediately for further instructions.....");
    const QString pending = QStringLiteral("You can`t send discharge order at this time.There are still pending requests.");
    const QString remote = QStringLiteral("Records indicate that the Patient has Remote Control Charges! \r\n"
                                          "Please credit first the remote control charge before sending Discharge Order.");
    chart::frmFinal* c = openPatient("2611002");

    struct Case {
        const char* what;
        QTime clock;
        bool cutoffOn;
        bool pendingRequest;
        double remoteAmount; // < 0: no device
        QString message;     // empty: the window opens
    };
    // The second case sits exactly on the limit, which already refuses. The pending-request case
    // also has a device worth 500, so getting the message about requests proves that they are
    // asked about before the remote-control charges. In the last case a device row exists with
    // amount 0, and that must not refuse.
    const Case cases[] = {
        {"a second before the cut-off", QTime(16, 59, 59), true, false, -1, QString()},
        {"at the cut-off", QTime(17, 0, 0), true, false, -1, cutoff},
        {"after it, the setting off", QTime(18, 30, 0), false, false, -1, QString()},
        {"a pending request", QTime(9, 0, 0), true, true, 500, pending},
        {"remote-control charges", QTime(9, 0, 0), true, false, 350, remote},
        {"a device worth nothing", QTime(9, 0, 0), true, false, 0, QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Setting, requests and devices are set anew for each case; without the deletes the
        // request and the 500 device of the fourth case would still refuse the later ones.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsCutoffClearance = ?"), {k.cutoffOn ? 1 : 0});
        exec(QStringLiteral("DELETE STATION..tbNurseCommunicationFile WHERE IDNum = '2611002'"));
        exec(QStringLiteral("DELETE STATION..tbNurseRemoteControl WHERE IDNum = '2611002'"));
        if (k.pendingRequest)
            exec(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (Requestnum, HospNum, IDNum, ItemID, Description,"
                                " RevenueID, RequestDate, UserID, StationID) VALUES ('990001', '100245', '2611002', 'CBC',"
                                " 'COMPLETE BLOOD COUNT', 'LB', ?, 'N01', 'NIC')"),
                 {QStringLiteral("2026-01-01 08:00:00")});
        // Zero still inserts a row, and only a negative amount means no device, so a worthless
        // device and a missing one are separate cases.
        if (k.remoteAmount >= 0)
            exec(QStringLiteral("INSERT INTO STATION..tbNurseRemoteControl (IDNum, Amount, Status) VALUES ('2611002', ?, '')"),
                 {k.remoteAmount});
        db::ServerClock::setFixed(QDateTime(today, k.clock));
        // The button, then F9: the key passes the same gates.
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(byKey ? "F9" : "button");
            messages->clear();
            opened.clear();
            if (byKey)
                c->Form_KeyDown(120);
            else
                c->cmdNextPatient_Click(6);
            if (k.message.isEmpty()) {
                EXPECT_TRUE(messages->shown().empty());
                EXPECT_EQ(opened, QStringList{QStringLiteral("frmHBPS")});
            } else {
                EXPECT_EQ(messages->texts(), QStringList{k.message});
                EXPECT_EQ(messages->last().icon, msg::Icon::Information);
                EXPECT_TRUE(opened.isEmpty());
            }
        }
    }

    // The cut-off reads the server's clock as it is now, not the time last read.
    core::ServerDate = QDateTime(today, QTime(8, 0));
    db::ServerClock::setFixed(QDateTime(today, QTime(17, 30)));
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsCutoffClearance = 1"));
    exec(QStringLiteral("DELETE STATION..tbNurseRemoteControl WHERE IDNum = '2611002'"));
    messages->clear();
    opened.clear();
    c->Form_KeyDown(120); // F9 passes the same gates
    EXPECT_EQ(messages->texts(), QStringList{cutoff});
    EXPECT_TRUE(opened.isEmpty());
}

// Checks what the cash assessment window is handed, then which admissions may open it: one on NICU
// cash basis, or one whose number ends in a capital B.
TEST_F(ChartActions, CashAssessment)
{
    // On NICU cash basis: the charging departments, the station, the caption.
    chart::frmFinal* c = openPatient("2611004");
    // Starts from false, so that true after the press can only have been set by it.
    core::EnablePrintButton = false;
    c->cmdNextPatient_Click(7);
    EXPECT_TRUE(messages->shown().empty());
    ASSERT_EQ(opened, QStringList{QStringLiteral("frmCashAssessment")});
    EXPECT_TRUE(core::EnablePrintButton);
    EXPECT_EQ(assessment.caption, QStringLiteral("Cash Assessment Entry"));
    EXPECT_EQ(assessment.deptCode, QStringLiteral("NIC"));
    // value(0) gives an empty text for an empty list, so a missing department fails the comparison
    // and does not stop the program.
    EXPECT_EQ(assessment.departments.value(0), QStringLiteral("PH - MEDICINES"));
    EXPECT_LE(assessment.departments.size(), 16);

    const QString refusal = QStringLiteral("The patient's account has not been placed under cash basis \r\n"
                                           " for ( NICU Charges ). Please use the Post Charges Option to enter charges.");
    // The two visits are written to tbPatient alone, without a flags row that could put them on
    // cash basis. They are set up alike and end in B and b, so the capital letter is what lets the
    // first one in.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, StationID) VALUES"
                        " ('2611950B', '100231', ?, 'NIC-05', 'NIC'), ('2611951b', '100231', ?, 'NIC-05', 'NIC')"),
         {QStringLiteral("2026-01-02 08:00:00"), QStringLiteral("2026-01-02 08:00:00")});
    struct Case {
        const char* adm;
        bool opens;
    };
    for (const Case& k : {Case{"2611001", false}, Case{"2611950B", true}, Case{"2611951b", false}}) {
        SCOPED_TRACE(k.adm);
        c = openPatient(k.adm);
        c->cmdNextPatient_Click(7);
        if (k.opens) {
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(opened, QStringList{QStringLiteral("frmCashAssessment")});
        } else {
            EXPECT_EQ(messages->texts(), QStringList{refusal});
            EXPECT_EQ(messages->last().icon, msg::Icon::Exclamation);
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}

// The list handed to the window depends on a hospital setting: off, it holds only departments on
// cash basis; on, it holds all eight in a fixed order.
TEST_F(ChartActions, ClinicalAssessmentListsTheDepartmentsOnCashBasis)
{
    // Puts respiratory therapy on cash basis for this patient, which makes PA the one department
    // expected while the setting is off.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyRTS = 0 WHERE IDNum = '2611002'"));
    chart::frmFinal* c = openPatient("2611002");
    // Both rounds use the same open chart, so the setting has to be read at each press and not
    // once when the chart opens.
    for (int allowed : {0, 1}) {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowClinicalAssessmentWithoutValidation = ?"), {allowed});
        c->cmdNextPatient_Click(11);
        EXPECT_EQ(assessment.deptCode, QStringLiteral("NIC"));
        EXPECT_TRUE(assessment.caption.isEmpty()); // the window keeps its own
        if (allowed)
            EXPECT_EQ(assessment.departments,
                      (QStringList{QStringLiteral("PA - RESPIRATORY THERAPY"), QStringLiteral("HS - HEART STATION"),
                                   QStringLiteral("PT - PHYSICAL THERAPY"), QStringLiteral("LB - LABORATORY"),
                                   QStringLiteral("XR - X-RAY"), QStringLiteral("US - ULTRASOUND"), QStringLiteral("CT - CT SCAN"),
                                   QStringLiteral("NU - NUCLEAR MEDICINE")}));
        else
            EXPECT_EQ(assessment.departments, QStringList{QStringLiteral("PA - RESPIRATORY THERAPY")});
    }
}

TEST_F(ChartActions, TheDoctorsDialogReloadsTheHeader)
{
    chart::frmFinal* c = openPatient("2611002");
    // Acts as a dialog that saved a second attending doctor: it writes the table and answers true,
    // without touching the chart's boxes.
    chart::chartWindows().doctors = [this](chart::frmFinal&) {
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr2 = 'D005' WHERE IDNum = '2611002'"));
        return true;
    };
    // The box is empty before the press, so the name found afterwards must have been read from the
    // changed row.
    EXPECT_TRUE(c->txtDoctor3->text().isEmpty());
    c->cmdNextPatient_Click(10);
    EXPECT_EQ(c->txtDoctor3->text(), QStringLiteral("DOMINGO, RAFAEL SISON"));
}

// Every action works on the chart's admission, wherever another window has
// left the patient-search component.
TEST_F(ChartActions, ActionsUseTheChartsAdmission)
{
    chart::frmFinal* c = openPatient("2611005"); // billed
    // Moves the shared component to an admission that is not billed. If this failed the test would
    // prove nothing, hence the assertion.
    ASSERT_TRUE(components::PatientSearch->ValidateAdmission(QStringLiteral("2611002")));
    c->cmdNextPatient_Click(1);
    EXPECT_TRUE(opened.isEmpty()); // refused: the chart's own admission is billed
    // The press also has to bring the component back to the chart's own admission, as the windows
    // opened next may read it.
    EXPECT_EQ(components::PatientSearch->Admission.IDNumber, QStringLiteral("2611005"));
}

// The two unload procedures: nothing without a patient; otherwise five pick
// lists and the discharge dialog first, then the chart (whose own unload
// takes six pick lists and stops the header timer) with no question asked.
TEST_F(ChartActions, UnloadingTheChartUnloadsItsDialogsFirstAndAsksNothing)
{
    for (const bool andTimer : {false, true}) {
        SCOPED_TRACE(andTimer ? "Unload_ChartAndTimer" : "Unload_Chart");
        // Unloading may delete the chart. The QPointer then turns null, so the checks after it can
        // accept either a deleted chart or a hidden one.
        QPointer<chart::frmFinal> c = openPatient("2611002");
        QStringList steps;
        chart::ChartWindows& w = chart::chartWindows();
        // These hooks write to `steps`, which lives for one round only, so they must not stay
        // installed after it.
        w.unloadDepartmentPickLists = [&](const QStringList& departments) { steps << QStringLiteral("lists ") + departments.join(','); };
        w.unloadDischargeMenu = [&] { steps << QStringLiteral("discharge"); };
        w.unloadPickLists = [&](bool withNeurology) {
            steps << QStringLiteral("chart unloads lists, neurology %1").arg(withNeurology ? "too" : "not");
        };
        auto unload = [&] { andTimer ? c->Unload_ChartAndTimer() : c->Unload_Chart(); };

        // No patient loaded: nothing at all.
        const QString patient = c->txtPatient->text();
        // A single blank must count as no patient, just like an empty box.
        c->txtPatient->setText(QStringLiteral(" "));
        unload();
        EXPECT_TRUE(steps.isEmpty());
        // The chart is used again right away, so the test stops here if the unload without a
        // patient deleted it.
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isVisible());

        c->txtPatient->setText(patient);
        // The timer must be running for its stop to show; with a minute's interval it is not
        // expected to fire during the test.
        c->Timer1->start(60000);
        unload();
        // One list checks calls and order together: the five departments' pick lists, the
        // discharge dialog, then the chart's own unload without neurology.
        EXPECT_EQ(steps, QStringList({QStringLiteral("lists PT,CT,PA,HS,NU"), QStringLiteral("discharge"),
                                      QStringLiteral("chart unloads lists, neurology not")}));
        EXPECT_TRUE(!c || !c->Timer1->isActive());
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_TRUE(!c || !c->isVisible());
        // Deletes a chart that was only hidden; if it is already gone the pointer is null and
        // nothing happens. This comes while `steps` still exists, since the chart's end may call
        // the hooks.
        delete c.data();
        // recordWindows does not set the three unload hooks, so without this reset they would
        // outlive the round and keep references to a `steps` that no longer exists.
        chart::chartWindows() = chart::ChartWindows{};
    }
}

// A failure at any statement that an action button or a function key reads
// before its window opens is told, and the chart goes on; the window of a
// failed read does not open.
TEST_F(ChartActions, AFailedReadBeforeAWindowOpensIsToldAndTheChartGoesOn)
{
    // One chart serves all the cases, so every failure is followed by further presses on the same
    // chart, which must still work.
    chart::frmFinal* c = openPatient("2611002");
    struct Case {
        const char* what;
        int button; // -1: the key
        int key;
    };
    const Case cases[] = {{"height and weight", 0, 0}, {"pharmacy", 1, 0},       {"central supply", 2, 0},
                          {"diet", 3, 0},              {"discharge", 4, 0},      {"post charges", 5, 0},
                          {"clearance", 6, 0},         {"cash assessment", 7, 0}, {"doctors", 10, 0},
                          {"clinical assessment", 11, 0}, {"F6", -1, 117},       {"F7", -1, 118},
                          {"F8", -1, 119},             {"F9", -1, 120},          {"F11", -1, 122}};
    for (const Case& k : cases) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (busy ? " busy" : ""));
            // Counted anew for each action and each busy setting, so that one with no failed read
            // cannot hide behind another.
            int reads = 0;
            testsupport::failEachStatement(
                conn(), *messages, [&] { opened.clear(); },
                [&] {
                    if (k.button >= 0)
                        c->cmdNextPatient_Click(k.button);
                    else
                        c->Form_KeyDown(k.key);
                },
                [&](const testsupport::FaultRun& run) {
                    testsupport::expectToldRight(run,
                                                 {QStringLiteral("Error While Opening the Window  "),
                                                  QStringLiteral("The list of pending requests could not be loaded: ")},
                                                 QString(), false);
                    // failedAt is above 0 only in runs where a statement was made to fail; the run
                    // that goes through is not counted.
                    if (run.failedAt > 0)
                        ++reads;
                },
                busy);
            // An action that ran no statement would pass every check above without testing
            // anything, so at least one failure must really have happened.
            EXPECT_GT(reads, 0);
        }
    }
}

} // namespace
