// Charge entry on large catalogues: an item looked up by its code and by the
// first letters of its name, a service priced by the patient's rate class,
// and the list of charges of an admission read again, each against the same
// SQL run on the engine alone.
//
//   bench_charges [runs] [--admissions N] [--show]
//
// The demo hospital (beside N generated admissions, 10 000 by default) with 20 000 stock rows across five locations, 2 000
// services and 2 000 charges posted to one admission.

#include "charges/chargeentry.h"
#include "charges/frmCharge.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "hospitaldb/procedures_charges.h"
#include "platform/db/dialect.h"
#include "platform/messages.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

using namespace benchkit;

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 200);
    const int runs = o.runs;
    const QString idNum = QStringLiteral("2611001");

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*conn, {});
    // The rest of the hospital at the size given.
    hospitaldb::generateLargeHospital(*conn, o.admissions, 60, o.masterPatients());
    QElapsedTimer gen;
    gen.start();
    hospitaldb::generateLargeCharges(*conn, 20000, 2000, 2000, idNum);
    auto count = [&](const char* sql) { return conn->native(QLatin1String(sql)).integer(QStringLiteral("n")); };
    std::printf("Hospital: the demo and %d generated admissions\n", o.admissions);
    std::printf("Generated: %d stock rows in %d locations, %d services, %d charges of %s listed (%.1f s)\n",
                count("SELECT COUNT(*) AS n FROM INVENTORY.tbInvStock"),
                count("SELECT COUNT(DISTINCT LocationID) AS n FROM INVENTORY.tbInvStock"),
                count("SELECT COUNT(*) AS n FROM BUILD_FILE.tbCoOtherRevenue"),
                conn->call(QStringLiteral("STATION..List_All_NURCharges"), {QStringLiteral("100231"), idNum, QStringLiteral("NIC")})
                    .recordCount(),
                qPrintable(idNum), gen.elapsed() / 1000.0);
    std::printf("Machine load (1, 5, 15 min) at the start: %s\n", qPrintable(loadAverage()));

    BenchUser user(*conn, QStringLiteral("N02"));
    sqlite3* raw = signInAtStation(*conn, user);
    conn->nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET isstat = 0"));
    components::DrugCore = std::make_unique<components::clsDrug>();
    components::DrugPicker2 = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker2"));
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    if (!raw)
        return 1;
    msg::Script quiet; // no message box may stop a run

    // The window the nurse types into, on the admission with 2 000 charges.
    charges::frmCharge& w = charges::frmCharge::instance();
    w.txtId->setText(idNum);
    w.txtPno->setText(QStringLiteral("100231"));
    w.txtRoom->setText(QStringLiteral("NIC-05"));
    db::Recordset codes = conn->call(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
    for (int i = 0; !codes.eof() && i < 16; ++i, codes.moveNext())
        w.lblDepartment[i]->setText(codes.text(QStringLiteral("RevenueID")) + QStringLiteral(" - ") + codes.text(QStringLiteral("ItemName")));
    w.headerChanged();
    w.show();
    app.processEvents();
    charges::ChargeEntry& entry = w.entry();
    ui::EntryGrid& g = entry.grid();
    // The drug list, as its window fills itself, taking the first item listed.
    entry.dialogs.pickDrug = [](const QString& text, const QString& location) {
        db::Recordset rs = components::DrugPicker2->Search(text, location);
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Code"));
    };

    // One Enter on the item code of row 1.
    QString failure;
    QObject::connect(&g, &ui::EntryGrid::failed, [&](const QString& m) { failure = m; });
    auto enterItem = [&](const char* dept, const char* text, const char* expectDescription) {
        return [&, dept, text, expectDescription] {
            g.clearRow(1);
            g.setTextMatrix(1, 1, QString::fromLatin1(dept));
            g.setCurrentCell(1, 2);
            g.setEditorText(QString::fromLatin1(text));
            g.keyDown(ui::EntryKey::Enter);
            if (!g.TextMatrix(1, 3).startsWith(QString::fromLatin1(expectDescription)) || !failure.isEmpty()) {
                std::fprintf(stderr, "the Enter did not price the row: '%s' %s\n", qPrintable(g.TextMatrix(1, 3)), qPrintable(failure));
                std::exit(1);
            }
        };
    };

    struct Case {
        const char* what;
        std::function<void()> program;
    };
    // Item 7995 is carried by location 93 (medicines) and was never posted.
    const Case cases[] = {
        {"medicine by code (Enter on the item code)", enterItem("PH", "707995", "")},
        {"medicine by first letters (\"VANCOMYCIN Z\")", enterItem("PH", "VANCOMYCIN Z", "VANCOMYCIN Z")},
        {"service by rate class (Enter on the code)", enterItem("NS", "801995", "")},
        {"list of 2 000 charges read again", [&] { w.Get_Charges(); }},
    };

    printPathsHead(o);
    bool ok = true;
    for (const Case& c : cases) {
        const AgainstEngine t = againstEngine(raw, runs, c.program);
        // Shown: the same path and what it left to paint in the window.
        const double shown = medianMs(runs, [&] {
            c.program();
            paintPending(&w);
        });
        ok = printPath(o, c.what, t.program, t.engine, shown, alsoGeneral("< 20 ms, <= 2x", t.program, t.engine).c_str(),
                       t.program < 20 && t.ratio() <= 2)
             && ok;
        std::printf("  %d statements\n", static_cast<int>(t.statements));
        if (o.show)
            for (const Caught& s : caughtBound(raw, c.program))
                std::printf("    %s  [%d rows%s]\n", s.expanded.empty() ? s.sql.c_str() : s.expanded.c_str(), s.rows,
                            s.stoppedEarly ? ", read up to there" : "");
    }
    const double listCall = medianMs(runs, [&] {
        conn->call(QStringLiteral("STATION..List_All_NURCharges"), {QStringLiteral("100231"), idNum, QStringLiteral("NIC")});
    });
    std::printf("  the list's procedure alone, through the connection: %.3f ms\n", listCall);
    std::printf("  list rows shown: %d\n", w.mshflexList->Rows() - 1);

    // The look-ups by name go through the name index.
    const QString byName = db::adaptTsql(components::drugListSql()).front().sql;
    const QVariantList values = components::drugListParams(QStringLiteral("VANCOMYCIN"), QStringLiteral("93"));
    std::printf("\nEXPLAIN QUERY PLAN of the drug list by first letters:\n");
    db::Recordset plan = conn->native(QStringLiteral("EXPLAIN QUERY PLAN ") + byName, values);
    bool indexed = false;
    for (; !plan.eof(); plan.moveNext()) {
        const QString d = plan.text(QStringLiteral("detail"));
        std::printf("  %s\n", qPrintable(d));
        if (d.contains(QLatin1String("ixInvDrugName")))
            indexed = true;
    }
    std::printf("  name index used: %s\n", indexed ? "yes" : "NO");
    ok = ok && indexed;
    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));

    delete &w;
    components::DrugCore.reset();
    components::DrugPicker2.reset();
    components::CodeSearch.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
