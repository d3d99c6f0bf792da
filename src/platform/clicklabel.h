#pragma once
// A caption that acts as a button (the small dialogs' "Exit" and "Save"):
// clicked when the mouse is released over it; `hovered` tells when the mouse
// enters and leaves, so the picture behind it can change.

#include <QLabel>
#include <QMouseEvent>

namespace ui {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void hovered(bool over);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            emit clicked();
        QLabel::mouseReleaseEvent(e);
    }
    void enterEvent(QEnterEvent* e) override
    {
        emit hovered(true);
        QLabel::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        emit hovered(false);
        QLabel::leaveEvent(e);
    }
};

} // namespace ui
