/*
 * Takes report templates through their whole life: written into a temporary folder, opened, given
 * values, rendered as text or HTML, exported to PDF, printed and shown in the viewer. The header
 * comment of a template declares its parameters, queries, groups, totals, formats, page and
 * subreports, and the body after it shows them through fields and sections in braces. The usual
 * order is to open the report, log it on if it has queries, set its values and only then render,
 * since text() is what runs the queries. The fixture gives each case a database through conn() and
 * a template folder of its own. Faults are expected as report::Error, some on opening and others
 * only on rendering.
 */
#include "core/reports.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "support/testhospital.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Writes templates into a folder of their own.
class Templates {
public:
    // Opening for writing empties an existing file, so writing the same name again replaces the
    // template. The file is closed when f goes out of scope, which puts the content on disk before
    // the caller opens the returned path. A subfolder named in file has to exist already.
    QString write(const QString& file, const QString& content)
    {
        const QString path = QDir(m_dir.path()).filePath(file);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content.toUtf8());
        return path;
    }
    QString folder() const { return m_dir.path(); }

private:
    // Deletes the folder and all templates in it when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// Needs the pdftotext tool; the final "-" sends the text to standard output, and -layout keeps
// words on the same printed line together. If the tool cannot be started the result is empty, and
// the checks on the text fail.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Turns each run of whitespace, line breaks and no-break spaces included, into one plain space and
// trims the ends, so that expected texts need not follow the paragraph layout.
QString simplified(const QString& s) { return s.simplified(); }

class ReportEngine : public TestHospital {
protected:
    // Googletest builds a new fixture object for each test, so template names may repeat from one
    // test to another.
    Templates templates;
};

TEST_F(ReportEngine, ParameterFieldsTakeValuesByPosition)
{
    const QString path = templates.write(QStringLiteral("fields.rpt"), QStringLiteral(
        "<!--\nparameters: A, B, C\n-->\n<p>[{{A}}|{{B}}|{{C}}]{{^C}} C has none{{/C}}</p>"));
    struct Case {
        QVariantList values;
        QString text;
        int filled;
    };
    // With the single value x, A shows x, B and C show nothing, and the inverted section for C
    // opens, giving "[x||] C has none". With four values the last has no field to go to and is
    // dropped, so three count as filled.
    const Case cases[] = {
        {{}, QStringLiteral("[||] C has none"), 0},
        {{QStringLiteral("x")}, QStringLiteral("[x||] C has none"), 1},
        {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, QStringLiteral("[x|y|z]"), 3},
        {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("extra")}, QStringLiteral("[x|y|z]"), 3},
    };
    for (const Case& c : cases) {
        auto r = report::Report::open(path);
        r->setParameterValues(c.values);
        EXPECT_EQ(simplified(r->text()), c.text) << c.values.size() << " values";
        // Counts the fields that were given a value, not the fields the template declares: one
        // value gives 1 although there are three parameters.
        EXPECT_EQ(r->parameterValues().size(), c.filled);
        // Positions start at zero, so 2 is C, which has a value only when at least three were
        // given.
        EXPECT_EQ(r->parameterValue(2).has_value(), c.filled == 3);
    }
}

TEST_F(ReportEngine, QueriesBindParameterValuesAndShapeTheirRows)
{
    // The value with an apostrophe only matches when it is bound, not glued in.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ? WHERE HospNum = ?"),
                   {QStringLiteral("O'BRIEN"), QStringLiteral("100231")});
    const QString path = templates.write(QStringLiteral("rows.rpt"), QStringLiteral(
        "<!--\n"
        "parameters: LastName, Missing, Remark, Flag, From\n"
        "query Found(LastName):\n"
        "    SELECT HospNum, LastName, BirthDate, 1234.5 AS Amount, NULL AS Blank\n"
        "    FROM PATIENT_DATA..tbMaster WHERE LastName = ?\n"
        "query NullBound(Missing): SELECT COUNT(*) AS N FROM PATIENT_DATA..tbMaster WHERE ? IS NULL\n"
        "query Rooms: SELECT IDNum, RoomID FROM PATIENT_DATA..tbPatient WHERE RoomID IN ('NIC-01', 'NIC-02') ORDER BY RoomID, IDNum\n"
        "group ByRoom: Rooms.roomid\n"
        "format Amount: #,##0.00\n"
        "format BirthDate: MM/dd/yyyy\n"
        "format From: MMMM d, yyyy\n"
        "-->\n"
        "{{#found}}<p>{{hospnum}} {{LASTNAME}} born {{BirthDate}} owes {{Amount}} [{{Blank}}]{{^Blank}} none{{/Blank}}</p>{{/found}}\n"
        "{{#NullBound}}<p>unbound={{N}}</p>{{/NullBound}}\n"
        "{{#ByRoom}}<p>room {{RoomID}} has {{count}}:{{#rows}} {{IDNum}}{{/rows}}</p>{{/ByRoom}}\n"
        "<p>{{Remark}}</p><p>from {{From}}</p>{{#Flag}}<p>flag on</p>{{/Flag}}{{^Flag}}<p>flag off</p>{{/Flag}}"));
    // The template spells its names in differing case on purpose (found for Found, LASTNAME for
    // LastName, Rooms.roomid for RoomID), so rendering it also proves that names match whatever
    // their letter case.
    auto r = report::Report::open(path);
    r->logOn(conn());
    // Fields beyond the values given bind NULL and show nothing.
    r->setParameterValues({QStringLiteral("O'BRIEN")});
    const QString text = r->text();
    // Missing has no value yet and binds NULL, so "? IS NULL" is true for each row and N must
    // equal the size of the whole table. Once Missing is "x", further down, the same query counts
    // 0.
    const int masters = conn().query(QStringLiteral("SELECT COUNT(*) AS N FROM PATIENT_DATA..tbMaster")).integer(QStringLiteral("N"));
    EXPECT_TRUE(text.contains(QStringLiteral("100231 O'BRIEN born ")));
    // 1234.5 under #,##0.00 gives 1,234.50. The NULL column prints nothing between its brackets
    // and also opens its inverted section, which adds "none".
    EXPECT_TRUE(text.contains(QStringLiteral("owes 1,234.50 [] none")));
    EXPECT_TRUE(text.contains(QStringLiteral("unbound=%1").arg(masters))) << text.toStdString();
    // The group gives its own row count and passes its rows on in the query's order, here by IDNum
    // within the room.
    EXPECT_TRUE(text.contains(QStringLiteral("room NIC-01 has 2: 2611001 2611009")));
    EXPECT_TRUE(text.contains(QStringLiteral("room NIC-02 has 2: 2611002 2611010")));
    EXPECT_TRUE(text.contains(QStringLiteral("flag off")));

    // Texts keep their line breaks and are never read as markup; a Yes value opens a section.
    r->setParameterValues({QStringLiteral("O'BRIEN"), QStringLiteral("x"), QStringLiteral("line one\n<b>line two</b>"), true,
                           QStringLiteral("01/05/2026")});
    // The new list replaces the values on the same open report, and text() runs the queries again
    // rather than returning the earlier result.
    EXPECT_TRUE(r->text().contains(QStringLiteral("unbound=0")));
    // The value is a text, 01/05/2026, read with the month first and then written by the format of
    // From, hence January 5 and not May 1.
    EXPECT_TRUE(r->text().contains(QStringLiteral("from January 5, 2026")));
    // The value goes in escaped: its line break becomes a br tag, while its own b tags arrive as
    // visible characters.
    EXPECT_TRUE(r->html().contains(QStringLiteral("line one<br>&lt;b&gt;line two&lt;/b&gt;")));
    EXPECT_TRUE(r->text().contains(QStringLiteral("flag on")));
}

// A number without a format of its own prints with all its digits.
TEST_F(ReportEngine, ANumberWithoutAFormatPrintsAllItsDigits)
{
    const QString path = templates.write(QStringLiteral("amounts.rpt"), QStringLiteral(
        "<!--\nquery Amounts: SELECT 100000.0 AS A, 1000000.0 AS B, 1234567.5 AS C\n-->\n"
        "{{#Amounts}}<p>[{{A}}|{{B}}|{{C}}]</p>{{/Amounts}}"));
    auto r = report::Report::open(path);
    r->logOn(conn());
    // A general conversion with six significant digits would turn 1000000 into 1e+06 and 1234567.5
    // into 1.23457e+06. The whole numbers also lose the ".0" they were selected with.
    EXPECT_EQ(simplified(r->text()), QStringLiteral("[100000|1000000|1234567.5]"));
}

TEST_F(ReportEngine, ATimeNeverLosesItsAmPmToALineBreak)
{
    // The 1% column is squeezed as narrow as its content allows, the situation in which a time
    // would wrap before its PM.
    const QString path = templates.write(QStringLiteral("times.rpt"), QStringLiteral(
        "<!--\nparameters: At, Month\nformat At: MM/dd/yyyy hh:mm AP\nformat Month: MMMM yyyy\n-->\n"
        "<table width=\"30%\"><tr><td width=\"1%\">{{At}}</td><td>{{Month}}</td></tr></table>"));
    auto r = report::Report::open(path);
    r->setParameterValues({QStringLiteral("2026-12-08 20:14"), QStringLiteral("2026-11-01")});
    // A narrow cell may break between the date and the time, never before PM.
    EXPECT_TRUE(r->html().contains(QStringLiteral("12/08/2026 08:14") + QChar(QChar::Nbsp) + QStringLiteral("PM")));
    // simplified() makes the no-break space a plain one, so this checks the wording only; the HTML
    // check above is the one that sees the joining character.
    EXPECT_EQ(simplified(r->text()), QStringLiteral("12/08/2026 08:14 PM November 2026"));
}

TEST_F(ReportEngine, TemplateFaultsAreReportedWithADescription)
{
    struct Case {
        const char* file;
        const char* content;
        const char* says;
    };
    const Case cases[] = {
        {"unclosed.rpt", "<!--\nparameters: A\n<p>x</p>", "not closed"},
        {"keyword.rpt", "<!--\nparameters: A\ncolumns: B\n-->", "line 3: unknown keyword columns"},
        {"malformed.rpt", "<!--\nparameters A B\n-->", "line 2"},
        {"binds.rpt", "<!--\nparameters: A\nquery Q(B): SELECT ?\n-->", "binds B"},
        {"count.rpt", "<!--\nparameters: A\nquery Q(A): SELECT ?, '?', ?\n-->", "2 placeholders"},
        {"twice.rpt", "<!--\nparameters: A, a\n-->", "used twice"},
        {"reserved.rpt", "<!--\nparameters: HospitalName\n-->", "used twice"},
        {"group.rpt", "<!--\ngroup G: Nowhere.X\n-->", "query Nowhere"},
        {"total.rpt", "<!--\ntotal T: Nowhere.X\n-->", "query Nowhere"},
        {"totalform.rpt", "<!--\nquery Q: SELECT 1 AS X\ntotal T: Q.\n-->", "a total reads"},
        {"totalname.rpt", "<!--\nquery Q: SELECT 1 AS X\ntotal Q: Q.X\n-->", "used twice"},
        {"page.rpt", "<!--\npage: A3 sideways\n-->", "unknown page setting"},
        {"body.rpt", "<p>{{#Open}}never closed</p>", "has an error"},
    };
    for (const Case& c : cases) {
        const QString path = templates.write(QLatin1String(c.file), QLatin1String(c.content));
        // Opening alone must throw, also for body.rpt, whose fault lies outside the header.
        // ADD_FAILURE does not end the test, so one template that wrongly opens does not hide the
        // cases after it.
        try {
            report::Report::open(path);
            ADD_FAILURE() << c.file << " opened";
        } catch (const report::Error& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(c.says))) << c.file << ": " << e.what();
        }
    }
    try {
        report::Report::open(QDir(templates.folder()).filePath(QStringLiteral("none.rpt")));
        ADD_FAILURE() << "a missing template opened";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("was not found")));
    }
}

// A total is the sum (or the count) of a query's rows: within each group of
// that query for the group's rows only, outside the groups for every row.
TEST_F(ReportEngine, TotalsAreTakenWithinEachGroupAndOverAll)
{
    // Row N=2 puts PHARMACY between the LAB rows, so the LAB group comes out whole only if rows
    // are gathered by value and not merely by adjacency. Qty mixes "2 vials" with bare numbers,
    // and the fourth row has NULL for both columns.
    const QString path = templates.write(QStringLiteral("totals.rpt"), QStringLiteral(
        "<!--\n"
        "query Lines:\n"
        "    SELECT Dept, Amount, Qty FROM (SELECT 1 AS N, 'LAB' AS Dept, 1200.5 AS Amount, '2 vials' AS Qty\n"
        "        UNION ALL SELECT 2, 'PHARMACY', 80, '1'\n"
        "        UNION ALL SELECT 3, 'LAB', 300, '3'\n"
        "        UNION ALL SELECT 4, 'LAB', NULL, NULL) x ORDER BY N\n"
        "group Departments: Lines.Dept\n"
        "total Charged: Lines.Amount\n"
        "total Units: Lines.Qty\n"
        "total LineCount: Lines\n"
        "format Amount: #,##0.00\n"
        "format Units: 0.0\n"
        "-->\n"
        "{{#Departments}}<p>[{{Dept}} {{LineCount}} lines {{Charged}} {{Units}}{{#rows}} ({{Amount}}){{/rows}}]</p>{{/Departments}}"
        "<p>[all {{LineCount}} lines {{Charged}} {{Units}}]</p>"));
    auto r = report::Report::open(path);
    r->logOn(conn());
    const QString text = simplified(r->text());
    // The column's format writes its sum; a total's own format wins; a NULL
    // adds nothing; a number written as text adds its leading number.
    EXPECT_TRUE(text.contains(QStringLiteral("[LAB 3 lines 1,500.50 5.0 (1,200.50) (300.00) ()]"))) << text.toStdString();
    // Charged has no format of its own and takes that of Amount, so 80 prints as 80.00; Units has
    // its own 0.0 and prints 1.0.
    EXPECT_TRUE(text.contains(QStringLiteral("[PHARMACY 1 lines 80.00 1.0 (80.00)]"))) << text.toStdString();
    // Over all rows the amounts are 1200.5 + 80 + 300 = 1580.5 and the units 2 + 1 + 3 = 6. The
    // row of NULLs adds to neither sum but is still counted, which makes 4 lines.
    EXPECT_TRUE(text.contains(QStringLiteral("[all 4 lines 1,580.50 6.0]"))) << text.toStdString();

    // A total of a column the rows do not have is reported when rendered.
    const QString wrong = templates.write(QStringLiteral("wrongtotal.rpt"), QStringLiteral(
        "<!--\nquery Q: SELECT 1 AS X\ntotal T: Q.Y\n-->\n<p>{{T}}</p>"));
    // Opening succeeds because the query Q exists; which columns it yields is known only from its
    // rows, so the fault appears when text() renders.
    auto w = report::Report::open(wrong);
    w->logOn(conn());
    try {
        w->text();
        ADD_FAILURE() << "a total of a missing column rendered";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("totals Y of Q"))) << e.what();
    }
}

TEST_F(ReportEngine, AQueryTheDatabaseRefusesFailsWhenRendered)
{
    const QString path = templates.write(QStringLiteral("bad.rpt"), QStringLiteral(
        "<!--\nquery Q: SELECT Nope FROM STATION..tbNoSuchTable\n-->\n{{#Q}}{{Nope}}{{/Q}}"));
    // The SQL is not tried on opening, so a template naming a table that does not exist still
    // opens.
    auto r = report::Report::open(path);
    EXPECT_THROW(r->text(), report::Error); // not logged on
    r->logOn(conn());
    try {
        r->text();
        ADD_FAILURE() << "rendered";
    } catch (const report::Error& e) {
        // The message names the report by its file name without the extension, then the query.
        // Only this beginning is compared, since the reason after the colon comes from the failed
        // read.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("The report bad could not read Q: ")));
    }
}

TEST_F(ReportEngine, TemplatesAreFoundIgnoringLetterCaseAndBackslashes)
{
    // The subfolder is made first because write() creates files only, not folders.
    QDir(templates.folder()).mkdir(QStringLiteral("Reports"));
    templates.write(QStringLiteral("Reports/Clinical_Summary.rpt"), QStringLiteral("<p>found</p>"));
    // Only the part below the temporary folder is misspelt: backslashes for slashes, and both the
    // folder and the file in another letter case.
    const QString asWritten = templates.folder() + QStringLiteral("\\reports\\CLINICAL_SUMMARY.RPT");
    // The result is the path as the disk spells it, not as it was asked for, so it can be opened
    // on a file system that minds letter case.
    EXPECT_EQ(report::findFile(asWritten), QDir(templates.folder()).filePath(QStringLiteral("Reports/Clinical_Summary.rpt")));
    EXPECT_EQ(report::Report::open(asWritten)->text().trimmed(), QStringLiteral("found"));
    // When nothing matches, findFile returns an empty path instead of throwing; it is Report::open
    // that turns a missing template into an error.
    EXPECT_TRUE(report::findFile(templates.folder() + QStringLiteral("/Reports/Other.rpt")).isEmpty());
}

TEST_F(ReportEngine, SubreportsRenderInsideTheirMainReportWithTheirOwnValues)
{
    // Saved as "Sub Part.rpt" but named "sub part.rpt" in the main template, so a subreport is
    // also found whatever the letter case, here in the folder of its main report.
    templates.write(QStringLiteral("Sub Part.rpt"), QStringLiteral(
        "<!--\nparameters: IDNum\nquery Adm(IDNum): SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?\n-->\n"
        "<html><body><p>sub [{{HospitalName}}] {{IDNum}} in {{#Adm}}{{RoomID}}{{/Adm}}</p></body></html>"));
    // Triple braces put the subreport's HTML in as markup; between double braces it would be
    // escaped and its tags shown as text.
    const QString main = templates.write(QStringLiteral("main.rpt"), QStringLiteral(
        "<!--\nsubreport Part: sub part.rpt\n-->\n<p>main [{{HospitalName}}]</p>{{{Part}}}"));
    auto r = report::Report::open(main);
    r->setHospitalName(QStringLiteral("GENERAL HOSPITAL"));
    r->logOn(conn());
    EXPECT_EQ(r->subreportNames(), QStringList{QStringLiteral("Part")});
    // What comes back is the subreport that r itself renders, not a detached copy: the value set
    // on it below has to appear in r's text.
    auto sub = r->subreport(QStringLiteral("PART"));
    EXPECT_TRUE(sub->isSubreport());
    sub->setParameterValues({QStringLiteral("2611003")});
    const QString text = r->text();
    EXPECT_TRUE(text.contains(QStringLiteral("main [GENERAL HOSPITAL]")));
    // The subreport reads on its main report's connection and never shows the hospital's name.
    EXPECT_TRUE(text.contains(QStringLiteral("sub [] 2611003 in NIC-03"))) << text.toStdString();
    // The subreport template is a whole page, but its html and body tags are taken off before it
    // goes inside the main report's body.
    EXPECT_FALSE(r->html().contains(QStringLiteral("<body><p>sub")));

    EXPECT_THROW(r->subreport(QStringLiteral("Nothing")), report::Error);
    const QString lost = templates.write(QStringLiteral("lost.rpt"), QStringLiteral("<!--\nsubreport Gone: gone.rpt\n-->\n{{{Gone}}}"));
    // Opening and rendering are in one expression, so either of them may be the step that throws
    // for the missing subreport file.
    EXPECT_THROW(report::Report::open(lost)->text(), report::Error);
}

// A template is parsed again only when its file changed: each opening gives
// the template as it stands then, as one opened from a file of its own.
TEST_F(ReportEngine, ATemplateOpenedAgainIsTheTemplateAsItNowStands)
{
    templates.write(QStringLiteral("part.rpt"), QStringLiteral("<!--\nparameters: P\n-->\n<html><body>part {{P}}</body></html>"));
    // All are written in turn to slip.rpt. The first two are the same, so an unchanged template is
    // covered; the third swaps the parameters and drops the subreport; the fourth cannot be
    // parsed; the last repeats the first, so neither the error nor the third version's layout may
    // linger.
    const char* const versions[] = {
        "<!--\nparameters: A, B\nformat B: ###,##0.00\npage: landscape legal\nsubreport Part: part.rpt\n-->\n"
        "<p>[{{A}}|{{B}}]</p>{{{Part}}}",
        "<!--\nparameters: A, B\nformat B: ###,##0.00\npage: landscape legal\nsubreport Part: part.rpt\n-->\n"
        "<p>[{{A}}|{{B}}]</p>{{{Part}}}",
        "<!--\nparameters: B, A, C\nformat B: 0.0\n-->\n<p>({{B}};{{A}};{{C}}){{^C}} none{{/C}}</p>",
        "<!--\nparameters: A\n-->\n<p>{{#A}}never closed</p>",
        "<!--\nparameters: A, B\nformat B: ###,##0.00\npage: landscape legal\nsubreport Part: part.rpt\n-->\n"
        "<p>[{{A}}|{{B}}]</p>{{{Part}}}",
    };
    // Lists what can be seen of a report: its field names, subreport names, orientation, page
    // size, text with values, and text of a second opening without any. A template that fails
    // gives its error as the entry instead.
    auto shown = [](const QString& path) {
        QStringList out;
        try {
            auto r = report::Report::open(path);
            // Values go by position, so in the third version, which declares B before A, x lands
            // in B and 1234.5 in A.
            r->setParameterValues({QStringLiteral("x"), 1234.5});
            out << r->parameterFields().join(QLatin1Char(',')) << r->subreportNames().join(QLatin1Char(','))
                << QString::number(r->pageLayout().orientation()) << r->pageLayout().pageSize().name();
            // Asking for a subreport the template does not declare throws, and the third version
            // declares none.
            if (!r->subreportNames().isEmpty())
                r->subreport(QStringLiteral("Part"))->setParameterValues({QStringLiteral("own")});
            out << simplified(r->text());
            // A second opening holds its own values and subreports.
            auto again = report::Report::open(path);
            // Nothing is set on this second report, so its fields must come out empty; a value
            // carried over from r would show here and nowhere else.
            out << simplified(again->text());
        } catch (const report::Error& e) {
            // Keeps only what follows the first colon, because the words before it can name the
            // report, and slip and its freshN twin have different names.
            out << QStringLiteral("error: ") + e.description().section(QLatin1Char(':'), 1);
        }
        return out;
    };
    int n = 0;
    for (const char* v : versions) {
        const QString content = QString::fromLatin1(v);
        const QString path = templates.write(QStringLiteral("slip.rpt"), content);
        // The counter gives each version a file name not opened before, so this copy has to be
        // parsed from scratch and serves as the measure for slip.rpt.
        const QString afresh = templates.write(QStringLiteral("fresh%1.rpt").arg(n++), content);
        EXPECT_EQ(shown(path), shown(afresh)) << v;
    }
    // Entry 4 is the text with values, after the fields, subreport names, orientation and page
    // size. Comparing it with a literal guards against both files being wrong in the same way.
    EXPECT_EQ(shown(QDir(templates.folder()).filePath(QStringLiteral("slip.rpt"))).value(4),
              QStringLiteral("[x|1,234.50] part own"));
}

TEST_F(ReportEngine, SampleTemplateListsTheStationsPatientsByRoom)
{
    // Unlike the other cases this opens a template through the program's own report path, with the
    // station code and the title as its two values.
    auto r = report::Report::open(core::reportPath(QStringLiteral("sample.RPT")));
    r->setHospitalName(QStringLiteral("VELTRO TORVAN GENERAL HOSPITAL"));
    r->logOn(conn());
    r->setParameterValues({QStringLiteral("NIC"), QStringLiteral("PATIENTS BY ROOM")});
    const QString text = r->text();
    EXPECT_TRUE(text.contains(QStringLiteral("PATIENTS BY ROOM")));
    // The number in brackets is the room's patient count, in line with the two admissions, 2611001
    // and 2611009, that the grouped query found in NIC-01.
    EXPECT_TRUE(text.contains(QStringLiteral("Room NIC-01 (2)")));
    EXPECT_TRUE(text.contains(QStringLiteral("DELA ROSA, BABY BOY"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("No patients admitted.")));
}

TEST_F(ReportEngine, PdfHoldsTheReportsText)
{
    // The second paragraph forces a page break, so the PDF has exactly two pages and the "of 2" in
    // the page numbers can be checked.
    const QString path = templates.write(QStringLiteral("Pdf Check.rpt"), QStringLiteral(
        "<!--\nparameters: Name\npage: A4 landscape\n-->\n<h1>Nurses Notes</h1><p>Patient: {{Name}}</p>"
        "<p style=\"page-break-before: always\">Continued</p>"));
    auto r = report::Report::open(path);
    r->setParameterValues({QStringLiteral("IBARRA, SOFIA")});
    EXPECT_EQ(r->pageLayout().orientation(), QPageLayout::Landscape);
    const QString pdf = QDir(templates.folder()).filePath(QStringLiteral("out.pdf"));
    r->exportPdf(pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Nurses Notes")));
    EXPECT_TRUE(text.contains(QStringLiteral("Patient: IBARRA, SOFIA"))) << text.toStdString();
    // Every page carries its number.
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 2")) && text.contains(QStringLiteral("Page 2 of 2"))) << text.toStdString();
    // A file that cannot be written must raise an error, so that the caller does not take the
    // export for done.
    EXPECT_THROW(r->exportPdf(QStringLiteral("/nonexistent-folder/out.pdf")), report::Error);
}

TEST_F(ReportEngine, PrintingWithoutAPrinterWritesAPdfAndSaysWhere)
{
    const QString path = templates.write(QStringLiteral("Slip.rpt"), QStringLiteral("<!--\nparameters: No\n-->\n<p>Slip {{No}}</p>"));
    auto r = report::Report::open(path);
    r->setParameterValues({QStringLiteral("000123")});
    const QString prints = QDir(templates.folder()).filePath(QStringLiteral("prints"));
    // The folder is set for printing as a whole, not on the report, and need not exist yet:
    // recording leaves it absent, and the first real print creates it.
    report::setPdfFolder(prints);
    {
        // Recorded only: nothing reaches a printer or a file.
        report::PrintRecorder recorder;
        report::print(*r);
        ASSERT_EQ(recorder.prints().size(), 1u);
        EXPECT_EQ(recorder.prints()[0].text.trimmed(), QStringLiteral("Slip 000123"));
        EXPECT_EQ(recorder.prints()[0].values, QVariantList{QStringLiteral("000123")});
        EXPECT_FALSE(QDir(prints).exists());
    }
    // With true the recorder still notes each print but lets it go ahead, so the PDF is written
    // and the nurse is told.
    report::PrintRecorder recorder(true);
    const report::PrintOutcome out = report::print(*r);
    // Holds only where no printer is set up; with one, the report would not be saved as a file,
    // and the checks below would have nothing to read.
    ASSERT_FALSE(out.pdfFile.isEmpty()) << "this machine has a printer";
    EXPECT_EQ(QFileInfo(out.pdfFile).absolutePath(), QFileInfo(prints).absoluteFilePath());
    // The file name starts with the template's base name and a space, so saved slips can be told
    // apart by report.
    EXPECT_TRUE(QFileInfo(out.pdfFile).fileName().startsWith(QStringLiteral("Slip ")));
    EXPECT_EQ(recorder.prints()[0].pdfFile, out.pdfFile);
    EXPECT_TRUE(pdfText(out.pdfFile).contains(QStringLiteral("Slip 000123")));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("There is no printer on this workstation.\nThe report was saved as ") +
                                             QDir::toNativeSeparators(out.pdfFile)});
    // A second print the same second gets a file of its own.
    EXPECT_NE(report::print(*r).pdfFile, out.pdfFile);

    // /proc takes no new folders, not even from root, so the failure does not depend on who runs
    // the tests.
    report::setPdfFolder(QStringLiteral("/proc/no-prints-here"));
    EXPECT_THROW(report::print(*r), report::Error);
}

TEST_F(ReportEngine, ViewerShowsPagesAndAGroupTreeOfTheHeadings)
{
    // The h1 and the h2 headings are what the group tree is built from: Census becomes the root
    // and the three rooms its children. Sixty paragraphs under each room push the later rooms onto
    // later pages.
    QString body = QStringLiteral("<h1>Census</h1>");
    for (int room = 1; room <= 3; ++room) {
        body += QStringLiteral("<h2>Room %1</h2>").arg(room);
        for (int line = 0; line < 60; ++line) body += QStringLiteral("<p>line %1</p>").arg(line);
    }
    auto r = report::Report::open(templates.write(QStringLiteral("long.rpt"), body));
    report::Viewer v;
    EXPECT_THROW(v.viewReport(), report::Error); // nothing to show
    v.setReportSource(r);
    v.setDisplayGroupTree(true);
    v.setEnableGroupTree(true);
    v.setEnablePrintButton(false);
    v.viewReport();
    // The zoom is given in percent, so 100 must reach the preview widget as a factor of 1.0,
    // checked at the end.
    v.setZoom(100);
    v.resize(800, 600);
    v.show();
    QCoreApplication::processEvents();

    EXPECT_GT(v.pageCount(), 3);
    QTreeWidget* tree = v.findChild<QTreeWidget*>(QStringLiteral("GroupTree"));
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* census = tree->topLevelItem(0);
    EXPECT_EQ(census->text(0), QStringLiteral("Census"));
    ASSERT_EQ(census->childCount(), 3);
    EXPECT_EQ(census->child(2)->text(0), QStringLiteral("Room 3"));
    // Emits the tree's own signal, as a click on Room 3 would, and the viewer must respond by
    // moving the preview to that heading.
    tree->itemClicked(census->child(2), 0);
    // Two rooms of sixty lines come before Room 3, so its heading cannot be on the first two
    // pages.
    EXPECT_GT(v.currentPage(), 2);
    // The button was disabled before viewReport(), and showing the report must not enable it
    // again.
    EXPECT_FALSE(v.findChild<QToolButton*>(QStringLiteral("PrintButton"))->isEnabled());
    EXPECT_DOUBLE_EQ(v.preview()->zoomFactor(), 1.0);
}

} // namespace
