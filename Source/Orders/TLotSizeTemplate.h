#pragma once
// The lot-size and price template of the preferences ("LotSizePrice_Warning",
// edited by the lot-size warning view): entries separated by ";", each a
// comma list of five fields:
//   1 series key: the entry applies when the order's series occurs in it
//   2 product type, compared as text with the symbol's attribute 22; empty
//     for any product type
//   3 deviation rate in percent
//   4 absolute price deviation
//   5 maximum quantity
// A field left out reads as empty; a limit that is not a number is no limit.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TLotSizeTemplateEntry
{
    QString seriesKey;
    QString productType;
    QString rate;
    QString deviation;
    QString maxQty;

    // The limits as numbers; nullopt when the field is no limit (not a
    // number, or 0).
    std::optional<double> Rate() const;
    std::optional<double> Deviation() const;
    std::optional<int> MaxQty() const;
};

class TLotSizeTemplate
{
public:
    // Replaces the entries with those of the text (trimmed, empty ones
    // skipped).
    void Parse(const QString &text);
    const std::vector<TLotSizeTemplateEntry> &Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

    // The entry for an order: the first whose series key contains the series
    // and whose product type equals the product type text; failing that,
    // the last one with an empty product type; nullptr when none.
    const TLotSizeTemplateEntry *Find(const QString &series, const QString &productType) const;

private:
    std::vector<TLotSizeTemplateEntry> m_entries;
};
