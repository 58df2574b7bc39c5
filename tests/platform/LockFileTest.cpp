// Lock files between running copies: a held lock is waited for within a
// bound, and one left behind by a copy that ended is taken over, whether it
// names its dead owner or was left empty or cut short.
#include "platform/LockFile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

class LockFileTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath("map.vkbd.lock"); }
    // A lock file as a copy that ended left it, age seconds ago.
    void Leave(const QByteArray &content, int ageSeconds) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
    }
    QTemporaryDir dir;
};

// No running process has this number (above any kernel's pid limit).
const QByteArray kDeadOwner = "2147483000\nrv7\n" + QSysInfo::machineHostName().toUtf8() + "\n";

struct LeftCase
{
    const char *name;
    QByteArray content;
    int ageSeconds;
    bool takenOver;
};

TEST_F(LockFileTest, ALockLeftByACopyThatEndedIsTakenOver)
{
    const LeftCase cases[] = {
        {"empty", "", 60, true},
        {"cut short before its line end", "4242", 60, true},
        {"no number", "rv7\nhost\n", 60, true},
        {"zero", "0\nrv7\nhost\n", 60, true},
        {"bytes of nothing", QByteArray(16, '\0'), 60, true},
        {"whole, its owner gone", kDeadOwner, 0, true},
        // One being written by a live copy right now.
        {"empty and new", "", 0, false},
        {"no number and new", "rv7\n", 0, false},
    };
    // A wait of nothing: a left file is taken over however long its removal
    // takes on a busy machine, not only when the wait is long enough.
    for (const std::chrono::milliseconds wait : {300ms, 0ms})
    for (const LeftCase &c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(testing::Message() << "wait " << wait.count() << " ms");
        Leave(c.content, c.ageSeconds);
        QLockFile lock(path());
        const QDeadlineTimer bound(20000);
        EXPECT_EQ(platform::TakeLockFile(lock, {wait, 5000ms}), c.takenOver);
        EXPECT_FALSE(bound.hasExpired());
        EXPECT_EQ(lock.isLocked(), c.takenOver);
        if (c.takenOver) {
            EXPECT_FALSE(platform::LockFileUnwritten(path()));
            lock.unlock();
            EXPECT_FALSE(QFile::exists(path()));
        } else {
            EXPECT_EQ(lock.error(), QLockFile::LockFailedError);
            QFile::remove(path());
        }
        EXPECT_FALSE(QFile::exists(path() + ".rmlock"));
    }
}

TEST_F(LockFileTest, ALockHeldByARunningCopyIsWaitedForWithinTheBound)
{
    QLockFile held(path());
    ASSERT_TRUE(platform::TakeLockFile(held));
    // Old as it is, its owner runs: it is not taken over.
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QLockFile second(path());
    const QDeadlineTimer bound(20000);
    EXPECT_FALSE(platform::TakeLockFile(second, {200ms, 100ms}));
    EXPECT_FALSE(bound.hasExpired());
    EXPECT_EQ(second.error(), QLockFile::LockFailedError);
    EXPECT_FALSE(second.isLocked());

    held.unlock();
    EXPECT_TRUE(platform::TakeLockFile(second, {200ms, 100ms}));
}

// Empty and old by its time stamp, yet its owner runs and holds it (a
// share whose clock is behind ours makes a fresh lock look old; a copy
// between making the file and writing it): it is not taken over.
TEST_F(LockFileTest, AnUnwrittenLockItsOwnerStillHoldsIsNotTakenOver)
{
    QLockFile owner(path());
    ASSERT_TRUE(owner.tryLock(0));
    Leave("", 3600);
    ASSERT_TRUE(platform::LockFileUnwritten(path()));
    QLockFile second(path());
    const QDeadlineTimer bound(20000);
    EXPECT_FALSE(platform::TakeLockFile(second, {300ms, 100ms}));
    EXPECT_FALSE(bound.hasExpired());
    EXPECT_FALSE(second.isLocked());
    EXPECT_TRUE(QFile::exists(path())) << "the owner's lock file was removed";
    EXPECT_FALSE(QFile::exists(path() + ".rmlock"));

    // Once its owner has ended, it is taken.
    owner.unlock();
    EXPECT_TRUE(platform::TakeLockFile(second, {300ms, 100ms}));
}

// Another user's lock in a shared folder, which this user may not read: it
// counts as written, and is never taken over however old it looks.
TEST_F(LockFileTest, ALockThisUserCannotReadIsNeverTakenOver)
{
    Leave("", 3600);
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::Permissions()));
    if (QFile probe(path()); probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads every file (a superuser)";
    EXPECT_FALSE(platform::LockFileUnwritten(path()));
    QLockFile lock(path());
    const QDeadlineTimer bound(20000);
    EXPECT_FALSE(platform::TakeLockFile(lock, {300ms, 100ms}));
    EXPECT_FALSE(bound.hasExpired());
    EXPECT_TRUE(QFile::exists(path()));
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(LockFileTest, ALockThatCannotBeMadeFailsAtOnce)
{
    QLockFile lock(dir.filePath("no/such/folder/map.vkbd.lock"));
    const QDeadlineTimer bound(20000);
    EXPECT_FALSE(platform::TakeLockFile(lock));
    EXPECT_FALSE(bound.hasExpired());
    EXPECT_NE(lock.error(), QLockFile::NoError);
}

TEST_F(LockFileTest, WhatCountsAsUnwritten)
{
    EXPECT_FALSE(platform::LockFileUnwritten(path())) << "missing: nothing left over";
    Leave("", 0);
    EXPECT_TRUE(platform::LockFileUnwritten(path()));
    Leave("17", 0);
    EXPECT_TRUE(platform::LockFileUnwritten(path()));
    Leave("17\n", 0);
    EXPECT_FALSE(platform::LockFileUnwritten(path()));
    Leave(" 17 \r\nrv7\n", 0);
    EXPECT_FALSE(platform::LockFileUnwritten(path()));
    Leave("-3\n", 0);
    EXPECT_TRUE(platform::LockFileUnwritten(path()));
}

} // namespace
