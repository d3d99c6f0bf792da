/*
 * Keeps pictures for reuse in two ways: pixmaps by text key in Qt's shared QPixmapCache, icons in
 * a table of its own.
 */
#include "platform/pictures.h"

#include <QApplication>
#include <QHash>
#include <QPixmapCache>

namespace ui {

QPixmap keptPixmap(const QString& key, const std::function<QPixmap()>& make)
{
    QPixmap p;
    if (QPixmapCache::find(key, &p))
        return p;
    // QPixmapCache drops entries when it is full, so `make` may run again for the same key and
    // should give the same picture each time.
    p = make();
    QPixmapCache::insert(key, p);
    return p;
}

QPixmap standardPixmap(QStyle::StandardPixmap which, int size)
{
    // The size is part of the key: value 9 at 16 pixels is kept as "ui-standard-9-16", apart from
    // the same picture at 32.
    return keptPixmap(QStringLiteral("ui-standard-%1-%2").arg(int(which)).arg(size),
                      [&] { return QApplication::style()->standardIcon(which).pixmap(size, size); });
}

QIcon standardIcon(QStyle::StandardPixmap which)
{
    // Kept for the program's life, never destroyed after the application.
    static auto* kept = new QHash<int, QIcon>;
    auto it = kept->find(int(which));
    if (it == kept->end())
        it = kept->insert(int(which), QApplication::style()->standardIcon(which));
    return *it;
}

} // namespace ui
