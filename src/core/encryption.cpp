#include "core/encryption.h"
#include "core/programsettings.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace core {

namespace {

// Character codes of the workstation's ANSI code page (Windows-1252; Latin-1
// where that is not available).
QByteArray toAnsi(const QString& s)
{
    QStringEncoder enc("windows-1252");
    if (enc.isValid()) {
        QByteArray b = enc.encode(s);
        if (!enc.hasError()) return b;
    }
    return s.toLatin1();
}
QString fromAnsi(const QByteArray& b)
{
    QStringDecoder dec("windows-1252");
    return dec.isValid() ? dec.decode(b) : QString::fromLatin1(b);
}

QString hex2(int v)
{
    QString h = QString::number(v, 16).toUpper();
    return h.size() < 2 ? QStringLiteral(" ") + h : h;
}

} // namespace

QString Crypt(const QString& mode, const QString& key, const QString& text, int startByte)
{
    const QByteArray k = toAnsi(key);
    if (k.isEmpty())
        return QString();
    if (mode == QLatin1String("E")) {
        const QByteArray t = toAnsi(text);
        int prev = startByte & 0xFF;
        QString out = hex2(prev);
        for (int i = 0; i < t.size(); ++i) {
            int v = (static_cast<unsigned char>(t[i]) + prev) % 255;
            v ^= static_cast<unsigned char>(k[i % k.size()]);
            out += hex2(v);
            prev = v;
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        if (text.size() < 2)
            return QString();
        int prev = text.left(2).trimmed().toInt(nullptr, 16);
        QByteArray out;
        for (int pos = 2, i = 0; pos < text.size(); pos += 2, ++i) {
            const int v = text.mid(pos, 2).trimmed().toInt(nullptr, 16);
            const int x = v ^ static_cast<unsigned char>(k[i % k.size()]);
            const int c = x <= prev ? x + 255 - prev : x - prev;
            out.append(static_cast<char>(c));
            prev = v;
        }
        return fromAnsi(out);
    }
    return QString();
}

QString Crypt(const QString& mode, const QString& key, const QString& text)
{
    return Crypt(mode, key, text, programSettings().cipherStartByte);
}

QString cipherKey() { return programSettings().cipherKey; }

QString encipherPassword(const QString& password) { return Crypt(QStringLiteral("E"), cipherKey(), password).trimmed(); }

} // namespace core
