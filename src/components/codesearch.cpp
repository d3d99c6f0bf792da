/*
 * Finds a catalogue entry from a typed text and leaves it in a typed record. SearchListing takes
 * the kind's row of the table, runs its statement and wraps the result in a CodeList; lookUp then
 * settles on one row, by exact match or through the window, and the kind's fill function copies
 * that row into its member of clsCodeSearch. Entries are passed along as row numbers of that one
 * result. The fill step alone reads by column name at the cursor, so the cursor has to be placed
 * before it runs.
 */
#include "components/codesearch.h"
#include "components/frmCodeSearch.h"
#include "components/inhouse.h"
#include "core/globals.h"

#include <QApplication>
#include <algorithm>
#include <functional>

namespace components {

// ---- Rates ----------------------------------------------------------------------

std::optional<double> clsRates::rateFor(const QString& letter) const
{
    // Letter case is forgiven here, unlike in classRate: " c " becomes "C", index 2, and is
    // answered from RateC when bit 2 of `recorded` is set.
    const QString l = letter.trimmed().toUpper();
    if (l.size() != 1)
        return std::nullopt;
    // A character below 'A' gives a negative index, so both ends are tested before the shift and
    // the array read. With `columns` at 5, "F" is index 5 and gives none even when RateF is
    // recorded.
    const int index = l[0].unicode() - 'A';
    if (index < 0 || index >= columns || !(recorded & (1u << index)))
        return std::nullopt;
    const double values[] = {RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH};
    return values[index];
}

std::optional<double> clsRates::classRate(const QString& letter) const
{
    // Only trimmed, not raised to capitals: "a" gives none here, while rateFor takes it as "A".
    const QString l = letter.trimmed();
    if (l.size() != 1 || l[0] < QLatin1Char('A') || l[0] > QLatin1Char('H'))
        return std::nullopt;
    // The test above keeps the index within 0 to 7, so `columns` is not asked: an exam with 5
    // columns still answers "F" from RateF.
    const int index = l[0].unicode() - 'A';
    if (!(recorded & (1u << index)))
        return std::nullopt;
    const double values[] = {RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH};
    return values[index];
}

// `index` must be 0 to 7, as it is not checked. The bit in `recorded` is what tells a price of 0
// from no price: a NULL stores 0 and clears the bit, a real 0 stores 0 and sets it. Both must
// change together, since the readers trust the bit before the value.
void clsRates::setRate(int index, const QVariant& value)
{
    double* places[] = {&RateA, &RateB, &RateC, &RateD, &RateE, &RateF, &RateG, &RateH};
    if (db::isNull(value)) {
        *places[index] = 0;
        recorded &= ~(1u << index);
    } else {
        *places[index] = value.toDouble();
        recorded |= 1u << index;
    }
}

// ---- The list of one catalogue --------------------------------------------------

CodeList::CodeList(db::Recordset rows) : m_rows(std::move(rows)) { setFilter(QString()); }

// Code and name are read by position, not by column name, so every catalogue statement must select
// Code first and Name second.
QString CodeList::code(int row) const { return m_rows.value(row, 0).toString().trimmed(); }

QString CodeList::name(int row) const { return m_rows.value(row, 1).toString().trimmed(); }

// Rebuilds the visible rows from the whole result each time, so a shorter text brings entries
// back. What is kept are row numbers of m_rows in ascending order, not positions on the screen;
// the statement's own order is therefore preserved.
void CodeList::setFilter(const QString& text)
{
    const QString t = text.trimmed();
    m_visible.clear();
    for (int r = 0; r < m_rows.recordCount(); ++r)
        if (t.isEmpty() || code(r).startsWith(t, Qt::CaseInsensitive) || name(r).contains(t, Qt::CaseInsensitive))
            m_visible.push_back(r);
}

namespace {
// Whether the value at (row, column), trimmed, is `t` (trimmed, not empty)
// with letter case ignored, as code(row) or name(row) compared would say.  A
// plain ASCII value is compared where the result keeps it, without making
// its text.
bool sameText(QByteArrayView v, const QString& t)
{
    // An empty value matches nothing, and `t` is never empty by the callers' rule.
    if (v.isEmpty())
        return false;
    // A single byte from 0x80 up sends the value to the decoding path at the end, because byte
    // offsets and letters no longer agree there.
    if (std::all_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // ASCII: the blanks trimmed where they stand; a text of another
        // length than `t` is not it, whatever its letters.
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        // b and e close in on the text without copying it: for " Cbc " they end at 1 and 4, a
        // length of 3, which can match "CBC". A value of blanks only ends at length 0 and fails
        // the length test.
        qsizetype b = 0, e = v.size();
        while (b < e && blank(v[b]))
            ++b;
        while (e > b && blank(v[e - 1]))
            --e;
        // Bytes are compared with UTF-16 units here; for an ASCII value the two counts are the
        // same. This also keeps v[b + i] within the value in the loop below.
        if (e - b != t.size())
            return false;
        // Letter by letter while `t` is ASCII too: the first letter that
        // differs but for case ends it.  Beyond ASCII, Qt's folding decides
        // (a letter there may fold to an ASCII one).
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        const QChar* u = t.constData();
        for (qsizetype i = 0; i < t.size(); ++i) {
            // The whole trimmed value is compared afresh, not just the rest. The Kelvin sign, for
            // one, folds to "k", so a non-ASCII `t` can still equal an ASCII value.
            if (u[i].unicode() >= 0x80)
                return QLatin1StringView(v.data() + b, e - b).compare(t, Qt::CaseInsensitive) == 0;
            if (lower(char16_t(static_cast<unsigned char>(v[b + i]))) != lower(u[i].unicode()))
                return false;
        }
        return true;
    }
    return QString::fromUtf8(v).trimmed().compare(t, Qt::CaseInsensitive) == 0;
}

bool sameText(const db::Recordset& rows, int row, int column, const QString& t, QByteArray& scratch)
{
    return sameText(rows.utf8(row, column, scratch), t);
}
} // namespace

// Makes two passes so that a code wins over a name, even when the name stands earlier in the list.
// The first matching code is taken, but a name counts only when a single entry carries it: with
// rows 3 and 7 of the same name the answer is -1 and lookUp goes on to the window.
int CodeList::exactMatch(const QString& text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    // One buffer serves every row of both passes, so no new one is set up for each value.
    QByteArray scratch;
    for (int r = 0; r < m_rows.recordCount(); ++r)
        if (sameText(m_rows, r, 0, t, scratch))
            return r;
    int named = -1;
    for (int r = 0; r < m_rows.recordCount(); ++r) {
        if (!sameText(m_rows, r, 1, t, scratch))
            continue;
        if (named >= 0)
            return -1; // two entries of that name: the nurse chooses
        named = r;
    }
    return named;
}

// Tries the exact match first, then narrows the list to the text and opens the window on what is
// left. A text that filters down to one entry still opens the window, since only a full code or
// name is taken unasked. An accepted window without a chosen row counts as none.
std::optional<int> lookUp(const CodeCatalogue& catalogue, CodeList& list, const QString& text, std::optional<int> codeRow)
{
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        // A given codeRow replaces the search altogether. A negative one would mean no exact match
        // and lead on to the filter.
        const int exact = codeRow ? *codeRow : list.exactMatch(t);
        if (exact >= 0)
            return exact;
        list.setFilter(t);
        if (list.visible().empty())
            return std::nullopt;
    } else {
        // Undoes a filter an earlier use may have left in the list. There is no test for an empty
        // list on this path, so an empty text opens the window even on a catalogue without
        // entries.
        list.setFilter(QString());
    }
    frmCodeSearch w(catalogue, list, t, QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted || w.chosenRow() < 0)
        return std::nullopt;
    return w.chosenRow();
}

// ---- The kinds ---------------------------------------------------------------------

namespace {

// A row of the catalogue result, read by column name.
struct Entry {
    // A reference, not a copy: an Entry is good only while the result lives, and it reads whatever
    // row the cursor is on.
    const db::Recordset& rows;
    QString text(const char* column) const { return rows.text(QLatin1String(column)).trimmed(); }
    QVariant value(const char* column) const { return rows.field(QLatin1String(column)); }
};

// One row of the table: the number callers pass, what to read and show, and how the chosen row
// becomes a record.
struct Kind {
    int kind;
    CodeCatalogue catalogue;
    std::function<void(clsCodeSearch&, const Entry&)> fill;
};

// All eight rates; `columns` says how many the request entry prices by.
void fillRates(clsRates& r, const Entry& e, int columns)
{
    // Starts from a blank set of rates so that no price or bit of an earlier entry survives. All
    // eight prices are stored even when `columns` is 5, because classRate reads past that limit.
    r = clsRates();
    r.columns = columns;
    const char* names[] = {"RateA", "RateB", "RateC", "RateD", "RateE", "RateF", "RateG", "RateH"};
    for (int i = 0; i < 8; ++i)
        r.setRate(i, e.value(names[i]));
}

// The catalogue of a department's exams, kept with its services.
CodeCatalogue departmentExams(const char* caption, const char* section)
{
    // The section goes into `values` and fills the statement's only `?`, while bySection stays
    // false. Were it true, SearchListing would add OtherSectionID as a second value for which the
    // statement has no place.
    return {QString::fromLatin1(caption),
            QStringLiteral("Select otherrevenueid As Code, OtherRevenue As Name,"
                           " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH"
                           " From BUILD_FILE..tbCoOtherRevenue Where OtherSectionID = ? And Isnull(Status,'A') = 'A'"
                           " Order By OtherRevenue"),
            false,
            {{QStringLiteral("Code"), QStringLiteral("Code"), 900},
             {QStringLiteral("Examination"), QStringLiteral("Name"), 4200},
             {QStringLiteral("Rate"), QStringLiteral("RateA"), 1100}},
            {QString::fromLatin1(section)}};
}

// The five department records differ only in their type and in the field that holds the name. That
// field is fixed as a template argument, and the target member of clsCodeSearch is captured by the
// lambda.
template <class Record, QString Record::*Name>
std::function<void(clsCodeSearch&, const Entry&)> fillExam(Record clsCodeSearch::*member)
{
    return [member](clsCodeSearch& s, const Entry& e) {
        // The record is built aside and assigned whole, so the member is replaced in one step and
        // keeps nothing of the entry found before.
        Record r;
        fillRates(r, e, 8);
        r.ResultCode = e.text("Code");
        r.*Name = e.text("Name");
        s.*member = r;
    };
}

// The table is built at the first call and kept for the program's life, which lets kindOf hand out
// pointers into it. The numbers must stay unique, as the first row with a number answers for it.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> table = {
        {1,
         {QStringLiteral("Doctors"),
          QStringLiteral("Select DoctorID As Code,"
                         " Isnull(Lastname,'') + ', ' + Isnull(Firstname,'') + ' ' + Isnull(Middlename,'') As Name,"
                         " Lastname, Firstname, Middlename, Isnull(Specialty,'') As Specialty"
                         " From BUILD_FILE..tbCoDoctor Where Isnull(Status,'A') = 'A' Order By Lastname, Firstname, Middlename"),
          false,
          {{QStringLiteral("Code"), QStringLiteral("Code"), 900},
           {QStringLiteral("Doctor"), QStringLiteral("Name"), 3600},
           {QStringLiteral("Specialty"), QStringLiteral("Specialty"), 2400}}},
         [](clsCodeSearch& s, const Entry& e) {
             // Filled by position, so the order must follow clsDoctorRecord's fields. The joined
             // Name column serves the list and the search; the record takes the separate parts.
             s.DoctorRecord = {e.text("Code"), e.text("Lastname"), e.text("Firstname"), e.text("Middlename")};
         }},
        {6,
         {QStringLiteral("Diets"),
          QStringLiteral("Select DietID As Code, Diet As Name, Isnull(Remarks,'') As Remarks"
                         " From BUILD_FILE..tbCoDiet Where Isnull(Status,'A') = 'A' Order By Diet"),
          false,
          {{QStringLiteral("Code"), QStringLiteral("Code"), 900},
           {QStringLiteral("Diet"), QStringLiteral("Name"), 3000},
           {QStringLiteral("Remarks"), QStringLiteral("Remarks"), 3000}}},
         [](clsCodeSearch& s, const Entry& e) {
             // The remarks as the catalogue keeps them: the nurse edits them before posting.
             s.DietRecord = {e.text("Code"), e.text("Name"), e.rows.text(QStringLiteral("Remarks"))};
         }},
        {16,
         {QStringLiteral("Dosages"),
          QStringLiteral("Select DosageID As Code, IsNull(Dosage,'') As Name, IsNull(Frequency,'') As Frequency"
                         " From BUILD_FILE..tbCoDosage Order By DosageID"),
          false,
          {{QStringLiteral("Code"), QStringLiteral("Code"), 1000},
           {QStringLiteral("Dosage"), QStringLiteral("Name"), 4000},
           {QStringLiteral("Frequency"), QStringLiteral("Frequency"), 1100}}},
         [](clsCodeSearch& s, const Entry& e) { s.DosageRecord = {e.text("Code"), e.text("Name"), e.text("Frequency")}; }},
        {21,
         {QStringLiteral("Other Revenue"),
          QStringLiteral("Select otherrevenueid As Code, OtherRevenue As Name,"
                         " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH"
                         " From BUILD_FILE..tbCoOtherRevenue Where OtherSectionID = ? And Isnull(Status,'A') = 'A'"
                         " Order By OtherRevenue"),
          true,
          {{QStringLiteral("Code"), QStringLiteral("Code"), 1100},
           {QStringLiteral("Description"), QStringLiteral("Name"), 4200},
           {QStringLiteral("Rate"), QStringLiteral("RateA"), 1100}}},
         [](clsCodeSearch& s, const Entry& e) {
             clsOtherRevenueRecord r;
             // All 8 columns count here, so rateFor answers "A" to "H" for these services.
             fillRates(r, e, 8);
             r.ResultCode = e.text("Code");
             r.OtherRevenue = e.text("Name");
             s.OtherRevenueRecord = r;
         }},
        // The exam catalogues list the active exams only.
        {18,
         {QStringLiteral("Laboratory Examinations"),
          QStringLiteral("Select LabexamID As Code, Description As Name, Isnull(SectionID,'') As SectionID,"
                         " RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH"
                         " From BUILD_FILE..tbCoLabExam Where Isnull(Status,'A') = 'A' Order By Description"),
          false,
          {{QStringLiteral("Code"), QStringLiteral("Code"), 900},
           {QStringLiteral("Examination"), QStringLiteral("Name"), 4200},
           {QStringLiteral("Section"), QStringLiteral("SectionID"), 900},
           {QStringLiteral("Rate"), QStringLiteral("RateA"), 1100}}},
         [](clsCodeSearch& s, const Entry& e) {
             clsLabExamRecord r;
             // With 5 columns rateFor stops at "E", while classRate still answers "F" to "H" from
             // the same record.
             fillRates(r, e, 5);
             r.ResultCode = e.text("Code");
             r.LabExam = e.text("Name");
             r.LabSectionID = e.text("SectionID");
             s.LabExamRecord = r;
         }},
        {27,
         {QStringLiteral("Ultrasound Examinations"),
          QStringLiteral("Select UltraexamID As Code, Description As Name, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH"
                         " From BUILD_FILE..tbCoultraExam Where Isnull(Status,'A') = 'A' Order By Description"),
          false,
          {{QStringLiteral("Code"), QStringLiteral("Code"), 900},
           {QStringLiteral("Examination"), QStringLiteral("Name"), 4200},
           {QStringLiteral("Rate"), QStringLiteral("RateA"), 1100}}},
         [](clsCodeSearch& s, const Entry& e) {
             clsUltrasoundRecord r;
             fillRates(r, e, 5);
             r.ResultCode = e.text("Code");
             r.UltraExam = e.text("Name");
             s.UltrasoundRecord = r;
         }},
        {29,
         {QStringLiteral("Xray Examinations"),
          QStringLiteral("Select XrayexamID As Code, Description As Name, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH"
                         " From BUILD_FILE..tbCoXrayExam Where Isnull(Status,'A') = 'A' Order By Description"),
          false,
          {{QStringLiteral("Code"), QStringLiteral("Code"), 900},
           {QStringLiteral("Examination"), QStringLiteral("Name"), 4200},
           {QStringLiteral("Rate"), QStringLiteral("RateA"), 1100}}},
         [](clsCodeSearch& s, const Entry& e) {
             clsXrayExamRecord r;
             fillRates(r, e, 5);
             r.ResultCode = e.text("Code");
             r.XrayExam = e.text("Name");
             s.XrayExamRecord = r;
         }},
        {14, departmentExams("CT Examinations", "CT"), fillExam<clsCTExamRecord, &clsCTExamRecord::CTExam>(&clsCodeSearch::CTExamRecord)},
        {17, departmentExams("Heart Station Examinations", "HS"),
         fillExam<clsHSExamRecord, &clsHSExamRecord::HSExam>(&clsCodeSearch::HSExamRecord)},
        {20, departmentExams("Nuclear Medicine Examinations", "NU"),
         fillExam<clsNuclearExamRecord, &clsNuclearExamRecord::NuclearExam>(&clsCodeSearch::NuclearExamRecord)},
        {23, departmentExams("Physical Therapy Examinations", "PT"),
         fillExam<clsPTExamRecord, &clsPTExamRecord::PTExam>(&clsCodeSearch::PTExamRecord)},
        {25, departmentExams("Pulmonary Examinations", "PA"),
         fillExam<clsRTSExamRecord, &clsRTSExamRecord::RTSExam>(&clsCodeSearch::RTSExamRecord)},
    };
    return table;
}

// Null for a number without a row; SearchListing turns that into false before any statement is
// run.
const Kind* kindOf(int kind)
{
    for (const Kind& k : kinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

} // namespace

// ---- The component -----------------------------------------------------------------

void clsCodeSearch::Initialize_Classes()
{
    // Only marks and logs the call; SearchListing does not depend on it.
    classesInitialised = true;
    initLog() << QStringLiteral("CodeSearch.Initialize_Classes");
}

// Chosen anew at each call, so a Connection set between two searches is used by the next. The
// pointer is borrowed: the object it points to must outlive the search.
db::Connection& clsCodeSearch::conn() const { return Connection ? *Connection : core::db(); }

bool clsCodeSearch::knowsKind(int kind) { return kindOf(kind) != nullptr; }

// Only a successful search writes a record, and only that of its kind. After false the records
// still hold what an earlier search left, so callers must test the result before reading them.
bool clsCodeSearch::SearchListing(const QString& text, int kind)
{
    const Kind* k = kindOf(kind);
    if (!k)
        return false;
    // The order matters, as the values fill the `?` marks by position: the catalogue's own first,
    // the department last.
    QVariantList params = k->catalogue.values;
    if (k->catalogue.bySection)
        params << OtherSectionID.trimmed();
    // The entry whose code is the text typed is the first such entry of the
    // list: the list is read up to it, and no further.  A code the engine
    // keeps as anything but a plain text does not end the reading (the whole
    // list is then read and searched as ever).
    // When every code read before it was a plain text, the entry the reading
    // stopped on is the one exactMatch would find again among the rows read.
    const QString typed = text.trimmed();
    bool allText = true;
    bool stopped = false;
    // Called for each row as it is read; returning true ends the reading on that row. The
    // assignment in its last line is meant: it records the answer as well as returning it.
    const auto codeTyped = [&](const db::ResultRow& row) {
        QByteArrayView code;
        if (!row.textBytes(0, code)) {
            allText = false;
            return false;
        }
        return stopped = sameText(code, typed);
    };
    // An empty text matches no code, so the whole list is read at once for the window. A reading
    // that stopped early holds the matching entry as its last row, so lookUp returns that entry
    // and does not show the shortened list.
    CodeList list(typed.isEmpty() ? conn().query(k->catalogue.sql, params)
                                  : conn().queryUntil(k->catalogue.sql, params, codeTyped));
    std::optional<int> codeRow;
    // If the reading stops on the twelfth entry, recordCount is 12 and the row is 11. After a code
    // that was not plain text, codeRow stays unset and exactMatch searches again, since that
    // earlier row may match once turned into text.
    if (stopped && allText)
        codeRow = list.rows().recordCount() - 1;
    const std::optional<int> row = lookUp(k->catalogue, list, text, codeRow);
    if (!row)
        return false;
    // The entry is read where the list holds it (a catalogue of thousands
    // is not copied for one row); the list goes by row numbers, never by the
    // cursor, so moving the cursor leaves it as it was.
    db::Recordset& rows = const_cast<db::Recordset&>(list.rows());
    // Must come before the fill, which reads the row under the cursor.
    rows.setPosition(*row);
    k->fill(*this, Entry{rows});
    return true;
}

} // namespace components
