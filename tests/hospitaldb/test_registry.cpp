// The procedure registry cannot drift from the program: every procedure the
// sources and the report templates call has an embedded body, and a name is
// registered once.

#include "sourcedir.h"
#include "hospitaldb/hospitaldb.h"
#include "support/testhospital.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// A procedure name met in the program's text.
struct NameUse {
    QString file; // relative to the scanned root
    int line = 0;
    QString name;
    bool executed = false; // after EXEC: a procedure for certain
};

// Every name the text of `root`'s folders calls: in C++ sources, a string
// literal that is a whole "DB..name" or "DB.dbo.name" (DB one of the nine
// databases) and any name after EXEC; in report templates, any name after
// EXEC.  Comment lines of the sources are skipped; a template is read whole
// (its queries live in its head comment).
std::vector<NameUse> collectNames(const QString& root, const QStringList& sourceFolders, const QString& reportFolder,
                                  const QStringList& skipped)
{
    const QString dbs = db::databaseNames().join('|');
    const QRegularExpression literal(QStringLiteral(R"re("\s*((?:%1)\s*\.(?:dbo)?\.\s*\w+)\s*")re").arg(dbs),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression exec(QStringLiteral(R"(\bEXEC(?:UTE)?\s+((?:\w+\s*\.(?:dbo)?\.\s*)?\w+))"),
                                  QRegularExpression::CaseInsensitiveOption);
    std::vector<NameUse> out;
    auto scan = [&](const QString& path, bool source) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        const QString rel = QDir(root).relativeFilePath(path);
        QTextStream in(&f);
        int n = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++n;
            const QString t = line.trimmed();
            if (source && (t.startsWith(QLatin1String("//")) || t.startsWith('*') || t.startsWith(QLatin1String("/*"))))
                continue;
            if (source)
                for (auto m = literal.globalMatch(line); m.hasNext();)
                    out.push_back({rel, n, m.next().captured(1), false});
            for (auto m = exec.globalMatch(line); m.hasNext();)
                out.push_back({rel, n, m.next().captured(1), true});
        }
    };
    for (const QString& folder : sourceFolders) {
        QDirIterator it(QDir(root).filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = QDir(root).relativeFilePath(path);
            if (std::none_of(skipped.begin(), skipped.end(), [&](const QString& s) { return rel.startsWith(s); }))
                scan(path, true);
        }
    }
    QDirIterator it(QDir(root).filePath(reportFolder), QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".md"), Qt::CaseInsensitive))
            scan(path, false);
    }
    return out;
}

// One line per name the embedded engine cannot answer: a name after EXEC
// needs a body; a whole "DB..name" literal needs a body or a table of that
// name.
QStringList unanswered(db::Connection& c, const std::vector<NameUse>& uses)
{
    QStringList out;
    for (const NameUse& u : uses) {
        if (db::Connection::hasProcedure(u.name))
            continue;
        if (!u.executed) {
            // A table or view named by itself; the name is one word around
            // the dots (matched above), so it is safe in the text.
            try {
                c.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(u.name));
                continue;
            } catch (const db::Error&) {
            }
        }
        out << QStringLiteral("%1:%2 calls %3, which the embedded engine has no body for"
                              " (register it in src/hospitaldb/procedures_<area>.cpp)")
                   .arg(u.file)
                   .arg(u.line)
                   .arg(u.name.simplified());
    }
    return out;
}

class ProcedureRegistry : public TestHospital {};

TEST_F(ProcedureRegistry, EveryProcedureTheProgramCallsHasABody)
{
    const QString root = QStringLiteral(NURSE_SOURCE_DIR);
    const std::vector<NameUse> uses =
        collectNames(root, {QStringLiteral("src")}, QStringLiteral("Reports"),
                     // The engine's own text and the bodies themselves.
                     {QStringLiteral("src/platform/db/"), QStringLiteral("src/hospitaldb/")});
    EXPECT_GT(uses.size(), 10u) << "the sources were not found under " << root.toStdString();
    const QStringList missing = unanswered(conn(), uses);
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
}

TEST_F(ProcedureRegistry, TheCheckNamesEachCallWithoutABody)
{
    QTemporaryDir tree;
    auto write = [&](const QString& file, const QString& text) {
        QDir(tree.path()).mkpath(QFileInfo(file).path());
        QFile f(QDir(tree.path()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    };
    write(QStringLiteral("src/chart/frmFinal.cpp"),
          QStringLiteral("// \"STATION..sp_InAComment\" is not a call\n"
                         "conn.call(QStringLiteral(\"STATION..sp_Get_NUR_PatientList\"), {});\n"
                         "conn.call(QStringLiteral(\"Station..sp_Nurse_NoSuchBody\"), {});\n"
                         "conn.query(QStringLiteral(\"Select * from STATION..tbNURChargeSlip\"));\n"
                         "const char* table = \"PATIENT_DATA..tbPatient\";\n"
                         "const char* proc = \"Inventory.dbo.spNoSuchStock\";\n"));
    write(QStringLiteral("Reports/Charges.rpt"),
          QStringLiteral("<!--\nquery Lines(IDNum): EXEC BILLING..sp_NoSuchLines ?\n-->\n<p>{{IDNum}}</p>\n"));
    const QStringList missing =
        unanswered(conn(), collectNames(tree.path(), {QStringLiteral("src")}, QStringLiteral("Reports"), {}));
    EXPECT_EQ(missing,
              (QStringList{"src/chart/frmFinal.cpp:3 calls Station..sp_Nurse_NoSuchBody, which the embedded engine has no "
                           "body for (register it in src/hospitaldb/procedures_<area>.cpp)",
                           "src/chart/frmFinal.cpp:6 calls Inventory.dbo.spNoSuchStock, which the embedded engine has no "
                           "body for (register it in src/hospitaldb/procedures_<area>.cpp)",
                           "Reports/Charges.rpt:2 calls BILLING..sp_NoSuchLines, which the embedded engine has no body "
                           "for (register it in src/hospitaldb/procedures_<area>.cpp)"}));
}

TEST(ProcedureNames, ANameRegisteredTwiceIsAnError)
{
    hospitaldb::registerProcedures();
    auto body = [](db::Connection&, const QVariantList&) { return db::Recordset(); };
    try {
        // Another letter case and spelling of a name registered already.
        db::Connection::registerProcedure(QStringLiteral("Station.dbo.SP_GET_NUR_PATIENTLIST"), body);
        FAIL() << "a second body was taken";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The stored procedure STATION..SP_GET_NUR_PATIENTLIST is registered twice."));
    }
}

} // namespace
