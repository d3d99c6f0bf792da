// Allowed: its own layer and lower ones, a header beside it.
#include "chart/frame.h"
#include "patients/patients.h"
#include "platform/db/connection.h"
#include "orders.h"
