/*
 * Turns dates, price lists and CSV rows into stores of bars and runs indicators over them, so that
 * tests can compare the delivered values. CSV text goes through ReadCsv into Bar records and then,
 * like the close lists, through StoreOf into a TStockData the caller owns. CreateByName ties an
 * indicator to such a store, and Draw gathers its values through the OnFunctionValue callback. A
 * file that can't be opened raises no error: it ends as no rows or an empty store, so callers
 * check the size.
 */
#include "tests/tolvPlotvane/indicators/IndicatorFixture.h"

#include "tolvPlotvane/tolvPlotvane.h"

#include <QFile>
#include <QMap>
#include <QTextStream>

namespace plotvane_test {

double Day(const QDate &date)
{
    // Days count from 1899-12-30, so 1900-01-01 is 2. daysTo returns 0 for an invalid date, so
    // text that fails to parse also becomes day 0.
    return double(QDate(1899, 12, 30).daysTo(date));
}

double Day(const QString &isoDate)
{
    return Day(QDate::fromString(isoDate, Qt::ISODate));
}

std::unique_ptr<TStockData> StoreOf(const std::vector<Bar> &bars)
{
    auto store = std::make_unique<TStockData>();
    // High and low come before open and close. All four are doubles, so a swapped pair would still
    // compile.
    for (const Bar &b : bars)
        store->Add(b.date, b.high, b.low, b.open, b.close, b.volume);
    return store;
}

std::vector<QStringList> ReadCsv(const QString &fileName)
{
    std::vector<QStringList> rows;
    QFile file(QStringLiteral(PLOTVANE_EXPECTED_DIR "/") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty())
            continue;
        // The tables quote only parameter texts with commas, and only whole.
        QStringList fields;
        QString field;
        bool quoted = false;
        for (QChar c : line) {
            // A quote flips the state and is dropped, so a,"HSI,20",b gives the three fields a /
            // HSI,20 / b.
            if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted) {
                fields << field;
                field.clear();
            } else
                field += c;
        }
        // No comma follows the last field, so it is added here; a line ending in a comma gets an
        // empty last field.
        fields << field;
        rows.push_back(fields);
    }
    return rows;
}

std::unique_ptr<TStockData> StoreFromCsv(const QString &fileName)
{
    std::vector<Bar> bars;
    const std::vector<QStringList> rows = ReadCsv(fileName);
    // Row 0 is the header. The file has open before high and low, hence the order r[2], r[3],
    // r[1]. Each row needs six fields, as none is checked before indexing.
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList &r = rows[i];
        bars.push_back({Day(r[0]), r[2].toDouble(), r[3].toDouble(), r[1].toDouble(), r[4].toDouble(), r[5].toInt()});
    }
    return StoreOf(bars);
}

std::unique_ptr<TStockData> CloseStore(const std::vector<double> &closes, double step)
{
    std::vector<Bar> bars;
    // A step of 0.5 would put two bars on each day.
    const double first = Day(QDate(2026, 3, 2));
    for (size_t i = 0; i < closes.size(); ++i)
        bars.push_back({first + double(i) * step, closes[i], closes[i], closes[i], closes[i], 100});
    return StoreOf(bars);
}

std::unique_ptr<TStockFunction> CreateByName(const QString &className, TStockData *store)
{
    static const QMap<QString, TStockFunctionClass> classes = {
        {"TMovingAverageFunction", &CreateStockFunction<TMovingAverageFunction>},
        {"TRelativeStrengthFunction", &CreateStockFunction<TRelativeStrengthFunction>},
        {"TBollingersBandFunction", &CreateStockFunction<TBollingersBandFunction>},
        {"TMACDFunction", &CreateStockFunction<TMACDFunction>},
        {"TMomentumFunction", &CreateStockFunction<TMomentumFunction>},
        {"THistoricalVolatilityFunction", &CreateStockFunction<THistoricalVolatilityFunction>},
        {"THistoricalCorrelationFunction", &CreateStockFunction<THistoricalCorrelationFunction>},
        {"TPriceRateOfChangeFunction", &CreateStockFunction<TPriceRateOfChangeFunction>},
        {"TDetrendedPriceOscillatorFunction", &CreateStockFunction<TDetrendedPriceOscillatorFunction>},
        {"TStochasticFunction", &CreateStockFunction<TStochasticFunction>},
        {"TDirectionalMovementIndexFunction", &CreateStockFunction<TDirectionalMovementIndexFunction>},
        {"TParabolicSARFunction", &CreateStockFunction<TParabolicSARFunction>},
        {"TOnBalanceVolumeFunction", &CreateStockFunction<TOnBalanceVolumeFunction>},
        {"TKDJFunction", &CreateStockFunction<TKDJFunction>},
        {"TWalliamsPercentRFunction", &CreateStockFunction<TWalliamsPercentRFunction>},
        {"TCommodityChannelIndexFunction", &CreateStockFunction<TCommodityChannelIndexFunction>},
        {"TDirectionalMovementSystemFunction", &CreateStockFunction<TDirectionalMovementSystemFunction>},
        {"TRangeIndicatorFunction", &CreateStockFunction<TRangeIndicatorFunction>},
    };
    const TStockFunctionClass create = classes.value(className, nullptr);
    return create ? create(store) : nullptr;
}

std::vector<Delivered> Draw(TStockFunction &f, double start, double end)
{
    std::vector<Delivered> out;
    // The address of this local marks the pass: values that arrive with another custom pointer are
    // left out.
    int canvas = 0;
    f.OnFunctionValue = [&out, &canvas](double d, double value, int index, void *custom) {
        if (custom == &canvas)
            out.push_back({d, value, index});
    };
    f.EnumFunctionValue(start, end, &canvas);
    // The handler refers to locals of this call, so it must be gone before they are. A handler the
    // caller had set is lost too.
    f.OnFunctionValue = nullptr;
    return out;
}

std::vector<Delivered> DrawAll(TStockFunction &f, const TStockData &store)
{
    // front() and back() need at least one item.
    if (store.GetItemCount() == 0)
        return {};
    return Draw(f, store.Items().front().Date, store.Items().back().Date);
}

} // namespace plotvane_test
