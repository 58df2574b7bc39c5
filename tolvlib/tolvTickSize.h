#pragma once
// A price tick ladder as the feed sends it in attribute 73: bands of
// (upper limit, tick) in ascending order of upper limit. Band i covers the
// prices above band i-1's limit up to its own; the last band has no upper
// bound. Prices on a band's grid are whole ticks away from its upper limit.
#include <QByteArray>
#include <QString>
#include <vector>

class tolvTickSize
{
public:
    struct Band {
        double UpperLimit = 0;
        double Tick = 0;
    };

    tolvTickSize() = default;
    // A feed line: the first token is skipped, then token pairs follow; the
    // value of a pair with id 73 is "upper,tick,upper,tick,...". Bands whose
    // numbers do not read or whose tick is not positive are left out (a
    // zero tick would stall every step).
    explicit tolvTickSize(const QByteArray &line);

    // "73|<upper>,<tick>,...|" with three decimals.
    QString DDSImageMessage() const;

    bool isValid(double price) const;
    double spreadOf(double price) const;
    double roundtick(double price) const;
    double uptick(double price, int steps) const;
    double downtick(double price, int steps) const;

    const std::vector<Band> &Bands() const { return m_bands; }
    void AddBand(double upperLimit, double tick);

private:
    std::vector<Band> m_bands;
};
