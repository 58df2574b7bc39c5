// The trading server's position-call and turnover rows arrive from outside:
// a row always lands in the list it names (once per key), with finite
// quantities; a turnover row is one trade whose value counts only when it
// is a done trade of order type 0 or 1; a reply time always comes out as
// "hh:mm" or as it came, and "hh:mm" stays itself.
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/TAECTFDataModel.h"
#include "Source/WorkModes/TAEPosCallPortfolio.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TAttrObject.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray line = fuzz::Bytes(data, size);
    TAttrObject row;
    try {
        row.processCommand(line);
    } catch (const std::exception &) {
        // Bad attribute ids are the attribute parser's to report.
    }

    TAEPosCallPortfolio portfolio(nullptr);
    int lists = 0;
    portfolio.OnPosCallByAcctUpdate.Set(&lists, [&](const TPosCallUpdate &u) { lists += u.List != nullptr; });
    portfolio.HandleQueryPosCallByAccount(row, false);
    portfolio.HandleQueryPosCallByAccount(row, true);
    portfolio.HandleQueryPosCallBySymbol(row, true);
    FUZZ_CHECK(lists == 2);
    FUZZ_CHECK(portfolio.AccountModeList().Count() == 1 && portfolio.SymbolModeList().Count() == 1);
    const TPositionCallData *byAccount = portfolio.getPosCallDataAcctMode(row.getValue(0));
    const TPositionCallData *bySymbol = portfolio.getPosCallDataSymMode(row.getValue(10));
    FUZZ_CHECK(byAccount && bySymbol);
    for (const TPositionCallData *d : {byAccount, bySymbol})
        FUZZ_CHECK(std::isfinite(d->CurrentLong) && std::isfinite(d->CurrentShort) && std::isfinite(d->BODLong) &&
                   std::isfinite(d->BODShort));

    const QString time = TAECTFDataModel::TimeText(QString::fromLatin1(line));
    static const QRegularExpression hhmm(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    if (hhmm.match(time).hasMatch())
        FUZZ_CHECK(TAECTFDataModel::TimeText(time) == time);
    else
        FUZZ_CHECK(time == QString::fromLatin1(line).trimmed());

    TAECTFDataModel turnover(nullptr);
    std::unique_ptr<TtolvTrade> trade;
    try {
        trade = TtolvTrade::CreateFromCommand(line);
    } catch (const std::exception &) {
        return 0;
    }
    if (!trade)
        return 0;
    const bool counts = trade->Status == 3 && (trade->Side == 0 || trade->Side == 1);
    const double value = double(trade->FillQty) * double(trade->FillPrice);
    turnover.HandleQueryCTFAllData(std::move(trade), true);
    FUZZ_CHECK(turnover.BrokerCount() == 1);
    if (!counts)
        FUZZ_CHECK(turnover.GrandTotal == 0);
    else if (std::isfinite(value))
        FUZZ_CHECK(turnover.GrandTotal == value);
    return 0;
}
