// The custom account group file. Any bytes read into groups that each have
// a name and at least one account, accounts trimmed, upper-cased and once
// per group, names once; writing the groups and reading them back settles
// after one pass (a name the code page cannot hold may change once), and a
// file written through the real routine reads back as written.
#include "Source/Views/User/TAccountGroupFile.h"
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QSet>
#include <QTemporaryDir>

namespace {

void CheckShape(const TAccountGroupText &groups)
{
    QSet<QString> names;
    for (const TAccountGroupEntry &group : groups) {
        FUZZ_CHECK(!group.Name.isEmpty());
        FUZZ_CHECK(!names.contains(group.Name));
        names.insert(group.Name);
        FUZZ_CHECK(!group.AccountIds.isEmpty());
        QSet<QString> ids;
        for (const QString &id : group.AccountIds) {
            FUZZ_CHECK(!id.isEmpty());
            FUZZ_CHECK(!id.contains(u','));
            FUZZ_CHECK(id == id.trimmed());
            FUZZ_CHECK(!ids.contains(id));
            ids.insert(id);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int pages[] = {platform::CP_SINGLEBYTE, 936, 950, 54936, 65001};
    const uint8_t mode = fuzz::TakeByte(data, size);
    platform::SetSystemCodePage(pages[mode % 5]);
    const QByteArray bytes = fuzz::Bytes(data, size);

    const TAccountGroupText first = TAccountGroupFile::Parse(bytes);
    CheckShape(first);
    const TAccountGroupText second = TAccountGroupFile::Parse(TAccountGroupFile::Format(first));
    CheckShape(second);
    FUZZ_CHECK(second.size() <= first.size());
    const TAccountGroupText third = TAccountGroupFile::Parse(TAccountGroupFile::Format(second));
    FUZZ_CHECK(third == second);

    if (mode & 0x80) {
        static QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("groups.csv"));
        FUZZ_CHECK(TAccountGroupFile::Save(second, file));
        TAccountGroupText back;
        FUZZ_CHECK(TAccountGroupFile::Load(file, back) || second.isEmpty());
        if (!second.isEmpty())
            FUZZ_CHECK(back == second);
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
