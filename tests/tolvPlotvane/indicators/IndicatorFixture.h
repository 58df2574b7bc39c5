#pragma once
// Shared by the indicator tests: stores built from bar lists or the fixture
// CSV files, indicators created by class name, and a pass that records what
// an indicator delivers.
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockFunction.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace plotvane_test {

struct Bar {
    double date;
    double high, low, open, close;
    int volume;
};

struct Delivered {
    double date;
    double value;
    int index;
};

// Day number of a calendar date (the class library's date numbers).
double Day(const QDate &date);
double Day(const QString &isoDate);

std::unique_ptr<TStockData> StoreOf(const std::vector<Bar> &bars);
// Bars of a CSV file "Date,Open,High,Low,Close,Volume" in the expected folder.
std::unique_ptr<TStockData> StoreFromCsv(const QString &fileName);
// Rows of a CSV file of the expected folder, header included.
std::vector<QStringList> ReadCsv(const QString &fileName);

// Daily bars from 2026-03-02 on, one per day, all prices at the close.
std::unique_ptr<TStockData> CloseStore(const std::vector<double> &closes, double step = 1.0);

// Creates an indicator by its class name; null for an unknown name.
std::unique_ptr<TStockFunction> CreateByName(const QString &className, TStockData *store);

// One drawing pass over [start, end]: every delivered value in order.
std::vector<Delivered> Draw(TStockFunction &f, double start, double end);
// A drawing pass over the whole store.
std::vector<Delivered> DrawAll(TStockFunction &f, const TStockData &store);

} // namespace plotvane_test
