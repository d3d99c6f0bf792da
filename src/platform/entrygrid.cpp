#include "platform/entrygrid.h"

#include "platform/boxrule.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/messages.h"
#include "platform/db/leadingnumber.h"
#include "platform/valuetext.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

namespace ui {

namespace {

QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// The header captions of a format string, without their alignment marks.
QStringList captions(const QString& format, int cols)
{
    QStringList out;
    const QStringList parts = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    for (int c = 0; c < cols; ++c) {
        QString h = c < parts.size() ? parts[c] : QString();
        if (h.startsWith(QLatin1Char('<')) || h.startsWith(QLatin1Char('^')) || h.startsWith(QLatin1Char('>')))
            h.remove(0, 1);
        out << h;
    }
    return out;
}

QStringList emptyRow(int cols)
{
    QStringList r;
    r.reserve(cols);
    for (int c = 0; c < cols; ++c) r << QString();
    return r;
}

} // namespace

EntryGrid::EntryGrid(EntryGridDescription description, QObject* parent)
    : QObject(parent), m_d(std::move(description))
{
    m_d.cols = std::max(2, m_d.cols);
    m_d.widths.resize(static_cast<size_t>(m_d.cols), -1);
    if (!m_d.exemptStore)
        m_slots = m_d.exempt;
    m_captions = captions(m_d.formatString, m_d.cols);
    reset();
}

// ---- Load ---------------------------------------------------------------------------

void EntryGrid::reset()
{
    // The view places the editor once it is over row 1 column 1 (PutTextBox
    // below), not on the way there.
    struct Resetting {
        bool& on;
        explicit Resetting(bool& flag) : on(flag) { on = true; }
        ~Resetting() { on = false; }
    } resetting(m_resetting);
    // The editor is emptied and put back over row 1 column 1: the view hears
    // of it once, as after a move, and neither hides it on the way (which
    // would take the keyboard focus from it) nor shows it twice.
    const EditorHold hold(*this);
    m_cells.clear();
    m_cells.push_back(m_captions);
    m_cells.push_back(emptyRow(m_d.cols));
    m_rowCounter = 1;
    writeRowNumber(1, 1);
    // The current cell is row 1 column 1 by the time the rows are shown, so
    // that the grid goes straight there rather than to where it stood.
    m_row = 1;
    m_col = 1;
    emit rowsChanged();
    emit currentChanged(m_row, m_col);
    m_editorVisible = false;
    setEditorText(QString());
    m_editorMaxLength = m_col < static_cast<int>(m_d.maxLength.size()) ? m_d.maxLength[m_col] : 0;
    PutTextBox(1, 1);
    // Where the hint follows the editor's text, the load shows the first
    // column's hint itself.
    if (m_d.hintMode == HintMode::OnEditorChange && m_d.hints.count(1))
        setHint(m_d.hints.at(1));
}

// ---- Cells ----------------------------------------------------------------------------

void EntryGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
}

QString EntryGrid::TextMatrix(int row, int col) const { return cellText(row, col); }

const QString& EntryGrid::cellText(int row, int col) const
{
    checkCell(row, col);
    return m_cells[static_cast<size_t>(row)][col];
}

void EntryGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    QString& cell = m_cells[static_cast<size_t>(row)][col];
    if (cell == text)
        return;
    cell = text;
    emit cellChanged(row, col);
}

void EntryGrid::clearRow(int row, int first, int last)
{
    if (last < 0 || last >= Cols())
        last = Cols() - 1;
    for (int c = first; c <= last; ++c) setTextMatrix(row, c, QString());
}

void EntryGrid::appendRow()
{
    m_cells.push_back(emptyRow(Cols()));
    emit rowsChanged();
}

void EntryGrid::removeRow(int row)
{
    if (row < 1 || row >= Rows())
        throw std::out_of_range("Subscript out of range");
    m_cells.erase(m_cells.begin() + row);
    if (Rows() < 2)
        m_cells.push_back(emptyRow(Cols())); // the grid keeps one data row
    emit rowsChanged();
}

void EntryGrid::writeRowNumber(int row, int number)
{
    setTextMatrix(row, 0, m_d.numbering.prefix + QString::number(number));
}

void EntryGrid::renumberRows()
{
    for (int r = 1; r < Rows(); ++r) setTextMatrix(r, 0, QString::number(r));
}

// ---- The current cell -------------------------------------------------------------------

void EntryGrid::setCurrentCell(int row, int col)
{
    checkCell(row, col);
    if (row < 1)
        throw std::out_of_range("Subscript out of range");
    if (row == m_row && col == m_col)
        return;
    moveTo(row, col);
}

void EntryGrid::moveTo(int row, int col)
{
    // The editor is hidden on leaving and shown on entering: the view is told
    // of it once, after both, so that it does not hide and show it again (and
    // move the keyboard focus away and back) on every move.
    const EditorHold hold(*this);
    LeaveCell(m_row, m_col);
    // AddRow may have changed the rows; the target is still there.
    m_row = std::min(row, Rows() - 1);
    m_col = col;
    emit currentChanged(m_row, m_col);
    EnterCell();
}

EntryGrid::EditorHold::EditorHold(EntryGrid& grid) : g(grid) { ++g.m_editorHeld; }

EntryGrid::EditorHold::~EditorHold()
{
    if (--g.m_editorHeld > 0)
        return;
    const bool changed = std::exchange(g.m_editorPending, false);
    const bool focus = std::exchange(g.m_focusPending, false);
    if (changed)
        emit g.editorChanged();
    if (focus && g.m_editorVisible)
        emit g.editorFocusRequested();
}

void EntryGrid::editorMoved()
{
    if (m_editorHeld > 0)
        m_editorPending = true;
    else
        emit editorChanged();
}

void EntryGrid::editorFocus()
{
    if (m_editorHeld > 0)
        m_focusPending = true;
    else
        emit editorFocusRequested();
}

void EntryGrid::LeaveCell(int row, int col)
{
    m_editorVisible = false;
    setEditorText(QString());
    editorMoved();
    if (row >= 1 && row < Rows() && col < m_d.addRowOnLeaveBelow && CompleteRow(row))
        AddRow(row);
}

void EntryGrid::EnterCell()
{
    if (m_d.beforeEnterCell)
        m_d.beforeEnterCell(*this);
    m_editorMaxLength = m_col < static_cast<int>(m_d.maxLength.size()) ? m_d.maxLength[m_col] : 0;
    const bool load = m_d.loadTextOverExempt || editable(m_col);
    if (load)
        setEditorText(TextMatrix(m_row, m_col));
    PutTextBox(m_col, m_row);
    if (load) {
        m_editorAllSelected = true;
        editorMoved();
    }
    if (m_editorVisible)
        editorFocus();
}

void EntryGrid::PutTextBox(int col, int row)
{
    const bool canEdit = editable(col);
    if (m_d.hintMode == HintMode::OnPlace) {
        const auto h = m_d.hints.find(col);
        if (h != m_d.hints.end())
            setHint(h->second);
    } else if (m_d.hintMode == HintMode::OnPlaceEditable && canEdit) {
        const auto h = m_d.hints.find(col);
        setHint(h != m_d.hints.end() ? h->second : QString());
    } else if (m_d.hintMode == HintMode::OnEditorChange && canEdit) {
        // The editor placed over a column shows that column's hint at once,
        // whether or not its text changes there.
        const auto h = m_d.hints.find(col);
        if (h != m_d.hints.end())
            setHint(h->second);
    }
    if (canEdit) {
        m_editorRow = row;
        m_editorCol = col;
        m_editorVisible = true;
    }
    if (m_d.loadTextOverExempt || canEdit)
        setEditorText(TextMatrix(row, col));
    editorMoved();
}

// ---- The editor ---------------------------------------------------------------------------

void EntryGrid::setEditorText(const QString& text)
{
    if (text == m_editorText)
        return;
    m_editorAllSelected = false;
    m_editorText = text;
    if (m_d.hintMode == HintMode::OnEditorChange) {
        const auto h = m_d.hints.find(m_col);
        if (h != m_d.hints.end())
            setHint(h->second);
    }
    editorMoved();
}

void EntryGrid::selectEditorText()
{
    if (!m_editorVisible)
        return;
    // Told to the view even when the model holds it selected already: the
    // nurse may have moved the caret since.
    m_editorAllSelected = true;
    editorMoved();
}

void EntryGrid::editorTyped(const QString& text)
{
    m_editorAllSelected = false;
    setEditorText(text);
}

void EntryGrid::setHint(const QString& text)
{
    if (text == m_hint)
        return;
    m_hint = text;
    emit hintChanged(text);
}

QChar EntryGrid::keyPress(QChar c) const
{
    if (c == QLatin1Char('\''))
        return QChar();
    // The view holds a paste to the same rule, and to the column's maximum
    // length in characters (boxrule.h); over a number column a paste is left
    // whole for Enter to refuse (see handleKey).
    if (m_d.numeric.count(m_col))
        return numericKey(c);
    return m_d.upperKey ? m_d.upperKey(c) : c.toUpper();
}

void EntryGrid::type(const QString& text)
{
    QString t = m_editorAllSelected ? QString() : m_editorText;
    bool any = m_editorAllSelected;
    for (const QChar raw : text) {
        const QChar c = keyPress(raw);
        if (c.isNull())
            continue;
        any = true;
        if (c.unicode() == 8) {
            t.chop(1);
            continue;
        }
        if (m_editorMaxLength > 0 && characterCount(t) >= m_editorMaxLength)
            continue;
        t += c;
    }
    if (any)
        editorTyped(t);
}

bool EntryGrid::keyDown(EntryKey key)
{
    QString description;
    try {
        handleKey(key);
        return true;
    } catch (const db::Error& e) {
        // Only a database error is shown and the grid goes on; a fault of
        // the program reaches the program's error path.
        description = e.description();
    }
    if (m_d.onFailure) {
        m_d.onFailure(m_d.failureText, description);
    } else {
        const bool joined = m_d.failureText.isEmpty() || m_d.failureText.endsWith(QLatin1Char(' '));
        emit failed(m_d.failureText + (joined ? QString() : QStringLiteral("\n")) + description);
    }
    return true;
}

void EntryGrid::handleKey(EntryKey key)
{
    if (m_d.beforeKey)
        m_d.beforeKey(*this, key);
    const int keyRow = m_row;
    const int keyCol = m_col;
    int row = m_row;
    int col = m_col;
    switch (key) {
    case EntryKey::Home:
        for (int c = keyCol - 1; c >= 1; --c)
            if (editable(c)) {
                col = c;
                break;
            }
        break;
    case EntryKey::End: {
        const int limit = m_d.endLimit >= 0 ? std::min(m_d.endLimit, lastEditorColumn()) : lastEditorColumn();
        for (int c = keyCol + 1; c <= limit; ++c)
            if (editable(c)) {
                col = c;
                break;
            }
        break;
    }
    case EntryKey::Up:
        if (row > 1)
            --row;
        break;
    case EntryKey::Down:
        if (row < Rows() - 1)
            ++row;
        break;
    case EntryKey::Left:
    case EntryKey::Right:
        break;
    case EntryKey::Enter: {
        const auto number = m_d.numbers.find(keyCol);
        if (number != m_d.numbers.end()) {
            // A number longer than the column takes (a paste: the keys stop
            // at its length) is refused whole, never cut to another number;
            // the cell's own text, which the program wrote, is taken as it is.
            const QString refusal = numberRefusal(m_editorText, number->second,
                                                  m_editorText != TextMatrix(keyRow, keyCol) ? m_editorMaxLength : 0);
            if (!refusal.isEmpty()) {
                msg::box(refusal, msg::Buttons::OK, msg::Icon::Exclamation, QStringLiteral("MESSAGE"));
                selectEditorText();
                return;
            }
            // The handler reads, and writes, the number as it is billed.
            setEditorText(numberCellText(m_editorText, number->second));
        }
        const auto h = m_d.onEnter.find(keyCol);
        const bool stop = h != m_d.onEnter.end() && h->second(*this, m_editorText) == EnterResult::Stop;
        // The cell holds the number that is billed or saved, as that number.
        if (number != m_d.numbers.end() && keyRow < Rows()) {
            const QString text = TextMatrix(keyRow, keyCol);
            const QString plain = numberCellText(text, number->second);
            if (plain != text)
                setTextMatrix(keyRow, keyCol, plain);
        }
        if (stop) {
            // Refused (or nothing chosen): the cell stays current and what
            // the nurse types next replaces the text as a whole.
            if (m_row == keyRow && m_col == keyCol)
                selectEditorText();
            return;
        }
        // The handler may have moved the cell; the rules go on from there.
        row = m_row;
        if (keyCol < m_d.addRowOnEnterBelow && CompleteRow(row))
            AddRow(row);
        const int rowEnd = m_d.rowEnd ? m_d.rowEnd(*this, row) : lastEditorColumn();
        int next = -1;
        if (keyCol != rowEnd)
            for (int c = keyCol + 1; c <= lastEditorColumn(); ++c)
                if (editable(c)) {
                    next = c;
                    break;
                }
        if (next >= 0) {
            col = next;
        } else {
            // The row's end, or no column to the right that can take the
            // editor: column 1 of the next row (of this row when it is the last).
            col = 1;
            if (row < Rows() - 1)
                ++row;
        }
        break;
    }
    }
    if (row != m_row || col != m_col)
        moveTo(row, col);
    else if (m_row == keyRow && m_col == keyCol && m_d.reenterKeys.count(key))
        EnterCell();
}

// ---- Exempt columns ------------------------------------------------------------------

void EntryGrid::setExemptSlot(int slot, int col)
{
    if (slot < 0 || slot >= static_cast<int>(ExemptSlots().size()))
        throw std::out_of_range("Subscript out of range");
    exemptArray()[static_cast<size_t>(slot)] = col;
}

void EntryGrid::setExemptSlots(const ExemptSlots& s) { exemptArray() = s; }

bool EntryGrid::ExcemptCol(int col) const
{
    if (m_d.exemptSuspended && m_d.exemptSuspended(*this))
        return false;
    const ExemptSlots& s = exemptArray();
    return std::find(s.begin(), s.end(), col) != s.end();
}

int EntryGrid::lastEditorColumn() const
{
    return std::min(static_cast<int>(m_d.maxLength.size()), Cols()) - 1;
}

bool EntryGrid::editable(int col) const
{
    if (col < 1 || col > lastEditorColumn())
        return false;
    const int w = colWidth(col);
    if (w >= 0 && w <= 20)
        return false; // a hidden column cannot hold the editor: typing would go unseen
    return !ExcemptCol(col);
}

int EntryGrid::colWidth(int col) const
{
    return col >= 0 && col < static_cast<int>(m_d.widths.size()) ? m_d.widths[static_cast<size_t>(col)] : -1;
}

void EntryGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        throw std::out_of_range("Subscript out of range");
    int& width = m_d.widths[static_cast<size_t>(col)];
    if (width == twips)
        return; // the same width again: nothing to lay out
    width = twips;
    emit widthsChanged();
}

// ---- Row procedures -----------------------------------------------------------------------

bool EntryGrid::CompleteRow(int row) const
{
    if (row < 1 || row >= Rows())
        return false;
    if (m_d.complete.test)
        return m_d.complete.test(*this, row);
    for (int c : m_d.complete.positive)
        if (db::leadingNumber(TextMatrix(row, c)) <= 0)
            return false;
    for (int c : m_d.complete.nonEmpty)
        if (TextMatrix(row, c).isEmpty())
            return false;
    return true;
}

void EntryGrid::AddRow(int row)
{
    if (Rows() - 1 > 1 && !CompleteRow(Rows() - 1))
        return;
    if (!CompleteRow(row))
        return;
    appendRow();
    if (m_d.numbering.counter) {
        ++m_rowCounter;
        writeRowNumber(Rows() - 1, m_rowCounter);
    } else {
        writeRowNumber(Rows() - 1, Rows() - 1);
    }
}

void EntryGrid::DeleteRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    if (row == 1) {
        clearRow(1, 1, m_d.clearOnF3Last);
    } else {
        removeRow(row);
        if (m_d.numbering.counter)
            --m_rowCounter;
        if (row == m_row) {
            // The nurse's cell is gone with its row: nothing is left to
            // leave, and the editor goes straight to the last row.
            m_editorVisible = false;
            setEditorText(QString());
            m_row = Rows() - 1;
            m_col = 1;
            emit currentChanged(m_row, m_col);
            EnterCell();
            return;
        }
        if (row < m_row) {
            --m_row;
            emit currentChanged(m_row, m_col);
        }
    }
    // The editor and the current cell end together on column 1 of the last
    // row: with the current cell left behind, what the nurse types over the
    // last row would be checked and written into another row's cell.
    if (m_row == Rows() - 1 && m_col == 1)
        EnterCell();
    else
        moveTo(Rows() - 1, 1);
}

bool EntryGrid::sameText(const QString& a, const QString& b) const
{
    const QString x = m_d.duplicate.trim ? trimBlanks(a) : a;
    const QString y = m_d.duplicate.trim ? trimBlanks(b) : b;
    return QString::compare(x, y, m_d.duplicate.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

bool EntryGrid::Check_Code(const QString& code) const
{
    const EntryGridDescription::Duplicate& d = m_d.duplicate;
    // Every data row but the current one, the last included: a code left on
    // an unfinished last row is as much on the grid as any other, and left
    // out it could be entered again and sent or posted twice.  A row without
    // a code is no duplicate of anything.
    const int last = d.lastRow ? Rows() - 1 : Rows() - 2;
    for (int r = 1; r <= last; ++r) {
        if (r == m_row)
            continue;
        if (trimBlanks(TextMatrix(r, d.codeColumn)).isEmpty())
            continue;
        if (d.sameColumn >= 0 && !sameText(TextMatrix(r, d.sameColumn), TextMatrix(m_row, d.sameColumn)))
            continue;
        if (sameText(TextMatrix(r, d.codeColumn), code))
            return true;
    }
    return false;
}

bool EntryGrid::QualifiedRow(int row) const
{
    if (row < 1 || row >= Rows())
        return false;
    for (int c = 1; c < Cols(); ++c)
        if (!trimBlanks(TextMatrix(row, c)).isEmpty())
            return true;
    return false;
}

void EntryGrid::refuseRow() { clearRow(m_row, 1, m_d.refuseLast); }

bool EntryGrid::DeleteButton(const std::function<void(int row)>& onYes)
{
    if (!QualifiedRow(m_row)) {
        msg::box(QStringLiteral("Row cannot be deleted because there are no entries yet."), msg::Buttons::OK,
                 msg::Icon::Information, QStringLiteral("MESSAGE"));
        return false;
    }
    const bool yes = msg::box(QStringLiteral("Are you sure to delete the request?"), msg::Buttons::YesNo,
                              msg::Icon::Question, QStringLiteral("MESSAGE")) == msg::Answer::Yes;
    if (yes) {
        if (onYes)
            onYes(m_row);
        if (Rows() - 1 == 1) {
            setEditorText(QString());
            clearRow(m_row, 1, m_d.clearOnDeleteLast);
        } else {
            removeRow(m_row);
            if (m_d.numbering.counter)
                --m_rowCounter;
            if (m_row > Rows() - 1) {
                m_row = Rows() - 1;
            }
            emit currentChanged(m_row, m_col);
            // The editor stays over the cell now current, with its text.
            PutTextBox(m_col, m_row);
        }
    }
    renumberRows();
    return yes;
}

void keepRowsNotWritten(EntryGrid& g, const std::vector<QStringList>& entry, const std::vector<int>& written)
{
    int kept = 0;
    for (size_t i = 0; i < entry.size(); ++i) {
        if (std::find(written.begin(), written.end(), static_cast<int>(i)) != written.end())
            continue;
        const QStringList& r = entry[i];
        if (std::all_of(r.begin() + std::min<qsizetype>(1, r.size()), r.end(), [](const QString& t) { return t.trimmed().isEmpty(); }))
            continue;
        if (++kept > 1)
            g.appendRow();
        const int row = g.Rows() - 1;
        for (int c = 1; c < r.size() && c < g.Cols(); ++c)
            g.setTextMatrix(row, c, r[c]);
        g.setTextMatrix(row, 0, QLatin1Char(' ') + QString::number(row));
    }
    if (kept > 0)
        g.setCurrentCell(1, 1);
}

bool CheckDepartment(const QString& code, const QStringList& captions)
{
    if (trimBlanks(code).isEmpty())
        return false;
    const QString upper = code.toUpper();
    for (const QString& caption : captions) {
        if (caption.isEmpty())
            continue;
        if (upper == caption.left(2).toUpper())
            return true;
    }
    return false;
}

// ---- Number cells -------------------------------------------------------------------

NumberEntry readNumberEntry(const QString& text, const EntryGridDescription::NumberColumn& column)
{
    NumberEntry n;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && text[i] == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    qsizetype end = size;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    if (start == end) {
        // A blank text reads as 0, for the window's own rule on it.
        n.number = n.fits = true;
        n.text = text;
        return n;
    }
    const auto digit = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
    QString integer;  // the digits before the point (or the slash)
    QString fraction; // after the point
    bool point = false;
    bool slash = false;
    qsizetype group = -1; // digits since the last comma; -1: no comma yet
    for (i = start; i < end; ++i) {
        const QChar c = text[i];
        if (digit(c)) {
            if (slash)
                continue; // a fraction's divisor only has to be digits
            (point ? fraction : integer) += c;
            if (group >= 0 && !point)
                ++group;
        } else if (c == QLatin1Char('.') && !point && !slash) {
            if (group >= 0 && group != 3)
                return n;
            point = true;
        } else if (c == QLatin1Char('/') && !point && !slash && !integer.isEmpty() && (group < 0 || group == 3)) {
            slash = true;
        } else if (c == QLatin1Char(',') && column.thousands && !point && !slash && !integer.isEmpty()
                   && (group < 0 ? integer.size() <= 3 : group == 3)) {
            group = 0;
        } else {
            return n;
        }
    }
    if (integer.isEmpty() && fraction.isEmpty())
        return n; // "." alone
    if (group >= 0 && !point && !slash && group != 3)
        return n; // "1,25": no group of three after the comma
    n.number = true;
    while (integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    qsizetype significant = integer.size() + fraction.size();
    if (integer.isEmpty()) {
        qsizetype zeros = 0;
        while (zeros < fraction.size() && fraction[zeros] == QLatin1Char('0'))
            ++zeros;
        significant -= zeros;
    }
    const bool decimalsOver = column.decimals >= 0 && fraction.size() > column.decimals;
    n.fits = integer.size() <= column.integerDigits && !decimalsOver && significant <= 15;
    if (!n.fits)
        return n;
    const QString plain = (integer.isEmpty() ? QStringLiteral("0") : integer)
                          + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    n.value = plain.toDouble();
    n.text = text.left(start) + numberText(n.value);
    return n;
}

QString numberRefusal(const QString& text, const EntryGridDescription::NumberColumn& column, int maxLength)
{
    const NumberEntry n = readNumberEntry(text, column);
    if (!n.number)
        return column.invalidText.isEmpty() ? QStringLiteral("INVALID ENTRY!") : column.invalidText;
    const bool blank = text.trimmed().isEmpty();
    if (n.fits && (blank || maxLength <= 0 || characterCount(text) <= maxLength))
        return QString();
    // The words name the limits this cell keeps: its length, and those of
    // the column's digits that a number of that length can pass.
    const bool anyLength = maxLength <= 0;
    QStringList limits;
    if (!anyLength)
        limits << QStringLiteral("at most %1 characters").arg(maxLength);
    const bool before = anyLength || column.integerDigits < maxLength;
    const bool after = column.decimals >= 0 && (anyLength || column.decimals + 2 <= maxLength);
    const QString none = column.decimals == 0 ? QStringLiteral("none") : QStringLiteral("%1").arg(column.decimals);
    if (before)
        limits << QStringLiteral("at most %1 digits before the decimal point").arg(column.integerDigits)
                      + (after ? QStringLiteral(" and %1 after it").arg(none) : QString());
    else if (after)
        limits << QStringLiteral("%1 digits after the decimal point").arg(column.decimals == 0 ? QStringLiteral("no") : none);
    const int mostDigits = column.decimals < 0 ? INT_MAX : column.integerDigits + column.decimals;
    if ((anyLength || maxLength > 15) && mostDigits > 15)
        limits << QStringLiteral("15 digits in all");
    return QStringLiteral("The number is too long to be saved!\nType %1.").arg(limits.join(QStringLiteral(", ")));
}

QString numberCellText(const QString& text, const EntryGridDescription::NumberColumn& column)
{
    const NumberEntry n = readNumberEntry(text, column);
    return n.number && n.fits ? n.text : text;
}

} // namespace ui
