/*
 * Keeps the loaded windows in a list of guarded pointers, pruned of destroyed ones before each
 * use, and unloads, destroys or centres windows.
 */
#include "platform/forms.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace ui {

namespace {
QList<QPointer<QWidget>>& forms()
{
    static QList<QPointer<QWidget>> list;
    return list;
}
void prune()
{
    forms().removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}
} // namespace

void registerForm(QWidget* w)
{
    prune();
    for (const auto& p : forms())
        if (p == w) return;
    forms().push_back(w);
}

QList<QWidget*> loadedForms()
{
    prune();
    QList<QWidget*> out;
    for (const auto& p : forms()) out << p.data();
    return out;
}

bool unloadForm(QWidget* w)
{
    if (!w) return true;
    QPointer<QWidget> guard(w);
    if (auto* h = dynamic_cast<UnloadHandler*>(w))
        h->Form_Unload();
    // The guard turns null if Form_Unload destroyed the window; close() is then skipped and
    // deleting null does nothing.
    if (guard && !w->close())
        return false;
    destroyForm(guard);
    return true;
}

void destroyForm(QWidget* w)
{
    delete w;
    prune();
}

void centreOnScreen(QWidget* w)
{
    // A 400 by 300 window on a 1920 by 1080 area at (0,0) goes to (959,539) - (199,149) =
    // (760,390).
    if (QScreen* s = QGuiApplication::primaryScreen())
        w->move(s->availableGeometry().center() - w->rect().center());
}

} // namespace ui
