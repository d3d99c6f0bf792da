#pragma once
// The chart's "&Nurses Notes" tab: a new note (date, time, shift, text) on
// the "Notes Entry" page, the admission's notes on the "Past Notes" page, its
// printout, and the correction of a note by its author.  The nurse who writes
// or corrects a note is asked for by the transaction-validation dialog.

#include "chart/chartpage.h"

#include <array>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace ui {
class FlexGrid;
}

namespace chart {

class NursesNotesPage : public ChartPage {
    Q_OBJECT
public:
    explicit NursesNotesPage(frmFinal& chart);

    QTabWidget* SSNotebookNotes = nullptr; // "Notes Entry", "Past Notes"
    // 0 date and 1 time of a new note; 2 date and 3 time of the note shown.
    std::array<QDateTimeEdit*, 4> dtpNotes{};
    std::array<QComboBox*, 2> cboShift{};
    QPlainTextEdit* txtNotesEntry = nullptr;
    std::array<QPushButton*, 3> cmdSaveNotes{}; // 0 "Save", 1 "Edit", 2 "Update"
    ui::FlexGrid* mshflexPrevNotes = nullptr;
    std::array<QLabel*, 14> lblInfo{}; // 13: the shown note's author
    QPlainTextEdit* txtPrevNotes = nullptr;
    QPushButton* cmdNotesPrint = nullptr;
    QPushButton* cmdNotesExit = nullptr;

    void load() override { Load_NursesNotes(); }
    void admissionChanged() override;

    // Sets the tab up for a new note and lists the admission's notes.
    void Load_NursesNotes();
    void cmdSaveNotes_Click(int index);
    void mshflexPrevNotes_Click();
    void cmdNotesPrint_Click();
    void cmdNotesExit_Click();

private:
    // The list read (and the note's date and shift set from the server's
    // clock); a database error goes to the caller.
    void readNursesNotes();
    void Save();
    void Edit();
    void Update();
    // True when `user` wrote note `transNum`.
    bool wroteNote(const QString& transNum, const QString& user);
    void refuseEdit(const QString& author);
    void setPastNoteEditable(bool on);

    // The note being corrected and the nurse validated for it, from an
    // accepted Edit until the Update (or until the chart moves on).
    QString m_editTransNum, m_editUser, m_editAuthor;
};

} // namespace chart
