// Charge entry on large catalogues: an item looked up by its code and by the
// first letters of its name, a service priced by the patient's rate class,
// and the list of charges of an admission read again, each against its
// budget, its statements against the same SQL run on the engine alone.
//
//   bench_charges [runs] [--admissions N] [--seed N] [--show]
//
// The codes and first letters entered are drawn from the seed, another in
// every run, as in a nurse's shift.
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
    // The demo hospital, then the rest at the size given.
    auto conn = generatedHospital(dir.path(), o, 60, hospitaldb::DemoOptions{});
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

    // One Enter on the item code of row 1: the row readied with the next
    // text of `texts` (untimed), then the Enter, which must price the row.
    QString failure;
    QObject::connect(&g, &ui::EntryGrid::failed, [&](const QString& m) { failure = m; });
    struct Entered {
        const char* dept = "";
        std::vector<std::pair<QString, QString>> texts; // typed, the description it must give (its start)
        size_t next = 0;
        std::pair<QString, QString> current;
    };
    auto ready = [&](Entered& e) {
        return [&] {
            e.current = e.texts[e.next++ % e.texts.size()];
            g.clearRow(1);
            g.setTextMatrix(1, 1, QString::fromLatin1(e.dept));
            g.setCurrentCell(1, 2);
            g.setEditorText(e.current.first);
        };
    };
    auto enter = [&](Entered& e) {
        return [&] {
            g.keyDown(ui::EntryKey::Enter);
            if (!g.TextMatrix(1, 3).startsWith(e.current.second) || !failure.isEmpty()) {
                std::fprintf(stderr, "the Enter did not price the row for '%s': '%s' %s\n", qPrintable(e.current.first),
                             qPrintable(g.TextMatrix(1, 3)), qPrintable(failure));
                std::exit(1);
            }
        };
    };
    // Medicines carried by location 93 and never posted (every fifth item from
    // 2000 on), services of the nursing section never posted (the numbers
    // ending in 5), first letters of a name: all drawn from the seed.
    Draw draw(o.seed);
    static const char* const words[] = {"AMOXICILLIN", "BENZYL", "CEFUROXIME", "DOPAMINE", "EPINEPHRINE", "FUROSEMIDE",
                                        "GLUCOSE", "HEPARIN", "IBUPROFEN", "KETAMINE", "LIDOCAINE", "MIDAZOLAM",
                                        "NEOSTIGMINE", "OMEPRAZOLE", "POTASSIUM", "RANITIDINE", "SALBUTAMOL", "TOBRAMYCIN",
                                        "URSODIOL", "VANCOMYCIN", "ZINC", "GAUZE", "CATHETER", "SYRINGE", "DRESSING"};
    Entered byCode, byName, service;
    byCode.dept = byName.dept = "PH";
    service.dept = "NS";
    for (int i : draw.distinct(16, 1200))
        byCode.texts.push_back({QStringLiteral("7%1").arg(2000 + 5 * i, 5, 10, QLatin1Char('0')), QString()});
    // An item's first word is words[i % 25]: location 93 carries the items
    // whose number ends in 0, 4, 5 or 9, so their first words are these.
    static const int carried[] = {0, 4, 5, 9, 10, 14, 15, 19, 20};
    for (int i = 0; i < 16; ++i) {
        const QString text = QStringLiteral("%1 %2").arg(QLatin1String(words[carried[draw.below(9)]]),
                                                         QChar::fromLatin1(words[draw.below(25)][0]));
        byName.texts.push_back({text, text});
    }
    for (int i : draw.distinct(16, 200))
        service.texts.push_back({QStringLiteral("8%1").arg(10 * i + 5, 5, 10, QLatin1Char('0')), QString()});

    struct Case {
        const char* what;
        std::function<void()> program;
        std::function<void()> before;
        bool key;
    };
    const Case cases[] = {
        {"medicine by code (Enter on the item code)", enter(byCode), ready(byCode), true},
        {"medicine by first letters (Enter on them)", enter(byName), ready(byName), true},
        {"service by rate class (Enter on the code)", enter(service), ready(service), true},
        {"list of 2 000 charges read again", [&] { w.Get_Charges(); }, {}, false},
    };

    printHead(o);
    bool ok = true;
    for (const Case& c : cases) {
        const ShownFigures f = measureShown(raw, &w, runs, c.program, c.before);
        ok = printFigure(c.what, c.key ? Budget::Key : Budget::Window, f.shown, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d widgets painted\n", f.statements, f.painted);
        if (o.show) {
            if (c.before)
                c.before();
            for (const Caught& s : caughtBound(raw, c.program))
                std::printf("    %s  [%d rows%s]\n", s.expanded.empty() ? s.sql.c_str() : s.expanded.c_str(), s.rows,
                            s.stoppedEarly ? ", read up to there" : "");
        }
    }
    const double listCall = medianMs(runs, [&] {
        conn->call(QStringLiteral("STATION..List_All_NURCharges"), {QStringLiteral("100231"), idNum, QStringLiteral("NIC")});
    });
    std::printf("  the list's procedure alone, through the connection: %.3f ms\n", listCall);
    std::printf("  list rows shown: %d\n", w.mshflexList->Rows() - 1);

    // The look-ups by name go through the name index.
    const QString listByName = db::adaptTsql(components::drugListSql()).front().sql;
    const QVariantList values = components::drugListParams(QStringLiteral("VANCOMYCIN"), QStringLiteral("93"));
    std::printf("\nEXPLAIN QUERY PLAN of the drug list by first letters:\n");
    db::Recordset plan = conn->native(QStringLiteral("EXPLAIN QUERY PLAN ") + listByName, values);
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
