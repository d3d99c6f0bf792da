#pragma once
// The check of a box that runs when the nurse leaves it, as the hospital's
// windows validate a box: when the focus moves from the box to a control
// that causes validation (every control does unless it is marked with
// setCausesValidation(false)), and when the window asks for it (Enter in the
// box, a Save that must find the box checked).  A check that fails keeps the
// focus in the box; a mouse click that moved the focus away is then dropped,
// so the button clicked does not act.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// Whether moving the focus onto `w` runs the check of the box it leaves.
void setCausesValidation(QWidget* w, bool causes);
bool causesValidation(const QWidget* w);

class BoxCheck : public QObject {
    Q_OBJECT
public:
    // `check` returns false to keep the focus in `box`.
    BoxCheck(QWidget* box, std::function<bool()> check);
    ~BoxCheck() override;

    // Runs the check now; on failure the focus goes back to the box.
    bool run();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void focusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> m_box;
    std::function<bool()> m_check;
    QPointer<QWidget> m_swallow; // the control whose click is dropped
    bool m_running = false;
    bool m_pressed = false;
};

} // namespace ui
