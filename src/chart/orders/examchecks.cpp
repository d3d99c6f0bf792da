/*
 * Keeps the list of exams that belong to the chosen profiles and checks orders against it and
 * against the database. Load_ProfileList fills a ProfileList from the database; the check
 * functions then look for exams present both in the order and in a profile, and the remove
 * functions take the matching lines out of one list or the other. ProfileList is addressed like a
 * grid, with row 0 as the heading and members from row 1, and emits changed() when its content is
 * altered. Database errors are not caught here and go to the caller.
 */
#include "chart/orders/examchecks.h"
#include "core/format.h"
#include "core/globals.h"
#include "platform/messages.h"

#include <stdexcept>

namespace chart {

using core::fmt::trimBlanks;

// ---- The profile list ----------------------------------------------------------------

QString ProfileList::formatString()
{
    // Headings are separated by "|", and a leading "<" marks left alignment. TextMatrix splits
    // this text and indexes it by column, so it must hold as many headings as there are columns.
    // The trailing blanks stay part of the heading text.
    return QStringLiteral(" |<ExamID|<ExamName") + QString(25, QLatin1Char(' ')) + QStringLiteral("|<ProfileID|<ProfileName")
           + QString(22, QLatin1Char(' '));
}

const std::array<int, ProfileList::Col::Count>& ProfileList::widths()
{
    static const std::array<int, Col::Count> w = {1, 700, 2000, 700, 2000};
    return w;
}

// The list holds at least one row at all times, a blank one when it has no members; addMember and
// removeRow rely on this when they call front().
ProfileList::ProfileList(QObject* parent) : QObject(parent) { m_rows.resize(1); }

void ProfileList::checkCell(int row, int col) const
{
    // Row 0 is refused here, so the heading can be read through TextMatrix but not written or
    // removed.
    if (row < 1 || row >= Rows() || col < 0 || col >= Col::Count)
        throw std::out_of_range("Subscript out of range");
}

QString ProfileList::TextMatrix(int row, int col) const
{
    if (row == 0) {
        static const QStringList h = formatString().split(QLatin1Char('|'));
        if (col < 0 || col >= Col::Count)
            throw std::out_of_range("Subscript out of range");
        QString t = h[col];
        return t.startsWith(QLatin1Char('<')) ? t.mid(1) : t;
    }
    checkCell(row, col);
    return m_rows[static_cast<size_t>(row - 1)][static_cast<size_t>(col)];
}

void ProfileList::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    m_rows[static_cast<size_t>(row - 1)][static_cast<size_t>(col)] = text;
    emit changed();
}

void ProfileList::removeRow(int row)
{
    checkCell(row, 0);
    // The last row is blanked instead of erased, to keep one row in the list. The loop starts at
    // ExamID and leaves column 0 as it is.
    if (m_rows.size() == 1) {
        for (int c = Col::ExamID; c <= Col::ProfileName; ++c)
            m_rows.front()[static_cast<size_t>(c)].clear();
    } else {
        // Grid row 1 is element 0, hence the 1 taken off.
        m_rows.erase(m_rows.begin() + (row - 1));
    }
    emit changed();
}

void ProfileList::reset()
{
    m_rows.assign(1, Row());
    emit changed();
}

void ProfileList::addMember(const QString& examID, const QString& examName, const QString& profileID,
                            const QString& profileName)
{
    // A blank ExamID in the first row means the list is empty, and that row is then filled in
    // place of a new one. A first member added without an ExamID would therefore be overwritten by
    // the next.
    if (!m_rows.front()[Col::ExamID].isEmpty())
        m_rows.push_back(Row());
    // The cells are set directly rather than through setTextMatrix, so changed() is emitted once
    // for the whole member and not for each cell.
    Row& r = m_rows.back();
    r[Col::ExamID] = examID;
    r[Col::ExamName] = examName;
    r[Col::ProfileID] = profileID;
    r[Col::ProfileName] = profileName;
    emit changed();
}

void ProfileList::addMembersOf(const ProfileList& other)
{
    // Without this the blank row of an empty list would be copied as a member.
    if (other.isEmpty())
        return;
    // Duplicates are not looked for. `other` must be a different list: Rows() is read anew on each
    // turn, and a list added to itself would never reach its end.
    for (int i = 1; i < other.Rows(); ++i)
        addMember(other.TextMatrix(i, Col::ExamID), other.TextMatrix(i, Col::ExamName),
                  other.TextMatrix(i, Col::ProfileID), other.TextMatrix(i, Col::ProfileName));
}

// ---- Status checks --------------------------------------------------------------------

bool Check_ExamRequested(const QString& idNum, const QString& code, const QString& department)
{
    // Any row returned means the exam is already requested; the box only informs, and the result
    // is true whatever the user does.
    db::Recordset rs = core::db().call(QStringLiteral("STATION..Nurse_CheckExamStatus"),
                                       {trimBlanks(idNum), trimBlanks(code), trimBlanks(department)});
    if (rs.eof())
        return false;
    msg::box(core::ExamRequestedPrefix + trimBlanks(core::fmt::valueText(rs.field(QStringLiteral("Requestdate"))))
                 + core::ExamRequestedSuffix,
             msg::Buttons::OK, msg::Icon::None, QStringLiteral("Message "));
    return true;
}

bool Check_ExamProcessedToday(const QString& idNum, const QString& code, const QString& department)
{
    db::Recordset rs = core::db().call(QStringLiteral("STATION..Nurse_CheckExam_Posted"),
                                       {trimBlanks(idNum), trimBlanks(code), trimBlanks(department)});
    if (rs.eof())
        return false;
    // True tells the caller to drop the exam, and only the answer No gives it. Yes returns false,
    // the same as when nothing was processed today.
    const msg::Answer a =
        msg::box(QStringLiteral("This Request has been PROCCESSED TODAY AT ")
                     + trimBlanks(core::fmt::valueText(rs.field(QStringLiteral("ProcessDate"))))
                     + QStringLiteral("! Do you wish to REPEAT it ?"),
                 msg::Buttons::YesNo, msg::Icon::Critical, QStringLiteral("Message "));
    return a == msg::Answer::No;
}

// ---- Profiles -------------------------------------------------------------------------

bool Load_ProfileList(const QString& code, ProfileList& profiles)
{
    db::Recordset rs = core::db().call(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {trimBlanks(code)});
    // Noted before the loop, which leaves the recordset at its end. The members are added to those
    // already in the list; a caller wanting only this profile must reset the list first.
    const bool found = !rs.eof();
    for (; !rs.eof(); rs.moveNext())
        profiles.addMember(rs.text(QStringLiteral("ExamID")), rs.text(QStringLiteral("ExamName")),
                           rs.text(QStringLiteral("ProfileID")), rs.text(QStringLiteral("ProfileName")));
    return found;
}

bool Check_OrderInProfile(const ProfileList& profiles, const TextGrid& grid, int codeColumn)
{
    using C = ProfileList::Col;
    for (int i = 1; i < grid.Rows(); ++i) {
        const QString code = trimBlanks(grid.TextMatrix(i, codeColumn));
        for (int j = 1; j < profiles.Rows(); ++j) {
            // Both sides are trimmed, so padding blanks do not hide a match. The first match is
            // reported and ends the search; further exams in common are not named.
            if (code != trimBlanks(profiles.TextMatrix(j, C::ExamID)))
                continue;
            msg::warn(QStringLiteral("The Exam ") + trimBlanks(profiles.TextMatrix(j, C::ExamName))
                      + QStringLiteral(" in the ORDER LIST is included in this Profile(")
                      + trimBlanks(profiles.TextMatrix(j, C::ProfileName)) + QStringLiteral(")"));
            return true;
        }
    }
    return false;
}

void Remove_ProfileExamsFromOrder(const ProfileList& profiles, TextGrid& grid, int codeColumn)
{
    using C = ProfileList::Col;
    // Scans again from the top after every row removed, until a whole scan
    // removes nothing.
    for (bool removed = true; removed;) {
        // Each scan removes one line at most, because a removal shifts the lines below it and i
        // would then point at a different one.
        removed = false;
        for (int i = 1; i < grid.Rows() && !removed; ++i) {
            for (int j = 1; j < profiles.Rows(); ++j) {
                // Once the only line has been emptied below, its blank code must not be compared
                // with the remaining members.
                if (grid.isEmptyList())
                    break;
                if (trimBlanks(grid.TextMatrix(i, codeColumn)) != trimBlanks(profiles.TextMatrix(j, C::ExamID)))
                    continue;
                // The tick is cleared in the list the line came from: a member
                // code met on a line of another list would otherwise put that
                // line into the laboratory list in place of one of its own.
                grid.untickSource(i);
                // Here `removed` stays false, so the scan runs out and the outer loop ends.
                if (grid.dataRows() == 1) {
                    // The only line: emptied up to its column 15, the rest kept.
                    for (int c = 1; c <= 15 && c < grid.Cols(); ++c)
                        grid.setTextMatrix(1, c, QString());
                } else {
                    grid.removeRow(i);
                    removed = true;
                    break;
                }
            }
        }
    }
}

bool Check_ExamInProfile(const QString& code, const ProfileList& profiles)
{
    using C = ProfileList::Col;
    for (int i = 1; i < profiles.Rows(); ++i) {
        // Only the list's side is trimmed, so the caller must pass a code without surrounding
        // blanks: "12 " would not match "12".
        if (code != trimBlanks(profiles.TextMatrix(i, C::ExamID)))
            continue;
        msg::warn(QStringLiteral("This Exam ") + trimBlanks(profiles.TextMatrix(i, C::ExamName))
                  + QStringLiteral(" is included in this Profile(") + trimBlanks(profiles.TextMatrix(i, C::ProfileName))
                  + QStringLiteral(")"));
        return true;
    }
    return false;
}

void Remove_ProfileRows(const QString& code, ProfileList& profiles)
{
    using C = ProfileList::Col;
    // Matched against ProfileID, not ExamID: all the exams that one profile brought in go
    // together.
    const QString c = trimBlanks(code);
    for (bool removed = true; removed;) {
        removed = false;
        for (int i = 1; i < profiles.Rows(); ++i) {
            // Keeps a blank code from matching the blank row of an empty list.
            if (profiles.isEmpty())
                return;
            if (trimBlanks(profiles.TextMatrix(i, C::ProfileID)) != c)
                continue;
            // This was the last member, so nothing is left to scan after it.
            if (profiles.dataRows() == 1) {
                profiles.removeRow(1); // blanks it
                return;
            }
            // Scanning starts over after each removal. With profiles 7, 7, 9 and code 7, row 1 is
            // removed twice, and the third scan finds only 9 and ends the loop.
            profiles.removeRow(i);
            removed = true;
            break;
        }
    }
}

} // namespace chart
