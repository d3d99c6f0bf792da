#pragma once
// The patient-search component: holds one current patient and one current
// admission (or out-patient visit) for the whole program.  A validating call
// makes them current; the objects below describe them until the next such
// call.  A call that finds nothing returns false and leaves the current ones
// as they were.  Dates that are not recorded are invalid date-times (the
// hospital's "0").

#include "platform/db/connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace components {

class clsPatientSearch;

// The age as nurses write it: days under a month, months under a year, then
// years ("5 day(s)", "2 month(s)", "1 year(s)"); empty without a birth date.
QString ageText(const QDateTime& birth, const QDateTime& at);

struct clsDescription {
    QString Code;
    QString Description;
};

struct clsDoctor {
    QString Code;          // '' when none
    QString CompleteName;  // "LAST, FIRST MIDDLE"; '' when none
};

struct clsAddress {
    QString HouseStreet, Barangay, Town, Province;
    QString CompleteAddress; // the non-empty parts joined with ", "
};

struct clsAccount {
    QString AccountNumber;
    QString Company;
};

struct clsSpouse { QString SpouseName; };
struct clsFather { QString FatherName; };
struct clsMother { QString MotherName; };

// A patient's record (the master file) as an admission or a visit shows it.
class clsPatient {
public:
    QString HospitalNumber, Lastname, FirstName, MiddleName, Sex, BloodType, BirthPlace;
    QDateTime BirthDate;
    QString Age; // of the visit's patient
    clsDescription CivilStatus, Nationality, Religion;
    clsAddress Address;
    clsSpouse Spouse;
    clsFather Father;
    clsMother Mother;

    // Re-reads the record; false when it is gone.
    bool Refresh();

protected:
    friend class clsPatientSearch;
    friend class clsAdmission;
    friend class clsOutPatient;
    // Reads the record; with `account`, the patient's account from the same
    // row (trimmed).
    bool load(const QString& hospNum, bool keepWhenMissing, clsAccount* account = nullptr);
    clsPatientSearch* m_owner = nullptr;
};

// The patient looked up by ValidatePatient or LoadPatient.
class clsPatientMaster : public clsPatient {
public:
    clsAccount Account; // the hospital number and "" when the patient has no account
    bool LoadPatient(const QString& hospNum);
    // The patient of an admission just read, as LoadPatient would read him
    // again (no statement).
    void TakePatientOf(const class clsAdmission& admission);
    bool Refresh();

private:
    friend class clsPatientSearch;
    bool loadMaster(const QString& hospNum);
};

struct clsStation {
    QString Code;
    QString Description;
};

struct clsRoom {
    QString RoomID, RoomClassID;
    double RoomRate = 0;
    clsStation Station;
    clsDescription Accomodation;
    // The room as text.
    QString text() const { return RoomID; }
};

struct clsHistory {
    QString AdmittingDiagnosis, ChiefComplaint, AdmittingImpression, FinalDiagnosis, Procedures, Height, Weight;
};

// The current admission: an in-patient stay, or an out-patient visit.
class clsAdmission {
public:
    QString IDNumber, HospitalNumber, Age;
    QDateTime AdmissionDate, DischargeDate, BillingDate;
    clsRoom Room;
    clsAccount Account; // as recorded: empty when the patient has no account
    clsPatient Patient;
    clsDoctor AttendingDoctor1, AttendingDoctor2, AdmittingDoctor, ReferringDoctor;
    clsHistory History;
    clsDescription HowAdmitted;
    // Cash-basis flags per department: true = may request without payment
    // (a missing value counts as true).
    bool OkeyLab = true, OkeyXray = true, OkeyUltra = true, OkeyPH = true, OkeyCS = true, OkeyCT = true,
         OkeyPT = true, OkeyHS = true, OkeyRTS = true, OkeyNU = true, OkeyAU = true;
    // The flags above stored NULL ("OkeyLab" ...): the request gates count
    // such a flag as a cash-basis hold, while the lists stay offered.
    QStringList NullOkeyFlags;

    // Re-reads the current admission; false when it is gone.
    bool Refresh();

    // Discharges the admission `idNum` on the shared connection, inside the
    // caller's transaction when one is open: the discharge date and time
    // ("mm/dd/yyyy hh:mm:ss AM/PM"), the result "1" to "5", the disposition
    // "1" to "6" and the user who discharges; the room and the attending
    // doctor's code are the ones the nurse saw.  False, with nothing
    // written, when the admission is gone or already discharged; a database
    // error (an unreadable date among them) is thrown.
    bool DischargePatient(const QString& idNum, const QString& dischargeDate, const QString& result,
                          const QString& disposition, const QString& user, const QString& room, const QString& doctorCode);

private:
    friend class clsPatientSearch;
    bool load(const QString& idNum);
    clsPatientSearch* m_owner = nullptr;
};

struct clsOPDHistory {
    QString ChiefComplaint;
    clsDescription Diagnosis1;
};

// The patient of an out-patient visit; LoadPatient also reads his account.
class clsOutPatientRecord : public clsPatient {
public:
    clsAccount Account; // the hospital number when the patient has no account
    // Reads the patient `hospNum` with his account; false (the record left
    // as it was) when there is none.
    bool LoadPatient(const QString& hospNum);
};

// The current out-patient (ER/OPD) visit.
class clsOutPatient {
public:
    QString IDNumber, HospitalNumber;
    QDateTime AdmissionDate, DischargeDate, BillingDate;
    clsOutPatientRecord Patient;
    clsDoctor Doctor1, Doctor2, Doctor3;
    clsOPDHistory OPDHistory;

    // The visit `idNum` of patient `hospNum`; false when there is none.
    bool OpenOutPatient(const QString& idNum, const QString& hospNum);
    bool Refresh();

private:
    friend class clsPatientSearch;
    bool load(const QString& idNum, const QString& hospNum);
    clsPatientSearch* m_owner = nullptr;
};

struct clsPatientClass {
    components::clsOutPatient clsOutPatient;
};

class clsPatientSearch {
public:
    clsPatientSearch();
    clsPatientSearch(const clsPatientSearch&) = delete;
    clsPatientSearch& operator=(const clsPatientSearch&) = delete;

    bool InitConnection(db::Connection* connection, const QString& mtsServer);
    // A second, private search on the same connection (a window that must
    // read another admission without moving the shared current patient).
    void shareConnectionOf(const clsPatientSearch& other)
    {
        m_connection = other.m_connection;
        m_mtsServer = other.m_mtsServer;
    }
    bool initialised() const { return m_connection != nullptr; }
    db::Connection* connection() const { return m_connection; }
    QString mtsServer() const { return m_mtsServer; }

    // A hospital number alone, or a last name with an optional first and
    // middle name.  True when exactly one patient answers; PatientMaster then
    // describes him.
    bool ValidatePatient(const QString& first, const QString& second = QString(), const QString& third = QString());
    // True when the in-patient admission or the out-patient visit (kept in
    // tbOutPatient) exists; Admission then describes it (a visit has no room).
    bool ValidateAdmission(const QString& idNum);
    // True when the room exists; Room then describes it.  An empty text
    // opens the room picker (frmRoomPicker) and validates the room picked
    // there; false when the nurse picks none.
    bool ValidateRoom(const QString& room);
    // Re-reads the current patient, admission and visit.
    bool Refresh();

    clsPatientMaster PatientMaster;
    clsAdmission Admission;
    clsPatientClass PatientClass;
    clsRoom Room; // the room last validated by ValidateRoom

private:
    friend class clsPatient;
    friend class clsPatientMaster;
    friend class clsAdmission;
    friend class clsOutPatient;
    db::Connection& conn() const;
    db::Connection* m_connection = nullptr;
    QString m_mtsServer;
};

} // namespace components
