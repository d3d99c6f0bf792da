#include "platform/linebreaks.h"

#include <QPlainTextEdit>

namespace ui {

QString lfText(const QString& text)
{
    // A text without a carriage return has its breaks written LF already.
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString crLfText(const QString& text) { return lfText(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

QString boxText(const QPlainTextEdit* box) { return crLfText(box->toPlainText()); }

void setBoxText(QPlainTextEdit* box, const QString& text) { box->setPlainText(lfText(text)); }

} // namespace ui
