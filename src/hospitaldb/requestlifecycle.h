#pragma once
// The life of one request line: the one place that says what each state
// means.  Every procedure body that writes or reads request lines (the
// save's, the status lists', the cancellation's, and those of charges,
// medicines, results and discharge) keeps to it.
//
// A request line is one row of STATION.tbNurseCommunicationFile, numbered by
// its RequestSeq (Requestnum is the same number as text, digits only, never
// reused).  Its states:
//
//  logged     Nurse_AppendNurseLogBook wrote, inside the caller's transaction,
//             the line (RecordStatus '') and one STATION.tbNurseLogBook row
//             naming it; for LB, XR, US, CT and HS lines also one
//             tbNurse_DepartmentCharging row of the validated user.  Only that
//             transaction sees it; a rollback takes all of it away.
//  pending    committed with RecordStatus NULL or ''.  Seen by
//             Nurse_CheckExamStatus, GetRequests kind "2" (request number
//             last), sp_Nurse_Check_Request (not R or X: cancellable),
//             List_PendingRequest, and the bill-adjustment read-back.
//  charged    still pending for the department, but billed at once by the
//  (direct)   save's direct charging: ReferenceNum, ChargeDate and ChargedBy
//             set, one bill line whose Refnum is the request number (the
//             laboratory: the reference number drawn for the save).  A line
//             is never charged twice (ReferenceNum '' is the test).
//  processed  RecordStatus 'X' with ProcessBy and ProcessDate, set by the
//             department (demo data and tests here).  GetRequests kind "1";
//             a cancellation is refused.
//  revoked    RecordStatus 'R' with RevokeBy and RevokeDate, set only by
//             sp_Nurse_Revoke_Request from pending; a directly charged line
//             gets a reversing bill line.  Gone from every pending list.
//  resulted   processed with ResultDate set: GetRequests kind "3".
//
// Allowed: logged -> pending (commit) or gone (rollback); pending ->
// processed or revoked; processed -> resulted.  Processed, revoked and
// resulted lines never return to pending.
//
// The ward-activity lists (GetRequests): kind "1" processed, "2" pending
// (returns of medicines, RevenueID 'PC', left out), "3" resulted, each for
// one admission.

#include <QString>

namespace hospitaldb::lifecycle {

// Engine SQL conditions on a request line of the alias given.
inline QString pending(const char* alias)
{
    return QStringLiteral("IFNULL(%1.RecordStatus, '') = ''").arg(QLatin1String(alias));
}
inline QString notCharged(const char* alias)
{
    return QStringLiteral("IFNULL(%1.ReferenceNum, '') = ''").arg(QLatin1String(alias));
}
inline const char* kProcessed = "X";
inline const char* kRevoked = "R";

// The departments whose lines the save may charge at once.
inline bool chargedDirectly(const QString& dept)
{
    return dept == QLatin1String("LB") || dept == QLatin1String("XR") || dept == QLatin1String("US")
           || dept == QLatin1String("CT") || dept == QLatin1String("HS");
}

} // namespace hospitaldb::lifecycle
