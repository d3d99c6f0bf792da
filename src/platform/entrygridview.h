#pragma once
// The view of an entry grid (entrygrid.h): the flex grid `mshflexEntry`
// shows the model's cells, the floating editor `txtEntry` lies over the
// current cell, the label `lblMessage` shows the hint.  The view decides no
// rule: it shows the model, hands it the nurse's keys and clicks, and shows
// a key's failure.
//
// The window creates the three controls (with their objectNames), lays out
// the grid and the label as its design says, and puts the editor in the
// same frame as the grid (any widget that holds the grid will do); then:
//
//   m_view = new ui::EntryGridView(*m_grid, mshflexEntry, txtEntry, lblMessage, this);
//
// The view is a child of the grid and goes with it; it does nothing once the
// model is gone.
//
// The view sets the grid's header, column count and widths from the
// description, the editor's colours and font, and keeps them in step with
// the model.  The editor is placed at the cell's left + 25 twips and top +
// 25 twips, as wide as the column less 20 twips and as high as the cell,
// and it follows the cell when the grid scrolls.
//
// Keys: Enter, Home, End and the arrows typed into the editor go to
// EntryGrid::keyDown (Left and Right then still move the caret); every
// character goes through EntryGrid::keyPress.  With `window` given, the view
// also sees every key of that window first: the apostrophe is dropped in
// every control of the window, and F3 anywhere in it runs
// DeleteRow(current row).  A click on a data cell makes it current.
//
// A word-wrapping hint label is kept at least as tall as the longest hint
// needs at the label's least width (or its width, when it has no least
// width), so every hint is read whole and showing one moves nothing.
//
// `headingWidth(col)` gives the width in twips that the header text of a
// column needs, for windows whose widths are computed from it: create the
// view, then set those widths on the model (`EntryGrid::setColWidth`), which
// the view follows.  A setting that hides a column later (IsShowAmount) is
// set the same way.

#include "platform/entrygrid.h"
#include "platform/flexgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>

namespace ui {

class EntryGridView : public QObject {
    Q_OBJECT
public:
    EntryGridView(EntryGrid& model, FlexGrid* grid, QLineEdit* editor, QLabel* hint, QWidget* window = nullptr);
    ~EntryGridView() override;

    EntryGrid* model() const { return m_model; }
    FlexGrid* grid() const { return m_grid; }
    QLineEdit* editor() const { return m_editor; }

    // The width, in twips, that the grid gives a column for its header text.
    int headingWidth(int col) const;

    // Places the editor over the model's editor cell again (after the window
    // moved or resized the grid).
    void placeEditor();

    // The editor's whole text is selected where the text was just set, without
    // laying it out again (false, the default), or by QLineEdit::selectAll()
    // (true).  Both leave the editor alike; the second way is kept to compare
    // against.
    static void selectThroughSelectAll(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncAll();
    void applyWidths();
    void keepRoomForHints();
    void syncEditor();
    void showCurrent();

    QPointer<EntryGrid> m_model;
    QPointer<FlexGrid> m_grid;
    QPointer<QLineEdit> m_editor;
    QPointer<QLabel> m_hint;
    QPointer<QWidget> m_window;
    bool m_syncing = false;
};

} // namespace ui
