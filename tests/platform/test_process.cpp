// One copy of the program per workstation: the instance lock.

#include "platform/process.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Both lock objects live in the test's own process, so the lock has to keep out a second holder
// there too, not just another program. The inner scope ends the holder, and that alone must free
// the file for the third object.
TEST(InstanceLock, OneHolderAtATimeAndACopyThatEndedLeavesNoStaleLock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance.lock"));
    {
        // The file an earlier copy left behind, with what it wrote in it.
        QFile left(path);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write("4242\nNurseStation\nworkstation\n");
    }
    {
        ui::InstanceLock first(path);
        ASSERT_TRUE(first.tryLock()) << "a file nobody holds does not keep the program out";
        ui::InstanceLock second(path);
        EXPECT_FALSE(second.tryLock());
    }
    ui::InstanceLock again(path);
    EXPECT_TRUE(again.tryLock()) << "let go when the holder went";
}

TEST(InstanceLock, AnotherProcessHoldsItUntilItEndsHoweverItEnds)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("instance.lock")));
    int ready[2], end[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(end), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another copy: takes the lock, then ends without letting go of it.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT, 0666);
        // The child calls flock itself, so the test passes only if InstanceLock respects such a
        // lock on the same file. LOCK_NB makes a refusal come back as 'n' instead of hanging.
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        // Blocks until the parent writes its byte, keeping the lock held meanwhile.
        char c;
        (void)!::read(end[0], &c, 1);
        // _exit runs no destructors, so the forked copy of dir does not delete the parent's
        // folder; the kernel closes the descriptor.
        _exit(0);
    }
    char ok = 0;
    // Waits for the child's answer, so tryLock below cannot run too early.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    {
        ui::InstanceLock mine(QFile::decodeName(path));
        EXPECT_FALSE(mine.tryLock());
    }
    (void)!::write(end[1], "x", 1);
    int status = 0;
    waitpid(child, &status, 0);
    ui::InstanceLock mine(QFile::decodeName(path));
    EXPECT_TRUE(mine.tryLock());
    for (int fd : {ready[0], ready[1], end[0], end[1]})
        ::close(fd);
}

} // namespace
