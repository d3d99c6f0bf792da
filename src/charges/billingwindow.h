#pragma once
// What the billing windows (charge posting, receivable update, cash and
// clinical assessments) do alike around their grids, written once: the
// department labels, the entry's copy of the header, a click on a listed
// line and the Exit.  Each window gives only what is its own.

#include "charges/patientheader.h"

#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QStringList>
#include <functional>

class QFont;
class QGridLayout;
class QGroupBox;
class QPushButton;
class QWidget;

namespace ui {
class FlexGrid;
}

namespace charges {

// The controls every billing window has, under the same names (each window
// adds its own buttons and frames).
struct BillingControls {
    // The station's department codes, and the station (hidden).
    QLabel* lblDepartment[16] = {};
    QLabel* lblDeptCode = nullptr;
    // The entry grid, its floating text box, and the hint in the frame "Message".
    ui::FlexGrid* mshflexEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    QGroupBox* fraMessage = nullptr;
    QLabel* lblMessage = nullptr;
    // The list of the lines entered, the notice over it when it is empty, and the note under it.
    QGroupBox* fraList = nullptr;
    ui::FlexGrid* mshflexList = nullptr;
    QLineEdit* txtMessage = nullptr;
    QLabel* lblNote = nullptr;
    // Re-print the slip, cancel the line.
    QPushButton* cmdOption[2] = {};
};

// The sixteen department labels made in `frame`'s grid, in `font`, down
// each column of `perColumn` first.
void placeDepartmentLabels(QLabel* (&labels)[16], QWidget* frame, QGridLayout* grid, const QFont& font, int perColumn);

// The captions of the sixteen department labels, in order (the entry
// accepts a department by them).
QStringList departmentCaptions(QLabel* const (&labels)[16]);

// The labels filled from the station's charging codes, in the order the
// database returns them, each "<code> - <name>"; a label with no code left
// keeps its caption.  Throws db::Error.
void fillChargingCodes(QLabel* const (&labels)[16]);

// The entry's copy of the header (admission, hospital number, room) and of
// the department captions, as the window's boxes and labels stand; the
// window is a PatientHeader and has the BillingControls.
template <class Entry, class Window>
void copyHeaderToEntry(Entry& entry, const Window& window)
{
    const PatientHeader& header = window;
    const BillingControls& controls = window;
    entry.header.IDNum = header.txtId->text();
    entry.header.HospNum = header.txtPno->text();
    entry.header.Room = header.txtRoom->text();
    entry.departments = departmentCaptions(controls.lblDepartment);
}

// A click on the list: on a line the nurse chose (the heading row is none),
// with the hospital settings read again (when `readSettings`), "Re-print" is
// offered when slips are printed and the cancel button is enabled and shown.
// With no line chosen nothing is offered and false comes back; so too when
// the settings could not be read, which is told.
bool offerListedLine(BillingControls& controls, bool readSettings = true);

// The list of a billing window read again: no line of it is chosen
// (ui::FlexGrid::chosenRow), and re-print and cancel are off until the
// nurse clicks a line.  Pressed before, they would act on whatever row the
// read left current: the heading row, or a line she never chose.
void listReadAgain(BillingControls& controls);

// Before another patient comes into a billing window: `emptyList` takes
// the lines of the one shown out of the list (and leaves it disabled), the
// notice over the list goes, and neither re-print nor cancel is usable.  A
// load that fails part-way would otherwise leave his lines to be cancelled,
// revoked or re-printed under the new or emptied header: a reversal posted,
// or a line revoked, under the wrong admission.
void forgetListedLines(BillingControls& controls, void (*emptyList)(ui::FlexGrid&));

// After a save, the entry begun again with the rows not written: the grid
// is laid out for the rows it has now, so that it is painted once with the
// rest of the window (not its cells first and all of it again when its
// deferred layout comes due a pass later), and the keyboard is in the
// floating text box.
void entryBegunAgain(const BillingControls& controls);

// Exit: the window closes (its frame, in the main window's work area).
void closeWindow(QWidget& window);

// The least size of a billing window: its design size, or what its layout
// needs when that is more, its wrapped note and hint taking the lines they
// need at the width the window has.
QSize leastSize(const QWidget& window, QSize design);

// The list a billing window reads again each time it becomes active.  The
// validation dialog of a save closes while the save is under way, and the
// window becomes active again: that read is left to the save, which reads
// the list itself after its commit (a failure then told as after a save,
// never as a read to try again).  A save that wrote nothing has the list
// read as it ends, a failure told as the list's own.
class ListReadOnActivation {
public:
    explicit ListReadOnActivation(std::function<bool()> read) : m_read(std::move(read)) {}
    // The window became active.
    void activated();
    // Runs a save; `save` gives true when it wrote.
    void save(const std::function<bool()>& save);

private:
    std::function<bool()> m_read;
    bool m_saving = false;
    bool m_missed = false;
};

} // namespace charges
