#pragma once
// The order lists of the exchange's order-depth item ("ORDERDEPTH_HKFE_" +
// symbol): attribute 416 holds the bid orders and 417 the ask orders, in
// queue order, as comma-separated entries "id:quantity:price[:type]". A type
// other than 0 marks a combination order.
#include <QString>
#include <QStringView>
#include <optional>

inline constexpr int kOrderDepthBidAttr = 416;
inline constexpr int kOrderDepthAskAttr = 417;
// The item the order depth panes follow for a symbol.
QString OrderDepthKey(const QString &symbol);

struct TOrderDepthEntry {
    QString OrderID;
    QString Qty;   // as received
    QString Price; // as received
    int OrderType = 0;

    bool IsCombination() const { return OrderType != 0; }
    // The quantity as a whole number; nothing when it is not one.
    std::optional<qint64> WholeQty() const;
};

// A whole number as the feed writes it (surrounding blanks allowed), within
// the integer range; nothing for any other text.
std::optional<qint64> ReadWholeNumber(QStringView text);

// Walks one side's order list; entries with fewer than three fields are
// passed over. The reader borrows the text it was given. With views, the
// entries' texts are no copies but point into that text, for a caller that
// keeps the text alive as long as it keeps them (a whole book built and
// dropped at once).
class TOrderDepthReader
{
public:
    explicit TOrderDepthReader(const QString &list, bool views = false) : m_text(list), m_views(views) {}
    // The next entry and true; false once the list is exhausted.
    bool Next(TOrderDepthEntry &entry);

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_views = false;
};
