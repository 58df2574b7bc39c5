#pragma once
// The P&L figures of the P&L filter rules: per symbol (TPLPositionData), per
// account (TPLPortfolio, with the buy, sell and market values of the
// account's positions and the gain and loss split) and over every account
// (TPLPortfolioList). Each level owns the one below it; the rule that made
// the list owns the list.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

#include <memory>

class TPLPositionData
{
public:
    explicit TPLPositionData(const QString &symbol = QString()) : Symbol(symbol) {}

    QString Symbol;
    double InitPL = 0;
    double ExecPL = 0;
    double UnrealPL = 0;
    double RealPL = 0;
};

class TPLPortfolio
{
public:
    explicit TPLPortfolio(const QString &account = QString()) : Account(account) {}

    // The symbol's P&L position, made and added when missing.
    TPLPositionData *PositionOf(const QString &symbol);
    int PositionCount() const { return Positions.Count(); }
    TPLPositionData *PositionAt(int index) const { return Positions.GetByIndex(index); }

    QString Account;
    double InitPL = 0;
    double ExecPL = 0;
    double UnrealPL = 0;
    double RealPL = 0;
    TOwnedElHashList<TPLPositionData> Positions;
    double BuyValue = 0;
    double SellValue = 0;
    double MktValue = 0;
    double RealGain = 0;
    double RealLoss = 0;
    double UnrealGain = 0;
    double UnrealLoss = 0;
    double SORealPL = 0;
    double SOUnrealPL = 0;
};

class TPLPortfolioList
{
public:
    // The account's P&L portfolio, or nullptr.
    TPLPortfolio *GetPortfolio(const QString &account) const { return Portfolios.GetItem(account); }
    // The account's P&L portfolio, made and added when missing.
    TPLPortfolio *PortfolioOf(const QString &account);
    int PortfolioCount() const { return Portfolios.Count(); }
    TPLPortfolio *PortfolioAt(int index) const { return Portfolios.GetByIndex(index); }

    double InitPL = 0;
    double ExecPL = 0;
    double UnrealPL = 0;
    double RealPL = 0;
    TOwnedElHashList<TPLPortfolio> Portfolios;
    double BuyValue = 0;
    double SellValue = 0;
    double MktValue = 0;
};
