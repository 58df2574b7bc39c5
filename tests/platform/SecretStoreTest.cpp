/*
 * Writes named texts to a store, reads them back, and checks the file and folder left on disk.
 * Each test gets its own temporary folder from the fixture, so nothing carries over between tests.
 * Two stores opened on one path have only the file in common, which is how the tests tell saved
 * values from remembered ones.
 */
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::SecretStore;

namespace {

// Gives 0 when stat fails, so a missing file cannot match the expected 0600 or 0700. The mask
// drops the file type and keeps the permission bits.
mode_t ModeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class SecretStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Neither "user" nor "secrets" exists at first, so a first Write has to create both.
    QString path() const { return dir.filePath("user/secrets/app.secrets"); }
};

TEST_F(SecretStoreTest, AnyTextComesBackExactly)
{
    SecretStore store(path());
    EXPECT_EQ(store.Read("a"), "");
    EXPECT_FALSE(store.Contains("a"));
    const QString values[] = {"plain", "  blanks  ", "a=b;c", "line\r\nbreak", "\"quoted\"",
                              QString::fromUtf8("\xE5\xAF\x86\xE7\xA0\x81")};
    int n = 0;
    for (const QString &v : values)
        ASSERT_TRUE(store.Write(QStringLiteral("k%1").arg(n++), v));
    n = 0;
    // A second store has to get the values from the file.
    SecretStore again(path());
    for (const QString &v : values)
        EXPECT_EQ(again.Read(QStringLiteral("K%1").arg(n++)), v) << "names ignore case";
    EXPECT_EQ(again.Names().size(), 6);
    const QByteArray raw = [&] {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(raw.contains("plain"));
}

TEST_F(SecretStoreTest, OnlyTheOwnerMayReadIt)
{
    SecretStore store(path());
    ASSERT_TRUE(store.Write("Proxy.Password", "x"));
    EXPECT_EQ(ModeOf(path()), 0600u);
    EXPECT_EQ(ModeOf(QFileInfo(path()).absolutePath()), 0700u);
    // A file someone opened up is narrowed again before it is read.
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
    EXPECT_EQ(store.Read("Proxy.Password"), "x");
    EXPECT_EQ(ModeOf(path()), 0600u);
}

TEST_F(SecretStoreTest, ReplacingAndRemoving)
{
    SecretStore store(path());
    ASSERT_TRUE(store.Write("a", "1"));
    ASSERT_TRUE(store.Write("b", "2"));
    ASSERT_TRUE(store.Write("A", "3"));
    EXPECT_EQ(store.Read("a"), "3");
    EXPECT_EQ(store.Names(), QStringList({"a", "b"}));
    // Writing an empty text removes the entry, and the name "A" above replaced "a" without
    // changing its listed spelling.
    ASSERT_TRUE(store.Write("a", ""));
    EXPECT_FALSE(store.Contains("a"));
    ASSERT_TRUE(store.Remove("b"));
    ASSERT_TRUE(store.Remove("never"));
    EXPECT_TRUE(store.Names().isEmpty());
}

TEST_F(SecretStoreTest, UnusableNamesAndUnwritableFoldersAreRefused)
{
    SecretStore store(path());
    for (const char *name : {"", "a=b", "a\nb", "a\rb"})
        EXPECT_FALSE(store.Write(name, "v")) << name;
    // A plain file stands where the folder should be, so creating the folder fails whatever the
    // user's rights.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SecretStore blocked(dir.filePath("file/app.secrets"));
    EXPECT_FALSE(blocked.Write("a", "v"));
    EXPECT_EQ(blocked.Read("a"), "");
}

TEST_F(SecretStoreTest, DamagedLinesAreSkipped)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the last line is usable. Its value is "b2s=", so the name must end at the first "=",
    // and the "\r" must not spoil the decoding.
    f.write("no equals\n=novalue\nbad=***\ngood=" + QByteArray("ok").toBase64() + "\r\n");
    f.close();
    SecretStore store(path());
    EXPECT_EQ(store.Names(), QStringList({"good"}));
    EXPECT_EQ(store.Read("good"), "ok");
}

} // namespace
