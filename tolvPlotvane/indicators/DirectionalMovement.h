#pragma once
// The directional movement computation shared by the directional movement
// index and the directional movement system: smoothed +DM, -DM and true
// range, the directional indicators, DX and its smoothed average ADX, with
// smoothing factor (N - 1) / N.
namespace plotvane {

class TDirectionalMovement
{
public:
    struct Values {
        double PlusDI = 0;
        double MinusDI = 0;
        double DX = 0;
        double ADX = 0;
    };

    explicit TDirectionalMovement(int length) : m_f((length - 1.0) / length) {}

    // Adds one bar. False when it has no values: the first bar of the pass,
    // or a bar whose true range or directional sum averages to 0. Such a
    // later bar does not join the history, so the next one is compared with
    // the same previous bar.
    bool Add(double high, double low, double close, Values &out);

private:
    // Only the previous bar of the history is ever read.
    struct Entry {
        double High = 0, Low = 0, Close = 0, PlusDM = 0, MinusDM = 0, TR = 0, ADX = 0;
    };
    double m_f;
    bool m_started = false;
    Entry m_previous;
};

} // namespace plotvane
