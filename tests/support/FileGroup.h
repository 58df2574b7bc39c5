#pragma once
// Groups of files for tests of what a save keeps: a group other than the
// process's own that it may give a file, and the group a file has.
#include <QFile>
#include <QString>

#include <optional>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// A group, not the process's own, that the process may give its files:
// root may give any, so any other group the system knows; anyone else one
// of the user's other groups. None when the user has no other group; `why`
// then says so, for the test's skip.
inline std::optional<gid_t> OtherGroup(QString *why = nullptr)
{
    const gid_t own = ::getegid();
    if (::geteuid() == 0) {
        std::optional<gid_t> found;
        ::setgrent();
        while (const struct group *g = ::getgrent()) {
            if (g->gr_gid != own) {
                found = g->gr_gid;
                break;
            }
        }
        ::endgrent();
        if (!found && why)
            *why = QStringLiteral("the system knows no group but root's own");
        return found;
    }
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(count > 0 ? count : 0));
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (gid_t g : groups)
            if (g != own)
                return g;
    }
    if (why)
        *why = QStringLiteral("the test user belongs to no group but its own (%1)").arg(own);
    return std::nullopt;
}

// The file's group; none when there is no file.
inline std::optional<gid_t> GroupOf(const QString &file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return std::nullopt;
    return st.st_gid;
}

} // namespace testsupport
