#include "hospitaldb/procedures.h"
#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

// The day a report is prepared for, as the first and the last-plus-one
// stored date-time of that day.
struct Day {
    QString first, next;
};

Day dayOf(const QString& text, const char* procedure)
{
    const QDateTime d = db::parseDateText(text);
    if (!d.isValid())
        throw db::Error(QStringLiteral("%1: '%2' is not a date.").arg(QLatin1String(procedure), text));
    const QString f = QStringLiteral("yyyy-MM-dd 00:00:00");
    return {d.date().toString(f), d.date().addDays(1).toString(f)};
}

// Pieces shared by the two preparing statements (p = tbPatient, m =
// tbMaster, r = tbCoRoom, d = tbCoDoctor).
const char* kPatientName =
    "trim(IFNULL(m.LastName,'')) || ', ' || trim(IFNULL(m.FirstName,'')) || ' ' || trim(IFNULL(m.MiddleName,''))";
const char* kDoctor =
    "CASE WHEN d.DoctorID IS NULL THEN '' ELSE 'DR. ' || trim(d.Firstname) || ' ' || trim(d.Lastname) END";
const char* kJoins =
    " FROM PATIENT_DATA.tbPatient p"
    " LEFT JOIN PATIENT_DATA.tbMaster m ON m.HospNum = p.HospNum"
    " LEFT JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID"
    " LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = p.AttendingDr1"
    " WHERE IFNULL(r.StationID, p.StationID) = ? COLLATE HOSP";

// PATIENT_DATA..sp_Adm_CensusByStation 'yyyy/mm/dd','station'
// Replaces the station's census rows of that day with every admission in the
// station's rooms that day: admitted on or before it and not discharged
// before it, each marked as admitted or discharged that day, or remaining.
db::Recordset censusByStation(db::Connection& c, const QVariantList& a)
{
    const Day day = dayOf(arg(a, 0), "sp_Adm_CensusByStation");
    const QString station = stationOf(c, arg(a, 1));
    // Replaced in one step: other workstations read the old rows or the new.
    db::Transaction t(c, db::Transaction::JoinCaller);
    c.nativeExecute(QStringLiteral("DELETE FROM PATIENT_DATA.tbCensusByStation WHERE StationID = ? AND CensusDate = ?"),
                    {station, day.first});
    c.nativeExecute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCensusByStation"
                                   " (StationID, CensusDate, IDNum, HospNum, PatientName, RoomID, AdmDate, DcrDate, Doctor, Kind)"
                                   " SELECT ?, ?, p.IDNum, p.HospNum, %1, p.RoomID, p.AdmDate, p.DcrDate, %2,"
                                   " CASE WHEN p.DcrDate >= ? AND p.DcrDate < ? THEN 'DISCHARGED'"
                                   " WHEN p.AdmDate >= ? THEN 'ADMITTED' ELSE 'REMAINING' END")
                        .arg(QLatin1String(kPatientName), QLatin1String(kDoctor)) +
                        QLatin1String(kJoins) +
                        QStringLiteral(" AND p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?)"),
                    {station, day.first, day.first, day.next, day.first, station, day.next, day.first});
    t.commit();
    return {};
}

// STATION..Nurse_dischargeList 'station','MM/DD/YYYY'
// Replaces the station's discharge-list rows with its admissions discharged
// on that day, result and disposition in words.
db::Recordset dischargeList(db::Connection& c, const QVariantList& a)
{
    const QString station = stationOf(c, arg(a, 0));
    const Day day = dayOf(arg(a, 1), "Nurse_dischargeList");
    db::Transaction t(c, db::Transaction::JoinCaller);
    c.nativeExecute(QStringLiteral("DELETE FROM STATION.tbNurseDischargeList WHERE StationID = ?"), {station});
    c.nativeExecute(
        QStringLiteral("INSERT INTO STATION.tbNurseDischargeList"
                       " (StationID, ListDate, IDNum, HospNum, PatientName, RoomID, AdmDate, DcrDate, Doctor, Result, Disposition)"
                       " SELECT ?, ?, p.IDNum, p.HospNum, %1, p.RoomID, p.AdmDate, p.DcrDate, %2,"
                       " CASE trim(IFNULL(p.DcrResult,'')) WHEN '1' THEN 'Recovered' WHEN '2' THEN 'Improved'"
                       "  WHEN '3' THEN 'Unimproved' WHEN '4' THEN 'Died' WHEN '5' THEN 'Diagnosis Only'"
                       "  ELSE IFNULL(p.DcrResult,'') END,"
                       " CASE trim(IFNULL(p.DcrDisposition,'')) WHEN '1' THEN 'Discharged' WHEN '2' THEN 'Transferred'"
                       "  WHEN '3' THEN 'Absconded' WHEN '4' THEN 'Autopsied' WHEN '5' THEN 'DAMA/HAMA' WHEN '6' THEN 'HPR'"
                       "  ELSE IFNULL(p.DcrDisposition,'') END")
                .arg(QLatin1String(kPatientName), QLatin1String(kDoctor)) +
            QLatin1String(kJoins) + QStringLiteral(" AND p.DcrDate >= ? AND p.DcrDate < ?"),
        {station, day.first, station, day.first, day.next});
    t.commit();
    return {};
}

} // namespace

void registerReportProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), censusByStation);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_dischargeList"), dischargeList);
}

} // namespace hospitaldb
