#pragma once
// A fully read result set: every row is fetched when the statement runs, so a
// record count is always exact and the statement holds no cursor open.

#include "platform/db/leadingnumber.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Recordset {
    // One value as the engine gave it; texts and blobs point into m_bytes.
    enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
    struct Cell {
        union {
            qint64 i;
            double d;
            struct {
                quint32 at;
                quint32 size;
            } span;
        };
        Kind kind;
    };

    // The cells, in blocks of a fixed count: a growing result never moves
    // what it holds, and the blocks of a result that is gone serve the next
    // one (a few megabytes of them are kept), so reading a long result does
    // not take fresh memory from the system each time.
    class Cells {
    public:
        static constexpr size_t kShift = 12, kCount = size_t(1) << kShift;
        Cells() = default;
        Cells(const Cells&) = default;
        Cells(Cells&& o) noexcept : m_blocks(std::move(o.m_blocks)), m_size(std::exchange(o.m_size, 0)) {}
        Cells& operator=(const Cells& o);
        Cells& operator=(Cells&& o) noexcept;
        ~Cells();
        size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        Cell& push()
        {
            if ((m_size >> kShift) == m_blocks.size())
                newBlock();
            ++m_size;
            return m_blocks.back().emplace_back();
        }
        const Cell& operator[](size_t i) const { return m_blocks[i >> kShift][i & (kCount - 1)]; }

    private:
        void newBlock();
        void release();
        static std::vector<std::vector<Cell>>* spare();
        std::vector<std::vector<Cell>> m_blocks;
        size_t m_size = 0;
    };

public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<QVariantList> rows);

    // Cursor, as the windows walk a result.
    bool eof() const { return m_pos >= m_count; }
    bool bof() const { return m_pos < 0; }
    void moveFirst() { m_pos = 0; }
    void moveNext() { ++m_pos; }
    int position() const { return m_pos; }
    void setPosition(int row) { m_pos = row; }

    int recordCount() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    int columnCount() const { return m_columns.size(); }
    const QStringList& columns() const { return m_columns; }
    // Column index by name, ignoring letter case; -1 when absent.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Values of the current row.  A database NULL is db::Null(), so
    // isNull() tells it apart from the empty text.  Asking for a column the
    // result does not have throws db::Error naming it.
    QVariant field(const QString& name) const;
    QVariant field(int column) const;
    bool isNull(const QString& name) const;
    bool isNull(int column) const;
    // NULL -> ""; a number by numberText (all its digits, no exponent).
    QString text(const QString& name) const;
    QString text(int column) const;                 // the same, by position (columnIndex)
    double number(const QString& name) const;      // NULL or text -> leading number, else 0
    // The whole number of a column, exactly (a whole number the engine
    // gave, or the sign and digits a text begins with; a fraction is cut
    // toward zero; NULL -> 0).  A value that does not fit throws
    // db::Error("Overflow ..."), which the readers' error roads handle.
    qint64 int64(const QString& name) const;
    qint64 int64(int column) const;
    int integer(const QString& name) const;         // the same, within the range of an int
    bool flag(const QString& name) const;          // 1/true/"1"/"True" -> true
    QDateTime dateTime(const QString& name) const; // NULL -> invalid
    // The same, by position (columnIndex), for a row read field by field.
    double number(int column) const;
    bool flag(int column) const;
    QDateTime dateTime(int column) const;

    // Whole-result access, for grids bound to a result.
    const std::vector<QVariantList>& rows() const;
    QVariant value(int row, int column) const;

    // A long result read once, row after row, without making its values:
    // value(row, column) as toDouble() and as toString() in UTF-8 would give
    // them.  A text the engine gave is a view into the result (valid while the
    // result lives); any other value is written into `scratch` and the view
    // points there.  Out of range, like a NULL: 0 and empty.
    double toDouble(int row, int column) const;
    QByteArrayView utf8(int row, int column, QByteArray& scratch) const;

    // A value as the engine gave it, read without making it: what
    // value(row, column) would be made of.  A text stored as a date-time
    // (storedDateTime) comes as its day and time; a text or a blob as a view
    // of its bytes (valid while the result lives).  A result handed in as
    // values has no such form: Kind::Value, read value() instead.  Out of
    // range, like a NULL.
    struct Raw {
        enum class Kind : quint8 { Null, Integer, Real, Text, Blob, DateTime, Value };
        Kind kind = Kind::Null;
        qint64 i = 0;
        double d = 0;
        QByteArrayView bytes;
        QDate date;
        QTime time;
    };
    Raw raw(int row, int column) const;
    // The same, but a text comes as Kind::Text (its bytes) whether or not it
    // reads as a stored date-time: for a reader that looks at a text's bytes
    // itself, without the day and time made for it.
    Raw rawUnparsed(int row, int column) const;
    // A cell of the current record as it stands, for a packed result: the
    // record and the column checked as field() checks them.
    Raw rawOfCurrent(int column) const;

    // Filled by the embedded engine, value by value, row after row, in the
    // engine's own types.  A value becomes a QVariant (a text a QString, a
    // stored date-time a QDateTime) the first time it is read, and only then.
    class Filler;

    // Whether a text the engine gave is one raw() gives as a date-time, told
    // from its digits without making the day and the time.
    static bool storedDateTimeText(const char* bytes, int size);

private:
    friend class ResultRow;
    // A text or blob as the engine gave it, as raw() gives it.
    static Raw rawBytes(bool text, const char* bytes, int size);
    // A value as field() and text() make it of its raw form (not Value).
    static QVariant valueOf(const Raw& r);
    static QString textOf(const Raw& r);
    bool packed() const { return !m_cells.empty(); }
    const QVariant& cell(int row, int column) const; // packed: made on first use
    QVariant make(const Cell& c) const;
    void checkCurrent() const;
    int checkedColumn(const QString& name) const;

    QStringList m_columns;
    int m_count = 0;
    int m_pos = 0;
    // Rows handed in as values (procedure bodies).
    mutable std::vector<QVariantList> m_rows;
    // Rows filled by the engine: every value, row after row, and the values
    // made of them so far (an invalid QVariant is one not made yet).
    Cells m_cells;
    std::string m_bytes;
    // The values made so far, in blocks of 1 << kMadeShift cells, each block
    // made when one of its values is first read: a few rows' worth, so that
    // reading one record of a long result (the entry a look-up takes) makes
    // little more than that record's values.
    static constexpr size_t kMadeShift = 7;
    mutable std::vector<std::vector<QVariant>> m_made;
};

class Recordset::Filler {
public:
    explicit Filler(QStringList columns);
    void null() { push(Kind::Null).i = 0; }
    void integer(qint64 v) { push(Kind::Integer).i = v; }
    void real(double v) { push(Kind::Real).d = v; }
    void text(const char* utf8, int size) { bytes(Kind::Text, utf8, size); }
    void blob(const void* data, int size) { bytes(Kind::Blob, data, size); }
    void endRow() { ++m_r.m_count; }
    Recordset take() { return std::move(m_r); }

private:
    Cell& push(Kind kind)
    {
        Cell& c = m_r.m_cells.push();
        c.kind = kind;
        return c;
    }
    void bytes(Kind kind, const void* data, int size);
    Recordset m_r;
};

// Where named columns stand in a statement's results, for reading them by
// position: the names are looked up only when a result's list of column
// names is not the one last looked up in (every run of a kept statement
// hands on the same list).  A name the result lacks stands nowhere, and
// asking for its place is the error reading it by name gives.
//
//   static thread_local db::ColumnPlaces places({"IDNum", "HospNum"});
//   places.lookUp(rs);
//   const QString id = rs.text(places[0]);
class ColumnPlaces {
public:
    explicit ColumnPlaces(std::initializer_list<const char*> names);
    void lookUp(const Recordset& r);
    // The place of the i-th name given; throws Error naming it when the
    // result looked up in has no such column.
    int operator[](int i) const;

private:
    QStringList m_names;
    QStringList m_seen; // the list looked up in last (kept, so never another's)
    std::vector<int> m_at;
    bool m_looked = false;
};

// One row of a result read row by row (Connection::queryRows): the row the
// engine stands on, its values read as a Recordset's current row gives
// them, without the result being kept.  Valid only during the call it is
// handed to.
class ResultRow {
public:
    int columnCount() const { return static_cast<int>(m_columns->size()); }
    const QStringList& columns() const { return *m_columns; }
    // Column index by name, ignoring letter case; -1 when absent.
    int columnIndex(const QString& name) const;
    // As Recordset::raw(), field() and text() (by position) on the current row.
    Recordset::Raw raw(int column) const;
    QVariant field(int column) const;
    QString text(int column) const;
    // The bytes of a cell that raw() gives as a text (Kind::Text), read
    // without making the rest of raw(); false for any other cell.
    bool textBytes(int column, QByteArrayView& bytes) const;

private:
    friend class Connection;
    ResultRow(const QStringList& columns, sqlite3_stmt* statement) : m_columns(&columns), m_statement(statement) {}
    explicit ResultRow(const Recordset& rows) : m_columns(&rows.columns()), m_rows(&rows) {}
    void checkColumn(int column) const;
    const QStringList* m_columns;
    sqlite3_stmt* m_statement = nullptr; // the embedded engine's statement, on the row
    const Recordset* m_rows = nullptr;   // else a result read whole, on the row
};

// A value from the database as a date-time: date-time values pass, ISO texts
// ("YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD") are parsed, anything else is invalid.
QDateTime toDateTime(const QVariant& v);

// A text the embedded engine stored as a date-time ("YYYY-MM-DD HH:MM:SS",
// a valid day and time) as that date-time; otherwise an invalid one.
QDateTime storedDateTime(const char16_t* text, qsizetype size);
QDateTime storedDateTime(const char* utf8, qsizetype size);

// A text column read as a number goes by db::leadingNumber
// (platform/db/leadingnumber.h), the program's one leading-number rule.

// A database NULL as a value: valid, and isNull() true (an empty QVariant is
// "no value at all", which is not the same thing).
inline QVariant Null() { return QVariant::fromValue(nullptr); }
inline bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace db
