/*
 * Checks that the program's shared state can be reset as a whole and put back from a snapshot. The
 * state lives in SharedGroup objects, and some members also have a plain name that refers to the
 * same storage, so a write through either is seen through both. The group declared here must take
 * part although core/globals.h does not know it. The state is process-wide, so the snapshot test
 * resets it before and after its own work.
 */
#include "core/globals.h"

#include <gtest/gtest.h>

namespace {

// A group of a later subsystem, declared outside globals.h the same way.
struct DischargeChoice {
    QString NoticeNum;
    // Starts at 1 and not 0, so the reset check can tell a return to the declared starting value
    // from plain zeroing.
    int Copies = 1;
};
core::SharedGroup<DischargeChoice> Discharge;
// Refers into the group above, so Discharge must be declared first; assigning to this name writes
// the group's member.
QString& NoticeNum = Discharge.NoticeNum;

TEST(SharedState, OneResetPutsEveryGroupBack)
{
    // A member written through its shared name and one written through its
    // group, in every group.
    core::StationID = QStringLiteral("NIC");
    core::HospitalSettings.ClientName = QStringLiteral("QMV");
    core::HospitalSettings.CashStatRate = 1.5;
    core::ServerDate = QDateTime::currentDateTime();
    core::SelectedHospNum = QStringLiteral("100305");
    core::Selection.SelectedRoomRate = 950;
    core::PatientListRow = 4;
    core::ChartTabReloadFlags.fill(true);
    core::AttendingDoctorCode = QStringLiteral("D01");
    core::ValidatedUserID = QStringLiteral("N01");
    core::PickedUserCode = QStringLiteral("N02");
    core::SendRequestsAnswer = true;
    core::EnablePrintButton = true;
    core::AgentLoaded = true;
    core::ReportDateFrom = QStringLiteral("12/01/2026");
    core::InquiryDepartment = QStringLiteral("XR");
    core::RequestDetails.RequestStat = QStringLiteral("Y");
    core::RequestDetails.UsePortableMachine = true;
    core::StatRequest = true;
    core::ExamAmount = QStringLiteral(" 150");
    core::RequestingDoctorCode = QStringLiteral("0");
    NoticeNum = QStringLiteral("DN-1");
    Discharge.Copies = 3;
    EXPECT_EQ(core::Selection.SelectedHospNum, QStringLiteral("100305")) << "a shared name is its group's member";

    core::resetSharedState();

    EXPECT_TRUE(core::StationID.isEmpty());
    EXPECT_TRUE(core::HospitalSettings.ClientName.isEmpty());
    EXPECT_EQ(core::HospitalSettings.CashStatRate, 0);
    EXPECT_FALSE(core::ServerDate.isValid());
    EXPECT_TRUE(core::SelectedHospNum.isEmpty());
    // 950 was written through Selection and is read back here through the shared name, the reverse
    // of SelectedHospNum.
    EXPECT_EQ(core::SelectedRoomRate, 0);
    EXPECT_EQ(core::PatientListRow, 0);
    EXPECT_EQ(core::ChartTabReloadFlags, (std::array<bool, 12>{}));
    EXPECT_TRUE(core::AttendingDoctorCode.isEmpty());
    EXPECT_TRUE(core::ValidatedUserID.isEmpty());
    EXPECT_TRUE(core::PickedUserCode.isEmpty());
    EXPECT_FALSE(core::SendRequestsAnswer);
    EXPECT_FALSE(core::EnablePrintButton);
    EXPECT_FALSE(core::AgentLoaded);
    EXPECT_TRUE(core::ReportDateFrom.isEmpty());
    EXPECT_TRUE(core::InquiryDepartment.isEmpty());
    EXPECT_TRUE(core::RequestDetails.RequestStat.isEmpty());
    EXPECT_FALSE(core::RequestDetails.UsePortableMachine);
    EXPECT_FALSE(core::StatRequest);
    EXPECT_TRUE(core::ExamAmount.isEmpty());
    EXPECT_TRUE(core::RequestingDoctorCode.isEmpty());
    EXPECT_TRUE(NoticeNum.isEmpty());
    EXPECT_EQ(Discharge.Copies, 1) << "a group starts again with its members' own starting values";
}

} // namespace

namespace {

// A snapshot puts every group back as it stood, those declared outside
// globals.h included, whatever was written in between.
TEST(SharedState, ASnapshotPutsEveryGroupBackAsItWas)
{
    core::resetSharedState();
    core::StationID = QStringLiteral("NIC");
    core::TransplantID = QStringLiteral("T17");
    core::Ordering.CurrentDepartment = QStringLiteral("LB");
    NoticeNum = QStringLiteral("DN-1");
    Discharge.Copies = 2;
    {
        // Takes its copy on construction and puts it back when the scope ends. The reset just
        // before that end must not matter either: Copies goes from 2 to 5 to 1 and is 2 again
        // afterwards.
        const core::SharedStateSnapshot kept;
        core::StationID = QStringLiteral("ER");
        core::TransplantID.clear();
        core::Ordering.CurrentDepartment = QStringLiteral("XR");
        core::ServerDate = QDateTime(QDate(2026, 12, 16), QTime(8, 0));
        NoticeNum.clear();
        Discharge.Copies = 5;
        core::resetSharedState();
    }
    EXPECT_EQ(core::StationID, QStringLiteral("NIC"));
    EXPECT_EQ(core::TransplantID, QStringLiteral("T17"));
    EXPECT_EQ(core::Ordering.CurrentDepartment, QStringLiteral("LB"));
    // No date was set when the snapshot was taken, so the date written inside the scope must be
    // gone again.
    EXPECT_FALSE(core::ServerDate.isValid());
    EXPECT_EQ(NoticeNum, QStringLiteral("DN-1"));
    EXPECT_EQ(Discharge.Copies, 2);
    core::resetSharedState();
}

} // namespace
