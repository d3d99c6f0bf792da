#include "platform/forms.h"

#include <QPointer>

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

void unloadForm(QWidget* w)
{
    if (!w) return;
    w->close();
    delete w;
    prune();
}

} // namespace ui
