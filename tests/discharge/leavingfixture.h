#pragma once
// The chart's fixture with the discharge windows at hand: notices, rooms and
// admissions read back as the tests check them.

#include "chart/chartfixture.h"
#include "core/format.h"
#include "support/dialogdriver.h"

#include <QDateTime>

using testsupport::DialogDriver;

class LeavingTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        app::connectChart(); // the chart opens the discharge windows
        core::PatientTypeCode = QStringLiteral("I");
    }

    // One value of a row, as text ('' for NULL).
    QString value(const char* sql, const QVariantList& args = {})
    {
        db::Recordset r = conn().query(QString::fromUtf8(sql), args);
        return r.eof() ? QStringLiteral("<none>") : core::fmt::valueText(r.field(0));
    }
    QString noticeStatus(const char* adm)
    {
        return value("Select IsNull(RecordStatus, '<null>') From STATION..tbNurseDischargeNotice Where IDNum = ?", {QString::fromUtf8(adm)});
    }
    void setNotice(const char* adm, const QVariant& status)
    {
        if (value("Select IDNum From STATION..tbNurseDischargeNotice Where IDNum = ?", {QString::fromUtf8(adm)}) == QLatin1String("<none>"))
            exec(QStringLiteral("Insert Into STATION..tbNurseDischargeNotice (IDNum, StationID, SentBy) Values (?, 'NIC', 'N01')"),
                 {QString::fromUtf8(adm)});
        exec(QStringLiteral("Update STATION..tbNurseDischargeNotice Set RecordStatus = ? Where IDNum = ?"), {status, QString::fromUtf8(adm)});
    }
    // Every row of the tables a save may touch, to find them unchanged.
    QStringList snapshot()
    {
        QStringList all;
        for (const char* t : {"STATION.tbNurseDischargeNotice", "PATIENT_DATA.tbPatient", "PATIENT_DATA.tbPatientHistory",
                              "PATIENT_DATA.tbPatientRoomHistory", "STATION.tbNurseMaintainedRoom", "STATION.tbNurseClearance"})
            all << testsupport::tableRows(conn(), t);
        return all;
    }
};
