#pragma once
// Pictures a window shows every time it is made (standard icons, the report
// list's images): made once per program and kept, not decoded afresh for
// each window.

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <functional>

namespace ui {

// The picture kept under `key`, made by `make` the first time.
QPixmap keptPixmap(const QString& key, const std::function<QPixmap()>& make);
// The application style's standard picture at `size` pixels square.
QPixmap standardPixmap(QStyle::StandardPixmap which, int size);
// The application style's standard icon, made once (its pictures are decoded
// as it is made).
QIcon standardIcon(QStyle::StandardPixmap which);

} // namespace ui
