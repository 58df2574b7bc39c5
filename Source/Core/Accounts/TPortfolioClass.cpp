/*
 * Keeps one account's positions in two containers that must change together: m_owned holds their
 * lifetime and Positions finds them by symbol. PositionDataUpdate reports a change at once through
 * OnChange, while evaluateDirtyBit lets a poll discover dirty prices. Nothing here resets Dirty;
 * that is left to the portfolio's holder.
 */
#include "Source/Core/Accounts/TPortfolioClass.h"

#include "Source/Core/Prices/TPriceClass.h"

#include <algorithm>

void TPositionDataClass::assign(const TPositionDataClass &source)
{
    PosInt1 = source.PosInt1;
    PosInt2 = source.PosInt2;
    LongQty = source.LongQty;
    ShortQty = source.ShortQty;
    PosInt3 = source.PosInt3;
    PosInt4 = source.PosInt4;
    PosValue1 = source.PosValue1;
    PosValue2 = source.PosValue2;
    Symbol = source.Symbol;
    Account = source.Account;
}

// Call this before AddPosData, which takes the key from Symbol; a later change would leave the
// position under its old key.
void TPositionDataClass::setSymbol(const QString &symbol)
{
    Symbol = symbol;
    Price = TPriceClass::priceOf(symbol, false);
}

TPortfolioClass::TPortfolioClass() = default;

TPortfolioClass::~TPortfolioClass()
{
    Positions.Clear();
}

void TPortfolioClass::SetAccount(const QString &account)
{
    Account = account;
}

void TPortfolioClass::PositionDataUpdate()
{
    if (!OnChange)
        return;
    Dirty = true;
    OnChange(this);
}

TPositionDataClass *TPortfolioClass::getPosData(const QString &symbol) const
{
    return Positions.GetItem(symbol);
}

TPositionDataClass *TPortfolioClass::AddPosData(std::unique_ptr<TPositionDataClass> position)
{
    if (!position || Positions.GetItem(position->Symbol))
        return nullptr;
    TPositionDataClass *added = position.get();
    m_owned.push_back(std::move(position));
    Positions.AddItem(added->Symbol, added);
    return added;
}

void TPortfolioClass::DeletePosData(const QString &symbol)
{
    TPositionDataClass *position = Positions.GetItem(symbol);
    if (!position)
        return;
    // The index entry goes first, while the position still exists; the erase then frees it and
    // relies on AddPosData having stored it in m_owned.
    Positions.DeleteItem(symbol);
    m_owned.erase(std::find_if(m_owned.begin(), m_owned.end(),
                               [position](const auto &held) { return held.get() == position; }));
}

void TPortfolioClass::evaluateDirtyBit(bool &changed)
{
    changed = false;
    // Leaves changed false although the portfolio is dirty, so a caller must also test Dirty.
    if (Dirty)
        return;
    for (int i = 0; i < Positions.Count(); ++i) {
        const TPositionDataClass *position = Positions.GetByIndex(i);
        if (position->Price && position->Price->Dirty) {
            Dirty = true;
            changed = true;
            return;
        }
    }
}
