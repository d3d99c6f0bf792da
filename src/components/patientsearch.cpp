/*
 * Loads patients, admissions and out-patient visits from the hospital tables into the objects of
 * one clsPatientSearch, and records discharges. The validating calls go through that component to
 * the load methods, which reach the connection by the m_owner pointer set in its constructor. The
 * master, admission and visit loads fill a separate object and replace the current one only when
 * their reads are done, so a miss or a thrown error leaves the current one whole; the owner
 * pointer has to travel with that copy. InitConnection or shareConnectionOf must come first,
 * because conn() throws without a connection.
 */
#include "components/patientsearch.h"
#include "components/frmRoomPicker.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "platform/db/dialect.h"


namespace components {

namespace {

QString trimmed(const db::Recordset& r, const char* column) { return r.text(QLatin1String(column)).trimmed(); }

// "LAST, FIRST MIDDLE" from the three parts, without loose blanks.
QString completeName(const QString& last, const QString& first, const QString& middle)
{
    // The views trim the parts without copying them.
    const QStringView l = QStringView(last).trimmed(), f = QStringView(first).trimmed(), m = QStringView(middle).trimmed();
    // Three blank parts give an empty name instead of a lone comma.
    if (l.isEmpty() && f.isEmpty() && m.isEmpty())
        return QString();
    QString name;
    // The 3 extra characters are the comma, the blank after it and the blank before the middle
    // name.
    name.reserve(l.size() + f.size() + m.size() + 3);
    name += l;
    name += QLatin1StringView(", ");
    name += f;
    name += QLatin1Char(' ');
    name += m;
    // Drops the blank left by a missing middle name: "CRUZ", "ANA" and "" give "CRUZ, ANA".
    return std::move(name).trimmed();
}

} // namespace

// Counts whole calendar months between the two dates, ignoring the time of day, and picks the unit
// from that count.
QString ageText(const QDateTime& birth, const QDateTime& at)
{
    if (!birth.isValid() || !at.isValid())
        return QString();
    const QDate b = birth.date();
    const QDate a = at.date();
    // The day of birth counts as 0 days, and so does a date before it.
    if (a <= b)
        return QStringLiteral("0 day(s)");
    // The month counts only once its day is reached. Born 15 March and seen 14 May of the same
    // year: 5 - 3 = 2, less 1 because 14 < 15, gives "1 month(s)".
    int months = (a.year() - b.year()) * 12 + a.month() - b.month();
    if (a.day() < b.day())
        --months;
    // Under one whole month the real days are counted: 31 January to 28 February gives 1 - 1 = 0
    // months, so "28 day(s)".
    if (months < 1)
        return QStringLiteral("%1 day(s)").arg(b.daysTo(a));
    if (months < 12)
        return QStringLiteral("%1 month(s)").arg(months);
    // Integer division drops the months left over: 30 months give "2 year(s)".
    return QStringLiteral("%1 year(s)").arg(months / 12);
}

// ---- Patient records ------------------------------------------------------------

bool clsPatient::load(const QString& hospNum, bool keepWhenMissing, clsAccount* account)
{
    // Refresh passes this object's own HospitalNumber as hospNum, so hospNum must not be read once
    // the fields below are being overwritten.
    db::Recordset r = m_owner->conn().query(
        QStringLiteral("Select HospNum, LastName, FirstName, MiddleName, BirthDate, Sex, CivilStatus, BloodType,"
                       " Address1, Address2, Address3, Religion, Nationality, BirthPlace, FatherName, MotherName,"
                       " AccountNumber, AccountCompany"
                       " From PATIENT_DATA..tbMaster Where HospNum = ?"),
        {hospNum.trimmed()});
    if (r.eof()) {
        // With keepWhenMissing the old fields stay, which Refresh relies on. Otherwise the record
        // is blanked, but keeps its owner, without which a later load could not reach the
        // connection.
        if (!keepWhenMissing) {
            clsPatient blank;
            blank.m_owner = m_owner;
            *this = blank;
        }
        return false;
    }
    // The fields by their places in the statement's result.
    enum { HospNum, LastName, FirstName_, MiddleName_, BirthDate_, Sex_, CivilStatus_, BloodType_, Address1, Address2,
           // The trailing underscores keep these names from hiding the class's members of the same
           // name, which are assigned below.
           Address3, Religion_, Nationality_, BirthPlace_, FatherName, MotherName, AccountNumber, AccountCompany };
    // The names must stand in the order of the enum above, since an enum value is the index into
    // this table. It is built once per thread, and the places are looked up again for each result.
    static thread_local db::ColumnPlaces places({"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Sex",
                                                 "CivilStatus", "BloodType", "Address1", "Address2", "Address3", "Religion",
                                                 "Nationality", "BirthPlace", "FatherName", "MotherName", "AccountNumber",
                                                 "AccountCompany"});
    places.lookUp(r);
    auto trimmedAt = [&](int name) { return r.text(places[name]).trimmed(); };
    HospitalNumber = trimmedAt(HospNum);
    // The three name parts are kept as stored, untrimmed, unlike the other texts of the record.
    Lastname = r.text(places[LastName]);
    FirstName = r.text(places[FirstName_]);
    MiddleName = r.text(places[MiddleName_]);
    BirthDate = r.dateTime(places[BirthDate_]);
    Sex = trimmedAt(Sex_);
    BloodType = trimmedAt(BloodType_);
    BirthPlace = trimmedAt(BirthPlace_);
    const QString civilStatus = trimmedAt(CivilStatus_), nationality = trimmedAt(Nationality_), religion = trimmedAt(Religion_);
    // The row holds one text for each of these, so it serves as both code and description.
    CivilStatus = {civilStatus, civilStatus};
    Nationality = {nationality, nationality};
    Religion = {religion, religion};
    Address.HouseStreet = trimmedAt(Address1);
    Address.Barangay = trimmedAt(Address2);
    // The third line holds "town, province".
    const QString townProvince = trimmedAt(Address3);
    // Only the first comma divides the line: "Lipa, Batangas" gives the town "Lipa" and the
    // province "Batangas". Without a comma the whole line is the town and the province is empty.
    const int comma = townProvince.indexOf(',');
    Address.Town = comma < 0 ? townProvince : townProvince.left(comma).trimmed();
    Address.Province = comma < 0 ? QString() : townProvince.mid(comma + 1).trimmed();
    QStringList parts;
    // The third line goes in undivided, so its own comma stays in the complete address. Empty
    // parts are skipped and leave no doubled separators.
    for (const QString& p : {Address.HouseStreet, Address.Barangay, townProvince})
        if (!p.isEmpty()) parts << p;
    Address.CompleteAddress = parts.join(QStringLiteral(", "));
    // The statement reads no spouse, so a name from an earlier patient must not linger in a reused
    // object.
    Spouse.SpouseName.clear();
    Father.FatherName = trimmedAt(FatherName);
    Mother.MotherName = trimmedAt(MotherName);
    // The age depends on a visit's dates and not on this record. clsOutPatient::load therefore
    // sets it after this call, and LoadPatient of the visit's patient puts the old one back.
    Age.clear();
    if (account)
        *account = {trimmedAt(AccountNumber), trimmedAt(AccountCompany)};
    return true;
}

// An object that holds no patient has nothing to re-read and returns false without a query.
bool clsPatient::Refresh() { return !HospitalNumber.isEmpty() && load(HospitalNumber, true); }

bool clsPatientMaster::loadMaster(const QString& hospNum)
{
    // The blanking that load does on a miss falls on this temporary object, so the current patient
    // survives a failed lookup.
    clsPatientMaster fresh;
    fresh.m_owner = m_owner;
    if (!fresh.load(hospNum, false, &fresh.Account))
        return false;
    // A patient without an account is billed under the hospital number here; clsAdmission::Account
    // keeps the empty number as recorded.
    if (fresh.Account.AccountNumber.isEmpty())
        fresh.Account.AccountNumber = fresh.HospitalNumber;
    *this = fresh;
    return true;
}

bool clsPatientMaster::LoadPatient(const QString& hospNum) { return loadMaster(hospNum); }

void clsPatientMaster::TakePatientOf(const clsAdmission& admission)
{
    // Copies only the patient part, then puts back this object's owner, because the admission may
    // belong to another clsPatientSearch with its own connection. The account number falls back to
    // the hospital number as in loadMaster.
    clsPatientMaster fresh;
    static_cast<clsPatient&>(fresh) = admission.Patient;
    fresh.m_owner = m_owner;
    fresh.Account = admission.Account;
    if (fresh.Account.AccountNumber.isEmpty())
        fresh.Account.AccountNumber = fresh.HospitalNumber;
    *this = std::move(fresh);
}

// Goes through loadMaster and not the base class's Refresh, so that the account is read again too.
bool clsPatientMaster::Refresh() { return !HospitalNumber.isEmpty() && loadMaster(HospitalNumber); }

// ---- Admissions -------------------------------------------------------------------

bool clsAdmission::load(const QString& idNum)
{
    db::Connection& c = m_owner->conn();
    // The outer joins keep an admission whose room, station or flag row is missing. The station of
    // the room comes before the one stored with the admission.
    db::Recordset a = c.query(
        QStringLiteral("Select A.IDNum, A.HospNum, A.AdmDate, A.DcrDate, A.BillingDate, A.RoomID, A.RoomRate,"
                       " A.AttendingDr1, A.AttendingDr2, A.AdmittingDr, A.ReferringDr, A.HowAdmitted,"
                       " R.RoomClassID, R.RoomRate As ListRate, R.Accomodation, IsNull(R.StationID, A.StationID) As RoomStation,"
                       " S.Description As StationName,"
                       " B.OkeyLab, B.OkeyXray, B.OkeyUltra, B.OkeyPH, B.OkeyCS, B.OkeyCT, B.OkeyPT, B.OkeyHS, B.OkeyRTS,"
                       " B.OkeyNU, B.OkeyAU"
                       " From PATIENT_DATA..tbPatient A"
                       " Left Outer Join BUILD_FILE..tbCoRoom R On R.RoomID = A.RoomID"
                       " Left Outer Join BUILD_FILE..tbCoStation S On S.StationID = IsNull(R.StationID, A.StationID)"
                       " Left Outer Join PATIENT_DATA..tbPatient2 B On B.IDNum = A.IDNum"
                       " Where A.IDNum = ?"),
        {idNum.trimmed()});
    // An out-patient visit (its number ends in "B") lives in tbOutPatient: the
    // same description, with the visit's date and no room.
    const bool visit = a.eof();
    // The aliases and constants give this result the column names of the first one, so the code
    // below reads either without asking which it has.
    if (visit) {
        a = c.query(QStringLiteral("Select IDnum As IDNum, HospNum, VisitDate As AdmDate, DcrDate, BillingDate, '' As RoomID,"
                                   " Null As RoomRate, AttendingDr1, '' As AttendingDr2, '' As AdmittingDr, '' As ReferringDr,"
                                   " '' As HowAdmitted, '' As RoomClassID, 0 As ListRate, '' As Accomodation, '' As RoomStation,"
                                   " '' As StationName, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, OkeyCT, OkeyPT, OkeyHS,"
                                   " OkeyRTS, OkeyNU, OkeyAU"
                                   " From PATIENT_DATA..tbOutPatient Where IDnum = ?"),
                    {idNum.trimmed()});
        if (a.eof())
            return false;
    }

    // The fields by their places in the result (both statements name the
    // same columns).
    enum { IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, RoomRate, AttendingDr1, AttendingDr2, AdmittingDr,
           // Inside this method these names hide the members of clsAdmission, so the members are
           // reached through fresh.
           ReferringDr, HowAdmitted, RoomClassID, ListRate, Accomodation, RoomStation, StationName, OkeyLab, OkeyXray,
           OkeyUltra, OkeyPH, OkeyCS, OkeyCT, OkeyPT, OkeyHS, OkeyRTS, OkeyNU, OkeyAU };
    // Same order as the Okey values of the enum and the okeys pointers below; the flag loop walks
    // all three by one index.
    static const char* const kOkeyNames[] = {"OkeyLab", "OkeyXray", "OkeyUltra", "OkeyPH", "OkeyCS", "OkeyCT",
                                             "OkeyPT",  "OkeyHS",   "OkeyRTS",   "OkeyNU", "OkeyAU"};
    static thread_local db::ColumnPlaces places({"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "RoomID", "RoomRate",
                                                 "AttendingDr1", "AttendingDr2", "AdmittingDr", "ReferringDr", "HowAdmitted",
                                                 "RoomClassID", "ListRate", "Accomodation", "RoomStation", "StationName",
                                                 "OkeyLab", "OkeyXray", "OkeyUltra", "OkeyPH", "OkeyCS", "OkeyCT", "OkeyPT",
                                                 "OkeyHS", "OkeyRTS", "OkeyNU", "OkeyAU"});
    // Done after the second query, so that the places belong to the result a now holds.
    places.lookUp(a);
    auto trimmedAt = [&](int name) { return a.text(places[name]).trimmed(); };

    clsAdmission fresh;
    fresh.m_owner = m_owner;
    fresh.Patient.m_owner = m_owner;
    fresh.IDNumber = trimmedAt(IDNum);
    fresh.HospitalNumber = trimmedAt(HospNum);
    fresh.AdmissionDate = a.dateTime(places[AdmDate]);
    fresh.DischargeDate = a.dateTime(places[DcrDate]);
    fresh.BillingDate = a.dateTime(places[BillingDate]);
    fresh.Room.RoomID = trimmedAt(RoomID);
    fresh.Room.RoomClassID = trimmedAt(RoomClassID);
    // A rate stored with the admission wins, even a rate of 0; only NULL falls back to the room's
    // list rate. A visit selects NULL and 0, so its rate is 0.
    fresh.Room.RoomRate = a.isNull(places[RoomRate]) ? a.number(places[ListRate]) : a.number(places[RoomRate]);
    fresh.Room.Station = {trimmedAt(RoomStation), trimmedAt(StationName)};
    fresh.Room.Accomodation = {QString(), trimmedAt(Accomodation)};
    fresh.HowAdmitted = {QString(), trimmedAt(HowAdmitted)};
    bool* const okeys[] = {&fresh.OkeyLab, &fresh.OkeyXray, &fresh.OkeyUltra, &fresh.OkeyPH, &fresh.OkeyCS, &fresh.OkeyCT,
                           &fresh.OkeyPT,  &fresh.OkeyHS,   &fresh.OkeyRTS,   &fresh.OkeyNU, &fresh.OkeyAU};
    // OkeyLab + k works because the eleven Okey values follow one another in the enum. An
    // in-patient without a tbPatient2 row has NULL in each of them: all eleven flags become true
    // and all eleven names go into NullOkeyFlags.
    for (int k = 0; k < 11; ++k) {
        const int at = places[OkeyLab + k];
        const bool null = a.isNull(at);
        *okeys[k] = null || a.flag(at);
        if (null)
            fresh.NullOkeyFlags << QLatin1String(kOkeyNames[k]);
    }

    // Doctors by code; a code without a catalogue row keeps its code only.
    const QString codes[4] = {trimmedAt(AttendingDr1), trimmedAt(AttendingDr2), trimmedAt(AdmittingDr), trimmedAt(ReferringDr)};
    clsDoctor* doctors[4] = {&fresh.AttendingDoctor1, &fresh.AttendingDoctor2, &fresh.AdmittingDoctor, &fresh.ReferringDoctor};
    // Codes are set before the lookup, so they stand even when the catalogue has no such doctor.
    for (int i = 0; i < 4; ++i)
        doctors[i]->Code = codes[i];
    // One statement serves the four roles; its rows come in no set order and are matched back by
    // code.
    db::Recordset d = c.query(QStringLiteral("Select DoctorID, Lastname, Firstname, Middlename From BUILD_FILE..tbCoDoctor"
                                             " Where DoctorID In (?, ?, ?, ?)"),
                              {codes[0], codes[1], codes[2], codes[3]});
    static thread_local db::ColumnPlaces doctorPlaces({"DoctorID", "Lastname", "Firstname", "Middlename"});
    doctorPlaces.lookUp(d);
    for (; !d.eof(); d.moveNext()) {
        const QString id = d.text(doctorPlaces[0]).trimmed();
        const QString name = completeName(d.text(doctorPlaces[1]), d.text(doctorPlaces[2]), d.text(doctorPlaces[3]));
        // The loop does not stop at the first match, because one doctor may fill several roles.
        // With the same code as attending and admitting doctor, the single row names both. Case is
        // ignored, so a code typed in another case than the catalogue's still matches.
        for (int i = 0; i < 4; ++i)
            if (codes[i].compare(id, Qt::CaseInsensitive) == 0)
                doctors[i]->CompleteName = name;
    }

    db::Recordset h = c.query(QStringLiteral("Select ADMDiagnosis, ChiefComplaint, AdmittingImpression, FinalDiagnosis, Procedures,"
                                             " Height, Weight From PATIENT_DATA..tbPatientHistory Where IDNum = ?"),
                              {fresh.IDNumber});
    // An admission without a history row is still found; its history stays empty.
    if (!h.eof()) {
        static thread_local db::ColumnPlaces historyPlaces({"ADMDiagnosis", "ChiefComplaint", "AdmittingImpression",
                                                            "FinalDiagnosis", "Procedures", "Height", "Weight"});
        historyPlaces.lookUp(h);
        fresh.History = {h.text(historyPlaces[0]), h.text(historyPlaces[1]), h.text(historyPlaces[2]),
                         h.text(historyPlaces[3]), h.text(historyPlaces[4]), h.text(historyPlaces[5]),
                         h.text(historyPlaces[6])};
    }

    // An admission whose patient has no record is not found: read on, it
    // raised a raw end-of-records error in place of "No Records Found!".
    if (!fresh.Patient.load(fresh.HospitalNumber, false, &fresh.Account))
        return false;
    // The age is frozen at the discharge date; while the patient is still in, it is taken at the
    // server's date. It needs the birth date, so it comes after the patient is loaded.
    fresh.Age = ageText(fresh.Patient.BirthDate, fresh.DischargeDate.isValid() ? fresh.DischargeDate : core::serverDate());
    *this = std::move(fresh);
    // On Refresh idNum is this object's own IDNumber, which has just been replaced, so it must not
    // be used from here on.
    return true;
}

bool clsAdmission::Refresh() { return !IDNumber.isEmpty() && load(IDNumber); }

bool clsAdmission::DischargePatient(const QString& idNum, const QString& dischargeDate, const QString& result,
                                    const QString& disposition, const QString& user, const QString& /*room*/,
                                    const QString& /*doctorCode*/)
{
    // The date is checked before the update, so an unreadable one throws with nothing written.
    const QDateTime when = db::parseDateText(dischargeDate);
    if (!when.isValid())
        throw db::Error(QStringLiteral("The discharge date \"%1\" is not a date.").arg(dischargeDate));
    // Only an admission still in its room is discharged: a second discharge
    // of the same admission, from this workstation or another, finds none.
    const int changed = m_owner->conn().execute(
        QStringLiteral("Update PATIENT_DATA..tbPatient Set DcrDate = ?, DcrResult = ?, DcrDisposition = ?, DischargedBy = ?"
                       " Where IDNum = ? And DcrDate Is Null"),
        {when, result.trimmed(), disposition.trimmed(), user.trimmed(), idNum.trimmed()});
    // No row changed means the number is unknown or DcrDate was already filled. Testing this in
    // the update itself leaves no gap between a check and the write.
    if (changed == 0)
        return false;
    // The admission discharged need not be the current one. Only when the numbers agree, ignoring
    // case, does the object in memory take the new date.
    if (IDNumber.compare(idNum.trimmed(), Qt::CaseInsensitive) == 0)
        DischargeDate = when;
    return true;
}

// ---- Out-patient visits ---------------------------------------------------------

bool clsOutPatient::load(const QString& idNum, const QString& hospNum)
{
    db::Connection& c = m_owner->conn();
    // Both numbers must match, so a visit number paired with another patient's hospital number
    // finds nothing.
    db::Recordset v = c.query(QStringLiteral("Select IDnum, HospNum, VisitDate, DcrDate, BillingDate, AttendingDr1, AttendingDr2,"
                                             " AttendingDr3 From PATIENT_DATA..tbOutPatient Where IDnum = ? And HospNum = ?"),
                              {idNum.trimmed(), hospNum.trimmed()});
    if (v.eof())
        return false;
    clsOutPatient fresh;
    fresh.m_owner = m_owner;
    fresh.Patient.m_owner = m_owner;
    fresh.IDNumber = trimmed(v, "IDnum");
    fresh.HospitalNumber = trimmed(v, "HospNum");
    fresh.AdmissionDate = v.dateTime(QStringLiteral("VisitDate"));
    fresh.DischargeDate = v.dateTime(QStringLiteral("DcrDate"));
    fresh.BillingDate = v.dateTime(QStringLiteral("BillingDate"));
    // Pairs each doctor with its column, so one loop reads the code and then the name of all
    // three.
    const std::pair<clsDoctor*, const char*> doctors[] = {
        {&fresh.Doctor1, "AttendingDr1"}, {&fresh.Doctor2, "AttendingDr2"}, {&fresh.Doctor3, "AttendingDr3"}};
    for (const auto& [doctor, column] : doctors) {
        doctor->Code = trimmed(v, column);
        // Without a code there is nothing to look up, and the name stays empty.
        if (doctor->Code.isEmpty())
            continue;
        db::Recordset d = c.query(QStringLiteral("Select Lastname, Firstname, Middlename From BUILD_FILE..tbCoDoctor Where DoctorID = ?"),
                                  {doctor->Code});
        if (!d.eof())
            doctor->CompleteName = completeName(d.text(QStringLiteral("Lastname")), d.text(QStringLiteral("Firstname")),
                                                d.text(QStringLiteral("Middlename")));
    }
    db::Recordset h = c.query(QStringLiteral("Select ChiefComplaint, ADMDiagnosis From PATIENT_DATA..tbPatientHistory Where IDNum = ?"),
                              {fresh.IDNumber});
    // The history row is optional, and the admitting diagnosis is shown as the visit's first
    // diagnosis.
    if (!h.eof()) {
        fresh.OPDHistory.ChiefComplaint = h.text(QStringLiteral("ChiefComplaint"));
        fresh.OPDHistory.Diagnosis1.Description = h.text(QStringLiteral("ADMDiagnosis"));
    }
    // The result is not tested: a visit whose patient has no record still loads, with a blank
    // patient and, for want of a birth date, an empty age. The account is not asked for;
    // LoadPatient reads it.
    fresh.Patient.load(fresh.HospitalNumber, false);
    // Must follow the load, which clears Age.
    fresh.Patient.Age = ageText(fresh.Patient.BirthDate, fresh.DischargeDate.isValid() ? fresh.DischargeDate : core::serverDate());
    *this = fresh;
    return true;
}

bool clsOutPatientRecord::LoadPatient(const QString& hospNum)
{
    clsOutPatientRecord fresh;
    fresh.m_owner = m_owner;
    if (!fresh.load(hospNum, false, &fresh.Account))
        return false;
    // As for the patient master, the hospital number stands in for a missing account number.
    if (fresh.Account.AccountNumber.isEmpty())
        fresh.Account.AccountNumber = fresh.HospitalNumber;
    // The visit's age stays the one the visit gave.
    fresh.Age = Age;
    *this = fresh;
    return true;
}

bool clsOutPatient::OpenOutPatient(const QString& idNum, const QString& hospNum) { return load(idNum, hospNum); }

// A visit is found by both numbers together, so both kept from the last load are passed again.
bool clsOutPatient::Refresh() { return !IDNumber.isEmpty() && load(IDNumber, HospitalNumber); }

// ---- The component ------------------------------------------------------------------

clsPatientSearch::clsPatientSearch()
{
    // Each object that loads needs its owner, the nested patients included, since they can be
    // refreshed on their own. The pointers refer to this very object, which is why the class
    // cannot be copied.
    PatientMaster.m_owner = this;
    Admission.m_owner = this;
    Admission.Patient.m_owner = this;
    PatientClass.clsOutPatient.m_owner = this;
    PatientClass.clsOutPatient.Patient.m_owner = this;
}

bool clsPatientSearch::InitConnection(db::Connection* connection, const QString& mtsServer)
{
    initLog() << QStringLiteral("PatientSearch.InitConnection");
    // A failed start returns before the members are touched, so a connection set earlier stays in
    // use.
    if (!initSucceeds(QStringLiteral("PatientSearch")))
        return false;
    // Only the pointer is kept. This class does not delete the connection, which must outlive the
    // search and any search that shares it.
    m_connection = connection;
    m_mtsServer = mtsServer;
    return true;
}

db::Connection& clsPatientSearch::conn() const
{
    // The loads and queries of the component pass through here, so a call made too early ends in a
    // db::Error and not in a null pointer.
    if (!m_connection)
        throw db::Error(QStringLiteral("The patient search has no connection."));
    return *m_connection;
}

bool clsPatientSearch::ValidatePatient(const QString& first, const QString& second, const QString& third)
{
    const QString a = first.trimmed(), b = second.trimmed(), c = third.trimmed();
    if (a.isEmpty())
        return false;
    // A single value is tried as a hospital number first and, if no record has it, as a last name
    // below. With a first or middle name given, the number lookup is skipped.
    if (b.isEmpty() && c.isEmpty() && PatientMaster.loadMaster(a))
        return true;
    // By name: the parts given must all match, and only one patient may answer.
    QString sql = QStringLiteral("Select top 2 HospNum From PATIENT_DATA..tbMaster Where LastName = ?");
    // Each value is appended together with its condition, so that the values stay in the order of
    // the placeholders.
    QVariantList values{a};
    if (!b.isEmpty()) {
        sql += QStringLiteral(" And FirstName = ?");
        values << b;
    }
    if (!c.isEmpty()) {
        sql += QStringLiteral(" And MiddleName = ?");
        values << c;
    }
    db::Recordset r = conn().query(sql, values);
    // The statement fetches at most two rows, enough to tell one patient from several. Two
    // patients with the same name give 2, and the current patient stays.
    if (r.recordCount() != 1)
        return false;
    // The search by name returned only the number; the full record and the account are read by it.
    return PatientMaster.loadMaster(r.text(QStringLiteral("HospNum")));
}

bool clsPatientSearch::ValidateAdmission(const QString& idNum)
{
    // A blank number is turned away without a query.
    if (idNum.trimmed().isEmpty())
        return false;
    return Admission.load(idNum);
}

bool clsPatientSearch::ValidateRoom(const QString& typed)
{
    QString room = typed;
    // Blank text opens the picker and waits for it. Cancelling, or accepting without a room,
    // returns false and leaves Room as it was.
    if (room.trimmed().isEmpty()) {
        frmRoomPicker picker(conn());
        if (picker.exec() != QDialog::Accepted || picker.chosenRoom().isEmpty())
            return false;
        room = picker.chosenRoom();
    }
    // A picked room is looked up just like a typed one, so it too must exist in the table.
    db::Recordset r = conn().query(QStringLiteral("Select R.RoomID, R.RoomClassID, R.RoomRate, R.Accomodation, R.StationID,"
                                                  " S.Description From BUILD_FILE..tbCoRoom R"
                                                  " Left Outer Join BUILD_FILE..tbCoStation S On S.StationID = R.StationID"
                                                  " Where R.RoomID = ?"),
                                   {room.trimmed()});
    if (r.eof())
        return false;
    // Room is first written here, after the row is known to exist. The rate is the room's list
    // rate, not one agreed for an admission.
    Room.RoomID = trimmed(r, "RoomID");
    Room.RoomClassID = trimmed(r, "RoomClassID");
    Room.RoomRate = r.number(QStringLiteral("RoomRate"));
    Room.Station = {trimmed(r, "StationID"), trimmed(r, "Description")};
    Room.Accomodation = {QString(), trimmed(r, "Accomodation")};
    return true;
}

bool clsPatientSearch::Refresh()
{
    bool any = PatientMaster.Refresh();
    // Refresh stands to the left of || so that it runs even when an earlier one succeeded; with
    // any on the left it would be skipped. The result is true when at least one of the three was
    // read again.
    any = Admission.Refresh() || any;
    any = PatientClass.clsOutPatient.Refresh() || any;
    return any;
}

} // namespace components
