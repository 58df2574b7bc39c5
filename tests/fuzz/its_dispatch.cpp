// Fuzz target: the trading-server client's handling of received lines, one
// line per input line, with every event and channel listened to. Checks,
// besides surviving any input (and no record lost or freed twice, which the
// sanitizers see): the log form of a line never holds a password or a
// session id that the line carried, wherever it was planted; and no log
// message written while the line is handled (a record's report of a value it
// could not read, say) holds a secret that the log form hides.
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/orderITS.h"
#include "platform/CodePage.h"
#include "platform/MessageSeam.h"
#include "platform/NumberParse.h"
#include "tolvlib/tolvLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// What the handling of one line logs.
QStringList g_logged;
void Quiet(const QString &message, tolvLogLevel)
{
    g_logged << message;
}

struct Sink {
    int count = 0;
};

orderITS &Client()
{
    static orderITS *its = [] {
        tolvLogSetSink(&Quiet);
        platform::SetMessageResponder([](platform::MessageRequest &) { return int(platform::mrOk); });
        SetRv7TerminateHandler([](int) {});
        TRv7ApplicationProfile::GetInstance();
        auto *c = new orderITS(nullptr, QStringLiteral("ITS"), QStringLiteral("S1"));
        static Sink sink;
        c->OnOrder.Set(&sink, [](std::unique_ptr<TtolvOrder>) { ++sink.count; });
        c->OnAcctOrder.Set(&sink, [](std::unique_ptr<TtolvOrder>) { ++sink.count; });
        c->OnOrderError.Set(&sink, [](std::unique_ptr<TtolvOrder>) { ++sink.count; });
        c->OnExchOrder.Set(&sink, [](std::unique_ptr<TexchOrder>) { ++sink.count; });
        c->OnSubOrderError.Set(&sink, [](std::unique_ptr<TexchOrder>) { ++sink.count; });
        c->OnTrade.Set(&sink, [](std::unique_ptr<TtolvTrade>) { ++sink.count; });
        c->OnCMPTrade.Set(&sink, [](std::unique_ptr<TtolvTrade>) { ++sink.count; });
        c->OnComm.Set(&sink, [](TtolvOrder *) { ++sink.count; });
        c->OnGeneralErr.Set(&sink, [](const TAttrObject &a) { sink.count += a.Count(); });
        c->OnSessionDisconnect.Set(&sink, [](const TResponceObject &) { ++sink.count; });
        c->OnBODQueryPosition.Set(&sink, [](const TAttrObject &, bool) { ++sink.count; });
        c->OnUserAccounts.Set(&sink, [](const TAttrObject &, const QByteArray &) { ++sink.count; });
        c->SubscribeList(QStringLiteral("CURRENCY"));
        c->SubscribeItemByITS(QStringLiteral("Announcement"));
        return c;
    }();
    return *its;
}

bool Is(QByteArrayView word, const char *name)
{
    return word.trimmed().compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
}

// The ids that carry a password or a session id on a line of this command.
QList<int> SecretIds(const QList<QByteArray> &fields)
{
    QList<int> ids{510, 1510};
    for (qsizetype i = 0; i < std::min<qsizetype>(fields.size(), 2); ++i) {
        for (const char *word : {"login", "relogin", "password", "cashpassword", "checkpwd", "verify", "logout",
                                 "session", "disconnect"})
            if (Is(fields[i], word))
                ids << 0 << 21;
        if (Is(fields[i], "password") || Is(fields[i], "cashpassword"))
            ids << 25;
        if (Is(fields[i], "error"))
            ids << 21;
    }
    return ids;
}

std::map<int, QString> Read(const QByteArray &text, const QList<int> &ids)
{
    std::map<int, QString> out;
    TAttrObject attrs;
    try {
        attrs.processCommand("image|" + text);
    } catch (...) {
        return out;
    }
    for (int id : ids)
        if (const QString *v = attrs.findValue(id))
            out[id] = *v;
    return out;
}

// The log form of a line, read back as the client reads the line (after the
// command word, and after command and key), holds none of the secrets the
// line carried, wherever they were planted.
void CheckMasked(const QByteArray &line)
{
    const QByteArray logged = platform::FromUnicode(orderITS::GenLogMsg(line));
    const QList<QByteArray> fields = line.split('|');
    const QList<int> ids = SecretIds(fields);
    // Lines for the session server are read after their command word only.
    const bool sessionLine = ids.contains(0);
    const qsizetype bar = line.indexOf('|'), loggedBar = logged.indexOf('|');
    const std::pair<QByteArray, QByteArray> views[] = {
        {line, logged},
        {bar < 0 || sessionLine ? QByteArray() : line.mid(bar + 1),
         loggedBar < 0 || sessionLine ? QByteArray() : logged.mid(loggedBar + 1)},
    };
    for (const auto &[raw, shown] : views) {
        const std::map<int, QString> before = Read(raw, ids), after = Read(shown, ids);
        for (const auto &[id, value] : before) {
            int asId = -1;
            if (value.isEmpty() || value == QLatin1String("****")
                || (platform::TryStrToInt(value.toLatin1(), asId) && asId == id))
                continue;
            const auto it = after.find(id);
            if (it != after.end() && it->second == value) {
                std::fprintf(stderr, "its_dispatch: secret in log form\n");
                std::abort();
            }
        }
    }
}

// A field the log form masks and shows nowhere else is a secret: no message
// logged while the line was handled may hold it. Short fields are left out,
// as they turn up in any text.
void CheckNothingLoggedInClear(const QByteArray &line)
{
    const QByteArray logged = platform::FromUnicode(orderITS::GenLogMsg(line));
    if (logged == line)
        return;
    const QList<QByteArray> shown = logged.split('|');
    for (const QByteArray &field : line.split('|')) {
        if (field.size() < 6 || shown.contains(field) || logged.contains(field))
            continue;
        const QString secret = platform::ToUnicode(field);
        for (const QString &message : g_logged) {
            if (message.contains(secret)) {
                std::fprintf(stderr, "its_dispatch: secret logged in clear: %s\n", qPrintable(message));
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    orderITS &its = Client();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : input.split('\n')) {
        g_logged.clear();
        its.processITSMessage(nullptr, line);
        CheckMasked(line);
        CheckNothingLoggedInClear(line);
    }
    return 0;
}
