// Fuzz target: the rows of a list the trading-server client keeps (currencies,
// exchanges, markets, session monitor) under any run of list lines, rows added,
// changed and cleared. A line goes to the first row holding its key (the
// value of attribute 0), or to a new row after the last.
//
// Input: one choice byte (the list, by its low two bits), then lines
// separated by line feeds:
// - "L" clears the list (its rows go; the next line starts again at row 0);
// - "R<count>|<line>" repeats the line count times (at most 40,000), each "$"
//   in it replaced by the repetition's number: a few bytes make an image of
//   tens of thousands of rows, which the replay's time limit fails when the
//   rows are searched line by line (quadratic);
// - anything else is "<command>|<pairs>", sent as "<command>|<list key>|<pairs>".
// Every line gets one more pair in front, 9999 = its serial number.
//
// Checks, besides surviving any input: the rows are numbered 0..count-1; a
// line lands in the row a scan of the rows finds for its key (checked while
// the list is short, so the check stays linear), and an image or update line
// leaves its serial in that row.
#include "tests/fuzz/FuzzCheck.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Links/orderITS.h"
#include "platform/MessageSeam.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"

#include <cstdint>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

struct ListChoice {
    const char *name; // the list's name in the client
    const char *key;  // the key of its lines
};
constexpr ListChoice kLists[] = {
    {"CURRENCY", "CURRENCY"},
    {"EXCHANGE", "EXCHANGE"},
    {"AVAILABLE_MARKETS", "AVAILABLE_MARKETS"},
    {"sessionmon_fuzz", "sessionmon_fuzz"},
};

orderITS &Client()
{
    static orderITS *its = [] {
        tolvLogSetSink(&Quiet);
        platform::SetMessageResponder([](platform::MessageRequest &) { return int(platform::mrOk); });
        SetRv7TerminateHandler([](int) {});
        TRv7ApplicationProfile::GetInstance();
        auto *c = new orderITS(nullptr, QStringLiteral("ITS"), QStringLiteral("S1"));
        for (const ListChoice &l : kLists)
            c->SubscribeList(QString::fromLatin1(l.name));
        return c;
    }();
    return *its;
}

// The row a scan finds for the key: the first holding it, else a new one.
int ScannedRow(const TsubListData &list, const QString &key)
{
    const int count = list.getDataCount();
    for (int i = 0; i < count; ++i)
        if (const TsubItem *row = list.getData(i); row && row->getValue(0) == key)
            return i;
    return count;
}

constexpr int kScanLimit = 256;
constexpr int kRepeatLimit = 40000;

void Feed(orderITS &its, TsubListData &list, const QByteArray &key, const QByteArray &line, qint64 serial)
{
    const qsizetype bar = line.indexOf('|');
    const QByteArray command = bar < 0 ? line : line.left(bar);
    const QByteArray pairs = bar < 0 ? QByteArray() : line.mid(bar + 1);
    const QByteArray serialText = QByteArray::number(serial);
    // The serial goes first, so that no pair of the line can take it apart.
    const QByteArray full = command + '|' + key + "|9999|" + serialText + '|' + pairs;

    const int before = list.getDataCount();
    int expected = -1;
    if (before <= kScanLimit) {
        // A pair whose id is no number ends the reading with an error, here
        // as in the client (which then takes no row).
        try {
            TAttrObject parsed;
            parsed.processCommand(full);
            expected = ScannedRow(list, parsed.getValue(0));
        } catch (...) {
        }
    }
    bool failed = false;
    try {
        its.processDDSMessage(nullptr, full);
    } catch (...) {
        failed = true; // the client's line handler logs and drops it
    }
    const int after = list.getDataCount();
    FUZZ_CHECK(after == before || after == before + 1);
    if (expected < 0 || failed)
        return;
    FUZZ_CHECK(after == (expected == before ? before + 1 : before));
    const TsubItem *row = list.getData(expected);
    FUZZ_CHECK(row != nullptr);
    const QByteArray word = command.trimmed().toLower();
    if ((word == "image" || word == "update") && !pairs.contains("9999"))
        FUZZ_CHECK(row->getValue(9999) == QString::fromLatin1(serialText));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    orderITS &its = Client();
    if (size == 0)
        return 0;
    const ListChoice &choice = kLists[data[0] & 3];
    TsubListData *list = its.ListItems.GetItem(QString::fromLatin1(choice.name));
    FUZZ_CHECK(list != nullptr);
    list->Clear();
    const QByteArray key(choice.key);
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    qint64 serial = 0;
    for (const QByteArray &line : input.split('\n')) {
        if (line == "L") {
            list->Clear();
            continue;
        }
        if (line.startsWith('R')) {
            const qsizetype bar = line.indexOf('|');
            bool ok = false;
            const int count = bar < 0 ? 0 : line.mid(1, bar - 1).toInt(&ok);
            if (ok && count > 0 && count <= kRepeatLimit) {
                const QByteArray pattern = line.mid(bar + 1);
                for (int i = 0; i < count; ++i) {
                    QByteArray one = pattern;
                    Feed(its, *list, key, one.replace('$', QByteArray::number(i)), ++serial);
                }
                continue;
            }
        }
        Feed(its, *list, key, line, ++serial);
    }
    // Rows are numbered without a gap.
    const int count = list->getDataCount();
    for (int i = 0; i < count; ++i)
        FUZZ_CHECK(list->getData(i) != nullptr);
    list->Clear();
    return 0;
}
