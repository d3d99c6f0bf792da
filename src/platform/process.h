#pragma once
// How the process is set up before the application object is made, and the
// lock that keeps one copy of the program per workstation.

#include <QString>
#include <memory>

class QLockFile;

namespace ui {

// Local times read from the system's zone file once (without TZ the C library
// looks the file up again for every date it converts), and the memory a long
// list frees kept for the next list instead of handed back to the system and
// taken again page by page.
void prepareProcess();

// One copy per workstation: a lock on the file at `path`, held by this
// process until the object goes.  The system lets go of it when the process
// ends, however it ends, so that a copy that crashed leaves no stale lock;
// the file itself stays (taking it away could let two copies lock two
// files).  Nothing is written to it or synced to disk.
class InstanceLock {
public:
    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // False when another holder has the lock (or the file cannot be made).
    bool tryLock();

private:
    QString m_path;
    int m_fd = -1;
    std::unique_ptr<QLockFile> m_other; // systems without flock
};

} // namespace ui
