// The widest text of a long column: how long a list takes to find the width
// its texts need (FlexGrid::textsWidth, as widenToTexts finds it), for a list
// of 700 and of 3 000 rows read from a large hospital, each column against
// the budget of a key (700 rows) or of a window (3 000 rows).
//
//   bench_columnwidths [runs] [--admissions N] [--seed N]
//
// The rows: admissions with their patient's name, admission date-time, room,
// hospital number and a note with a tab ("NAME\tVALUE"), read as a list reads
// them (the rows' texts made from the result only when measured).

#include "hospitaldb/hospitaldb.h"
#include "platform/flexgrid.h"
#include "platform/itemtext.h"
#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

using namespace benchkit;

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 30);

    QTemporaryDir dir;
    auto conn = generatedHospital(dir.path(), o, 60);
    std::printf("Generated hospital: %d admissions, %d patients\n", o.admissions, o.masterPatients());

    printHead(o);
    bool met = true;
    for (const int rows : {700, 3000}) {
        const db::Recordset rs = conn->native(
            QStringLiteral("SELECT m.LastName || ', ' || m.FirstName || ' ' || m.MiddleName, p.AdmDate, p.RoomID, p.HospNum,"
                           " 'WT' || char(9) || p.RoomRate FROM PATIENT_DATA.tbPatient p JOIN PATIENT_DATA.tbMaster m"
                           " ON m.HospNum = p.HospNum ORDER BY p.IDNum LIMIT ?"),
            {QVariant(rows)});
        ui::FlexGrid g;
        g.setFormatString(QStringLiteral("Patient|Admitted|Room|Hospital#|Note"));
        g.setRecordRows(0, rs, {0, 1, 2, 3, 4});
        g.show();
        runUntilIdle();
        static const char* const names[] = {"names", "date-times", "rooms", "numbers", "texts with a tab"};
        // Each column's texts measured.
        for (int col = 0; col < g.Cols(); ++col) {
            const double ms = medianMs(o.runs, [&] { (void)g.textsWidth(col); });
            const std::string what = "widest of " + std::to_string(rows) + " " + names[col];
            // A list of a few hundred rows is filled on a key (the first
            // letters of a name, Enter); the lists of thousands are filled as
            // their window opens (the long census, the laboratory results).
            met = printFigure(what.c_str(), rows >= 3000 ? Budget::Window : Budget::Key, ms) && met;
        }
    }
    return met ? 0 : 2;
}
