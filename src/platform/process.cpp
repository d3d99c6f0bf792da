#include "platform/process.h"

#include <QByteArray>
#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {

void prepareProcess()
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
#if defined(__GLIBC__)
    // A result or a grid of a few thousand rows takes a few megabytes at a
    // time.  By default the C library maps blocks of that size afresh and
    // gives the top of the heap back on every free, so each reload of a long
    // list faults its memory in again; a few tens of megabytes kept are
    // cheaper than that on a nurse's workstation.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace ui
