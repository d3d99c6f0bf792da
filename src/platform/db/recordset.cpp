/*
 * Keeps the result of a query in memory and reads it as typed values. A result is held either as
 * ready rows of QVariant or packed, as small cells in blocks whose texts and blobs lie in one
 * shared byte buffer. Readers of a packed record take numbers and dates straight from the cell
 * where they can, and otherwise use a QVariant that is made at first use and kept. A text shaped
 * like a stored date-time becomes a date-time when its value is made. Emptied blocks are recycled
 * through a list per thread.
 */
#include "platform/db/recordset.h"
#include "platform/db/error.h"
#include "platform/db/numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>

namespace db {

namespace {
// At most this many spare blocks of cells per thread (64 kB each).
constexpr size_t kSpareBlocks = 32;
// Set when the thread's spare list is destroyed, for results destroyed after it.
thread_local bool spareGone = false;

// Whether a text is a stored date-time, "YYYY-MM-DD HH:MM:SS": a day of a
// year from 1 on and a time of the day that both exist, told from its digits
// alone.  A year that is not four digits is no year (it would read as one
// before the first).
template <typename Char>
bool storedShape(const Char* s, qsizetype size)
{
    // The length is tested first, since the places read below go up to 18.
    if (size != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (s[i] < '0' || s[i] > '9')
            return false;
    auto two = [s](int at) { return int(s[at] - '0') * 10 + int(s[at + 1] - '0'); };
    // Two pairs make the year: "2024" is 20 * 100 + 24.
    const int year = two(0) * 100 + two(2), month = two(5), day = two(8);
    if (year < 1 || month < 1 || month > 12 || day < 1 || two(11) > 23 || two(14) > 59 || two(17) > 59)
        return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February 2024 allows 28 + 1 days. 1900 is divisible by 100 but not by 400, so its February
    // keeps 28 and "1900-02-29 00:00:00" remains a plain text.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Read by hand: the format parser is slow, and every date of every row comes
// through here.  False, leaving `date` and `time` alone, when the text is not
// a stored date-time.
template <typename Char>
bool parseStored(const Char* s, qsizetype size, QDate& date, QTime& time)
{
    if (!storedShape(s, size))
        return false;
    auto two = [s](int at) { return int(s[at] - '0') * 10 + int(s[at + 1] - '0'); };
    // storedShape() has already checked the ranges and the day of the month, so the date and time
    // made here are valid.
    date = QDate(two(0) * 100 + two(2), two(5), two(8));
    time = QTime(two(11), two(14), two(17));
    return true;
}

// The same reading as one value, with an invalid date-time for any other text.
template <typename Char>
QDateTime parseStored(const Char* s, qsizetype size)
{
    QDate date;
    QTime time;
    if (parseStored(s, size, date, time))
        return QDateTime(date, time);
    return {};
}
} // namespace

// The calling thread's list of spare blocks, or null once that list has been destroyed. A result
// that outlives it, such as another thread-local one, then simply frees its blocks. As each thread
// has its own list, no lock is needed.
std::vector<std::vector<Recordset::Cell>>* Recordset::Cells::spare()
{
    struct List {
        List() { blocks.reserve(kSpareBlocks); } // so that giving a block back never allocates
        ~List() { spareGone = true; }
        std::vector<std::vector<Cell>> blocks;
    };
    thread_local List list;
    return spareGone ? nullptr : &list.blocks;
}

// Adds an empty block with room for kCount cells, taken from the spare list if it has one and
// allocated otherwise.
void Recordset::Cells::newBlock()
{
    std::vector<std::vector<Cell>>* s = spare();
    if (s && !s->empty()) {
        m_blocks.push_back(std::move(s->back()));
        s->pop_back();
        // Spare blocks are put away with their old cells; clearing drops those and keeps the
        // memory.
        m_blocks.back().clear();
    } else {
        m_blocks.emplace_back().reserve(kCount);
    }
}

// Hands the blocks to the calling thread's spare list and leaves this object empty. The list has
// room reserved for kSpareBlocks and is not filled beyond that, so nothing is allocated here,
// which the destructor and the noexcept move rely on.
void Recordset::Cells::release()
{
    std::vector<std::vector<Cell>>* s = spare();
    // A block made by copying need not have room for kCount cells. The capacity test keeps such
    // blocks out of the list, where newBlock() expects full-sized ones; they are freed by the
    // clear() below.
    for (std::vector<Cell>& b : m_blocks)
        if (s && s->size() < kSpareBlocks && b.capacity() == kCount)
            s->push_back(std::move(b));
    m_blocks.clear();
    m_size = 0;
}

Recordset::Cells::~Cells() { release(); }

Recordset::Cells& Recordset::Cells::operator=(const Cells& o)
{
    // Without this test, assigning an object to itself would release the very blocks that are to
    // be copied.
    if (this != &o) {
        release();
        m_blocks = o.m_blocks;
        m_size = o.m_size;
    }
    return *this;
}

Recordset::Cells& Recordset::Cells::operator=(Cells&& o) noexcept
{
    if (this != &o) {
        release();
        m_blocks = std::move(o.m_blocks);
        // The source's size is set to 0 along with the loss of its blocks, so that it does not
        // report cells it no longer has.
        m_size = std::exchange(o.m_size, 0);
    }
    return *this;
}

// m_count is read from `rows` and must be initialised before m_rows takes the rows over. The order
// in which the class declares its members decides this, not the order written here.
Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_count(static_cast<int>(rows.size())), m_rows(std::move(rows)) {}

Recordset::Filler::Filler(QStringList columns) { m_r.m_columns = std::move(columns); }

// Appends a text or blob cell. The cell remembers an offset into m_bytes rather than a pointer,
// because the buffer may move as it grows. An empty value adds no bytes and still gets its cell,
// with size 0.
void Recordset::Filler::bytes(Kind kind, const void* data, int size)
{
    Cell& c = push(kind);
    c.span.at = static_cast<quint32>(m_r.m_bytes.size());
    c.span.size = static_cast<quint32>(size);
    if (size > 0) {
        // Room for a page of texts at once, rather than growing from a few bytes.
        if (m_r.m_bytes.capacity() < 1024)
            m_r.m_bytes.reserve(1024);
        m_r.m_bytes.append(static_cast<const char*>(data), size);
    }
}

namespace {
// Column names are compared as the server compares them, without regard to case.
int indexOf(const QStringList& columns, const QString& name)
{
    // With two columns of the same name the first one is found.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

int Recordset::columnIndex(const QString& name) const { return indexOf(m_columns, name); }

// Readers of the current record come through here: before the first row, behind the last one or in
// an empty result they throw instead of reading a cell that does not exist.
void Recordset::checkCurrent() const
{
    if (m_pos < 0 || eof())
        throw Error(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

int Recordset::checkedColumn(const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw Error(QStringLiteral("Item cannot be found in the collection corresponding to the requested name: %1").arg(name));
    return c;
}

// Makes the QVariant of a packed cell, copying text and blob bytes out of the buffer. The engine's
// cell kinds have none for dates, so a text is first tried as a stored date-time and becomes a
// string only when it is none.
QVariant Recordset::make(const Cell& c) const
{
    switch (c.kind) {
    case Kind::Null:
        return Null();
    case Kind::Integer:
        return QVariant(static_cast<qlonglong>(c.i));
    case Kind::Real:
        return QVariant(c.d);
    case Kind::Blob:
        return QVariant(c.span.size ? QByteArray(m_bytes.data() + c.span.at, c.span.size) : QByteArray());
    case Kind::Text:
        break;
    }
    const char* t = m_bytes.data() + c.span.at;
    if (const QDateTime d = storedDateTime(t, c.span.size); d.isValid())
        return d;
    return QVariant(QString::fromUtf8(t, c.span.size));
}

// Gives a packed cell's value, made at the first request and kept. The caller must have checked
// row and column. Although const, it fills m_made, so two threads must not read the same result
// through it at the same time.
const QVariant& Recordset::cell(int row, int column) const
{
    // Cells lie row after row: with 4 columns, row 2, column 1 is cell 9.
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(m_columns.size()) + static_cast<size_t>(column);
    // Rounds the number of blocks up. If a block held 4 values, 10 cells would need (9 >> 2) + 1 =
    // 3 blocks. There is at least one cell here, so the subtraction cannot go below zero.
    if (m_made.empty())
        m_made.resize(((m_cells.size() - 1) >> kMadeShift) + 1);
    std::vector<QVariant>& block = m_made[at >> kMadeShift];
    // The last block is sized to what is left: in the same example, cell 9 lies in the block
    // starting at 8, which gets min(4, 10 - 8) = 2 values. A block gets its size once, so
    // references given out earlier stay good.
    if (block.empty())
        block.resize(std::min(size_t(1) << kMadeShift, m_cells.size() - (at & ~((size_t(1) << kMadeShift) - 1))));
    QVariant& v = block[at & ((size_t(1) << kMadeShift) - 1)];
    if (!v.isValid())
        v = make(m_cells[at]);
    return v;
}

QVariant Recordset::field(int column) const
{
    checkCurrent();
    if (packed()) {
        if (column < 0 || column >= m_columns.size())
            throw Error(QStringLiteral("Item cannot be found in the collection (column %1).").arg(column));
        return cell(m_pos, column);
    }
    // In this form the row's own length is the limit for the column.
    const QVariantList& row = m_rows[static_cast<size_t>(m_pos)];
    if (column < 0 || column >= row.size())
        throw Error(QStringLiteral("Item cannot be found in the collection (column %1).").arg(column));
    return row[column];
}

QVariant Recordset::field(const QString& name) const { return field(checkedColumn(name)); }

bool Recordset::isNull(const QString& name) const { return isNull(checkedColumn(name)); }

bool Recordset::isNull(int c) const
{
    if (packed()) {
        checkCurrent();
        if (c < 0 || c >= m_columns.size())
            throw Error(QStringLiteral("Item cannot be found in the collection (column %1).").arg(c));
        // The cell's kind answers the question, so no QVariant is made.
        return m_cells[static_cast<size_t>(m_pos) * static_cast<size_t>(m_columns.size()) + static_cast<size_t>(c)].kind == Kind::Null;
    }
    return db::isNull(field(c));
}

// Gives the whole result as rows of QVariant, building them from the packed cells the first time
// they are asked for.
const std::vector<QVariantList>& Recordset::rows() const
{
    // The row count tells whether the rows are complete. If an earlier attempt was broken off by
    // an exception, the count falls short and the work starts over from an empty list.
    if (packed() && static_cast<int>(m_rows.size()) != m_count) {
        m_rows.clear();
        m_rows.reserve(static_cast<size_t>(m_count));
        for (int r = 0; r < m_count; ++r) {
            QVariantList row;
            row.reserve(m_columns.size());
            for (int c = 0; c < m_columns.size(); ++c)
                row << cell(r, c);
            m_rows.push_back(std::move(row));
        }
    }
    return m_rows;
}

// Reads any row without regard to the current record. A place outside the result gives an invalid
// QVariant, where field() would throw.
QVariant Recordset::value(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_columns.size())
        return {};
    if (packed())
        return cell(row, column);
    return m_rows[static_cast<size_t>(row)][column];
}

// Also independent of the current record, with 0 for a NULL or a place outside the result. A text
// must be a number as a whole: "12abc" gives 0 here, while number() reads its leading 12.
double Recordset::toDouble(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_columns.size())
        return 0;
    if (!packed())
        return m_rows[static_cast<size_t>(row)][column].toDouble();
    const Cell& c = m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns.size()) + static_cast<size_t>(column)];
    switch (c.kind) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return static_cast<double>(c.i);
    case Kind::Real:
        return c.d;
    case Kind::Text: // parsed as the text's own toDouble() does
    case Kind::Blob:
        break;
    }
    return make(c).toDouble();
}

// A plain packed text is given as a view into the result's own buffer, without a copy. Other
// values are written into `scratch`, so the caller must keep both the result and `scratch` alive
// and unchanged while using the view.
QByteArrayView Recordset::utf8(int row, int column, QByteArray& scratch) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_columns.size())
        return {};
    if (packed()) {
        const Cell& c = m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns.size()) + static_cast<size_t>(column)];
        if (c.kind == Kind::Null)
            return {};
        if (c.kind == Kind::Text) {
            const char* t = m_bytes.data() + c.span.at;
            // A date-time text is not passed on as it stands: it goes through its value's
            // toString() below, so it reads the same as from a result that holds ready QVariants.
            if (!storedDateTime(t, c.span.size).isValid())
                return QByteArrayView(t, c.span.size);
        }
        scratch = make(c).toString().toUtf8();
    } else {
        scratch = m_rows[static_cast<size_t>(row)][column].toString().toUtf8();
    }
    return scratch;
}

// Wraps bytes handed in from outside without copying them; they must outlive the Raw. For a
// date-time, parseStored() fills in date and time as it decides the kind.
Recordset::Raw Recordset::rawBytes(bool text, const char* bytes, int size)
{
    Raw r;
    r.bytes = QByteArrayView(bytes, size);
    if (!text)
        r.kind = Raw::Kind::Blob;
    else
        r.kind = parseStored(bytes, size, r.date, r.time) ? Raw::Kind::DateTime : Raw::Kind::Text;
    return r;
}

bool Recordset::storedDateTimeText(const char* bytes, int size)
{
    return storedShape(bytes, size);
}

// Makes the same values from a Raw that make() does from a cell, copying the bytes. Kind Value
// carries no content of its own, so it comes out as Null() just as a NULL does; whoever meets it
// must read the value from the row.
QVariant Recordset::valueOf(const Raw& r)
{
    switch (r.kind) {
    case Raw::Kind::Null:
    case Raw::Kind::Value:
        break;
    case Raw::Kind::Integer:
        return QVariant(static_cast<qlonglong>(r.i));
    case Raw::Kind::Real:
        return QVariant(r.d);
    case Raw::Kind::Blob:
        return QVariant(r.bytes.isEmpty() ? QByteArray() : r.bytes.toByteArray());
    case Raw::Kind::DateTime:
        return QDateTime(r.date, r.time);
    case Raw::Kind::Text:
        return QVariant(QString::fromUtf8(r.bytes));
    }
    return Null();
}

// The text a user sees for a Raw: a real number goes through numberText(), so there is no exponent
// form, and NULL gives an empty text. Blobs take the detour through their value.
QString Recordset::textOf(const Raw& r)
{
    switch (r.kind) {
    case Raw::Kind::Null:
    case Raw::Kind::Value:
        return QString();
    case Raw::Kind::Integer:
        return QString::number(static_cast<qlonglong>(r.i));
    case Raw::Kind::Real:
        return numberText(r.d);
    case Raw::Kind::DateTime:
        return QDateTime(r.date, r.time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Raw::Kind::Text:
        return QString::fromUtf8(r.bytes);
    case Raw::Kind::Blob:
        break;
    }
    return valueOf(r).toString();
}

int ResultRow::columnIndex(const QString& name) const { return indexOf(*m_columns, name); }

void ResultRow::checkColumn(int column) const
{
    if (column < 0 || column >= m_columns->size())
        throw Error(QStringLiteral("Item cannot be found in the collection (column %1).").arg(column));
}

// Reads from a Recordset when m_rows is set, and from the row's own raw data otherwise. The checks
// differ in place only: the Recordset makes its own, the other path uses checkColumn().
QVariant ResultRow::field(int column) const
{
    if (m_rows)
        return m_rows->field(column);
    checkColumn(column);
    return Recordset::valueOf(raw(column));
}

QString ResultRow::text(int column) const
{
    if (m_rows)
        return m_rows->text(column);
    checkColumn(column);
    return Recordset::textOf(raw(column));
}

// The strict form of raw() for the current record: a wrong position or column throws, where raw()
// would return a Raw that looks like a NULL.
Recordset::Raw Recordset::rawOfCurrent(int column) const
{
    checkCurrent();
    if (column < 0 || column >= m_columns.size())
        throw Error(QStringLiteral("Item cannot be found in the collection (column %1).").arg(column));
    return raw(m_pos, column);
}

// Adds the date-time test that rawUnparsed() leaves out; callers that have no use for it can spare
// themselves that work on each text.
Recordset::Raw Recordset::raw(int row, int column) const
{
    Raw r = rawUnparsed(row, column);
    if (r.kind == Raw::Kind::Text && parseStored(r.bytes.data(), r.bytes.size(), r.date, r.time))
        r.kind = Raw::Kind::DateTime;
    return r;
}

Recordset::Raw Recordset::rawUnparsed(int row, int column) const
{
    Raw r;
    // An untouched Raw is the answer both for a place outside the result and for a NULL cell
    // below.
    if (row < 0 || row >= recordCount() || column < 0 || column >= m_columns.size())
        return r;
    if (!packed()) {
        // A result of ready QVariants has no raw form; this kind sends the caller to the value
        // itself.
        r.kind = Raw::Kind::Value;
        return r;
    }
    const Cell& c = m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns.size()) + static_cast<size_t>(column)];
    switch (c.kind) {
    case Kind::Null:
        break;
    case Kind::Integer:
        r.kind = Raw::Kind::Integer;
        r.i = c.i;
        break;
    case Kind::Real:
        r.kind = Raw::Kind::Real;
        r.d = c.d;
        break;
    case Kind::Text:
        r.bytes = QByteArrayView(m_bytes.data() + c.span.at, c.span.size);
        r.kind = Raw::Kind::Text;
        break;
    case Kind::Blob:
        r.kind = Raw::Kind::Blob;
        r.bytes = QByteArrayView(m_bytes.data() + c.span.at, c.span.size);
        break;
    }
    return r;
}

QString Recordset::text(const QString& name) const { return text(checkedColumn(name)); }

QString Recordset::text(int column) const
{
    // A packed cell's text is made from its bytes as the value would give it,
    // without making the value.
    if (packed()) {
        const Raw r = rawOfCurrent(column);
        // Blobs are left to the code below, which converts their value.
        if (r.kind != Raw::Kind::Blob && r.kind != Raw::Kind::Value)
            return textOf(r);
    }
    // The types need the same care as in textOf(): QVariant's own toString() would write a
    // date-time in another form and a large number with an exponent.
    QVariant v = field(column);
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double)
        return numberText(v.toDouble());
    return v.toString();
}

double Recordset::number(const QString& name) const { return number(checkedColumn(name)); }

// The current record's number, with 0 for NULL. Texts are read by leadingNumber(), so "12abc"
// gives 12 and "abc" gives 0.
double Recordset::number(int column) const
{
    // A number the engine gave is read where it stands, without making it.
    if (packed()) {
        const Raw r = rawOfCurrent(column);
        if (r.kind == Raw::Kind::Integer)
            return static_cast<double>(r.i);
        if (r.kind == Raw::Kind::Real)
            return r.d;
    }
    QVariant v = field(column);
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return leadingNumber(v.toString());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return v.toDouble();
}

namespace {
[[noreturn]] void overflow(const QString& column)
{
    throw Error(QStringLiteral("Overflow: the value of %1 is too large for a whole number.").arg(column));
}

qint64 wholeOf(double d, const QString& column)
{
    // 2^63 is the first value above the range; every double below it fits.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        overflow(column);
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Its result is
    // undefined for a value out of range, hence the check before it.
    return static_cast<qint64>(d);
}

// The sign and digits a text begins with (blanks before them skipped), read
// exactly: what the leading number keeps of a whole number, with no detour
// through a double.
qint64 wholeOfText(const QString& text, const QString& column)
{
    // "  42.7" gives 42 and ".5" gives 0, as no digit stands before the point. 9007199254740993 is
    // kept exactly, while a double would round it to 9007199254740992.
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9')
        ++i;
    if (i == digits)
        return 0;
    bool ok = false;
    const qint64 v = QStringView(text).mid(start, i - start).toLongLong(&ok);
    // The part read holds just a sign and digits, so a failure can only mean that the number does
    // not fit.
    if (!ok)
        overflow(column);
    return v;
}
} // namespace

qint64 Recordset::int64(const QString& name) const { return int64(checkedColumn(name)); }

// The current record's whole number, 0 for NULL. Fractions are cut off, and a value outside 64
// bits throws rather than wrapping round.
qint64 Recordset::int64(int column) const
{
    // Used in the overflow message. A column out of range is named by its number so that the list
    // is not read out of bounds; the proper error follows from rawOfCurrent() or field().
    const QString name = column >= 0 && column < m_columns.size() ? m_columns[column] : QString::number(column);
    if (packed()) {
        const Raw r = rawOfCurrent(column);
        if (r.kind == Raw::Kind::Integer)
            return r.i;
        if (r.kind == Raw::Kind::Real)
            return wholeOf(r.d, name);
    }
    const QVariant v = field(column);
    if (!v.isValid() || v.isNull())
        return 0;
    // Whole-number types are kept away from double, which cannot hold all of them above 2^53. Only
    // the remaining types go through wholeOf().
    switch (v.typeId()) {
    case QMetaType::QString:
        return wholeOfText(v.toString(), name);
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        // The upper half of the unsigned range has no signed counterpart and would turn negative
        // in the cast.
        if (v.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            overflow(name);
        return static_cast<qint64>(v.toULongLong());
    default:
        return wholeOf(v.toDouble(), name);
    }
}

// Narrows int64() to an int and throws when the value does not fit: 3000000000 is an error, not a
// negative number.
int Recordset::integer(const QString& name) const
{
    const int column = checkedColumn(name);
    const qint64 v = int64(column);
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        overflow(m_columns[column]);
    return static_cast<int>(v);
}

bool Recordset::flag(const QString& name) const { return flag(checkedColumn(name)); }

// True for any number but 0; NULL is false.
bool Recordset::flag(int column) const
{
    // A number the engine gave is read where it stands, without making it.
    if (packed()) {
        const Raw r = rawOfCurrent(column);
        if (r.kind == Raw::Kind::Integer)
            return r.i != 0;
        if (r.kind == Raw::Kind::Real)
            return r.d != 0;
    }
    QVariant v = field(column);
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        // "True" and "1" are true; "0", "yes" and "" are false. The whole text must be a number,
        // so "1x" is false too, although number() reads it as 1.
        return s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0);
    }
    return v.toDouble() != 0;
}

QDateTime Recordset::dateTime(const QString& name) const { return toDateTime(field(name)); }
QDateTime Recordset::dateTime(int column) const
{
    // A stored date-time, or a NULL, is read where it stands, without making
    // the value.
    if (packed()) {
        const Raw r = rawOfCurrent(column);
        if (r.kind == Raw::Kind::DateTime)
            return QDateTime(r.date, r.time);
        if (r.kind == Raw::Kind::Null)
            return {};
    }
    // Texts in another form, such as a date without a time, still get their chance in
    // toDateTime().
    return toDateTime(field(column));
}

// Remembers where a fixed set of columns lies, so that a loop over many rows need not search by
// name each time. -1 marks a name not found, or not yet looked up.
ColumnPlaces::ColumnPlaces(std::initializer_list<const char*> names)
{
    for (const char* n : names)
        m_names << QString::fromLatin1(n);
    m_at.assign(m_names.size(), -1);
}

void ColumnPlaces::lookUp(const Recordset& r)
{
    // Two lists that share their data are the same list, so this cheap test stands in for
    // comparing names. m_seen holds on to that data, which keeps its memory from being reused for
    // another list and mistaken for it.
    if (m_looked && r.columns().isSharedWith(m_seen))
        return;
    for (int i = 0; i < m_names.size(); ++i)
        m_at[static_cast<size_t>(i)] = r.columnIndex(m_names[i]);
    m_seen = r.columns();
    m_looked = true;
}

int ColumnPlaces::operator[](int i) const
{
    const int at = m_at[static_cast<size_t>(i)];
    // A column that is absent throws when it is used, not in lookUp(), so a result may lack
    // columns the caller does not touch. i must be the place of one of the names given to the
    // constructor.
    if (at < 0)
        throw Error(QStringLiteral("Item cannot be found in the collection corresponding to the requested name: %1").arg(m_names[i]));
    return at;
}

QDateTime storedDateTime(const char16_t* text, qsizetype size) { return parseStored(text, size); }
QDateTime storedDateTime(const char* utf8, qsizetype size) { return parseStored(utf8, size); }

// NULL and unreadable values give an invalid date-time. Slash dates such as 3/5/2024 are not read
// here; parseDateText() is the one that knows them.
QDateTime toDateTime(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    QString s = v.toString().trimmed();
    // Cutting at 19 characters drops fractions of a second: "2024-03-05 14:07:00.123" is read as
    // 14:07:00.
    QDateTime d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!d.isValid()) {
        // The last resort is the date alone, at midnight: "2024-03-05" fails both full forms and
        // is read here, as is a longer text with an unreadable time.
        QDate day = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            d = QDateTime(day, QTime(0, 0));
    }
    return d;
}

} // namespace db
