#pragma once
// What the windows need of the main window: its work area, its menu items by
// name and its pop-up menus.  The main window implements MainFrame and
// announces itself with setMainFrame(); windows reach it only through
// mainFrame(), never by looking for it among the top-level windows.  With no
// main frame (tests of a single window) the helpers below do nothing or show
// the window on its own.

#include <QString>
#include <memory>

class QMdiArea;
class QObject;
class QPoint;
class QWidget;

namespace core {

class MainFrame {
public:
    virtual ~MainFrame() = default;
    // The main window itself, as the parent of the dialogs it opens.
    virtual QWidget* frameWidget() = 0;
    // Its work area, where child windows live.
    virtual QMdiArea* workArea() = 0;
    // Enables or disables the menu item (or whole menu) named `name`;
    // nothing happens when the frame has none of that name.  By default the
    // frame's children are searched by object name.
    virtual void setMenuEnabled(const QString& name, bool enabled);
    // Pops the menu named `name` up at a screen position.
    virtual void popupMenu(const QString& name, const QPoint& globalPos);
};

// The main frame of this run, or nullptr.
MainFrame* mainFrame();
// Announces the main frame; a frame that goes forgets itself (and only
// itself, so that a frame going late cannot clear its successor).
void setMainFrame(MainFrame* frame);
void forgetMainFrame(MainFrame* frame);

// Through the main frame, when there is one.
QWidget* mainFrameWidget();
QMdiArea* mainWorkArea();
void setMenuEnabled(const QString& name, bool enabled);
void popupMenu(const QString& name, const QPoint& globalPos);

// Shows `w` as a maximised child of `area` (or on its own without one) and
// brings it forward.
void showChild(QWidget* w, QMdiArea* area);
void bringForward(QWidget* w);

// The place the nurse is at now (the active child window of `area` or the
// active window, and the widget with the focus), to go back to when the
// window about to open closes: closing a report or a dialog never leaves
// her on another window.  Call it before the window is opened, and hand
// the window (its child frame, its own window) to returnOnClose().
class OpenerPlace {
public:
    explicit OpenerPlace(QMdiArea* area);
    // The place is `window` (with the widget that has, or last had, its focus).
    explicit OpenerPlace(QWidget* window);
    // When `closing` is destroyed, the opener becomes active again and its
    // widget takes the focus back (once the event loop has run).
    void returnOnClose(QObject* closing) const;

private:
    struct Saved;
    std::shared_ptr<Saved> m_saved;
};

} // namespace core
