// Medicines: Enter on a medicine code in the pharmacy request entry, the save
// of 20 pharmacy lines under the STAT by-pass, and the medicines administered
// opened anew with a medicine chosen, each against its budget, its
// statements against the same SQL run on the engine alone.
//
//   bench_medicines [runs] [--admissions N] [--seed N]
//
// The codes entered and the medicines chosen are drawn from the seed, another
// in every run, as in a nurse's shift.
//
// A generated hospital: 10 000 admissions by default, 20 000 stock items, 3 000
// generics, 400 dosages; the admission 2611001 has 2 000 request lines and
// 300 medicines on its administration record with 3 000 doses given.
// The save's floor is its own statements, prepared once, values bound in
// their own types, on items of its own in every run, each line's later
// statements on the row its insert made (as the program finds it), timed in
// turn with the program.

#include "chart/frmFinal.h"
#include "components/codesearch.h"
#include "components/drugs.h"
#include "components/inhouse.h"
#include "core/globals.h"
#include "core/shared.h"
#include "hospitaldb/hospitaldb.h"
#include "medicines/frmAdministeredMeds.h"
#include "medicines/frmWardRequest.h"

#include "benchkit.h"
#include "shown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>


using namespace benchkit;

namespace {

const char* const kAdm = "2611001";

void generate(db::Connection& c)
{
    db::Transaction t(c);
    for (int i = 0; i < 3000; ++i)
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvGeneric VALUES (?, ?, ?)"),
                        {QStringLiteral("6%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("GENERIC %1").arg(i),
                         QStringLiteral("CLASS %1").arg(i % 40)});
    for (int i = 0; i < 20000; ++i) {
        const QString code = QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0'));
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvDrug (DrugCode, DrugName, Description, GenericCode, Status,"
                                       " HighAlert, Refrigerated) VALUES (?, ?, 'bench item', ?, 0, 0, 0)"),
                        {code, QStringLiteral("BENCH ITEM %1").arg(i), QStringLiteral("6%1").arg(i % 3000, 4, 10, QLatin1Char('0'))});
        c.nativeExecute(QStringLiteral("INSERT INTO INVENTORY.tbInvStock VALUES (?, ?, 100, 25, 30, 12)"),
                        {i % 2 ? QStringLiteral("93") : QStringLiteral("20"), code});
    }
    for (int i = 0; i < 400; ++i)
        c.nativeExecute(QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoDosage VALUES (?, ?, ?)"),
                        {QStringLiteral("D%1").arg(i), QStringLiteral("DOSAGE %1").arg(i), QString::number(1 + i % 4)});
    // 2 000 request lines of the admission; 300 of them medicines the
    // pharmacy served, with ten doses each.
    for (int i = 0; i < 2000; ++i) {
        const bool medicine = i < 300;
        c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IDNum, PatientType, ItemID, Amount,"
                                       " Quantity, QuantityText, Dosage, RequestDate, RevenueID, UserID, Description, StationID, Stat,"
                                       " RecordStatus, ProcessBy, ProcessDate) VALUES ('100231', ?, 'I', ?, 25, 12, '12', 'D1',"
                                       " datetime('now', ?), ?, 'N02', ?, 'NIC', 'N', ?, 'PH1', datetime('now', ?))"),
                        {QLatin1String(kAdm), QStringLiteral("7%1").arg(i % 20000, 4, 10, QLatin1Char('0')),
                         QStringLiteral("-%1 minutes").arg(3000 + i * 7), medicine || i % 2 ? QStringLiteral("PH") : QStringLiteral("CS"),
                         QStringLiteral("BENCH LINE %1").arg(i), i % 5 == 0 && !medicine ? QString() : QStringLiteral("X"),
                         QStringLiteral("-%1 minutes").arg(2900 + i * 7)});
    }
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET Requestnum = CAST(RequestSeq AS TEXT) WHERE Requestnum IS NULL"));
    // Only the first 300 lines are the pharmacy's served ones; the others it has not served.
    c.nativeExecute(QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = '' WHERE IDNum = ? AND RevenueID = 'PH'"
                                   " AND RequestSeq > (SELECT MIN(RequestSeq) + 299 FROM STATION.tbNurseCommunicationFile"
                                   " WHERE IDNum = ? AND Description LIKE 'BENCH LINE %')"),
                    {QLatin1String(kAdm), QLatin1String(kAdm)});
    c.call(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"), {QLatin1String(kAdm)});
    db::Recordset meds = c.native(QStringLiteral("SELECT Requestnum, DrugCode FROM STATION.tbNursePatientMedicines WHERE IDNum = ?"),
                                  {QLatin1String(kAdm)});
    for (; !meds.eof(); meds.moveNext())
        for (int d = 0; d < 10; ++d)
            c.nativeExecute(QStringLiteral("INSERT INTO STATION.tbNurseAdministeredMeds (IDNum, DrugCode, Requestnum, Quantity,"
                                           " AdministeredDate, AdministeredBy, EnteredBy, EnteredDate) VALUES (?, ?, ?, 1,"
                                           " datetime('now', ?), 'N01', 'N01', datetime('now', ?))"),
                            {QLatin1String(kAdm), meds.text(QStringLiteral("DrugCode")), meds.text(QStringLiteral("Requestnum")),
                             QStringLiteral("-%1 minutes").arg(d * 60), QStringLiteral("-%1 minutes").arg(d * 60 - 1)});
    t.commit();
}

// With --show: the statements one run of `f` sends.
void show(const Options& o, sqlite3* raw, const std::function<void()>& f)
{
    if (o.show)
        for (const Caught& s : caughtBound(raw, f))
            std::printf("    %s\n", s.sql.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    startLikeTheProgram();
    QApplication app(argc, argv);
    const Options o = options(argc, argv, 50);
    const int runs = o.runs;

    QTemporaryDir dir;
    auto conn = hospitaldb::open(dir.path());
    hospitaldb::loadDemoData(*conn, {});
    hospitaldb::generateLargeHospital(*conn, o.admissions, 40, o.admissions * 4 / 5, o.seed);
    generate(*conn);
    // The client that is warned of tagged items: the tag look-up runs at every code.
    conn->nativeExecute(QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = 'TGZLQ', AllowZeroOnHand = 1,"
                                       " IsShowAmount = 1"));

    BenchUser user(*conn);
    sqlite3* raw = signInAtStation(*conn, user);
    if (!raw)
        return 1;
    components::DrugCore = std::make_unique<components::clsDrug>();
    components::DrugPicker = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker"));
    components::DrugPicker2 = std::make_unique<components::clsListDrugs>(QStringLiteral("DrugPicker2"));
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    core::PatientTypeCode = QStringLiteral("I");

    auto* c = new chart::frmFinal;
    c->txtId->setText(QLatin1String(kAdm));
    c->txtPno->setText(QStringLiteral("100231"));
    c->Load_PatientHeader();

    const int admissions = conn->native(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbPatient")).field(0).toInt();
    const int items = conn->native(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbInvDrug")).field(0).toInt();
    const int lines = conn->native(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile WHERE IDNum = ?"),
                                   {QLatin1String(kAdm)}).field(0).toInt();
    const int medicines = conn->native(QStringLiteral("SELECT COUNT(*) FROM STATION.tbNursePatientMedicines WHERE IDNum = ?"),
                                       {QLatin1String(kAdm)}).field(0).toInt();
    std::printf("%d admissions, %d items; admission %s: %d request lines, %d medicines.  Load: %s\n", admissions, items, kAdm,
                lines, medicines, loadAverage().toUtf8().constData());
    printHead(o);
    bool ok = true;
    Draw draw(o.seed);
    // ---- Enter on a code in the pharmacy request entry ----
    {
        medicines::frmPHEntry w(*c);
        w.show();
        runUntilIdle();
        ui::EntryGrid& g = w.grid();
        // Codes in turn, drawn from the seed among the items never requested
        // for the admission (its request lines are on items 0 to 1999).
        std::vector<int> codes = draw.distinct(64, 18000);
        for (int& code : codes)
            code += 2000;
        size_t nextCode = 0;
        int code = codes.front();
        // The code typed (untimed), then the Enter alone; what it leaves to
        // paint is the shown figure's.
        auto typeCode = [&] {
            code = codes[nextCode++ % codes.size()];
            g.reset();
            g.editorTyped(QStringLiteral("7%1").arg(code, 4, 10, QLatin1Char('0')));
        };
        auto enter = [&] { g.keyDown(ui::EntryKey::Enter); };
        typeCode();
        enter();
        runUntilIdle();
        if (g.TextMatrix(1, 2) != QStringLiteral("BENCH ITEM %1").arg(code)) {
            std::fprintf(stderr, "the code was not taken: %s\n", qPrintable(g.TextMatrix(1, 2)));
            return 1;
        }
        const ShownFigures f = measureShown(raw, &w, runs, enter, typeCode);
        ok = printFigure("Enter on a medicine code (frmPHEntry)", Budget::Key, f.shown, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d widgets painted\n", f.statements, f.painted);
        show(o, raw, [&] {
            typeCode();
            enter();
        });
    }

    // ---- Saving 20 pharmacy lines under the by-pass ----
    {
        core::StatRequest = true;
        core::SupervisorID = QStringLiteral("N01");
        core::ValidationRemarks = QStringLiteral("Allowed ");
        core::ValidatedUserID = QStringLiteral("N01");
        core::RequestingDoctorCode = QStringLiteral("D001");
        core::RequestingDoctorName = QStringLiteral("DR. JOSE REYES");
        medicines::WardRequest entry(medicines::WardKind::Pharmacy);
        core::StatRequest = false;
        entry.header = {QLatin1String(kAdm), QStringLiteral("100231")};
        entry.load();
        int seq = 0;
        auto fill = [&] {
            ui::EntryGrid& g = entry.grid();
            g.reset();
            for (int i = 0; i < 20; ++i) {
                const int row = g.Rows() - 1;
                const QString cells[] = {QStringLiteral("8%1").arg(++seq), QStringLiteral("BENCH SAVE LINE"), QStringLiteral("PRN"),
                                         QStringLiteral("1"), QStringLiteral("25"), QStringLiteral("PRN/REPLACEMENT"),
                                         QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("Y")};
                for (int col = 1; col <= 9; ++col)
                    g.setTextMatrix(row, col, cells[col - 1]);
                g.appendRow();
            }
        };
        fill();
        const int firstCaught = seq - 19;
        const std::vector<Caught> sql = caughtBound(raw, [&] { entry.save(); });
        // The floor: the caught save's statements with items of its own in
        // every run; each line's statements after its insert act on the row
        // that insert made (its sequence number, and the request number made
        // of it), as the program's do.
        Floor floor(raw);
        int floorItem = 900000;
        auto floorSave = [&] {
            std::map<std::string, std::string> items;
            for (int i = 0; i < 20; ++i)
                items.emplace(QStringLiteral("8%1").arg(firstCaught + i).toStdString(), std::to_string(++floorItem));
            runOnOwnRows(floor, raw, sql, items, "INSERT INTO STATION_tbNurseCommunicationFile", "RequestSeq = ?");
        };
        const InTurn t = inTurn(runs, [&] { entry.save(); }, floorSave, fill);
        // No window of its own here: the save alone.
        ok = printFigure("save 20 pharmacy lines under the by-pass", Budget::Save, t.program, t.sql, t.floor) && ok;
        std::printf("  %d statements\n", static_cast<int>(sql.size()));
        {
            // Every line either side wrote is numbered and logged: the floor's
            // later statements acted on the rows it inserted.
            const db::Recordset r = conn->native(QStringLiteral("SELECT COUNT(*), SUM(Requestnum IS NULL OR LogNo IS NULL)"
                                                                " FROM STATION.tbNurseCommunicationFile WHERE IDNum = ? AND Description LIKE ?"),
                                                 {QStringLiteral("2611001"), QStringLiteral("BENCH SAVE LINE")});
            std::printf("  %lld lines saved by both sides, %lld of them without their number or log entry\n",
                        r.field(0).toLongLong(), r.field(1).toLongLong());
        }
        show(o, raw, [&] {
            fill();
            entry.save();
        });
        core::SupervisorID.clear();
        core::ValidationRemarks.clear();
    }

    // ---- The medicines administered, a medicine chosen ----
    {
        // Opened as the chart's button opens it, made anew, shown and a
        // medicine chosen (another in every run, drawn from the seed).
        std::unique_ptr<medicines::frmAdministeredMeds> w;
        const std::vector<int> chosen = draw.distinct(64, 290);
        size_t nextChosen = 0;
        auto openAndChoose = [&]() -> QWidget* {
            w = std::make_unique<medicines::frmAdministeredMeds>(*c, c);
            w->show();
            w->mshflexList->setCurrentCell(1 + chosen[nextChosen++ % chosen.size()], 1);
            w->mshflexList_Click();
            return w.get();
        };
        const ShownFigures f = measureOpening(raw, runs, {}, openAndChoose, [&] { w.reset(); });
        ok = printFigure("open the medicines administered, choose one", Budget::Window, f.shown, f.sql, f.floor) && ok;
        std::printf("  %zu statements, %d widgets painted\n", f.statements, f.painted);
        show(o, raw, [&] {
            openAndChoose();
            w.reset();
        });
    }

    std::printf("Machine load (1, 5, 15 min) at the end: %s\n", qPrintable(loadAverage()));
    delete c;
    components::PatientSearch.reset();
    components::ActRequest.reset();
    core::setCurrentUser(nullptr);
    return ok ? 0 : 2;
}
