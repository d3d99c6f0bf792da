#include "core/encryption.h"
#include "core/programsettings.h"

namespace core {

namespace {

// Characters 0x80-0x9F of the workstation's ANSI code page (Windows-1252).
// The five bytes the code page leaves undefined stand for themselves.
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The ANSI character code of a character; one the code page cannot hold
// becomes "?", as the workstation's conversion does.
int ansiCode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kAnsiHigh[i] == u)
            return 0x80 + i;
    return '?';
}

QChar fromAnsiCode(int code)
{
    code &= 0xFF;
    return code >= 0x80 && code < 0xA0 ? QChar(kAnsiHigh[code - 0x80]) : QChar(static_cast<char16_t>(code));
}

// Two upper-case hexadecimal digits, a blank in place of a leading zero.
QString hex2(int v)
{
    const QString h = QString::number(v, 16).toUpper();
    return h.size() < 2 ? QStringLiteral(" ") + h : h;
}

int hexValue(const QString& pair)
{
    bool ok = false;
    const int v = pair.trimmed().toInt(&ok, 16);
    return ok ? v : 0;
}

} // namespace

QString Crypt(const QString& mode, const QString& key, const QString& text, int startByte)
{
    // Without a key or a two-digit starting byte the site has no cipher: no
    // text is produced, so no password can ever match.
    if (key.isEmpty() || startByte < 0x10 || startByte > 0xFF)
        return QString();
    auto keyCode = [&key](int i) { return ansiCode(key[i % key.size()]); };

    if (mode == QLatin1String("E")) {
        int prev = startByte;
        QString out = hex2(prev);
        for (int i = 0; i < text.size(); ++i) {
            int v = (ansiCode(text[i]) + prev) % 255;
            v ^= keyCode(i);
            out += hex2(v);
            prev = v;
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        if (text.isEmpty())
            return QString();
        int prev = hexValue(text.left(2));
        QString out;
        for (int pos = 2, i = 0; pos < text.size(); pos += 2, ++i) {
            const int v = hexValue(text.mid(pos, 2));
            const int x = v ^ keyCode(i);
            out += fromAnsiCode(x <= prev ? x + 255 - prev : x - prev);
            prev = v;
        }
        return out;
    }
    return QString();
}

QString Crypt(const QString& mode, const QString& key, const QString& text)
{
    return Crypt(mode, key, text, programSettings().cipherStartByte);
}

QString cipherKey() { return programSettings().cipherKey; }

PasswordOutsideCodePage::PasswordOutsideCodePage(QChar character)
    : db::Error(QStringLiteral("The password holds \"%1\", a character the user records cannot keep.\n"
                               "Use the letters, digits and signs of the code page (Windows-1252).")
                    .arg(character))
{
}

QChar outsideCodePage(const QString& password)
{
    for (const QChar c : password)
        if (ansiCode(c) == '?' && c != QLatin1Char('?'))
            return c;
    return QChar();
}

QString encipherPassword(const QString& password)
{
    if (const QChar c = outsideCodePage(password); !c.isNull())
        throw PasswordOutsideCodePage(c);
    return Crypt(QStringLiteral("E"), cipherKey(), password).trimmed();
}

} // namespace core
