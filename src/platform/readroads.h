#pragma once
// The two roads of a window's reads, for the steps that are no save of their
// own.  `read` runs; a database error (a report's too) is caught and told
// through the message service, and the window goes on; false when it failed.
//  - readShown: a read on activation, a list read again, a look-up before a
//    save: the error after the window's own `lead` ("Error While Loading
//    Assessments  ").
//  - afterSave: what follows a committed save (the window read again, the
//    slip printed): told through msg::showSavedButNotRefreshed with `saved`,
//    never as a failed save.
#include <QString>
#include <functional>

namespace msg {

bool readShown(const QString& lead, const std::function<void()>& read);
bool afterSave(const QString& saved, const std::function<void()>& read);

} // namespace msg
