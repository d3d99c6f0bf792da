#include "platform/process.h"

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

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

InstanceLock::InstanceLock(const QString& path) : m_path(path) {}

InstanceLock::~InstanceLock()
{
#if defined(Q_OS_UNIX)
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool InstanceLock::tryLock()
{
#if defined(Q_OS_UNIX)
    if (m_fd >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
#else
    if (!m_other) {
        m_other = std::make_unique<QLockFile>(m_path);
        m_other->setStaleLockTime(0);
    }
    return m_other->tryLock(0);
#endif
}

} // namespace ui
