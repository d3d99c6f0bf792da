// Returns of medicines and verified results of the demo hospital: medicines
// issued to two babies on several charge slips, some of them returned under
// the two credit memos the counter handed out last (with the request line a
// return writes; the reason stays on the stock card, and the slip's staging
// is rebuilt by the re-print), a memo number the pharmacy already used so
// that a later return skips it, and verified laboratory and radiology results
// waiting at the station to be printed (one x-ray without its result row).
// Nothing is dated in the future; no earlier demo counter moves.

#include "hospitaldb/procedures.h"

#include "platform/db/dialect.h"

#include <QDateTime>
#include <algorithm>
#include <map>

namespace hospitaldb {

namespace {

// A pharmacy request the pharmacy served, and its issue on the stock card.
struct Issue {
    const char* adm;
    int slipKey;
    const char* item;
    double quantity, price;
    int hoursAfterAdmission; // issued; requested forty minutes before
    const char* dosage;
};

const Issue kIssues[] = {
    {"2611008", 1, "VITK1", 4, 120, 2, "0.5 MG IM ONCE"},
    {"2611008", 1, "GENTA10", 6, 95, 2, "4 MG/KG IV Q24H"},
    {"2611008", 1, "CAFF20", 3, 860, 2, "20 MG/KG PO LOADING DOSE"},
    {"2611008", 2, "GENTA10", 6, 95, 20, "4 MG/KG IV Q24H"},
    {"2611008", 2, "AMPI250", 10, 90, 20, "50 MG/KG IV Q12H"},
    {"2611008", 3, "CAFF20", 2, 860, 40, "5 MG/KG PO OD"},
    {"2611007", 4, "CEFO500", 10, 210, 3, "50 MG/KG IV Q12H"},
    {"2611007", 4, "AMPI250", 8, 185, 3, "50 MG/KG IV Q12H"},
};

// Returned lines, by the issue (slip key and item) they came back from.
struct Returned {
    int memo; // 0, 1: the demo memos in drawing order
    const char* adm;
    int slipKey;
    const char* item;
    double quantity, price;
    const char* remarks;
};

const Returned kReturned[] = {
    {0, "2611008", 1, "GENTA10", 2, 95, "DOSE CHANGED BY DR. SANTOS"},
    {0, "2611008", 1, "CAFF20", 1, 860, "DOSE CHANGED BY DR. SANTOS"},
    {1, "2611007", 4, "CEFO500", 3, 210, "DISCONTINUED"},
};

struct Waiting {
    const char* adm;
    const char* dept;
    const char* item;
    const char* description;
    int minutesAgo;
    const char* interpretation; // nullptr: no result row (x-ray)
};

const Waiting kWaiting[] = {
    {"2611008", "XR", "XR001", "CHEST AP (BABYGRAM)", 95, "Lungs are clear. Heart size within normal limits."},
    {"2611007", "XR", "XR002", "ABDOMEN SUPINE", 80, nullptr},
    {"2611007", "CT", "CT010", "CRANIAL CT SCAN PLAIN", 70, "No intracranial haemorrhage. Ventricles are normal in size."},
    {"2611008", "US", "US005", "CRANIAL ULTRASOUND", 60, "Grade I germinal matrix haemorrhage on the left."},
};

} // namespace

void loadReturnDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    auto at = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    auto hospOf = [&](const char* adm) {
        return c.native(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {adm}).field(0).toString();
    };
    DemoSlips slips(c);
    // The request each issue served, by its admission, slip and item.
    std::map<QString, QString> served;
    auto issueKey = [](const char* adm, int slipKey, const char* item) {
        return QStringLiteral("%1|%2|%3").arg(QLatin1String(adm)).arg(slipKey).arg(QLatin1String(item));
    };
    for (const Issue& i : kIssues) {
        const QDateTime admitted =
            c.native(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"), {i.adm}).dateTime(QStringLiteral("AdmDate"));
        const QDateTime when = demoPast(admitted.addSecs(3600 * i.hoursAfterAdmission), now, i.slipKey);
        const QDateTime requested = std::max(admitted, when.addSecs(-2400));
        const QString slip = slips(i.slipKey + 9000);
        // The ward's request, which the pharmacy processed as it issued.
        const QString request = servedPharmacyRequest(c, QLatin1String(i.adm), QLatin1String(i.item), i.quantity,
                                                      i.quantity * i.price, QLatin1String(i.dosage), requested, when, slip);
        served[issueKey(i.adm, i.slipKey, i.item)] = request;
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                       " QtyIssued, Amount, UserID, RoomID, LocationID, StockType, LineKind, PatientType, StationID,"
                                       " Requestnum)"
                                       " SELECT HospNum, IDNum, ?, ?, ?, ?, ?, ?, 'N01', RoomID, '20', 'PH', '', 'I', 'NIC', ?"
                                       " FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                        {i.item, at(when), slip, i.quantity, i.quantity, i.quantity * i.price, request, i.adm});
        c.nativeExecute(QStringLiteral("UPDATE INVENTORY.tbInvStock SET StockOnHand = StockOnHand - ? WHERE LocationID = '20'"
                                       " AND DrugCode = ?"),
                        {i.quantity, i.item});
    }
    // The returns, under the two memos just below the counter: the counter
    // had handed them out before the demo's day began.
    const qint64 next = c.native(QStringLiteral("SELECT CreditMemo FROM INVENTORY.tbInvCounter")).field(0).toLongLong();
    const QString memos[2] = {QStringLiteral("CM%1").arg(next - 2), QStringLiteral("CM%1").arg(next - 1)};
    for (const Returned& r : kReturned) {
        const QString memo = memos[r.memo];
        const QString slip = slips(r.slipKey + 9000);
        const QDateTime when = demoPast(now.addSecs(-3600 * 4 + 600 * r.memo), now, 3);
        const double amount = r.quantity * r.price;
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity,"
                                       " QtyIssued, Amount, UserID, DoctorID, RoomID, LocationID, StockType, LineKind, PatientType,"
                                       " StationID, Source, CreditMemoNum, EncodedBy, Remarks)"
                                       " SELECT HospNum, IDNum, ?, ?, ?, ?, (SELECT SUM(Quantity) FROM INVENTORY.tbInvStockcard"
                                       " WHERE IDNum = ? AND ItemId = ? AND RefNum = ? AND StockType = 'PH'), ?, 'N02', '', RoomID,"
                                       " '20', 'PC', 'C', 'I', 'NIC', 2, ?, 'N02', ? FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                        {r.item, at(when), slip, r.quantity, r.adm, r.item, slip, amount, memo, r.remarks, r.adm});
        c.nativeExecute(QStringLiteral("UPDATE INVENTORY.tbInvStock SET StockOnHand = StockOnHand + ? WHERE LocationID = '20'"
                                       " AND DrugCode = ?"),
                        {r.quantity, r.item});
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, RevenueID, ItemID, QtyIssued,"
                                       " QtyReturned, Quantity, Amount, ReferenceNum, CreditMemoNum, UserID, StationID, RequestDate,"
                                       " RecordStatus, PatientType) VALUES (?, ?, 'PC', ?, ?, ?, ?, ?, ?, ?, 'N02', 'NIC', ?, '', 'I')"),
                        {hospOf(r.adm), r.adm, r.item, r.quantity, r.quantity, r.quantity, amount, slip,
                         QLatin1Char(' ') + memo, at(when)});
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT)"
                                       " WHERE RequestSeq = last_insert_rowid()"));
    }
    // The pharmacy's own window already used the number after the counter's:
    // the nurse's second return skips it.
    const QString used = QStringLiteral("CM%1").arg(next + 1);
    c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, Quantity, Amount,"
                                   " UserID, LocationID, StockType, LineKind, Source, CreditMemoNum, EncodedBy)"
                                   " SELECT HospNum, IDNum, 'AMPI250', ?, ?, 1, 185, 'PH01', '20', 'PC', 'C', 2, ?, 'PH01'"
                                   " FROM PATIENT_DATA.tbPatient WHERE IDNum = '2611007'"),
                    {at(demoPast(now.addSecs(-3600 * 2), now, 4)), slips(4 + 9000), used});

    // The two babies' administration record: the doses given of what was
    // issued, none of what came back.
    std::map<QString, double> returned;
    for (const Returned& r : kReturned)
        returned[served[issueKey(r.adm, r.slipKey, r.item)]] += r.quantity;
    returned[served[issueKey("2611007", 4, "AMPI250")]] += 1;
    int turn = 0;
    for (const char* adm : {"2611008", "2611007"})
        recordDemoDoses(c, QLatin1String(adm), turn, returned);

    // Verified results at the station, not yet printed: this morning's
    // haemoglobin and haematocrit of OCAMPO, each with its value.
    const struct {
        const char* item;
        double value;
    } verified[] = {{"HGB", 15.4}, {"HCT", 46}};
    auto requestLine = [&](const char* adm, const char* dept, const QString& item, const QString& description,
                           const QString& slip, const QDateTime& resulted, const char* resultBy) {
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Amount,"
                                       " Quantity, RequestDate, RevenueID, DoctorID, UserID, Description, StationID, Stat,"
                                       " RecordStatus, ProcessBy, ProcessDate, ReferenceNum, ResultDate, ResultBy)"
                                       " VALUES (?, ?, 'I', ?, 0, 1, ?, ?, 'D001', 'N01', ?, 'NIC', 'N', 'X', 'DEPT', ?, ?, ?, ?)"),
                        {hospOf(adm), adm, item, at(resulted.addSecs(-5400)), dept, description, at(resulted.addSecs(-3600)),
                         slip, at(resulted), resultBy});
        const QString number = c.native(QStringLiteral("SELECT MAX(RequestSeq) FROM STATION.tbNurseCommunicationFile")).field(0).toString();
        c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = ? WHERE RequestSeq = ?"),
                        {number, number});
        return number;
    };
    for (int i = 0; i < 2; ++i) {
        const QDateTime resulted = demoPast(now.addSecs(-60 * (110 - 10 * i)), now, 5);
        const QString slip = slips(9100 + i);
        const QString item = QLatin1String(verified[i].item);
        // The exam's section, normal range and unit as the laboratory files them.
        const db::Recordset exam = c.native(QStringLiteral("SELECT SectionID, NormalValue, Unit FROM LABORATORY.tbLabResult"
                                                           " WHERE LabExamID = ? ORDER BY ResultSeq LIMIT 1"),
                                            {item});
        const QString name = c.native(QStringLiteral("SELECT Description FROM BUILD_FILE.tbCoLabExam WHERE LabexamID = ?"), {item})
                                 .field(0)
                                 .toString();
        const QString number = requestLine("2611008", "LB", item, name.isEmpty() ? item : name, slip, resulted, "MEDTECH");
        c.nativeExecute(QStringLiteral("INSERT INTO LABORATORY.tbLabResult (Requestnum, IDNum, HospNum, LabExamID, SectionID, Result,"
                                       " ResultText, NormalValue, Unit, ResultDate, VerifiedDate, VerifiedBy, Reference)"
                                       " VALUES (?, '2611008', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'PATH01', ?)"),
                        {number, hospOf("2611008"), item, exam.value(0, 0), verified[i].value, QString::number(verified[i].value),
                         exam.value(0, 1), exam.value(0, 2), at(resulted), at(resulted), slip});
    }
    for (const Waiting& w : kWaiting) {
        const QDateTime resulted = demoPast(now.addSecs(-60 * w.minutesAgo), now, 6);
        const QString number = requestLine(w.adm, w.dept, QLatin1String(w.item), QLatin1String(w.description), slips(9200 + w.minutesAgo),
                                           resulted, "DR. RAMON SY");
        if (!w.interpretation)
            continue;
        const QString table = qstrcmp(w.dept, "XR") == 0   ? QStringLiteral("RADIOLOGY.tbXRResult")
                              : qstrcmp(w.dept, "US") == 0 ? QStringLiteral("RADIOLOGY.tbUlResult")
                                                           : QStringLiteral("RADIOLOGY.tbCTResult");
        c.nativeExecute(QStringLiteral("INSERT INTO %1 (Requestnum, IDNum, HospNum, ItemCode, ResultDate, VerifiedDate, Interpretation,"
                                       " XrayNum, ControlNum, RadCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'R01')")
                            .arg(table),
                        {number, w.adm, hospOf(w.adm), w.item, at(resulted), at(resulted), w.interpretation,
                         QStringLiteral("F-%1").arg(number), number.right(4)});
    }
}

} // namespace hospitaldb
