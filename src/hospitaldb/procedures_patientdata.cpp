/*
 * Supplies a registration step with an empty body: calling it registers no procedure.
 */
#include "hospitaldb/procedures.h"

namespace hospitaldb {

void registerPatientDataProcedures() {}

} // namespace hospitaldb
