#pragma once
// One option series of a chain: its symbol, "CALL" or "PUT", and the year,
// month and strike parsed from the symbol.
#include <QString>

struct TOptionData {
    QString symbol;
    QString callPut;
    int year = 0;
    int month = 0;
    double strike = 0;

    bool isCall() const { return callPut == QLatin1String("CALL"); }
};
