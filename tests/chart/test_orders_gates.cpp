// The department search buttons with their gate and the STAT by-pass, and
// the list of other departments that opens each department's window.

#include "ordersfixture.h"

#include "chart/orders/launchers.h"
#include "requests/picklists.h"

#include <QPushButton>

namespace {

using testsupport::pressEscape;
using testsupport::signAs;

// The name under which the dialog driver waits for the supervisor's log-in.
const QString kSupervisor = QStringLiteral("frmSupervisorAccessCode");
// The tests compare whole texts, line breaks included. This question breaks its lines with \n\r
// while kNotAccepted uses \r\n, so neither may be evened out without changing the text shown.
const QString kByPassQuestion =
    QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n\r"
                   "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\r\n\r"
                   "Do You want to Proceed?");
// Shown when the supervisor's log-in ends without acceptance, whether by Esc or by a wrong
// password.
const QString kNotAccepted = QStringLiteral("Selected transaction will not continue! \r\n"
                                            "Are you sure you want to by pass the cash basis condition if the request is really a 'STAT'?");
const QString kLabCash = QStringLiteral("The patient's account has been placed under cash basis for ( Laboratory Charges ) by the Billing"
                                        " Officer. Please advice the patient/watcher to see the Billing staff immediately for further"
                                        " instructions.");

// Adds to the orders fixture the hospital's by-pass setting and short ways to click a line of the
// other departments and read its tick. Dialogs are answered by handlers given to the driver, and
// message boxes by answers queued in messages; both must be in place before the click that needs
// them.
class OrderGates : public OrdersTest {
protected:
    void byPassSetting(bool on)
    {
        // There is no WHERE clause: the setting is one for the whole hospital, so it is written to
        // every row of the table.
        exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowByPassClinicalDepartmentCashBasis = ?"), {on ? 1 : 0});
    }
    // The other-departments line of a department code.
    void tickOther(const QString& code) { click(page()->lstListOthers, code); }
    bool otherTicked(const QString& code) { return ticked(page()->lstListOthers, code); }
};

// ---- Department buttons --------------------------------------------------------------------

TEST_F(OrderGates, AButtonOpensTheRequestEntryOfItsDepartment)
{
    chart::SendRequestsPage* p = openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    p->cmdLabMore->click();
    p->cmdXrayMore->click();
    p->cmdUltraMore->click();
    // The fixture notes each request entry window as title|department. CurrentDepartment keeps the
    // last one pressed.
    EXPECT_EQ(entries, QStringList({"Laboratory Request Entry|LB", "Xray Request Entry|XR", "Ultrasound Request Entry|US"}));
    EXPECT_EQ(core::CurrentDepartment, QStringLiteral("US"));
    EXPECT_TRUE(messages->shown().empty());

    // The user changes while the page stays open, so the right has to be tested at the click. The
    // refused click opens nothing, and the count of entries stays at three.
    asNurse(QStringLiteral("N03"));
    p->cmdLabMore->click();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Sorry you don't have access right to Request Laboratory Exams!")});
    EXPECT_EQ(entries.size(), 3);
}

// One page serves all the cases, and the by-pass setting changes under it, so the setting must
// take effect at the click and not only when the page opens. With the setting off the cash-basis
// message ends the matter; with it on, the question follows, and only an accepted supervisor gets
// the entry window open.
TEST_F(OrderGates, ACashBasisHoldIsPassedOnlyForAStatWithASupervisor)
{
    // MARQUEZ's account is on cash basis for the laboratory.
    chart::SendRequestsPage* p = openOn(QStringLiteral("2611003"), QStringLiteral("100252"));
    // The answers are used up in order, one for each message box, and each supervisor action
    // serves one appearance of the log-in dialog. The texts are only the opening messages
    // expected, since more may follow when the question is asked again.
    struct Case {
        const char* name;
        bool setting;
        std::vector<msg::Answer> answers;
        std::vector<testsupport::DialogDriver::Action> supervisor;
        QStringList texts;
        bool opened;
    };
    const Case cases[] = {
        {"setting off", false, {}, {}, {kLabCash}, false},
        // Every box takes a scripted answer: OK for the cash-basis message.
        {"question answered No", true, {msg::Answer::OK, msg::Answer::No}, {}, {kLabCash, kByPassQuestion}, false},
        {"supervisor left with Esc, then No", true, {msg::Answer::OK, msg::Answer::Yes, msg::Answer::No}, {pressEscape()},
         {kLabCash, kByPassQuestion, kNotAccepted}, false},
        {"refused, asked again, accepted", true, {msg::Answer::OK, msg::Answer::Yes, msg::Answer::OK, msg::Answer::Yes},
         {signAs(QStringLiteral("S01"), QStringLiteral("wrong")), signAs(QStringLiteral("S01"), QStringLiteral("supervise"))},
         {kLabCash, kByPassQuestion, kNotAccepted}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        byPassSetting(k.setting);
        messages->clear();
        entries.clear();
        // Set anew for each case because an accepted supervisor's ID stays in this global after
        // the click.
        core::ValidatedUserID = QStringLiteral("N01");
        for (msg::Answer a : k.answers)
            messages->answer(a);
        for (const auto& s : k.supervisor)
            driver.on(kSupervisor, s);
        p->cmdLabMore->click();
        QStringList texts = messages->texts();
        // The log-in dialog reports a wrong password through the same message recorder. Its text
        // is removed so that the gate's own messages can be compared in sequence.
        texts.removeAll(QStringLiteral("Unauthorized User for this department(NIC-NEONATAL ICU)")); // the dialog's own refusal
        EXPECT_EQ(texts.mid(0, k.texts.size()), k.texts);
        // Zero shows that each scripted log-in dialog really came up; a gate that skipped the
        // supervisor would leave one waiting.
        EXPECT_EQ(driver.pending(), 0);
        // The STAT mark lasts only for the one request. The entry was noted with "|STAT" while the
        // window opened, yet the flag is down again after the click, so the next request does not
        // inherit it.
        EXPECT_FALSE(core::StatRequest);
        if (k.opened) {
            EXPECT_EQ(entries, QStringList{QStringLiteral("Laboratory Request Entry|LB|STAT")});
            // From here on the supervisor counts as the validated user, while a refused by-pass
            // leaves the nurse in place.
            EXPECT_EQ(core::ValidatedUserID, QStringLiteral("S01"));
            EXPECT_EQ(core::CurrentDepartment, QStringLiteral("LB"));
        } else {
            EXPECT_TRUE(entries.isEmpty());
            EXPECT_EQ(core::ValidatedUserID, QStringLiteral("N01"));
        }
    }
    // Reads the messages of the last case, as each case clears the recorder first. Index 1 is the
    // by-pass question, so a case that shows it must stay last in the table; "setting off" has
    // only one message.
    EXPECT_EQ(messages->shown()[1].icon, msg::Icon::Information);
    EXPECT_EQ(messages->shown()[1].buttons, msg::Buttons::YesNo);
}

// ---- Other departments ---------------------------------------------------------------------

TEST_F(OrderGates, APickListDepartmentOpensItsWindowWhichUnticksTheLineOnExit)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    QString box;
    // The handler runs while the department's window is open, which is the only moment to see that
    // the line is still ticked. It has to press the exit button so that the window closes and the
    // click can finish.
    driver.on(QStringLiteral("frmPTFile"), [&](QWidget& w) {
        box = w.findChild<QLineEdit*>(QStringLiteral("txtPtDept"))->text();
        EXPECT_TRUE(otherTicked(QStringLiteral("PT")));
        w.findChild<QPushButton*>(QStringLiteral("cmdPTExit"))->click();
    });
    tickOther(QStringLiteral("PT"));
    EXPECT_EQ(driver.pending(), 0);
    // The window receives the whole list line, the thirty blanks and the code included, not just
    // the name.
    EXPECT_EQ(box, QStringLiteral("PHYSICAL THERAPY") + QString(30, ' ') + QStringLiteral("PT"));
    EXPECT_EQ(core::CurrentDepartment, QStringLiteral("PT"));
    EXPECT_FALSE(otherTicked(QStringLiteral("PT")));
    EXPECT_TRUE(messages->shown().empty());
}

// Each department words its hold differently: CT sends the patient to the Billing Officer,
// audiometry and MRI to Credit & Collection, and the MRI text carries \r breaks as well. Refusing
// the by-pass unticks the line and opens nothing, but CurrentDepartment has already moved to the
// refused department.
TEST_F(OrderGates, CashBasisMessagesByDepartmentAndTheByPassOpensTheListUnticked)
{
    byPassSetting(true);
    // NAVARRO: CT on cash basis; audiometry and MRI too, for this test.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyAU = 0, okeymri = 0 WHERE IDNum = '2611006'"));
    openOn(QStringLiteral("2611006"), QStringLiteral("100288"));
    struct Case {
        const char* code;
        QString text;
    };
    const Case cases[] = {
        {"CT", QStringLiteral("The patient's account has been placed under cash basis for ( CT Scan Charges ) by the Billing Officer. "
                              "Please advice the patient/watcher to see the Billing staff immediately for further instructions.")},
        {"AU", QStringLiteral("The patient's account has been placed under cash basis for ( Audiometry Charges ) by the Credit & "
                              "Collection Officer. Please refer to Credit & Collection Department for further instructions.")},
        {"MI", QStringLiteral("The patient's account has been placed under cash basis \rfor ( MRI Charges ) by the Credit & "
                              "Collection Officer. \rPlease refer to Credit & Collection Department for further instructions.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        messages->clear();
        // OK closes the cash-basis message and No declines the by-pass question, so no supervisor
        // dialog needs a handler in this loop.
        messages->answer(msg::Answer::OK).answer(msg::Answer::No);
        tickOther(QLatin1String(k.code));
        EXPECT_EQ(messages->texts(), QStringList({k.text, kByPassQuestion}));
        EXPECT_EQ(messages->shown()[0].icon, msg::Icon::Exclamation);
        EXPECT_FALSE(otherTicked(QLatin1String(k.code)));
        EXPECT_EQ(core::CurrentDepartment, QLatin1String(k.code));
    }
    EXPECT_TRUE(entries.isEmpty());

    // With a supervisor the CT list opens, its line already unticked.
    bool statInside = false;
    messages->clear();
    messages->answer(msg::Answer::OK).answer(msg::Answer::Yes);
    // Two dialogs come up during one click, first the log-in and then the CT list, so both
    // handlers are set before it.
    driver.on(kSupervisor, signAs(QStringLiteral("S01"), QStringLiteral("supervise")));
    driver.on(QStringLiteral("frmCTfile"), [&](QWidget& w) {
        // The flag is copied inside the window because it is down again once the click returns;
        // looking only afterwards could not show that the list was opened as a STAT.
        statInside = core::StatRequest;
        // Unlike the plain way in, where the line stays ticked until the window is left, the
        // by-pass clears the tick before the list opens.
        EXPECT_FALSE(otherTicked(QStringLiteral("CT")));
        w.findChild<QPushButton*>(QStringLiteral("cmdCTExit"))->click();
    });
    tickOther(QStringLiteral("CT"));
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(statInside);
    EXPECT_FALSE(core::StatRequest);
    EXPECT_FALSE(otherTicked(QStringLiteral("CT")));
}

TEST_F(OrderGates, NeurologyHasNoCashBasisTest)
{
    // Puts nine departments on hold at once, so that neurology would show a message if it borrowed
    // the flag of any of them.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0, OkeyXray = 0, OkeyUltra = 0, OkeyCT = 0, OkeyPT = 0,"
                        " OkeyHS = 0, OkeyRTS = 0, OkeyNU = 0, OkeyAU = 0 WHERE IDNum = '2611001'"));
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    QStringList opened;
    // Replaces the shared window hook with a recorder that holds a reference to the local list.
    // The hook must be put back before the test returns. The checks in between are EXPECTs, which
    // carry on after a failure; an ASSERT there would return early and leave the hook pointing at
    // a list that is gone.
    chart::orderWindows().showPickList = [&](chart::frmFinal&, const QString& dept, const QString& line) {
        opened << dept + QLatin1Char('|') + line.trimmed();
    };
    tickOther(QStringLiteral("NE"));
    // trimmed() takes blanks only from the ends, so the thirty between name and code remain.
    EXPECT_EQ(opened, QStringList{QStringLiteral("NE|NEUROLOGY") + QString(30, ' ') + QStringLiteral("NE")});
    EXPECT_EQ(core::CurrentDepartment, QStringLiteral("NE"));
    EXPECT_TRUE(messages->shown().empty());
    chart::orderWindows().showPickList = requests::showPickList;
}

TEST_F(OrderGates, RequestEntryDepartmentsAskTheirOwnCashBasisAndUntickAfterwards)
{
    byPassSetting(true);
    // The patient is held for genetics only. MRI and ophthalmology open without a question, which
    // shows that each looks at its own flag and not at a general hold.
    openOn(QStringLiteral("2611012"), QStringLiteral("100349")); // ÑAÑEZ: genetics on cash basis
    tickOther(QStringLiteral("MI"));
    tickOther(QStringLiteral("OP"));
    // MRI has a window title of its own, while ophthalmology uses its list line as the title,
    // blanks included and the code cut off.
    EXPECT_EQ(entries, QStringList({"MRI Request Entry|MI", QStringLiteral("OPHTHALMOLOGY") + QString(30, ' ') + QStringLiteral("|OP")}));
    EXPECT_FALSE(otherTicked(QStringLiteral("MI")));
    EXPECT_FALSE(otherTicked(QStringLiteral("OP")));
    EXPECT_TRUE(messages->shown().empty());

    messages->answer(msg::Answer::OK).answer(msg::Answer::No);
    tickOther(QStringLiteral("GE"));
    EXPECT_EQ(messages->texts(),
              QStringList({QStringLiteral("The patient's account has been placed under cash basis \rfor ( GENETICS ) by the Credit & Collection"
                                          " Officer. \rPlease refer to Credit & Collection Department for further instructions."),
                           kByPassQuestion}));
    EXPECT_FALSE(otherTicked(QStringLiteral("GE")));
    // Still the two entries from before: the declined genetics request added none.
    EXPECT_EQ(entries.size(), 2);
}

TEST_F(OrderGates, ADepartmentWithNothingForThePatientUnticksItsLineSilently)
{
    // The page is opened before the rows are deleted, so the list still offers lines for which the
    // database no longer has an answer.
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    // The department's row is gone, and so is the admission's flags row.
    exec(QStringLiteral("DELETE FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'OP'"));
    tickOther(QStringLiteral("OP"));
    exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '2611001'"));
    tickOther(QStringLiteral("WC"));
    tickOther(QStringLiteral("MI"));
    // No window and no message may appear, so the cleared tick is the only sign that the request
    // went nowhere. A tick left standing would look like an order in progress.
    EXPECT_FALSE(otherTicked(QStringLiteral("OP")));
    EXPECT_FALSE(otherTicked(QStringLiteral("WC")));
    EXPECT_FALSE(otherTicked(QStringLiteral("MI")));
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(OrderGates, OtherDepartmentRefusalsNameTheDepartmentAndShowForAnUntickToo)
{
    openOn(QStringLiteral("2611001"), QStringLiteral("100231"));
    exec(QStringLiteral("INSERT INTO STATION..tbNurseClearance (IDNum, DeptCode, ClearDate) VALUES ('2611001', 'CT', GETDATE()),"
                        " ('2611001', 'OP', GETDATE())"));
    tickOther(QStringLiteral("CT"));
    tickOther(QStringLiteral("OP"));
    // CT is named by a text of its own that ends in a blank, hence the two blanks before
    // "Department". Ophthalmology is named by its list line without the code, which puts the
    // thirty blanks into the message.
    EXPECT_EQ(messages->texts(),
              QStringList({QStringLiteral("Patient is already cleared by (CT-Scan  Department). If you have requests to make, notify the"
                                          " Billing staff immediately for further instructions....."),
                           QStringLiteral("Patient is already cleared by (OPHTHALMOLOGY") + QString(30, ' ')
                               + QStringLiteral(" Department). If you have requests to make, notify the Billing staff immediately for"
                                                " further instructions.....")}));
    EXPECT_FALSE(otherTicked(QStringLiteral("CT")));

    // A click that clears a tick still meets the right.
    asNurse(QStringLiteral("N03"));
    messages->clear();
    // Only makes the PT line current, without a tick, and the refusal is expected all the same:
    // the right is tested before the state of the tick matters.
    page()->lstListOthers->setCurrentRow(lineOf(page()->lstListOthers, QStringLiteral("PT")));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Sorry you don't have access right to Request Exams!")});
    EXPECT_TRUE(entries.isEmpty());
}

} // namespace

namespace {

// Twelve extra departments are added behind the existing ones by their sort order, more than the
// window can hold. The sixteenth caption is Z7, the eighth extra, so eight were there already and
// the last four extras are dropped. Item names are trimmed: " EXTRA 7 " appears as "EXTRA 7".
TEST_F(OrderGates, TheChargeWindowHasSixteenDepartmentLabels)
{
    for (int i = 0; i < 12; ++i)
        exec(QStringLiteral("INSERT INTO STATION..tbNurseChargingCode (StationID, RevenueID, ItemName, SortOrder) VALUES ('NIC', ?, ?, ?)"),
             {QStringLiteral("Z%1").arg(i, 1, 36), QStringLiteral(" EXTRA %1 ").arg(i), 100 + i});
    const QStringList captions = chart::ChargingDepartmentCaptions();
    // Stops here on a wrong count, as first() and last() need a list that is not empty.
    ASSERT_EQ(captions.size(), 16);
    EXPECT_EQ(captions.first(), QStringLiteral("PH - MEDICINES"));
    EXPECT_EQ(captions.last(), QStringLiteral("Z7 - EXTRA 7"));
}

} // namespace
