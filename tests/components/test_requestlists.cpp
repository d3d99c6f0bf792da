// The ward-activity request lists: processed, pending and resulted lines of an
// admission, as the chart's request lists and the clearance's pending test
// read them.

#include "components/wardactivity.h"
#include "core/globals.h"
#include "support/testhospital.h"

namespace {

// Fixture that writes request lines straight into the file and reads single columns back from the
// lists.
class RequestLists : public TestHospital {
protected:
    // A null status stores Null and leaves the process date empty; an empty status is stored as
    // text and fills the process date as well. Both count as pending.
    void line(const char* num, const char* item, const char* description, const char* dept, const char* status,
              const char* requested, const char* resulted = nullptr)
    {
        // ProcessBy and ResultBy are filled on every line, even a pending one, so neither can tell
        // whether a request was processed or has a result.
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (Requestnum, HospNum, IDNum, ItemID,"
                                      " Description, RevenueID, RequestDate, UserID, StationID, RecordStatus, ProcessBy,"
                                      " ProcessDate, ResultDate, ResultBy) VALUES (?, '100245', '2611002', ?, ?, ?, ?, 'N02', 'NIC',"
                                      " ?, 'LAB01', ?, ?, 'XYZ9')"),
                       {QString::fromLatin1(num), QString::fromLatin1(item), QString::fromLatin1(description),
                        QString::fromLatin1(dept), QString::fromLatin1(requested),
                        status ? QVariant(QString::fromLatin1(status)) : QVariant(),
                        status ? QVariant(QString::fromLatin1(requested)) : QVariant(),
                        resulted ? QVariant(QString::fromLatin1(resulted)) : QVariant()});
    }
    // Gives one column by its name, in row order, so a comparison also checks the sorting.
    QStringList column(const db::Recordset& rs, const char* name)
    {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.value(r, rs.columnIndex(QLatin1String(name))).toString();
        return out;
    }
};

TEST_F(RequestLists, ProcessedPendingAndResultedLines)
{
    // The demo hospital's own lines for this admission would upset the exact lists expected below.
    conn().execute(QStringLiteral("DELETE STATION..tbNurseCommunicationFile WHERE IDNum = '2611002'"));
    line("1001", "CBC", "COMPLETE BLOOD COUNT", "LB", "X", "2026-01-02 08:00:00", "2026-01-02 12:00:00");
    line("1002", "TSB", "TOTAL SERUM BILIRUBIN", "LB", "X", "2026-01-03 08:00:00");
    line("1003", "CXR", "", "XR", nullptr, "2026-01-04 09:00:00");
    line("1004", "BCS", "BLOOD CULTURE", "LB", "", "2026-01-03 09:00:00");
    line("1005", "AMPI", "AMPICILLIN", "PC", nullptr, "2026-01-03 10:00:00"); // a return
    line("1006", "ABG", "ARTERIAL BLOOD GAS", "LB", "R", "2026-01-03 11:00:00"); // revoked

    components::clsRequest requests(QStringLiteral("ActRequest"), QStringLiteral("APPSRV01"));
    const QString cs = conn().connectionString();
    // The third argument picks the list: 1 for processed, 2 for pending, 3 for resulted. The
    // blanks around the admission number are trimmed.
    const db::Recordset processed = requests.GetRequests(cs, QStringLiteral(" 2611002 "), QStringLiteral("1"));
    // Newest first, the reverse of the pending list: 3 January stands before 2 January. The
    // revoked line is left out although it has a process date.
    EXPECT_EQ(column(processed, "ITEM DESCRIPTION"),
              (QStringList{QStringLiteral("TOTAL SERUM BILIRUBIN"), QStringLiteral("COMPLETE BLOOD COUNT")}));
    // The stored user is N02; the list shows the nurse's name in its place.
    EXPECT_EQ(column(processed, "REQUESTED BY").value(0), QStringLiteral("GARCIA, ANNA PATRICIA"));
    EXPECT_EQ(column(processed, "PROCESSED BY").value(0), QStringLiteral("LAB01")); // not a nurse: the code

    const db::Recordset pending = requests.GetRequests(cs, QStringLiteral("2611002"), QStringLiteral("2"));
    // Oldest first; a line without a description shows its code; the
    // request number is the last field.
    EXPECT_EQ(column(pending, "ITEM DESCRIPTION"), (QStringList{QStringLiteral("BLOOD CULTURE"), QStringLiteral("CXR")}));
    EXPECT_EQ(pending.columns().last(), QStringLiteral("Requestnum"));
    EXPECT_EQ(column(pending, "Requestnum"), (QStringList{QStringLiteral("1004"), QStringLiteral("1003")}));
    EXPECT_EQ(pending.columns().first(), QStringLiteral("ITEM DESCRIPTION"));

    const db::Recordset resulted = requests.GetRequests(cs, QStringLiteral("2611002"), QStringLiteral("3"));
    EXPECT_EQ(column(resulted, "Code"), QStringList{QStringLiteral("CBC")});
    EXPECT_EQ(resulted.columnCount(), 11);
}

} // namespace
