// Demo rows of the census and the patient look-ups: a room kept for a baby
// moved into the nursery, and operating procedures posted to two babies.

#include "hospitaldb/procedures_patients.h"

namespace hospitaldb {

void loadPatientDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    auto at = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };

    // FERRER came up from the pediatric ward; his bed there is kept.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseMaintainedRoom (IDNum, RoomID, StationID, RoomRate, Status,"
                                   " UpdatedBy, UpdatedDate) VALUES ('2611010', 'PED-201', 'PED', 1800, 'A', 'N01', ?)"),
                    {at(now.addDays(-1))});

    struct Procedure { const char* hosp; const char* adm; const char* code; const char* what; int daysAgo; const char* ref; };
    const Procedure done[] = {
        {"100288", "2611006", "OR021", "ENDOTRACHEAL INTUBATION", 3, "OR2611-014"},
        {"100288", "2611006", "OR034", "SURFACTANT ADMINISTRATION", 3, "OR2611-015"},
        {"100252", "2611003", "OR011", "LUMBAR TAP", 2, "OR2611-019"},
    };
    for (const Procedure& p : done)
        c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillDailyBill (HospNum, IDNum, RevenueID, ItemID, Description, Quantity,"
                                       " Amount, TransDate, Refnum, TransType, DrCr, UserID, StationID, PatientType)"
                                       " VALUES (?, ?, 'DR', ?, ?, 1, 2500, ?, ?, 'D', 'D', 'N01', 'NIC', 'I')"),
                        {p.hosp, p.adm, p.code, p.what, at(now.addDays(-p.daysAgo).addSecs(-3600 * 2)), p.ref});
}

} // namespace hospitaldb
