#pragma once
// Before an exam or item becomes an order line: is the same exam still
// pending for the admission, and was it processed today?  And, for laboratory
// exams, the profile rules: a profile stands for a panel of member exams, so
// a member is never ordered beside its profile.
//
// The order every caller follows (the chart's exam lists, the department and
// neurology pick lists, the request entry window, central supply, pharmacy):
//   1. Check_ExamRequested: true refuses the item, nothing more is asked.
//   2. Check_ExamProcessedToday: true refuses it.
//   3. Laboratory exams only: Load_ProfileList.  A profile: when
//      Check_OrderInProfile finds a member already on the grid,
//      Remove_ProfileExamsFromOrder takes the members off; the profile is then
//      ordered.  Not a profile: Check_ExamInProfile true refuses the exam.
// Texts are compared exactly, case included.

#include "chart/orders/textgrid.h"

#include <QObject>
#include <QString>
#include <array>
#include <vector>

namespace chart {

// The members of the laboratory profiles among the orders (mshflexProfileList
// of the chart, and the same grid of the request entry window): column 1
// ExamID, 2 ExamName, 3 ProfileID, 4 ProfileName.  It always keeps one data
// row, blanked when its last member goes.
class ProfileList : public QObject, public TextGrid {
    Q_OBJECT
public:
    struct Col {
        static constexpr int ExamID = 1, ExamName = 2, ProfileID = 3, ProfileName = 4;
        static constexpr int Count = 5;
    };
    // " |<ExamID|<ExamName   ...|<ProfileID|<ProfileName   ..."
    static QString formatString();
    // Column widths in twips, columns 0 to 4.
    static const std::array<int, Col::Count>& widths();

    explicit ProfileList(QObject* parent = nullptr);

    int Rows() const override { return static_cast<int>(m_rows.size()) + 1; }
    int Cols() const override { return Col::Count; }
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;
    // Removes a member row; the only one is blanked instead.
    void removeRow(int row) override;

    void reset();
    bool isEmpty() const { return isEmptyList(); }
    // Writes a member: into row 1 while the list is empty, else a new last row.
    void addMember(const QString& examID, const QString& examName, const QString& profileID, const QString& profileName);
    // Copies the members of another list (the request entry window hands its
    // own to the chart), each by addMember.
    void addMembersOf(const ProfileList& other);

signals:
    void changed();

private:
    using Row = std::array<QString, Col::Count>;
    void checkCell(int row, int col) const;
    std::vector<Row> m_rows;
};

// "STATION..Nurse_CheckExamStatus": a pending request of the same exam shows
// ExamRequestedPrefix, its request date and ExamRequestedSuffix (title
// "Message ", no icon) and answers true.
bool Check_ExamRequested(const QString& idNum, const QString& code, const QString& department);

// "STATION..Nurse_CheckExam_Posted": an exam processed today asks whether to
// repeat it; true when the nurse answers No.
bool Check_ExamProcessedToday(const QString& idNum, const QString& code, const QString& department);

// Adds the members of the profile `code` ("STATION..sp_Nurse_Get_ProfileList")
// to the profile list; true when the exam is a profile.
bool Load_ProfileList(const QString& code, ProfileList& profiles);

// True (with its warning) when a line of `grid` is a member listed in the
// profile list; names the first pair met, grid rows first.
bool Check_OrderInProfile(const ProfileList& profiles, const TextGrid& grid, int codeColumn);

// Takes every line of `grid` whose code is a listed member off the grid; a
// line of the chart's order list gives its list line back first.
void Remove_ProfileExamsFromOrder(const ProfileList& profiles, TextGrid& grid, int codeColumn);

// True (with its warning) when the exam is a member of a profile already
// ordered.  The code is compared as given, the members trimmed.
bool Check_ExamInProfile(const QString& code, const ProfileList& profiles);

// Takes the members of the profile `code` out of the profile list.
void Remove_ProfileRows(const QString& code, ProfileList& profiles);

} // namespace chart
