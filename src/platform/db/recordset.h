#pragma once
// A fully read result set: every row is fetched when the statement runs, so a
// record count is always exact and the statement holds no cursor open.

#include "platform/db/leadingnumber.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<QVariantList> rows);

    // Cursor, as the windows walk a result.
    bool eof() const { return m_pos >= static_cast<int>(m_rows.size()); }
    bool bof() const { return m_pos < 0; }
    void moveFirst() { m_pos = 0; }
    void moveNext() { ++m_pos; }
    int position() const { return m_pos; }
    void setPosition(int row) { m_pos = row; }

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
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
    bool isNull(const QString& name) const { return !field(name).isValid() || field(name).isNull(); }
    QString text(const QString& name) const;       // NULL -> ""
    double number(const QString& name) const;      // NULL or text -> leading number, else 0
    int integer(const QString& name) const { return static_cast<int>(number(name)); }
    bool flag(const QString& name) const;          // 1/true/"1"/"True" -> true
    QDateTime dateTime(const QString& name) const; // NULL -> invalid

    // Whole-result access, for grids bound to a result.
    const std::vector<QVariantList>& rows() const { return m_rows; }
    QVariant value(int row, int column) const;

private:
    const QVariantList& current() const;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    int m_pos = 0;
};

// A value from the database as a date-time: date-time values pass, ISO texts
// ("YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD") are parsed, anything else is invalid.
QDateTime toDateTime(const QVariant& v);

// A text column read as a number goes by db::leadingNumber
// (platform/db/leadingnumber.h), the program's one leading-number rule.

// A database NULL as a value: valid, and isNull() true (an empty QVariant is
// "no value at all", which is not the same thing).
inline QVariant Null() { return QVariant::fromValue(nullptr); }
inline bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace db
