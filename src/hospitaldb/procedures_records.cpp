// The chart's record tabs: the patient's allergies and the nursing profile
// of an admission.  Both bodies run inside the caller's transaction.

#include "hospitaldb/procedures.h"
#include "platform/db/dialect.h"

namespace hospitaldb {

namespace {

// A date sent as text, stored as the engine's date-time; the empty text
// stamps the server's clock.  Anything else that is not a date fails.
QString storedDate(const QVariantList& a, int i, const char* procedure)
{
    const QString text = arg(a, i);
    if (text.isEmpty())
        return db::ServerClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QDateTime d = db::parseDateText(text);
    if (!d.isValid())
        throw db::Error(QStringLiteral("%1: '%2' is not a date.").arg(QLatin1String(procedure), text));
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// STATION..Nurse_Save_Allergy 'hosp','slot1',...,'slot5','others'
// The patient's one allergy row: codes stored trimmed, the other allergies
// as typed.
db::Recordset saveAllergy(db::Connection& c, const QVariantList& a)
{
    const QString hosp = arg(a, 0);
    if (hosp.isEmpty())
        throw db::Error(QStringLiteral("Nurse_Save_Allergy: no hospital number."));
    c.nativeExecute(QStringLiteral(
                        "INSERT INTO PATIENT_DATA.tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4,"
                        " AllergyID5, Others) VALUES (?, ?, ?, ?, ?, ?, ?)"
                        " ON CONFLICT (Hospnum) DO UPDATE SET AllergyID1 = excluded.AllergyID1, AllergyID2 = excluded.AllergyID2,"
                        " AllergyID3 = excluded.AllergyID3, AllergyID4 = excluded.AllergyID4, AllergyID5 = excluded.AllergyID5,"
                        " Others = excluded.Others"),
                    {hosp, arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), rawArg(a, 6)});
    return {};
}

// STATION..Nurse_Save_Profile, 27 values: hospital and admission numbers,
// brief history, nine examination regions, four past-history, three
// personal-and-social and four family-history codes, the date, the nurse,
// other family history and other examination data.
db::Recordset saveProfile(db::Connection& c, const QVariantList& a)
{
    const QString hosp = arg(a, 0);
    const QString adm = arg(a, 1);
    if (hosp.isEmpty() || adm.isEmpty())
        throw db::Error(QStringLiteral("Nurse_Save_Profile: no hospital or admission number."));
    const QVariantList values{hosp, adm,
                              rawArg(a, 2),                                                   // BriefHistory
                              rawArg(a, 3), rawArg(a, 4), rawArg(a, 5), rawArg(a, 6),         // skin .. abdomen
                              rawArg(a, 7), rawArg(a, 8), rawArg(a, 9), rawArg(a, 10), rawArg(a, 11),
                              arg(a, 12), arg(a, 13), arg(a, 14), arg(a, 15),                 // PH1-4
                              arg(a, 16), arg(a, 17), arg(a, 18),                             // PSH1-3
                              arg(a, 19), arg(a, 20), arg(a, 21), arg(a, 22),                 // FH1-4
                              storedDate(a, 23, "Nurse_Save_Profile"), arg(a, 24),
                              rawArg(a, 25), rawArg(a, 26)};
    c.nativeExecute(QStringLiteral(
                        "INSERT INTO STATION.tbNurseProfile (Hospnum, IDNum, BriefHistory, PEskin, PEheadneck, PEthorax, PEabdomen,"
                        " PEextremeties, PElympnodes, PEgenitalia, PErectal, PEneurological, PH1, PH2, PH3, PH4, PSH1, PSH2, PSH3,"
                        " FH1, FH2, FH3, FH4, UpdatedDate, UpdatedBy, Others, PEOthers)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                        " ON CONFLICT (Hospnum, IDNum) DO UPDATE SET BriefHistory = excluded.BriefHistory,"
                        " PEskin = excluded.PEskin, PEheadneck = excluded.PEheadneck, PEthorax = excluded.PEthorax,"
                        " PEabdomen = excluded.PEabdomen, PEextremeties = excluded.PEextremeties,"
                        " PElympnodes = excluded.PElympnodes, PEgenitalia = excluded.PEgenitalia, PErectal = excluded.PErectal,"
                        " PEneurological = excluded.PEneurological, PH1 = excluded.PH1, PH2 = excluded.PH2, PH3 = excluded.PH3,"
                        " PH4 = excluded.PH4, PSH1 = excluded.PSH1, PSH2 = excluded.PSH2, PSH3 = excluded.PSH3,"
                        " FH1 = excluded.FH1, FH2 = excluded.FH2, FH3 = excluded.FH3, FH4 = excluded.FH4,"
                        " UpdatedDate = excluded.UpdatedDate, UpdatedBy = excluded.UpdatedBy, Others = excluded.Others,"
                        " PEOthers = excluded.PEOthers"),
                    values);
    return {};
}

} // namespace

void registerRecordsProcedures()
{
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_Save_Allergy"), saveAllergy);
    db::Connection::registerProcedure(QStringLiteral("STATION..Nurse_Save_Profile"), saveProfile);
}

} // namespace hospitaldb
