#pragma once
// The save road of the billing windows (charge posting, receivable update,
// cash and clinical assessments), written once: the blank-grid refusal, the
// confirmation, the validated user and her right, the complete-row test,
// the window's statements in their one transaction, the failure told, then
// after the commit the window loaded again with the rows not written, the
// slip printed and the list read again, each told as following a save that
// is in the database.  Each window gives only its
// statements and its texts.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAbstractButton;

namespace db {
class Error;
}
namespace ui {
class EntryGrid;
}

namespace charges {

// The rows a save works on, read from the entry grid before its dialogs
// open: each data row's cells (every column) and whether it is complete.
struct EntryRows {
    std::vector<QStringList> entry;
    std::vector<bool> complete;
};
EntryRows entryRows(const ui::EntryGrid& grid);
// Whether any row is complete.
bool anyComplete(const std::vector<bool>& complete);

// The complete rows written in ONE transaction under one number: `draw`
// gives the number at the first complete row (SlipNumberTaken is then set)
// into `number`, `write` writes one row, `after` what follows the rows;
// `rowBegins`, when given, runs first for each complete row.  Returns the
// indexes of the rows written.  A failure anywhere rolls all of it back,
// the number's counter included, clears SlipNumberTaken and throws.
std::vector<int> writeCompleteRows(const std::vector<QStringList>& entry, const std::vector<bool>& complete, QString& number,
                                   const std::function<QString()>& draw, const std::function<void(const QStringList& row)>& write,
                                   const std::function<void()>& after = {}, const std::function<void()>& rowBegins = {});

enum class SaveResult { Blank, NotConfirmed, NotValidated, NoRight, NothingComplete, Failed, Saved };

// What one window's Save is made of, in the order the road takes it.
struct SaveRoad {
    // The grid holds nothing to save: "Can't Save a Blank Charge!! ..." and nothing else.
    bool blank = false;
    // "Please verify that the item(s) entered are true and correct. ..." asked first.
    bool confirm = true;
    // The right the validated user must hold (empty: none), and what she is told without it.
    QString right;
    QString noRight;
    // Whether any row is complete; else nothing is written and the rows stay.
    bool anyComplete = true;
    // The lead of a failure before the commit ("Error While ...: nothing of this save was ...").
    QString notSaved;
    // The button disabled from the end of the validation until the window
    // has been read again, or the save has stopped (null: left as it stands).
    QAbstractButton* button = nullptr;
    // The window's statements in their one transaction, run after the
    // server date is read (unless `datePerRow`: the statements read it for
    // each row); the number they were saved under.  Throws db::Error with
    // nothing written.
    std::function<QString()> post;
    bool datePerRow = false;
    // "The charges were saved under ": the start of every message told after the commit.
    QString savedUnder;
    // After the commit: the window's load again (the grid emptied, the
    // entry begun afresh; it may read) ...
    std::function<void()> restart;
    // ... the rows the save did not write put back into the grid (it reads
    // nothing) ...
    std::function<void()> keep;
    // ... then, with the hospital settings read again, the slip (`slip`
    // names it in the message of a failure: "the charge slip") ...
    std::function<void()> print;
    QString slip;
    // ... and last the window's list read again.
    std::function<void()> refresh;
};

// Runs the road; every failure is told and none leaves the road.
SaveResult runSave(const SaveRoad& road);

// A failure told: `what`, a line break and the engine's description, in a
// critical box titled "Message".
void showFailure(const QString& what, const db::Error& e);

} // namespace charges
