// Medicines and supplies of the demo hospital: the dosage list, central
// supply's and the pharmacy's stock with a high-alert, a refrigerated and an
// out-of-stock item, the inventory and transcription counters, a pharmacy
// cash-basis hold, transcription notes, and doses given of the medicines the
// pharmacy issued, so that every medicines window opens filled.  Counters
// move through the program's own statements; nothing is dated in the future.

#include "hospitaldb/procedures.h"

#include "platform/db/dialect.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace hospitaldb {

namespace {

// Fills the medicine tables in two ways: plain SQL for the catalogue, stock and counters, and the
// program's stored procedures for doses and transcription notes. servedPharmacyRequest writes a
// request that is already issued, marked RevenueID 'PH' and RecordStatus 'X', the two values by
// which loadMedicineDemoData later picks its admissions. For each of those, recordDemoDoses turns
// the issued quantity and the dosage text into timed doses up to now. Patients, requests and the
// stock of locations 41 and 93 must be there before loadMedicineDemoData runs, since it reads or
// copies them and does not create them.
struct DemoDosage {
    const char* code;
    const char* name;
    // Times a day, as text: Q6H has 4 because 24 / 6 = 4. recordDemoDoses does not use it; it
    // works out the hours from the dosage text of the issued medicine.
    const char* frequency;
};

const DemoDosage kDosages[] = {
    {"OD", "ONCE A DAY", "1"},          {"BID", "TWICE A DAY", "2"},         {"TID", "THREE TIMES A DAY", "3"},
    {"QID", "FOUR TIMES A DAY", "4"},   {"Q6H", "EVERY 6 HOURS", "4"},       {"Q8H", "EVERY 8 HOURS", "3"},
    {"Q12H", "EVERY 12 HOURS", "2"},    {"PRN", "AS NEEDED", "1"},           {"STAT", "AT ONCE", "1"},
    {"HS", "AT BEDTIME", "1"},
};

// Central supply (location 21): what the ward asks it for.
struct DemoStock {
    const char* code;
    const char* name;
    // Zero is a valid value and makes the out-of-stock item, 21005.
    double onHand;
    // The base price; the selling price out and the average cost are worked out from it on
    // loading.
    double price;
};

const DemoStock kCentralSupply[] = {
    {"21001", "COTTON BALLS STERILE (PACK OF 50)", 240, 45},
    {"21002", "ALCOHOL 70% ISOPROPYL 500ML", 80, 95},
    {"21003", "GAUZE PAD 4X4 STERILE (10'S)", 300, 60},
    {"21004", "DIAPER NEWBORN PREMATURE (10'S)", 120, 180},
    {"21005", "BABY WIPES UNSCENTED (80'S)", 0, 150},
    {"21006", "SUCTION CATHETER FR 6", 150, 38},
    {"21007", "SPECIMEN CUP STERILE 60ML", 500, 12},
};

} // namespace

// Writes one request as already issued and returns its number as text, the same form as
// Requestnum, so that a caller can use it as a key of the returned map of recordDemoDoses. The
// admission must exist in tbPatient: the row is selected from there, so an unknown one inserts
// nothing.
QString servedPharmacyRequest(db::Connection& c, const QString& adm, const QString& item, double quantity, double amount,
                              const QString& dosage, const QDateTime& requested, const QDateTime& issued, const QString& slip)
{
    // Year first, so that stored times sort as text. The stored procedures below get their times
    // month first with AM/PM instead; the two forms must not be mixed up.
    auto at = [](const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    // The hospital number and the attending doctor come from the patient's row. The item is bound
    // twice, once as ItemID and once to look up its name, so the order of the values must follow
    // the question marks and not the column list.
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Amount,"
                                   " Quantity, QuantityText, Dosage, SectionID, RequestDate, RevenueID, DoctorID, UserID,"
                                   " Description, StationID, Stat, GenericFlag, RecordStatus, ProcessBy, ProcessDate, ReferenceNum)"
                                   " SELECT HospNum, IDNum, 'I', ?, ?, ?, ?, ?, '', ?, 'PH', AttendingDr1, 'N01',"
                                   " (SELECT DrugName FROM INVENTORY.tbInvDrug WHERE DrugCode = ?), 'NIC', 'N', '0', 'X', 'PH01', ?, ?"
                                   " FROM PATIENT_DATA.tbPatient WHERE IDNum = ?"),
                    {item, amount, quantity, QString::number(quantity), dosage, at(requested), item, at(issued), slip, adm});
    // The request number is the row's own sequence, known only after the insert. This must come
    // straight after it on the same connection, or last_insert_rowid() would point to another row.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT)"
                                   " WHERE RequestSeq = last_insert_rowid()"));
    // The highest sequence is the row just added as long as the numbers only grow.
    return c.native(QStringLiteral("SELECT MAX(RequestSeq) FROM STATION.tbNurseCommunicationFile")).field(0).toString();
}

// Gives one admission its doses. The turn counter belongs to the caller, so the nurses keep
// alternating from one baby to the next; returned maps a request number to the quantity sent back.
void recordDemoDoses(db::Connection& c, const QString& adm, int& turn, const std::map<QString, double>& returned)
{
    const QDateTime now = db::ServerClock::now();
    const char* nurses[] = {"N01", "N02"};
    c.call(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {adm});
    // Requests that already have a dose are left out, so a second call does not give them again.
    // One whose first dose was still in the future has no dose yet and is looked at again.
    db::Recordset meds = c.native(QStringLiteral("SELECT m.Requestnum, m.DrugCode, m.Quantity, m.TransDate, IFNULL(m.Dosage, '') AS Dosage"
                                                 " FROM STATION.tbNursePatientMedicines m WHERE m.IDNum = ?"
                                                 " AND NOT EXISTS (SELECT 1 FROM STATION.tbNurseAdministeredMeds g"
                                                 "  WHERE g.Requestnum = m.Requestnum) ORDER BY m.Requestnum"),
                                  {adm});
    for (; !meds.eof(); meds.moveNext()) {
        const QString request = meds.text(QStringLiteral("Requestnum"));
        // A request missing from the map had nothing returned. With 10 issued and 3 back, 7
        // remain, which makes 6 doses and leaves one; below 1 there is no dose.
        const auto back = returned.find(request);
        // What came back to the pharmacy was never given.
        const double quantity = meds.number(QStringLiteral("Quantity")) - (back == returned.end() ? 0 : back->second);
        const QDateTime issued = meds.dateTime(QStringLiteral("TransDate"));
        // Something is left to give of every medicine issued more than once.
        int doses = quantity >= 2 ? static_cast<int>(quantity) - 1 : (quantity >= 1 ? 1 : 0);
        // The first an hour after the issue, then as the dosage orders.
        const QString dosage = meds.text(QStringLiteral("Dosage")).toUpper();
        static const QRegularExpression every(QStringLiteral("\\bQ(\\d+)H\\b"));
        // The interval when the dosage text matches none of the tests below.
        int hours = 12;
        // A written interval is tested first and wins over the words after it: a text with both
        // Q8H and ONCE repeats every 8 hours and is not cut to one dose.
        if (const QRegularExpressionMatch m = every.match(dosage); m.hasMatch())
            hours = m.captured(1).toInt();
        else if (dosage.contains(QLatin1String(" OD")))
            hours = 24;
        else if (dosage.contains(QLatin1String("ONCE")) || dosage.contains(QLatin1String("LOADING")))
            doses = std::min(doses, 1);
        for (int dose = 1; dose <= doses; ++dose) {
            // For Q8H issued at 08:00 the doses fall at 09:00, 17:00 and 01:00 the next day.
            const QDateTime given = issued.addSecs(3600 + 3600LL * hours * (dose - 1));
            // Each dose is later than the one before, so the first one in the future ends the
            // medicine.
            if (given > now)
                break;
            const QString nurse = QLatin1String(nurses[turn++ % 2]);
            // Each call records a quantity of 1 under the request number, which is what the query
            // above checks for.
            c.call(QStringLiteral("Station..sp_Nurse_Save_Patient_AdministeredMedicines"),
                   {adm, meds.text(QStringLiteral("DrugCode")), 1, request,
                    given.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), nurse, nurse});
        }
    }
}

// The order matters: central supply's own items go in before the copied stock, and the notes are
// saved before their status is changed.
void loadMedicineDemoData(db::Connection& c)
{
    for (const DemoDosage& d : kDosages)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDosage VALUES (?, ?, ?)"), {d.code, d.name, d.frequency});
    for (const DemoStock& s : kCentralSupply) {
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, ClassificationCode,"
                                       " Classification, Status) VALUES (?, ?, ?, 'S', 'SUPPLY', 0)"),
                        {s.code, s.name, s.name});
        // The values go by position, so they must follow the table's column order. A price of 45
        // gives 45 in, 51.75 out and an average cost of 27.
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvStock VALUES ('21', ?, ?, ?, ?, ?)"),
                        {s.code, s.onHand, s.price, s.price * 1.15, s.price * 0.6});
    }
    // The supplies of the NICU's own stock are carried by central supply too.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvStock (LocationID, DrugCode, StockOnHand, SellingPriceIn,"
                                   " SellingPriceOut, AverageCost) SELECT '21', DrugCode, StockOnHand * 4, SellingPriceIn,"
                                   " SellingPriceOut, AverageCost FROM INVENTORY.tbInvStock WHERE LocationID = '41'"));
    // The main pharmacy carries the NICU's medicines as well.
    c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvStock (LocationID, DrugCode, StockOnHand, SellingPriceIn,"
                                   " SellingPriceOut, AverageCost) SELECT '20', DrugCode, StockOnHand * 5, SellingPriceIn,"
                                   " SellingPriceOut, AverageCost FROM INVENTORY.tbInvStock WHERE LocationID = '93'"
                                   " AND DrugCode <> '10015'"));
    // Tags the pharmacy warns about.
    c.nativeExecute(QStringLiteral("UPDATE INVENTORY.tbInvDrug SET HighAlert = 1 WHERE DrugCode IN ('10002', '10004', '10007')"));
    // 10004 is in both lists and so carries both tags. A code that is not in tbInvDrug is passed
    // over without an error.
    c.nativeExecute(QStringLiteral("UPDATE INVENTORY.tbInvDrug SET Refrigerated = 1 WHERE DrugCode IN ('10012', '10014', '10004')"));
    // Generics ordered by number from the doctors' order sheet.
    const char* numbered[][3] = {{"30001", "AMPICILLIN", "ANTI-INFECTIVES"},
                                 {"30002", "GENTAMICIN", "ANTI-INFECTIVES"},
                                 {"30006", "CAFFEINE CITRATE", "RESPIRATORY"},
                                 {"30011", "PARACETAMOL", "ANALGESICS"}};
    for (const auto& g : numbered)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO INVENTORY.tbInvGeneric VALUES (?, ?, ?)"), {g[0], g[1], g[2]});

    // The counters and the setting are plain inserts, without the OR IGNORE used for the
    // catalogue, so running them again is not skipped quietly.
    c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvCounter (CreditMemo, AdjustmentSlip) VALUES (501, 101)"));
    c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbAssessmentNum (AssessmentNum) VALUES (39)"));
    c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbsettings (isHighAlertRefrigerated) VALUES (1)"));

    // A baby whose pharmacy requests wait for the billing office.
    c.nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbPatient2 SET OkeyPH = 0 WHERE IDNum = '2611004'"));

    const QDateTime now = db::ServerClock::now();
    // The medicines the pharmacy issued are on each baby's administration
    // record, with the doses the nurses gave since, one an hour.
    db::Recordset admissions = c.native(QStringLiteral("SELECT DISTINCT IDNum FROM STATION.tbNurseCommunicationFile"
                                                       " WHERE RevenueID = 'PH' AND RecordStatus = 'X' ORDER BY IDNum"));
    int turn = 0; // the nurses give the doses in turn
    for (; !admissions.eof(); admissions.moveNext())
        recordDemoDoses(c, admissions.text(QStringLiteral("IDNum")), turn);

    // Transcription notes of two saves, each under a number drawn from the
    // counter: one revoked, one the pharmacy took, two open.
    struct Note {
        const char* code;
        const char* name;
        const char* dosage;
        const char* quantity;
        const char* amount;
        // Set to 1 only for G011, the entry with an amount of 0.
        const char* flag;
    };
    // The first index is the save, the second the note within it; both notes of a save share one
    // number and one time.
    const Note saves[2][2] = {{{"10003", "CEFOTAXIME 500MG VIAL", "Q12H", "2", "490", "0"},
                               {"10001", "AMPICILLIN 250MG VIAL", "Q12H", "2", "170", "0"}},
                              {{"10006", "CAFFEINE CITRATE 20MG/ML 3ML VIAL", "OD", "1", "680", "0"},
                               {"G011", "PARACETAMOL(ANALGESICS)", "PRN", "1", "0", "1"}}};
    for (int s = 0; s < 2; ++s) {
        // The counter holds the next free number, so it is raised first and the number taken is
        // one less: from 39 it goes to 40 and the first save gets AS39, the second AS40.
        c.nativeExecute(QStringLiteral("UPDATE BILLING.tbAssessmentNum SET AssessmentNum = AssessmentNum + 1"));
        const QString number = QStringLiteral("AS%1").arg(
            static_cast<qint64>(c.native(QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum")).number(QStringLiteral("AssessmentNum")))
            - 1);
        // The first save is dated two days ago, the second yesterday.
        const QDateTime when = now.addDays(s - 2);
        for (const Note& note : saves[s])
            c.call(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"),
                   {QStringLiteral("100252"), QStringLiteral("2611003"), QStringLiteral("I"), QLatin1String(note.code),
                    QLatin1String(note.amount), QLatin1String(note.quantity), QLatin1String(note.dosage), QStringLiteral(" "),
                    when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), QStringLiteral("PH"), QStringLiteral("D001"),
                    QStringLiteral(" "), QStringLiteral("N02"), QString(), QLatin1String(note.name), QStringLiteral("NIC"),
                    QStringLiteral("Y"), QLatin1String(note.flag), number, QStringLiteral("NIC-03")});
    }
    // Picks the note by item alone, whatever the admission, so it has to run after the saves. The
    // revocation falls half an hour after the time of the first save.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseTranscription SET Status = 'REVOKED', RevokedDate = ? WHERE ItemID = '10001'"),
                    {storedDateTime(now.addDays(-2).addSecs(1800))});
    // Both changed notes belong to the first save; those of the second keep the status the
    // procedure gave them.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseTranscription SET Status = 'OR-PROCESSED' WHERE ItemID = '10003'"));
}

} // namespace hospitaldb
