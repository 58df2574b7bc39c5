// The automated-login file: any content of a private file (mode 0600) is
// taken or refused with a reason; a taken one has a login id without
// surrounding blanks and a password, neither holding a line break, and the
// same file open to others is always refused.
#include "Source/App/Rv7AutoLogin.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    static QTemporaryDir dir;
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString path = dir.filePath(QStringLiteral("login"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::Bytes(data, size));
    }
    const bool open = mode & 1;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | (open ? QFileDevice::ReadOther : QFileDevice::Permissions()));
    Rv7AutoLogin login;
    QString error;
    const bool taken = ReadRv7AutoLoginFile(path, login, &error);
    FUZZ_CHECK(taken == error.isEmpty());
    if (open)
        FUZZ_CHECK(!taken);
    if (taken) {
        FUZZ_CHECK(!login.LoginID.isEmpty() && !login.Password.isEmpty());
        FUZZ_CHECK(login.LoginID == login.LoginID.trimmed());
        FUZZ_CHECK(!login.LoginID.contains(u'\n') && !login.Password.contains(u'\n'));
    } else {
        FUZZ_CHECK(login.LoginID.isEmpty() && login.Password.isEmpty());
    }
    return 0;
}
