#pragma once
// One position per account and symbol, and one portfolio per account. The
// work-mode position models fill the positions from their server messages;
// each position borrows the shared price object of its symbol.
#include "tolvlib/TElHashList.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TPriceClass;

class TPositionDataClass
{
public:
    TPositionDataClass() = default;
    virtual ~TPositionDataClass() = default;
    TPositionDataClass(const TPositionDataClass &) = delete;
    TPositionDataClass &operator=(const TPositionDataClass &) = delete;

    // Copies every field but Price.
    virtual void assign(const TPositionDataClass &source);
    // Sets Symbol and links Price to the symbol's shared price object.
    void setSymbol(const QString &symbol);
    // Long minus short quantity, in 64 bits: the difference of two 32-bit
    // quantities need not fit in 32.
    std::int64_t GetQty() const { return std::int64_t(LongQty) - std::int64_t(ShortQty); }

    // The base class gives these no meaning: the work-mode position models
    // fill them and their views read them.
    std::int32_t PosInt1 = 0;
    std::int32_t PosInt2 = 0;
    std::int32_t LongQty = 0;
    std::int32_t ShortQty = 0;
    std::int32_t PosInt3 = 0;
    std::int32_t PosInt4 = 0;
    double PosValue1 = 0;
    double PosValue2 = 0;
    // Borrowed: price objects live until the program ends.
    TPriceClass *Price = nullptr;
    QString Symbol;
    QString Account;
};

class TPortfolioClass
{
public:
    TPortfolioClass();
    virtual ~TPortfolioClass();
    TPortfolioClass(const TPortfolioClass &) = delete;
    TPortfolioClass &operator=(const TPortfolioClass &) = delete;

    virtual void SetAccount(const QString &account);
    // A position changed: marks the portfolio dirty and tells OnChange
    // (nothing happens while OnChange is not set).
    virtual void PositionDataUpdate();

    TPositionDataClass *getPosData(const QString &symbol) const;
    // Stores the position under its symbol and answers it; a symbol held
    // already keeps its position and answers nullptr.
    TPositionDataClass *AddPosData(std::unique_ptr<TPositionDataClass> position);
    void DeletePosData(const QString &symbol);

    // A portfolio already dirty reports no change; otherwise it becomes
    // dirty, and reports a change, when the price of any position is dirty.
    void evaluateDirtyBit(bool &changed);
    bool getDirtyBitFlag() const { return Dirty; }

    QString Account;
    // Set by the portfolio list that holds the portfolio.
    std::function<void(TPortfolioClass *)> OnChange;
    // Symbol to position; the positions belong to the portfolio.
    TElHashList<TPositionDataClass> Positions;
    bool Dirty = false;
    // Working marks of the work-mode models.
    bool ModelFlag1 = false;
    bool ModelFlag2 = false;

private:
    std::vector<std::unique_ptr<TPositionDataClass>> m_owned;
};
