#pragma once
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
// Enciphers a password as the user records hold it, trimmed.
QString encipherPassword(const QString& password);

} // namespace core
