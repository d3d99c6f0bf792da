/*
 * Answers the pricing and posting questions of charge entry, each with one query whose first
 * record is read. No record gives a neutral answer (empty text, 0, false or the letter "A"), while
 * a null in a column that must have a value is thrown as db::Error, so callers need to be ready
 * for both. The patient's and the doctor's rate class fall back on the room's class, which costs
 * the patient's a second query.
 */
#include "charges/ratelookups.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/messages.h"

namespace charges {

namespace {
db::Recordset call(const char* procedure, const QVariantList& values)
{
    return core::db().call(QString::fromLatin1(procedure), values);
}
} // namespace

QString Get_ARCode(const QString& department, const QString& station, const QString& kind)
{
    db::Recordset rs = call("STATION..sp_Get_ARCodes", {department.trimmed(), station.trimmed(), kind.trimmed()});
    if (rs.eof())
        return QString();
    // Read where the procedure's result has it, found once for its columns.
    static thread_local db::ColumnPlaces places({"ARCode"});
    places.lookUp(rs);
    return rs.text(places[0]);
}

// An unknown room gives the empty text, but a room found with a null class throws, so that a
// missing class is not taken for a missing room.
QString Get_RoomClassification(const QString& room)
{
    db::Recordset rs = call("STATION..sp_Nurse_Get_RoomClassification", {room.trimmed()});
    if (rs.eof())
        return QString();
    if (rs.isNull(QStringLiteral("RoomClassID")))
        throw db::Error(QStringLiteral("Invalid use of Null"));
    return rs.text(QStringLiteral("RoomClassID"));
}

// False both when nothing was posted and when the nurse answers Yes to repeating; the question is
// asked only when a record came back.
bool Check_ItemPostedToday(const QString& idNum, const QString& itemCode, const QString& department)
{
    db::Recordset rs = call("STATION..Nurse_CheckExam_Posted", {idNum.trimmed(), itemCode.trimmed(), department.trimmed()});
    if (rs.eof())
        return false;
    if (rs.isNull(QStringLiteral("ProcessDate")))
        throw db::Error(QStringLiteral("Invalid use of Null"));
    const QDateTime when = rs.dateTime(QStringLiteral("ProcessDate"));
    // A value that does not read as a date is shown as its own text, so the question still tells
    // when the item was posted.
    const QString shown = when.isValid() ? core::fmt::generalDate(when) : rs.text(QStringLiteral("ProcessDate"));
    const msg::Answer a = msg::box(QStringLiteral("This Item has been POSTED TODAY AT ") + shown.trimmed() +
                                       QStringLiteral("! Do you wish to REPEAT it ?"),
                                   msg::Buttons::YesNo, msg::Icon::Critical, QStringLiteral("Message "));
    return a == msg::Answer::No;
}

QString Get_InventoryType(const QString& locationId)
{
    // Isnull makes a null type the empty text in the query itself, so there is no null to test
    // here, and a location without a type looks the same as an unknown one.
    db::Recordset rs = core::db().query(QStringLiteral("Select Isnull(InventoryType,'') As InventoryType From INVENTORY..tbInvLocation"
                                                       " Where LocationID = ?"),
                                        {locationId.trimmed()});
    return rs.eof() ? QString() : rs.text(QStringLiteral("InventoryType"));
}

double Get_DoctorRate(const QString& doctorCode, const QString& rateClass)
{
    db::Recordset rs = call("STATION..sp_Nurse_Get_Doctors_Rate", {doctorCode.trimmed(), rateClass.trimmed()});
    if (rs.eof())
        return 0;
    // A null amount is not passed off as 0, which stands for a doctor without a rate.
    if (rs.isNull(QStringLiteral("Amount")))
        throw db::Error(QStringLiteral("Invalid use of Null"));
    return rs.number(QStringLiteral("Amount"));
}

bool Check_DoctorBill(const QString& doctorCode)
{
    return !core::db()
                .query(QStringLiteral("Select * from BUILD_FILE..tbCoDoctorBill Where DoctorID = ? and Status = 1 and Amount >0"),
                       {doctorCode.trimmed()})
                .eof();
}

QString Get_OPDClassification(const QString& idNum)
{
    db::Recordset rs = call("PATIENT_DATA..sp_Get_OPD_Classification", {idNum.trimmed()});
    if (rs.eof())
        return QString();
    if (rs.isNull(QStringLiteral("RateType")))
        throw db::Error(QStringLiteral("Invalid use of Null"));
    return rs.text(QStringLiteral("RateType"));
}

// The cases are tried in order. With isSpecial "0", type "O" gives "A" and "I" gives the room's
// class; "1" and "9" give "F" whatever the room; any other value gives the room's class.
QString Get_PatientType(const QString& idNum, const QString& patientType, const QString& room)
{
    db::Recordset rs = call("STATION..sp_Nurse_Get_PatientType", {idNum.trimmed(), patientType.trimmed()});
    if (rs.eof())
        return QStringLiteral("A");
    const QVariant special = rs.field(QStringLiteral("isSpecial"));
    // A null is an accepted answer here, unlike in the other look-ups, and leads to the room's
    // class.
    if (db::isNull(special))
        return Get_RoomClassification(room);
    const QString text = special.toString().trimmed();
    if (text == QLatin1String("0"))
        return patientType == QLatin1String("O") ? QStringLiteral("A") : Get_RoomClassification(room);
    if (text == QLatin1String("1") || text == QLatin1String("9"))
        return QStringLiteral("F");
    return Get_RoomClassification(room);
}

QString DoctorRateClass(const QString& idNum, const QString& room)
{
    // Trimmed first, so trailing blanks do not hide the letter: "1234B " is a visit, while "1234"
    // or a small "b" goes by the room.
    if (idNum.trimmed().endsWith(QLatin1Char('B')))
        return Get_OPDClassification(idNum);
    return Get_RoomClassification(room);
}

} // namespace charges
