// Fuzz target: product margins as they arrive from outside. The first byte
// chooses:
//   even: trading-server reply lines (one per input line) through the client
//         to the network-mode masters (i-Mode or AE-Mode by bit 1) and the
//         AE-Mode Marvo master;
//   odd:  one database row of "|"-separated column texts (a "~" piece is
//         null) read the way the DB-Mode masters read their columns.
// Checks: every symbol record is its symbol's and was asked for once; a
// reply never makes a pair record nor a base record of the Marvo master;
// nothing but "1" to "7" gives a Marvo key; a number read from a row is
// finite.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TAEMarvoProductMaster.h"
#include "Source/WorkModes/TDbRow.h"
#include "Source/WorkModes/TMarvoMarginTables.h"
#include "Source/WorkModes/TiProductMaster.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvLog.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

void Replies(const QByteArray &input, bool ae)
{
    orderITS its(nullptr, QStringLiteral("ITS"), QStringLiteral("S1"));
    orderITS::SetInstance(&its);
    std::unique_ptr<TITSProductMaster> master;
    if (ae)
        master = std::make_unique<TAEProductMaster>();
    else
        master = std::make_unique<TiProductMaster>();
    TAEMarvoProductMaster marvo;
    for (const QByteArray &line : input.split('\n'))
        its.processITSMessage(nullptr, line);

    for (int i = 0; i < master->Products.Count(); ++i) {
        const TProductRecord *r = master->Products.GetByIndex(i);
        FUZZ_CHECK(master->Products.GetItem(r->Symbol) == r);
        FUZZ_CHECK(r->Loaded);
        FUZZ_CHECK(!r->Found || std::isfinite(r->Margin));
    }
    FUZZ_CHECK(master->AcctProducts.Count() == 0);
    // At most one query per symbol (a symbol that cannot travel is refused).
    int asked = 0;
    for (const QString &line : its.PendingLines())
        asked += line.startsWith(QLatin1String("ITS|customquery|457|GetMarginRatio|"));
    FUZZ_CHECK(asked <= master->Products.Count());
    for (const char *account : {"A1", "", "_", "G1"})
        for (const char *symbol : {"HSIZ6", "", "_", "700"})
            marvo.GetProductbySymbolAcct(QString::fromLatin1(symbol), QString::fromLatin1(account));
    FUZZ_CHECK(marvo.Products.Count() == 0 && marvo.AcctProducts.Count() == 0);
    master.reset();
    orderITS::SetInstance(nullptr);
}

void Row(const QByteArray &input)
{
    static const char *const columns[] = {"prodtype", "isPercent", "margin", "Priority", "Account_code",
                                          "Account_group", "Product_code", "Product_group"};
    const QList<QByteArray> pieces = input.split('|');
    QSqlRecord row;
    for (int i = 0; i < int(std::size(columns)) && i < pieces.size(); ++i) {
        QSqlField field(QString::fromLatin1(columns[i]), QMetaType(QMetaType::QString));
        if (pieces[i] != "~")
            field.setValue(QString::fromUtf8(pieces[i]));
        row.append(field);
    }
    try {
        TDbRow::Integer(row, "prodtype");
    } catch (const std::exception &) {
    }
    try {
        TDbRow::Boolean(row, "isPercent");
    } catch (const std::exception &) {
    }
    try {
        FUZZ_CHECK(std::isfinite(TDbRow::Number(row, "margin")));
    } catch (const std::exception &) {
    }
    try {
        const QString priority = TDbRow::Text(row, "Priority");
        const QString key = TMarvoMarginTables::KeyOf(priority, TDbRow::Text(row, "Account_code"),
                                                      TDbRow::Text(row, "Account_group"),
                                                      TDbRow::Text(row, "Product_code"),
                                                      TDbRow::Text(row, "Product_group"));
        const bool known = priority.size() == 1 && priority.at(0) >= u'1' && priority.at(0) <= u'7';
        FUZZ_CHECK(known || key.isEmpty());
    } catch (const std::exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        fuzz::EnsureApp();
        tolvLogSetSink(&Quiet);
        TRv7ApplicationProfile::GetInstance();
        return true;
    }();
    (void)ready;
    const uint8_t choice = fuzz::TakeByte(data, size);
    const QByteArray input = fuzz::Bytes(data, size);
    if (choice & 1)
        Row(input);
    else
        Replies(input, choice & 2);
    return 0;
}
