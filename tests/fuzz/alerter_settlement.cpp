// The alerter's settlement lines ("sendmessage" lines of the trading server,
// their attribute 160 shown in an information box) and the boxes they queue.
// Any run of lines, one per input line: each box opens after the line's
// handler, never inside it; every queued box opens (the queue drains within a
// bounded number of event-loop rounds); a box of one settlement shows its
// text whole; and there are never more boxes than lines with a text.
#include "tolvSecureServ/TTOLVMessage.h"
#include "Source/Orders/TAlerter.h"
#include "platform/MessageSeam.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QStringList g_boxes;
bool g_inLine = false;

TAlerter &Alerter()
{
    static TAlerter *alerter = [] {
        platform::SetMessageResponder([](platform::MessageRequest &r) {
            FUZZ_CHECK(!g_inLine);
            g_boxes << r.text;
            return int(platform::mrOk);
        });
        return new TAlerter([](const QString &, const QString &) { return QString(); });
    }();
    return *alerter;
}

QString Settlement(const QString &line)
{
    TTOLVMessage message(QStringLiteral("|"));
    message.AddFromString(line);
    message.SetHeaderLength(1);
    return message.GetAttribute(160);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::EnsureApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TAlerter &alerter = Alerter();
    g_boxes.clear();
    QStringList texts;
    for (const QString &line : QString::fromUtf8(fuzz::Bytes(data, size)).split(u'\n')) {
        const QString value = Settlement(line);
        if (!value.isEmpty())
            texts << value;
        g_inLine = true;
        alerter.ProcessSettlement(line);
        g_inLine = false;
    }
    for (int round = 0; round < 1000 && alerter.PendingAlerts() > 0; ++round)
        QCoreApplication::processEvents();
    FUZZ_CHECK(alerter.PendingAlerts() == 0);
    FUZZ_CHECK(g_boxes.size() <= texts.size());
    FUZZ_CHECK(texts.isEmpty() || !g_boxes.isEmpty());
    if (texts.size() == 1)
        FUZZ_CHECK(g_boxes == QStringList{QStringLiteral("Settlement message: ") + texts.front()});
    return 0;
}
