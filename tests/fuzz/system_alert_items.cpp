// Items the servers push to the system alert control (broadcasts,
// announcements): any line is applied to an item, and the addressing and
// the shown texts are worked out from it without fault. An address list
// matches a login only by a whole item.
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/WorkModes/TAlertControl.h"
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const QByteArray bytes = fuzz::Bytes(data, size);
    const qsizetype cut = bytes.indexOf('\n');
    const QByteArray line = cut < 0 ? bytes : bytes.left(cut);
    const QString login = cut < 0 ? QStringLiteral("DEMO") : platform::ToUnicode(bytes.mid(cut + 1));
    TsubItem item;
    item.SetKey(QStringLiteral("broadcast"));
    try {
        item.processCommand(line);
    } catch (const EInvalidAttrId &) {
        // The pairs read before the bad one stay.
    }
    const QString accounts = item.getValue(10), users = item.getValue(13), accountUser = item.getValue(74);
    for (const bool iMode : {false, true}) {
        const bool shown = TAlertControl::BroadcastIsFor(iMode, accounts, users, login, accountUser);
        if (accounts.isEmpty() && users.isEmpty())
            FUZZ_CHECK(!shown);
        if (!iMode && !accounts.isEmpty())
            FUZZ_CHECK(!shown);
        TAlertControl::AnnouncementIsFor(iMode, accounts, users, login, accountUser, item.getValue(0));
    }
    if (TAlertControl::ListContains(users, login)) {
        FUZZ_CHECK(!login.isEmpty());
        FUZZ_CHECK(users.split(u',').contains(login) || users.contains(u' '));
    }
    const QString text = DeCodeUniCode(platform::FromUnicode(item.getValue(25)));
    FUZZ_CHECK(text.size() <= item.getValue(25).size() + 1);
    const QString announcement = TAlertControl::AnnouncementText(platform::FromUnicode(item.getValue(25)));
    FUZZ_CHECK(announcement.startsWith(QStringLiteral("[Announcement]\r\n")));
    return 0;
}
