#include "patients/patients.h"
#include "hospitaldb/hospitaldb.h"
#include "../app/windows.h"
