#include "platform/fonts.h"

#include <QApplication>

namespace ui {

QFont defaultFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

void installFonts()
{
    for (const FontMapping& m : kFontMappings)
        QFont::insertSubstitution(QLatin1String(m.named), QLatin1String(m.drawnWith));
    QApplication::setFont(defaultFont());
}

} // namespace ui
