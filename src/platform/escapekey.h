#pragma once
// Esc and the program's dialogs.  A dialog closes on Esc by itself; most of
// the program's windows are left only through their own buttons (and, where
// they have one, the close box), so that leaving always runs the steps of
// the way out the nurse chose.  Each such window says so here, in one place.

class QDialog;

namespace ui {

// Esc that reaches `dialog` (its controls let it pass) does nothing: the
// dialog stays open.  Its buttons, its close box and its own reject() still
// close it as before.
void escapeDoesNothing(QDialog* dialog);

} // namespace ui
