// Changing and revoking the room kept for an admission.

#include "discharge/frmDischargeMenu.h"
#include "discharge/leavingfixture.h"
#include "discharge/maintainedroom.h"
#include "support/faultroad.h"

#include <QLineEdit>

namespace {

using discharge::frmCancelMaintainedRoom;
using discharge::frmMaintainedRoom;

// Changes, starts and revokes the room kept for an admission, working the windows while they are
// open and then reading the stored row back. The show functions open their window and return once
// it is closed, so what happens inside is given to a DialogDriver beforehand. The patient comes
// from the shared selection set by pickPatient, while the patient search is left on another
// admission. The last test runs the openings and the room check again and again with a failing
// statement, and expects each failure to be told.
class MaintainedRooms : public LeavingTest {
protected:
    // Sets the shared selection first and then moves the patient search to 2611001. A window that
    // took its patient from the search would show the wrong admission and fail the checks.
    void pickPatient(const char* adm, const char* name)
    {
        core::SelectedIDNum = QString::fromUtf8(adm);
        core::SelectedPatientName = QString::fromUtf8(name);
        // Another window left another admission current.
        components::PatientSearch->ValidateAdmission(QStringLiteral("2611001"));
    }
    QString active(const char* adm)
    {
        return value("Select RoomID || '|' || StationID || '|' || Cast(RoomRate As Integer) || '|' || UpdatedBy From STATION..tbNurseMaintainedRoom"
                     " Where IDNum = ? And Status = 'A'",
                     {QString::fromUtf8(adm)});
    }
};

TEST(MaintainedRoomRate, WholeNumbersHalvesToEvenAndLargeRatesKept)
{
    // Rounding halves upwards would turn 1250.5 into 1251; to even it gives 1250, while 1251.5
    // goes up to 1252 and -3.5 to -4. The rate of 40000.5 lies above 32767, the limit of a 16-bit
    // integer, and must come through whole.
    const std::pair<double, qint64> cases[] = {{1250.5, 1250}, {1251.5, 1252}, {1250.4, 1250}, {0, 0}, {40000.5, 40000}, {-3.5, -4}};
    for (const auto& [rate, sent] : cases)
        EXPECT_EQ(discharge::maintainedRoomRate(rate), sent) << rate;
}

TEST_F(MaintainedRooms, TheChangeConfirmsTheRoomAndSendsItsStationAndRate)
{
    pickPatient("2611008", "OCAMPO, BABY GIRL DIAZ");
    DialogDriver driver;
    driver.on(QStringLiteral("frmMaintainedRoom"), [&](QWidget& d) {
        auto& w = static_cast<frmMaintainedRoom&>(d);
        EXPECT_EQ(w.lblInfo[7]->text(), QStringLiteral("2611008"));
        // The admission's own patient's name, in the patient list's form.
        EXPECT_EQ(w.lblInfo[4]->text(), QStringLiteral("OCAMPO ,BABY GIRL DIAZ"));
        EXPECT_EQ(w.txtRoom->text(), QStringLiteral("MED-301"));
        EXPECT_EQ(w.lblMaintainedRoom[2]->text(), QStringLiteral("MEDICAL WARD"));
        // A room that does not exist sends nothing.
        w.txtRoom->setText(QStringLiteral("ZZ-1"));
        // The window has to stay open after the refused room, because the same window is used
        // again for the valid one.
        w.cmdOption_Click(0);
        EXPECT_TRUE(messages->texts().isEmpty());
        EXPECT_TRUE(w.isVisible());
        // The blanks and small letters are deliberate: the stored room must read PED-201, and the
        // station and rate must be that room's, not those of MED-301.
        w.txtRoom->setText(QStringLiteral("  ped-201 "));
        w.cmdOption_Click(0);
    });
    discharge::showChangeMaintainedRoom();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Maintained Room Successfully Updated!")});
    EXPECT_EQ(active("2611008"), QStringLiteral("PED-201|PED|1800|N01"));
    // Counts rows of every status, so the change must have altered the existing row rather than
    // closed it and added another.
    EXPECT_EQ(value("Select Count(*) From STATION..tbNurseMaintainedRoom Where IDNum = '2611008'"), QStringLiteral("1"));
}

TEST_F(MaintainedRooms, ThePickerConfirmsARoomAndARoomWithoutOneStartsKeepingIt)
{
    pickPatient("2611009", "BAUTISTA, CARLO MIGUEL UY");
    DialogDriver driver;
    driver.on(QStringLiteral("frmMaintainedRoom"), [&](QWidget& d) {
        auto& w = static_cast<frmMaintainedRoom&>(d);
        EXPECT_TRUE(w.txtRoom->text().isEmpty());
        // This admission keeps no room yet, so the window starts empty and the same button has to
        // create the row instead of changing one.
        EXPECT_TRUE(w.oldRoom.isEmpty());
        w.cmdRoom_Click(); // the room picker opens (below)
        EXPECT_EQ(w.txtRoom->text(), QStringLiteral("MED-301"));
        EXPECT_EQ(w.newStation, QStringLiteral("MED"));
        EXPECT_EQ(w.newRoomRate, 1500);
        w.cmdOption_Click(0);
    });
    // The picker opens from within the first window's handler, so both handlers must be in place
    // before the window is shown.
    driver.on(QStringLiteral("frmRoomPicker"), [](QWidget& d) {
        auto* grid = d.findChild<ui::FlexGrid*>(QStringLiteral("grdRooms"));
        // Looks for the room by its number in column 0, so the test does not depend on the order
        // of the list.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0) == QLatin1String("MED-301"))
                grid->setCurrentCell(r, 0);
        d.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
    });
    discharge::showChangeMaintainedRoom();
    EXPECT_EQ(active("2611009"), QStringLiteral("MED-301|MED|1500|N01"));
}

// The two room boxes (the maintained room's change, the room transfer's new
// room) are checked by the patient search also when they are left empty: it
// then offers its list of rooms.
TEST_F(MaintainedRooms, AnEmptyRoomBoxLeftAsksThePatientSearchForARoom)
{
    // Takes the box and its check as arguments because the two windows share neither. The driver
    // lives for one call only, so the picker's handler does not carry over to the next window.
    auto pickVia = [&](QLineEdit* box, const std::function<bool()>& validate) {
        DialogDriver driver;
        bool offered = false;
        driver.on(QStringLiteral("frmRoomPicker"), [&](QWidget& d) {
            offered = true;
            auto* grid = d.findChild<ui::FlexGrid*>(QStringLiteral("grdRooms"));
            for (int r = 1; r < grid->Rows(); ++r)
                if (grid->TextMatrix(r, 0) == QLatin1String("NIC-08"))
                    grid->setCurrentCell(r, 0);
            d.findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        });
        box->clear();
        EXPECT_TRUE(validate());
        // Shows that the room came through the picker, not from a value the window filled in by
        // itself.
        EXPECT_TRUE(offered);
        EXPECT_EQ(box->text(), QStringLiteral("NIC-08"));
    };
    {
        SCOPED_TRACE("change of the maintained room");
        pickPatient("2611009", "BAUTISTA, CARLO MIGUEL UY");
        // The window is built directly here, not through the show function, so the patient search
        // is first brought back from 2611001 to the selected admission.
        ASSERT_TRUE(components::PatientSearch->ValidateAdmission(core::SelectedIDNum));
        frmMaintainedRoom w;
        pickVia(w.txtRoom, [&w] { return w.txtRoom_Validate(); });
        EXPECT_EQ(w.newStation, QStringLiteral("NIC"));
    }
    {
        SCOPED_TRACE("room transfer");
        chart::frmFinal* c = open(QStringLiteral("2611001"), QStringLiteral("100231"));
        // The admission is selected on the chart before the menu is built on that chart.
        c->selectAdmission();
        discharge::frmDischargeMenu w(*c);
        pickVia(w.txtNewRoom, [&w] { return w.txtNewRoom_Validate(); });
        // The transfer window has its own mark for a checked room, which must be set by a picked
        // room as well as by a typed one.
        EXPECT_TRUE(w.newRoomValidated());
    }
}

TEST_F(MaintainedRooms, RevokeAsksThenClosesTheActiveRoom)
{
    pickPatient("2611008", "OCAMPO, BABY GIRL DIAZ");
    DialogDriver driver;
    driver.on(QStringLiteral("frmCancelMaintainedRoom"), [&](QWidget& d) {
        auto& w = static_cast<frmCancelMaintainedRoom&>(d);
        EXPECT_EQ(w.lblMaintainedRoom[3]->text(), QStringLiteral("MED-301"));
        EXPECT_EQ(w.lblMaintainedRoom[5]->text(), QStringLiteral("1500"));
        // The answer is given before the click, since the question comes up during it. After No
        // the room must still be active; the same button with Yes then closes it.
        messages->answer(msg::Answer::No);
        w.cmdOption_Click(0);
        EXPECT_FALSE(active("2611008").startsWith(QStringLiteral("<none>")));
        messages->answer(msg::Answer::Yes);
        w.cmdOption_Click(0);
    });
    discharge::showCancelMaintainedRoom();
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Maintained Room Successfully REVOKE/CANCEL!"));
    EXPECT_EQ(active("2611008"), QStringLiteral("<none>"));
    // Status C followed by user N01. The row stays in the table as a closed one, which is why it
    // can still be read without asking for status A.
    EXPECT_EQ(value("Select Status || UpdatedBy From STATION..tbNurseMaintainedRoom Where IDNum = '2611008'"), QStringLiteral("CN01"));
}

// A failure at any statement of the two windows' opening and of the room's
// check is told and the program goes on.
TEST_F(MaintainedRooms, AFailureAtAnyStatementOfTheOpeningOrTheRoomsCheckIsTold)
{
    // Closes the window without choosing anything, so that the statements which can fail are those
    // of the opening.
    auto closeIt = [](QWidget& w) { static_cast<QDialog&>(w).reject(); };
    std::unique_ptr<DialogDriver> keep;
    // One way through the windows: the name labels the trace, the road is the action run again for
    // each failure, and the lead is the error text expected with it.
    struct Road {
        const char* name;
        std::function<void()> prepare, road;
        QString lead;
    };
    const QString loadLead = QStringLiteral("Error While Loading the Maintained Room  ");
    const Road roads[] = {
        {"change", nullptr,
         [&] {
             DialogDriver d;
             d.on(QStringLiteral("frmMaintainedRoom"), closeIt);
             discharge::showChangeMaintainedRoom();
         },
         loadLead},
        {"revoke", nullptr,
         [&] {
             DialogDriver d;
             d.on(QStringLiteral("frmCancelMaintainedRoom"), closeIt);
             discharge::showCancelMaintainedRoom();
         },
         loadLead},
        {"the room's check", nullptr,
         [&] {
             DialogDriver d;
             d.on(QStringLiteral("frmMaintainedRoom"), [](QWidget& w) {
                 auto& m = static_cast<frmMaintainedRoom&>(w);
                 m.txtRoom->setText(QStringLiteral("PED-201"));
                 m.txtRoom->setFocus();
                 m.txtRoom_Validate();
                 // Leaves without updating, so this road adds the statements of the room's check
                 // to those of the opening and nothing more.
                 m.reject();
             });
             discharge::showChangeMaintainedRoom();
         },
         QStringLiteral("Error While Updating Maintained Room  ")},
    };
    for (const Road& r : roads)
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (busy ? " (busy)" : ""));
            // The patient is picked again before each run, because the selection and the patient
            // search are shared and must start out the same.
            const testsupport::FaultRoad road = testsupport::failEachStatement(
                conn(), *messages, [&] { pickPatient("2611008", "OCAMPO, BABY GIRL DIAZ"); }, r.road,
                [&](const testsupport::FaultRun& run) {
                    // The room's check comes after the opening's reads.
                    testsupport::expectToldRight(run, {r.lead, loadLead}, QString(), false);
                },
                busy);
            // A road on which no statement failed would pass without having checked anything.
            EXPECT_FALSE(road.failed.empty());
        }
}

} // namespace
