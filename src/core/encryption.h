#pragma once
#include "platform/db/error.h"

#include <QString>

namespace core {

// The hospital's text cipher for passwords (mode "E" enciphers, "D"
// deciphers; any other mode gives the empty text).  Key and starting byte
// are the site's settings (NurseStation.ini, [Cipher]).
QString Crypt(const QString& mode, const QString& key, const QString& text);
// The same with an explicit starting byte (0x10-0xFF; outside that range,
// or with an empty key, the result is the empty text).
QString Crypt(const QString& mode, const QString& key, const QString& text, int startByte);

// The site's key (empty when not configured).
QString cipherKey();

// A password holding a character outside the workstation's code page
// (Windows-1252): the cipher would write it as "?", so that two different
// passwords would open the same record.  It is refused before the
// database is asked, and told as the check's failure.
class PasswordOutsideCodePage : public db::Error {
public:
    explicit PasswordOutsideCodePage(QChar character);
};
// The first character of `password` outside the code page (null: none).
QChar outsideCodePage(const QString& password);

// Enciphers a password as the user records hold it, trimmed; throws
// PasswordOutsideCodePage for one the code page cannot hold.
QString encipherPassword(const QString& password);

} // namespace core
