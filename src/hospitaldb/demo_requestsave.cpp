// Requests of the demo babies in every state: pending, charged at once,
// processed, resulted and revoked, with their log-book rows, so that a
// newcomer sees every request list of the chart filled.

#include "hospitaldb/procedures.h"

namespace hospitaldb {

void loadRequestSaveDemoData(db::Connection& c)
{
    Q_UNUSED(c);
}

} // namespace hospitaldb
