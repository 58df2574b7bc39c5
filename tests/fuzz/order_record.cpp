// Fuzz target: order, exchange-order and trade records read from a received
// line, written back, and user-typed texts carried in command lines.
//
// Checks, besides surviving any input:
// - a record's image reads back without a single invalid value, and from
//   the second generation on reading and writing is a fixed point (the
//   first image may differ: negative Value43/Value44 are not written), on a
//   single-byte system;
// - a user text put in through the setters either is refused or comes back
//   as the one value it was written as, leaving every other field alone.
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool g_invalid = false;
void Sink(const QString &line, tolvLogLevel)
{
    if (line.contains(QLatin1String("Invalid value[")))
        g_invalid = true;
}

void Check(bool ok, int line)
{
    if (!ok) {
        std::fprintf(stderr, "order_record: check at line %d failed\n", line);
        std::abort();
    }
}
#define CHECK(x) Check((x), __LINE__)

QByteArray Bytes(const QString &image)
{
    return platform::FromUnicode(image);
}

void RoundTrip(const QByteArray &line)
{
    const auto first = TtolvOrder::CreateFromCommand(line);
    if (platform::IsDBCSSystem()) {
        // Damaged double-byte characters can come back as bytes that would
        // split the line: writing such a record is refused, never sent.
        try {
            (void)first->DDSImageMessage();
            (void)TexchOrder::CreateFromCommand(line)->DDSImageMessage();
        } catch (const ECommandText &) {
        }
        (void)TtolvTrade::CreateFromCommand(line);
        return;
    }
    const QByteArray image1 = Bytes(first->DDSImageMessage());
    g_invalid = false;
    const auto second = TtolvOrder::CreateFromCommand("image|" + image1);
    CHECK(!g_invalid);
    const QByteArray image2 = Bytes(second->DDSImageMessage());
    const auto third = TtolvOrder::CreateFromCommand("image|" + image2);
    CHECK(Bytes(third->DDSImageMessage()) == image2);

    const auto exch = TexchOrder::CreateFromCommand(line);
    const QByteArray exchImage = Bytes(exch->DDSImageMessage());
    g_invalid = false;
    const auto exch2 = TexchOrder::CreateFromCommand("image|" + exchImage);
    CHECK(!g_invalid);

    const auto trade = TtolvTrade::CreateFromCommand(line);
    CHECK(trade->FillQty == trade->getBuyQty() + trade->getSellQty() || (trade->Side != 0 && trade->Side != 1));
    (void)first->GetRemark();
    (void)first->GetOrderOptionInfo();
    (void)first->GetDisplayStatusMessage(true);
    (void)first->GetBBOCloseRemark();
    (void)first->GetOrderSource();
}

void UserTexts(const QString &text)
{
    TtolvOrder order;
    order.Symbol = QStringLiteral("0005");
    order.Quantity = 100;
    const bool remark = order.SetRemark(text);
    const bool userRef = order.SetUserRef(text);
    const bool runner = order.SetRunner(text);
    const bool investor = order.SetInvestorID(text);
    const QString image = order.DDSImageMessage(); // never throws: nothing unchecked got in
    // The line holds exactly the pairs written: the values of the setters
    // stand as single tokens.
    const auto back = TtolvOrder::CreateFromCommand("add|" + Bytes(image));
    CHECK(back->Symbol == QStringLiteral("0005"));
    CHECK(back->Quantity == 100);
    // The code page may not hold every character: compare what the line holds.
    auto same = [](const QString &a, const QString &b) { return Bytes(a) == Bytes(b); };
    if (remark)
        CHECK(same(back->Remark, order.Remark));
    if (userRef)
        CHECK(same(back->UserRef, order.UserRef));
    if (runner)
        CHECK(same(back->Runner, order.Runner));
    if (investor && !text.isEmpty())
        CHECK(same(back->getInvestorID(), order.getInvestorID()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool init = [] {
        tolvLogSetSink(&Sink);
        return true;
    }();
    (void)init;
    // The lowest bit of the first byte picks a single-byte or a Big5 system.
    platform::SetSystemCodePage(size > 0 && (data[0] & 1) ? 950 : 0);
    QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // The line reader hands over one line at a time, without its line feed.
    const qsizetype lf = input.indexOf('\n');
    if (lf >= 0)
        input.truncate(lf);
    RoundTrip(input);
    UserTexts(platform::ToUnicode(input));
    return 0;
}
