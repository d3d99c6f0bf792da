// The billing windows name their grids' columns: no code of the charge,
// assessment and receivable folders reads, writes or sizes a grid column by
// a bare number, and the names stand where the grids show their captions.

#include "sourcedir.h"
#include "assessments/assessmentcolumns.h"
#include "assessments/assessmententry.h"
#include "charges/chargecolumns.h"
#include "charges/chargeentry.h"
#include "charges/listgrid.h"
#include "receivables/receivablecolumns.h"
#include "receivables/receivableentry.h"
#include "support/testhospital.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// A grid call whose column is a bare number: TextMatrix(r, 4),
// setColWidth(5, ...), setCols(8), cell(r, 7), index(row, 1) ...
const QRegularExpression& bareColumn()
{
    // Two patterns in one. The first takes calls with the column after a comma, as in
    // TextMatrix(r, 4); the argument before it may hold calls one level deep, as in
    // TextMatrix(g.Row(), 1). The second takes calls whose first argument is the column, as in
    // setColWidth(5, 0). The number must be followed by a comma or a closing bracket, so it has to
    // be the whole argument.
    static const QRegularExpression re(QStringLiteral(
        R"(\b(TextMatrix|setTextMatrix|setCellForeColor|setCellBackColor|setCellAlignment|index|setCurrentCell|cell|trimmed|text)\(\s*[^,()]*(\([^()]*\)[^,()]*)*,\s*\d+\s*[,)])"
        R"(|\b(ColWidth|setColWidth|setColumnWidth|ColAlignment|setColAlignment|setCols|setCell|cell)\(\s*\d+\s*[,)])"));
    return re;
}

QStringList bareColumnsIn(const QString& text)
{
    QStringList found;
    // The matches don't overlap, and captured(0) is the full text of the call up to the number's
    // end, which is what the failure message prints.
    for (auto m = bareColumn().globalMatch(text); m.hasNext();)
        found << m.next().captured(0);
    return found;
}

TEST(BillingColumns, NoGridColumnOfTheBillingFoldersIsABareNumber)
{
    const QString src = QStringLiteral(NURSE_SOURCE_DIR "/src/");
    int files = 0;
    QStringList found;
    for (const char* folder : {"charges", "assessments", "receivables"}) {
        // Without the subdirectories flag the iterator stays in the folder itself and takes its
        // .cpp and .h files.
        QDirIterator it(src + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            // The path below src is enough to find the place, and it keeps the list of findings
            // short.
            const QString name = path.mid(src.size());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            for (const QString& call : bareColumnsIn(QString::fromUtf8(f.readAll())))
                found << name + QStringLiteral(": ") + call;
        }
    }
    // With a wrong source path nothing would be read, nothing found, and the next check would
    // pass. More than 30 files must therefore have been opened.
    EXPECT_GT(files, 30) << "the sources were not found";
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The scan knows a bare column when it sees one, and lets a named one and a
// bare row pass.
TEST(BillingColumns, TheScanTellsABareColumnFromANamedOne)
{
    // Exactly one finding is expected for each sample, so a call that is counted twice fails as
    // well as one that is missed.
    for (const char* bare : {"g.TextMatrix(r, 4)", "list.setColWidth(5, 0);", "trimmed(r, 11) == x", "g->setCols(8);",
                             "mshflexList->TextMatrix(row, 6).trimmed()", "list.model()->index(last, 1)",
                             "g.TextMatrix(g.Row(), 1)", "cell(r, 7).trimmed()", "text(r, 5) == slip"})
        EXPECT_EQ(bareColumnsIn(QString::fromLatin1(bare)).size(), 1) << bare;
    // Near misses: a sum such as c + 1 is not a bare number, the 0 before it is the row, and
    // setRows or setFixedCols don't address a column.
    for (const char* named : {"g.TextMatrix(r, ChargeCol::Quantity)", "list.setColWidth(ChargeListCol::Amount, 0);",
                              "list.setTextMatrix(0, c + 1, x)", "g.setCols(PackageItemCol::Count);", "t.at(0).isPrint()",
                              "setRows(2)", "g.setFixedCols(1)", "text.left(3)"})
        EXPECT_TRUE(bareColumnsIn(QString::fromLatin1(named)).isEmpty()) << named;
}

// The names stand where the grids show their captions.
class BillingColumnCaptions : public TestHospital {};

TEST_F(BillingColumnCaptions, EachNameIsTheColumnOfItsCaption)
{
    charges::ChargeEntry charge;
    receivables::ReceivableEntry receivable;
    assessments::AssessmentEntry clinical(assessments::AssessmentKind::Clinical);
    // The captions are read from the grids, so all three entries are loaded and the list is filled
    // before the table of cases below is built.
    charge.load();
    receivable.load();
    clinical.load();
    ui::FlexGrid list;
    charges::fillChargesEntered(list, QStringLiteral("H1"), QStringLiteral("A1"));

    struct Case {
        QString grid;
        QString caption;
        QString expected;
    };
    // Row 0 holds the captions. Trimming removes the padding at both ends and leaves inner spaces
    // alone, which is why "Item   Description" is expected with its three spaces.
    auto head = [](const auto& g, int col) { return g.TextMatrix(0, col).trimmed(); };
    // Each caption is fetched through the named column, so a name that has slipped by one picks up
    // the neighbour's caption and fails against the expected text.
    const Case cases[] = {
        {QStringLiteral("charge"), head(charge.grid(), charges::ChargeCol::Department), QStringLiteral("Dept.Code")},
        {QStringLiteral("charge"), head(charge.grid(), charges::ChargeCol::Quantity), QStringLiteral("Quantity")},
        {QStringLiteral("charge"), head(charge.grid(), charges::ChargeCol::Amount), QStringLiteral("Amount")},
        {QStringLiteral("receivable"), head(receivable.grid(), receivables::ReceivableCol::Item), QStringLiteral("Item Code")},
        {QStringLiteral("receivable"), head(receivable.grid(), receivables::ReceivableCol::UnitPrice),
         QStringLiteral("Unit Price")},
        {QStringLiteral("clinical"), head(clinical.grid(), assessments::AssessmentCol::Description),
         QStringLiteral("Item   Description")},
        {QStringLiteral("clinical"), head(clinical.grid(), assessments::AssessmentCol::Quantity), QStringLiteral("Quantity")},
        {QStringLiteral("list"), head(list, charges::ChargeListCol::Quantity), QStringLiteral("QTY")},
        {QStringLiteral("list"), head(list, charges::ChargeListCol::Slip), QStringLiteral("ChargeSlip #")},
        {QStringLiteral("list"), head(list, charges::ChargeListCol::Date), QStringLiteral("Charge Date")},
        {QStringLiteral("list"), head(list, charges::ChargeListCol::PostedBy), QStringLiteral("Posted By")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.caption, c.expected) << c.grid.toStdString();
    // The captions above cover some of the columns; comparing the totals also catches a column
    // added to a grid but not to its names, or the other way round.
    EXPECT_EQ(charge.grid().Cols(), charges::ChargeCol::Count);
    // The receivable grid is measured by the charge names' Count, so the two grids must keep the
    // same number of columns.
    EXPECT_EQ(receivable.grid().Cols(), charges::ChargeCol::Count);
    EXPECT_EQ(clinical.grid().Cols(), assessments::AssessmentCol::Count);
    EXPECT_EQ(list.Cols(), charges::ChargeListCol::Count);
}

} // namespace
