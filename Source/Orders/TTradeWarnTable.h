#pragma once
// The price and amount ranges in which an order entry warns before sending
// ("tradewarn" in the broker database). The i-Mode work mode installs a
// variant of its own in place of the database one.
//
// Main thread only.
#include <vector>

class TTradeWarnTable
{
public:
    struct TRange
    {
        double PriceFrom = 0;
        double PriceTo = 0;
        double AmountFrom = 0;
        double AmountTo = 0;
    };

    TTradeWarnTable() = default;
    explicit TTradeWarnTable(std::vector<TRange> ranges) : m_ranges(std::move(ranges)) {}
    virtual ~TTradeWarnTable();
    TTradeWarnTable(const TTradeWarnTable &) = delete;
    TTradeWarnTable &operator=(const TTradeWarnTable &) = delete;

    // The installed table; without one, the database table, read from
    // "tradewarn" at once on the first call and kept until the program ends.
    static TTradeWarnTable *GetInstance();
    // Installs a table the caller keeps alive (nullptr: back to the database
    // table); the previous one is not freed.
    static void SetInstance(TTradeWarnTable *table);

    // True when the first range holding the price (both ends included) has
    // an "Amount_To" the order's amount |quantity x price| reaches.
    // "Amount_From" takes no part.
    virtual bool InsideWarnRange(int quantity, long double price) const;

    const std::vector<TRange> &Ranges() const { return m_ranges; }

protected:
    std::vector<TRange> m_ranges;
};

// The table read from the broker database ("tolvdata"): every row of
// "tradewarn", in the order the query returns them. No connection, no
// ranges (logged).
class TDBTradeWarnTable : public TTradeWarnTable
{
public:
    TDBTradeWarnTable();
};
