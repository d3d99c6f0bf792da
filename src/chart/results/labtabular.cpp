#include "chart/results/labtabular.h"
#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/flexgrid.h"
#include "platform/valuetext.h"

#include <QHash>
#include <cstring>

namespace chart::results {

namespace {

const QString kDayFormat = QStringLiteral("MM/dd/yy");

// The layout's rows, with the empty row at the end that the next result
// row is written into.
class Rows {
public:
    explicit Rows(int cols) : m_cols(cols) { add(); }
    QStringList& last() { return m_rows.back(); }
    QStringList& current() { return m_rows[m_rows.size() - 2]; }
    void add() { m_rows.emplace_back(QStringList(m_cols, QString())); }
    std::vector<QStringList>& all() { return m_rows; }

private:
    int m_cols;
    std::vector<QStringList> m_rows;
};

// A text column of a result read row after row: each row's value as
// value(row, column) gives it, a text the same as the row before's shared
// with it rather than made again.
class TextColumn {
public:
    TextColumn(const db::Recordset& rs, int column) : m_rs(rs), m_column(column) {}
    QString text(int row) { return ui::valueText(value(row)); }
    QVariant value(int row)
    {
        const db::Recordset::Raw raw = m_rs.raw(row, m_column);
        if (raw.kind != db::Recordset::Raw::Kind::Text) {
            m_made = false;
            return m_rs.value(row, m_column);
        }
        if (!m_made || raw.bytes != m_bytes) {
            m_last = QVariant(QString::fromUtf8(raw.bytes));
            m_bytes = raw.bytes;
            m_made = true;
        }
        return m_last;
    }

private:
    const db::Recordset& m_rs;
    int m_column;
    bool m_made = false;
    QByteArrayView m_bytes; // the last text's bytes, in the result
    QVariant m_last;
};

// A result's number as value() gives it, made without going through the
// result's own values where the engine gave a number.
QVariant numberOf(const db::Recordset& rs, int row, int column)
{
    const db::Recordset::Raw raw = rs.raw(row, column);
    switch (raw.kind) {
    case db::Recordset::Raw::Kind::Integer:
        return QVariant(static_cast<qlonglong>(raw.i));
    case db::Recordset::Raw::Kind::Real:
        return QVariant(raw.d);
    default:
        return rs.value(row, column);
    }
}

// The local day of a result's date-time, as value(row, column).toDateTime()
// gives it (invalid when it is no date-time, or a local time that does not
// exist).  A stored date-time on a day whose clock does not change is that
// day without the date-time being made; the days are asked once each.
class LocalDays {
public:
    QDate dayOf(const db::Recordset& rs, int row, int column)
    {
        const db::Recordset::Raw raw = rs.raw(row, column);
        if (raw.kind == db::Recordset::Raw::Kind::DateTime && steady(raw.date))
            return raw.date;
        const QDateTime when = raw.kind == db::Recordset::Raw::Kind::DateTime ? QDateTime(raw.date, raw.time)
                                                                             : rs.value(row, column).toDateTime();
        return when.isValid() ? when.date() : QDate();
    }

private:
    // Whether every time of `day` is a local time (the same offset from UTC
    // at its start and at the next day's).
    bool steady(const QDate& day)
    {
        auto it = m_steady.constFind(day.toJulianDay());
        if (it == m_steady.cend()) {
            const QDateTime from(day, QTime(0, 0)), to(day.addDays(1), QTime(0, 0));
            it = m_steady.insert(day.toJulianDay(), from.isValid() && to.isValid() && from.offsetFromUtc() == to.offsetFromUtc());
        }
        return *it;
    }
    QHash<qint64, bool> m_steady;
};

} // namespace

QString LabTabularLayout::text(int row, int col) const
{
    if (row < 0 || row >= rows || col < 0 || col >= cols)
        return QString();
    return cells[static_cast<size_t>(row)][col];
}

QString labResultText(const QVariant& result)
{
    if (db::isNull(result))
        return QString();
    bool ok = false;
    const double v = result.toDouble(&ok);
    if (!ok)
        return QString();
    QString t = ui::numberText(v);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

LabTabularLayout layOutLabResults(int days, const QDateTime& startDay, const std::vector<LabResultRow>& rows)
{
    LabTabularLayout out;
    const int n = std::max(0, days);
    out.cols = n + 3;
    const int last = out.cols - 1;
    out.widths.assign(static_cast<size_t>(out.cols), 800);
    out.widths[0] = 3500;
    out.widths[1] = 2000;
    out.widths[static_cast<size_t>(last)] = 0;

    if (rows.empty()) {
        out.rows = 3;
        out.cells.assign(3, QStringList(out.cols, QString()));
    } else {
        QStringList header(out.cols, QString());
        // The day columns by their header text; a result's day is found by
        // counting days from the first (the header of that column is that
        // day's text), and by its text only when it falls outside them.
        QHash<QString, int> dayColumn;
        const QDate first = startDay.date();
        const bool dated = first.toString(kDayFormat) != QLatin1String("01/01/00");
        if (dated)
            for (int k = 0; k < n; ++k) {
                header[2 + k] = first.addDays(k).toString(kDayFormat);
                dayColumn.insert(header[2 + k], 2 + k);
            }
        auto columnOf = [&](const QDate& day) -> int {
            if (!dated || !day.isValid())
                return -1;
            const qint64 k = first.isValid() ? first.daysTo(day) : -1;
            if (k >= 0 && k < n)
                return 2 + static_cast<int>(k);
            return dayColumn.value(day.toString(kDayFormat), -1);
        };
        // The same result values come back again and again: each is written
        // once, by its number.
        QHash<quint64, QString> written;
        auto resultText = [&written](const QVariant& v) -> QString {
            const int type = v.typeId();
            if (type != QMetaType::Double && type != QMetaType::LongLong && type != QMetaType::Int)
                return labResultText(v);
            const double d = v.toDouble();
            quint64 bits;
            std::memcpy(&bits, &d, sizeof bits);
            auto it = written.constFind(bits);
            if (it == written.cend())
                it = written.insert(bits, labResultText(v));
            return *it;
        };
        header[0] = QStringLiteral("             EXAMINATION");
        header[1] = QStringLiteral("NORMAL VALUES");

        Rows grid(out.cols);
        QString section = rows.front().section;
        QString sectionName = section.trimmed();
        bool sectionWritten = false;
        std::optional<QString> exam;
        for (const LabResultRow& r : rows) {
            if (r.section != section) {
                const QString name = r.section.trimmed();
                if (name != sectionName) {
                    sectionWritten = false;
                    exam.reset();
                }
                section = r.section;
                sectionName = name;
            }
            if (!sectionWritten) {
                grid.last()[0] = sectionName;
                grid.add();
                sectionWritten = true;
            }
            out.coloured = true;
            const int day = columnOf(r.resultDay);
            if (exam && r.exam == *exam) {
                // The exam's row, written as " " + its name already.
                QStringList& row = grid.current();
                row[1] = ui::valueText(r.normalValue).trimmed();
                if (day >= 0) {
                    QString& cell = row[day];
                    const QString value = resultText(r.result);
                    cell = cell.isEmpty() ? value : cell.trimmed() + QStringLiteral(", ") + value;
                }
            } else {
                QStringList& row = grid.last();
                row[0] = QLatin1Char(' ') + r.exam;
                row[1] = ui::valueText(r.normalValue);
                row[last] = r.labExamID;
                if (day >= 0)
                    row[day] = resultText(r.result);
                grid.add();
                exam = r.exam;
            }
        }
        std::vector<QStringList>& laid = grid.all();
        laid.insert(laid.begin(), header);
        if (laid.size() > 2)
            laid.pop_back();
        out.rows = static_cast<int>(laid.size());
        out.cells = std::move(laid);
    }

    // Day columns (and the code column) without a result are hidden.
    for (int c = 2; c < out.cols; ++c) {
        bool any = false;
        for (int r = 1; r < out.rows && !any; ++r)
            any = !out.cells[static_cast<size_t>(r)][c].isEmpty();
        if (!any)
            out.widths[static_cast<size_t>(c)] = 0;
    }
    return out;
}

void showLabTabular(ui::FlexGrid* grid, const LabTabularLayout& layout)
{
    grid->clearContents();
    grid->setCols(layout.cols);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(2);
    for (int c = 0; c < layout.cols; ++c)
        grid->setTextMatrix(0, c, layout.text(0, c));
    std::vector<ui::FlexGrid::DataRow> rows;
    rows.reserve(static_cast<size_t>(layout.rows));
    const QColor back = layout.coloured ? labTabularColour() : QColor();
    for (int r = 1; r < layout.rows; ++r)
        rows.push_back({layout.cells[static_cast<size_t>(r)].mid(2), QColor(), back});
    grid->setDataRows(2, rows);
    for (int r = 1; r < layout.rows; ++r)
        for (int c = 0; c < 2; ++c)
            grid->setTextMatrix(r, c, layout.text(r, c));
    for (int c = 0; c < layout.cols; ++c)
        grid->setColWidth(c, layout.widths[static_cast<size_t>(c)]);
}

void clsLaboratoryTabularFormat::Load_Results(ui::FlexGrid* grid)
{
    db::Connection& c = core::db();
    const QString adm = AdmissionNumber.trimmed();
    int days = 0;
    QDateTime start;
    {
        const db::Recordset d = c.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {adm});
        if (!d.eof()) {
            days = static_cast<qint16>(d.integer(QStringLiteral("maxcol")));
            start = d.dateTime(QStringLiteral("StartDate"));
        }
    }
    const db::Recordset v = c.call(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"), {adm});
    std::vector<LabResultRow> rows;
    rows.reserve(static_cast<size_t>(v.recordCount()));
    TextColumn section(v, v.columnIndex(QStringLiteral("Section")));
    TextColumn exam(v, v.columnIndex(QStringLiteral("Exam")));
    TextColumn normal(v, v.columnIndex(QStringLiteral("NormalValue")));
    TextColumn code(v, v.columnIndex(QStringLiteral("LabExamID")));
    const int date = v.columnIndex(QStringLiteral("Resultdate"));
    const int result = v.columnIndex(QStringLiteral("result"));
    LocalDays localDays;
    for (int r = 0; r < v.recordCount(); ++r)
        rows.push_back({section.text(r), exam.text(r), normal.value(r), localDays.dayOf(v, r, date), numberOf(v, r, result), code.text(r)});
    showLabTabular(grid, layOutLabResults(days, start, rows));
}

} // namespace chart::results
