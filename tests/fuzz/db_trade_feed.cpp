// Fuzz target: the DB-Mode turnover, the day's trades read from the broker
// database's trade feed ("tradefeed_file"), whatever the database answers.
//
// Input: a line of exchange destinations and a line of accounts to leave out
// (each a comma list), then the database's answers (FuzzDatabase.h).
//
// Checks: one statement, made for the number of filter items only (every
// item is bound); the model is announced once; a failed statement or a row
// the reader cannot read loads no trade, else every row is one trade, filed
// under the broker of its own destination, with a quantity of the row's sign.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDatabase.h"

#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/TDBCTFDataModel.h"

#include <QHash>
#include <QRegularExpression>

#include <cstdint>

namespace {

qsizetype Items(const QStringList &list)
{
    qsizetype n = 0;
    for (const QString &item : list)
        n += !item.trimmed().isEmpty();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::StartDbMode();
    QList<QByteArray> lines = fuzz::Bytes(data, size).split('\n');
    const QStringList exchanges = QString::fromUtf8(lines.value(0)).split(u',');
    const QStringList accounts = QString::fromUtf8(lines.value(1)).split(u',');
    fuzz::DbScript &script = fuzz::DbScript::Instance();
    script.Load(lines.size() > 2 ? fuzz::Bytes(data, size).mid(lines[0].size() + lines[1].size() + 2) : QByteArray());
    const fuzz::DbAnswer first = script.Answers.empty() ? fuzz::DbAnswer() : script.Answers.front();

    TDBCTFDataModel model;
    int announced = 0;
    model.Listen(TCTFDataModel::AllCTFDataChannel, &model, [&](const TCTFDataModel *const &) { ++announced; });
    model.LoadAllData(exchanges, accounts);

    FUZZ_CHECK(announced == 1);
    FUZZ_CHECK(script.Statements.size() == 1);
    FUZZ_CHECK(script.Statements.front() == TDBCTFDataModel::Statement(Items(exchanges), Items(accounts)));
    int trades = 0;
    for (int b = 0; b < model.BrokerCount(); ++b) {
        const TBrokerInfo *broker = model.BrokerAt(b);
        FUZZ_CHECK(model.Broker(broker->Name) == broker);
        FUZZ_CHECK(broker->TradeCount() > 0);
        for (int t = 0; t < broker->TradeCount(); ++t)
            FUZZ_CHECK(broker->Trade(t).Exch == broker->Name);
        trades += broker->TradeCount();
    }
    FUZZ_CHECK(trades == 0 || (!first.Fails && size_t(trades) == first.Rows.size()));
    if (trades == 0)
        return 0;
    // The rows in the order read: the brokers keep each destination's in
    // that order, so the n-th trade of a destination is its n-th row.
    const int quantityAt = int(first.Columns.indexOf(QRegularExpression(QStringLiteral("(?i)^quantity$"))));
    const int destinationAt = int(first.Columns.indexOf(QRegularExpression(QStringLiteral("(?i)^exch_dest$"))));
    FUZZ_CHECK(quantityAt >= 0 && destinationAt >= 0);
    QHash<QString, int> seen;
    for (const QVariantList &row : first.Rows) {
        const QString destination = row.at(destinationAt).toString().trimmed();
        const TBrokerInfo *broker = model.Broker(destination);
        FUZZ_CHECK(broker);
        const TtolvTrade &trade = broker->Trade(seen[destination]++);
        const double quantity = row.at(quantityAt).isNull() ? 0 : row.at(quantityAt).toString().toDouble();
        FUZZ_CHECK(quantity < 0.5 || trade.FillQty > 0);
        FUZZ_CHECK(quantity > -0.5 || trade.FillQty < 0);
    }
    return 0;
}
