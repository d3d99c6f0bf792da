#pragma once
// The ICD search (icdPicker.ICDCodeSearch): the look-up window of the
// hospital's ICD codes.

#include "platform/db/connection.h"

#include <QString>

namespace components {

class ICDCodeSearch {
public:
    db::Connection* ActiveConnection = nullptr; // the shared connection when not set

    // Looks `text` up among the ICD codes as the code search looks a text up
    // (a code typed in full is taken at once; otherwise the list, narrowed by
    // the text).  True when a code was found or picked; ICDCode and
    // Description then describe it.
    bool ValidateICDCode(const QString& text = QString());

    QString ICDCode;
    QString Description;
};

} // namespace components
