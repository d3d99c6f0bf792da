#pragma once
// A database or component error met by the patient list is shown to the nurse
// with its description; the list carries on.

#include "platform/db/error.h"
#include "platform/messages.h"

namespace patients {

inline void showError(const db::Error& e) { msg::box(e.description(), msg::Buttons::OK, msg::Icon::Critical); }

} // namespace patients
