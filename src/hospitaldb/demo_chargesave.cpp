// Demo rows of saving charges: the items of the nursery's two admission
// packages, CDF granted to two babies (one already partly used) and a second
// claim slip waiting at the station.

#include "hospitaldb/procedures_chargesave.h"

#include <QDateTime>

namespace hospitaldb {

namespace {

struct PackageItem {
    const char* package;
    const char* item;
    const char* revenue;
    const char* description;
    const char* quantity;
    double amount;
    const char* location;
    const char* status;
};

// Amounts are for the quantity; the packages carry both stock items and
// services, some marked un-used by default.
const PackageItem kPackageItems[] = {
    {"P01", "10008", "PH", "PHYTOMENADIONE 1MG/0.5ML AMPULE", "1", 42, "93", "1"},
    {"P01", "10013", "PH", "ERYTHROMYCIN EYE OINTMENT 5G", "1", 120, "93", "1"},
    {"P01", "20009", "CS", "UMBILICAL CORD CLAMP", "1", 18, "41", "1"},
    {"P01", "20003", "CS", "SYRINGE 1CC TUBERCULIN", "3", 36, "41", "1"},
    {"P01", "30108", "NS", "CAPILLARY BLOOD GLUCOSE", "2", 300, "", "1"},
    {"P01", "30109", "NS", "EXPANDED NEWBORN SCREENING", "1", 1750, "", "2"},
    {"P02", "10001", "PH", "AMPICILLIN 250MG VIAL", "6", 510, "93", "1"},
    {"P02", "10002", "PH", "GENTAMICIN 10MG/ML 2ML AMPULE", "3", 114, "93", "1"},
    {"P02", "10006", "PH", "CAFFEINE CITRATE 20MG/ML 3ML VIAL", "3", 2040, "93", "1"},
    {"P02", "20001", "CS", "IV CANNULA GAUGE 24", "2", 190, "41", "1"},
    {"P02", "20002", "CS", "FEEDING TUBE FR 5", "2", 90, "41", "1"},
    {"P02", "30105", "NS", "INCUBATOR USE PER DAY", "3", 3600, "", "1"},
    {"P02", "30101", "NS", "PHOTOTHERAPY PER DAY", "2", 3000, "", "2"},
};

QString at(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace

void loadChargeSaveDemoData(db::Connection& c)
{
    const QDateTime now = db::ServerClock::now();
    int order = 0;
    for (const PackageItem& i : kPackageItems)
        c.nativeExecute(QStringLiteral("INSERT INTO BUILD_FILE.tbCoADmPackageItems (PackageID, SortOrder, ItemID, RevenueID,"
                                       " Description, Quantity, Amount, LocationID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {i.package, ++order, i.item, i.revenue, i.description, i.quantity, i.amount, i.location, i.status});

    // The first baby's family has CDF from two sources, part of it used; the
    // fourth baby's single grant is untouched.
    c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbParsCDFTransaction (hospnum, amount, TransDate, Utilized) VALUES"
                                   " ('100231', 3000, ?, 500), ('100231', 2000, ?, 0), ('100267', 5000, ?, 0)"),
                    {at(now.addDays(-4)), at(now.addDays(-2)), at(now.addDays(-1))});

    // A second claim slip for the baby billed today, and one for another baby.
    c.nativeExecute(QStringLiteral("INSERT INTO BILLING.tbBillClaimSlip (IDNum, NurseID, StationID, ClaimDate, Amount)"
                                   " VALUES ('2611005', NULL, 'NIC', ?, 2150), ('2611010', '', 'NIC', ?, 9875.5)"),
                    {at(now.addSecs(-3000)), at(now.addSecs(-1200))});
}

} // namespace hospitaldb
