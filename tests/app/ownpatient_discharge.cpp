// The discharge windows: the discharge order sent to billing and the
// maintained-room window of the patient list's baby.

#include "ownpatient.h"

#include "chart/frmFinal.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "discharge/frmHBPS.h"
#include "discharge/maintainedroom.h"
#include "patients/patients.h"

#include <QLabel>

std::vector<OwnPatientRow> dischargeOwnPatientRows()
{
    return {
        // The visit's patient type, whatever the patient list's search and
        // the receivable pick ("I") left in the shared one.
        {"DischargeOrdersPatientType", false, [](OwnPatient& t) { t.takeOwn(kVisitV); },
         [](OwnPatient& t) {
             chart::frmFinal& c = *t.chartWindow();
             if (patients::InPatientMode())
                 c.selectAdmission();
             discharge::frmHBPS w(c);
             t.dialogs().on(QStringLiteral("frmTransaction_UserValidation"),
                            testsupport::signAs(QStringLiteral("N02"), QStringLiteral("babycare")));
             t.script().answer(msg::Answer::Yes);
             w.Command1_Click(1);
         },
         [](OwnPatient& t) {
             ASSERT_EQ(core::PatientTypeCode, QStringLiteral("I")) << "the shared type is another baby's";
             db::Recordset n = t.connection().query(
                 QStringLiteral("Select PatientType, PatientName From STATION..tbNurseDischargeNotice Where IDNum = ?"), {kVisitV.idNum});
             ASSERT_FALSE(n.eof()) << t.script().texts().join('|').toStdString();
             EXPECT_EQ(n.text(QStringLiteral("PatientType")), QStringLiteral("O"));
             EXPECT_EQ(n.text(QStringLiteral("PatientName")), t.own.name.trimmed());
         }},
        // The maintained-room window's own baby is the patient list's (B);
        // the receivable window's pick rewrote the shared name with C's.
        {"MaintainedRoomsName", false, [](OwnPatient& t) { t.takeOwn(kBabyB); },
         [](OwnPatient& t) {
             ASSERT_TRUE(components::PatientSearch->ValidateAdmission(core::SelectedIDNum));
             discharge::frmMaintainedRoom w(&t.mainWindow());
             t.note = w.lblInfo[4]->text();
             t.printed = {w.lblInfo[6]->text(), w.lblInfo[7]->text()};
         },
         [](OwnPatient& t) {
             EXPECT_EQ(t.note, t.own.name.trimmed());
             EXPECT_EQ(t.printed, (QVariantList{kBabyB.hospNum, kBabyB.idNum}));
         }},
    };
}
