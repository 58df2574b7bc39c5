#!/usr/bin/env python3
"""Writes the expected values of the chart indicators for the fixture bars.

Worked out here on their own, straight from the formulas the chart shows,
without any of the C++ code: the test compares the library against these
tables. Run it again after changing bars.csv, other.csv or the cases below:

    python3 make_expected.py

It writes cases.csv (which indicator, parameter text, period and table) and
one table per indicator: Date, Index and one column per value set, in the
order the indicator delivers them.
"""

import csv
import datetime
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
EPOCH = datetime.date(1899, 12, 30)

# The drawn period: the ninth bar of the fixture to the last, so that every
# indicator warms up on the bars before it.
PERIOD = ("2026-03-12", "2026-04-21")

CASES = [
    # file, class, parameter text
    ("moving_average", "TMovingAverageFunction", "5"),
    ("relative_strength", "TRelativeStrengthFunction", "6"),
    ("bollinger_band", "TBollingersBandFunction", "5,2"),
    ("macd", "TMACDFunction", "3,6,4"),
    ("momentum", "TMomentumFunction", "4"),
    ("historical_volatility", "THistoricalVolatilityFunction", "5"),
    ("historical_correlation", "THistoricalCorrelationFunction", "OTHER,5"),
    ("price_rate_of_change", "TPriceRateOfChangeFunction", "4"),
    ("detrended_price_oscillator", "TDetrendedPriceOscillatorFunction", "6"),
    ("stochastic", "TStochasticFunction", "5,3"),
    ("directional_movement_index", "TDirectionalMovementIndexFunction", "5"),
    ("parabolic_sar", "TParabolicSARFunction", "2,20"),
    ("on_balance_volume", "TOnBalanceVolumeFunction", ""),
    ("kdj", "TKDJFunction", "5,3,3"),
    ("williams_percent_r", "TWalliamsPercentRFunction", "5"),
    ("commodity_channel_index", "TCommodityChannelIndexFunction", "5"),
    ("directional_movement_system", "TDirectionalMovementSystemFunction", "5"),
    ("range_indicator", "TRangeIndicatorFunction", "5,3"),
]


class Skip(Exception):
    """An arithmetic failure: the bar delivers nothing."""


def div(a, b):
    if b == 0:
        raise Skip()
    return a / b


def sqrt(x):
    if x < 0:
        raise Skip()
    return math.sqrt(x)


def day_number(text):
    return float((datetime.date.fromisoformat(text) - EPOCH).days)


class Bar:
    def __init__(self, row):
        self.text = row["Date"]
        self.d = day_number(row["Date"])
        close = float(row["Close"])
        high, low, open_ = float(row["High"]), float(row["Low"]), float(row["Open"])
        # The store's own normalisation against the close.
        if high == 0 or high < close:
            high = close
        if low == 0 or low > close:
            low = close
        if open_ == 0:
            open_ = close
        self.h, self.l, self.o, self.c = high, low, open_, close
        self.v = int(row["Volume"])


def load(name):
    with open(os.path.join(HERE, name), newline="") as f:
        bars = [Bar(r) for r in csv.DictReader(f)]
    bars.sort(key=lambda b: b.d)
    for a, b in zip(bars, bars[1:]):
        assert a.d < b.d, "fixture dates must be unique"
    return bars


def enumerate_period(bars, start, end, pre):
    """(bar, index) in the order the store hands them out: up to `pre` bars
    before the period with index 0, then the period's bars from 1."""
    s, e = day_number(start), day_number(end)
    i0 = next((i for i, b in enumerate(bars) if b.d >= s), None)
    if i0 is None or bars[i0].d > e:
        return []
    out = [(b, 0) for b in bars[max(0, i0 - pre):i0]]
    k = 0
    for b in bars[i0:]:
        if b.d > e:
            break
        k += 1
        out.append((b, k))
    return out


class Window:
    """The value window: a ring of n slots."""

    def __init__(self, n):
        self.slots = [0.0] * n
        self.pos = 0
        self.filled = 0

    def push(self, v):
        self.slots[self.pos] = v
        self.filled = min(self.filled + 1, len(self.slots))
        self.pos = (self.pos + 1) % len(self.slots)

    def written(self):
        return self.slots[:self.filled]

    def former(self, k):
        i = self.pos - k - 1
        if i < 0:
            i += len(self.slots)
        return self.slots[i]


def run(bars, pre, handler):
    """One pass: handler(bar, k) returns the values of the bar or None."""
    rows = []
    for bar, k in enumerate_period(bars, *PERIOD, pre):
        try:
            got = handler(bar, k)
        except Skip:
            continue
        if got is None:
            continue
        index, values = got
        if index >= 1:
            rows.append((bar.text, index, values))
    return rows


def moving_average(bars, n):
    w = Window(n)

    def h(b, k):
        w.push(b.c)
        return k, [sum(w.written()) / w.filled]
    return run(bars, n, h)


def relative_strength(bars, n):
    w = Window(n)
    st = {"p": 0.0, "seeded": False, "g": 0.0, "q": 0.0}

    def h(b, k):
        try:
            if st["p"] <= 0:
                return None
            ch = b.c - st["p"]
            if w.filled < n:
                w.push(ch)
                return None
            if not st["seeded"]:
                vals = w.written()
                st["g"] = sum(x for x in vals if x >= 0) / n
                st["q"] = sum(-x for x in vals if x < 0) / n
                st["seeded"] = True
            else:
                gain = ch if ch > 0 else 0.0
                loss = -ch if ch <= 0 else 0.0
                st["g"] = ((n - 1) * st["g"] + gain) / n
                st["q"] = ((n - 1) * st["q"] + loss) / n
            if st["g"] + st["q"] != 0:
                return k, [st["g"] / (st["g"] + st["q"]) * 100]
            return None
        finally:
            st["p"] = b.c
    return run(bars, n + 1, h)


def bollinger_band(bars, n, width):
    w = Window(n)

    def h(b, k):
        w.push(b.c)
        vals = w.written()
        m = sum(vals) / len(vals)
        s = sqrt(sum((x - m) ** 2 for x in vals) / n)
        return k, [m + width * s, m - width * s]
    return run(bars, n, h)


def macd(bars, n1, n2, n3):
    z = max(n1, n2)
    seed = []
    w = Window(n3)
    st = {"e1": 0.0, "e2": 0.0}

    def h(b, k):
        if len(seed) < z:
            seed.append(b.c)
            if len(seed) == z:
                st["e1"] = sum(seed[:n1]) / n1
                st["e2"] = sum(seed[:n2]) / n2
            return None
        a1, a2 = 2 / (n1 + 1), 2 / (n2 + 1)
        st["e1"] = b.c * a1 + (1 - a1) * st["e1"]
        st["e2"] = b.c * a2 + (1 - a2) * st["e2"]
        m = st["e1"] - st["e2"]
        w.push(m)
        s = sum(w.written()) / w.filled
        return k, [m, s, m - s]
    return run(bars, 2 * z, h)


def momentum(bars, n):
    w = Window(n + 1)

    def h(b, k):
        w.push(b.c)
        f = w.former(n)
        return k, [b.c / f * 100 if f != 0 else 0.0]
    return run(bars, n, h)


def historical_volatility(bars, n):
    w = Window(n)
    st = {"pd": 0.0, "pc": 0.0, "g": 0.0}

    def h(b, k):
        if b.c == 0 or st["pc"] == 0:
            w.push(0.0)
        else:
            w.push(math.log(b.c / st["pc"]))
        gap = b.d - st["pd"]
        if gap > 0 and (st["g"] == 0 or gap < st["g"]):
            st["g"] = gap
        st["pd"], st["pc"] = b.d, b.c
        if k == 0:
            return None
        vals = w.written()
        m = len(vals)
        s = sum(vals)
        q = sum(x * x for x in vals)
        if m <= 2 or st["g"] == 0:
            raise Skip()
        var = q / (m - 2) - s * s / ((m - 2) * (m - 1))
        assert var == 0 or abs(var) > 1e-12, "fixture too close to the sign of the variance"
        return k, [sqrt(252 / st["g"]) * sqrt(var) * 100]
    return run(bars, n + 1, h)


def historical_correlation(bars, other, n):
    records = []
    for b, k in enumerate_period(bars, *PERIOD, n + 1):
        r = {"d": b.d, "text": b.text, "k": k, "c1": b.c, "c2": 0.0, "r1": 0.0, "r2": 0.0}
        if records and records[-1]["c1"] != 0 and b.c != 0:
            r["r1"] = records[-1]["c1"] / b.c - 1
        records.append(r)
    p = 0
    for b, _ in enumerate_period(other, *PERIOD, n + 1):
        while p < len(records):
            r = records[p]
            if b.d > r["d"]:
                p += 1
            elif b.d == r["d"]:
                r["c2"] = b.c
                if p > 0 and records[p - 1]["c2"] != 0:
                    r["r2"] = records[p - 1]["c2"] / b.c - 1
                p += 1
                break
            else:
                r["c2"] = b.c
                break
    rows = []
    last = 0.0
    for i, r in enumerate(records):
        if r["k"] <= 0:
            continue
        recent = records[max(0, i - n):i + 1]
        m = len(recent)
        if m == 1:
            continue
        mx = sum(x["r1"] for x in recent) / m
        my = sum(x["r2"] for x in recent) / m
        sxx = sum((x["r1"] - mx) ** 2 for x in recent)
        syy = sum((x["r2"] - my) ** 2 for x in recent)
        sxy = sum((x["r1"] - mx) * (x["r2"] - my) for x in recent)
        sx, sy = math.sqrt(sxx / (m - 1)), math.sqrt(syy / (m - 1))
        value = last if sx * sy == 0 else (sxy / (m - 1)) / (sx * sy) * 100
        rows.append((r["text"], r["k"], [value]))
        last = value
    return rows


def price_rate_of_change(bars, n):
    w = Window(n + 1)

    def h(b, k):
        w.push(b.c)
        f = w.former(n)
        return k, [(b.c / f - 1) * 100 if f > 0 else 0.0]
    return run(bars, n, h)


def detrended_price_oscillator(bars, n):
    t = n // 2 + 1
    w = Window(n)

    def h(b, k):
        w.push(b.c)
        f = w.former(t)
        if w.filled >= t and k > t:
            return k - t, [f - sum(w.written()) / w.filled]
        return None
    return run(bars, n, h)


def stochastic(bars, n1, n2):
    highs, lows, ks = Window(n1), Window(n1), Window(n2)

    def h(b, k):
        highs.push(b.h)
        lows.push(b.l)
        hh, ll = max(highs.slots), min(lows.slots)
        pk = 50.0 if hh == ll else (b.c - ll) / (hh - ll) * 100
        ks.push(pk)
        return k, [pk, sum(ks.slots) / n2]
    return run(bars, n1, h)


def directional_movement(bars, n, which):
    f = (n - 1) / n
    hist = []

    def h(b, k):
        if not hist:
            hist.append({"h": b.h, "l": b.l, "c": b.c, "p": 0.0, "m": 0.0, "tr": 0.0, "adx": 0.0})
            return None
        prev = hist[-1]
        up, down = b.h - prev["h"], prev["l"] - b.l
        if up > down:
            down = 0.0
        elif down > up:
            up = 0.0
        else:
            up = down = 0.0
        if up <= 0 and down <= 0:
            up = down = 0.0
        tr = max(abs(b.h - b.l), abs(b.h - prev["c"]), abs(b.l - prev["c"]))
        p = f * prev["p"] + (1 - f) * up
        m = f * prev["m"] + (1 - f) * down
        trs = f * prev["tr"] + (1 - f) * tr
        pdi, mdi = div(p, trs), div(m, trs)
        dx = abs(div(pdi - mdi, pdi + mdi))
        adx = f * prev["adx"] + (1 - f) * dx
        hist.append({"h": b.h, "l": b.l, "c": b.c, "p": p, "m": m, "tr": trs, "adx": adx})
        if which == "dmi":
            return k, [pdi * 100, mdi * 100, adx * 100]
        return k, [dx * 100]
    return run(bars, 2 * n + 1, h)


def parabolic_sar(bars, step, most):
    s, mx = step / 100, most / 100
    st = {"long": True, "ep": 0.0, "x": 0.0, "a": s, "prev": 0.0}

    def h(b, k):
        if k == 1:
            sar = b.l
            reversal = True
        else:
            sar = st["prev"] + st["a"] * (st["ep"] - st["prev"])
            reversal = False
            if (st["long"] and b.l < sar) or (not st["long"] and b.h > sar):
                st["long"] = not st["long"]
                st["a"] = s
                sar = st["x"]
                st["x"] = b.h if st["long"] else b.l
                reversal = True
        st["prev"] = sar
        if not st["long"]:
            if b.l < st["x"]:
                st["x"] = b.l
            if b.l < st["ep"] and not reversal:
                st["a"] = min(mx, st["a"] + s)
            st["ep"] = min(st["ep"], b.l)
        else:
            if b.h > st["x"]:
                st["x"] = b.h
            if b.h > st["ep"] and not reversal:
                st["a"] = min(mx, st["a"] + s)
            st["ep"] = max(st["ep"], b.h)
        return k, [sar]
    return run(bars, 0, h)


def on_balance_volume(bars):
    st = {"obv": 0, "p": 0.0}

    def h(b, k):
        if b.c > st["p"] + 1e-6:
            st["obv"] += b.v
        elif st["p"] > b.c + 1e-6:
            st["obv"] -= b.v
        st["p"] = b.c
        return k, [float(st["obv"])]
    return run(bars, 0, h)


def high_low_window(w, b):
    """LL: the bar's low, lowered by the window's lows above 0; HH: the
    bar's high, raised by the window's highs."""
    ll, hh = b.l, b.h
    for low, high in w.written():
        if 0 < low < ll:
            ll = low
        if high > hh:
            hh = high
    return ll, hh


def kdj(bars, n, m1, m2):
    w = Window(n)
    st = {"k": 50.0, "d": 50.0}

    def h(b, k):
        w.push((b.l, b.h))
        ll, hh = high_low_window(w, b)
        rsv = 50.0 if hh == ll else (b.c - ll) / (hh - ll) * 100
        st["k"] = rsv / m1 + st["k"] * (m1 - 1) / m1
        st["d"] = st["k"] / m2 + st["d"] * (m2 - 1) / m2
        return k, [st["k"], st["d"], 3 * st["d"] - 2 * st["k"]]
    return run(bars, n, h)


def williams_percent_r(bars, n):
    w = Window(n)

    def h(b, k):
        w.push((b.l, b.h))
        ll, hh = high_low_window(w, b)
        if hh == ll:
            return None
        return k, [(hh - b.c) / (hh - ll) * 100]
    return run(bars, 0, h)


def commodity_channel_index(bars, n):
    w = Window(n)

    def h(b, k):
        tp = (b.h + b.l + b.c) / 3
        w.push(tp)
        vals = w.written()
        m = sum(vals) / len(vals)
        md = sum(abs(m - x) for x in vals) / len(vals)
        if md > 0:
            return k, [(tp - m) / (0.015 * md)]
        return None
    return run(bars, 0, h)


def range_indicator(bars, n1, n2):
    a = 2 / (n2 + 1)
    vs, ss = [], []
    st = {"p": 0.0, "ri": 0.0, "seeded": False}

    def h(b, k):
        p = st["p"]
        tr = max(abs(b.h - b.l), abs(p - b.l), abs(b.h - p))
        v = tr / (b.c - p) if b.c > p else tr
        st["p"] = b.c
        c = len(vs)
        vs.append(v)
        earlier = vs[max(0, c - n1):c]
        lo, hi = min([v] + earlier), max([v] + earlier)
        s = (v - lo) / (hi - lo) * 100 if hi > lo else (v - lo) * 100
        ss.append(s)
        if k < 1:
            return None
        if not st["seeded"]:
            st["ri"] = div(sum(ss[max(0, c - n2):c]), min(c, n2))
            st["seeded"] = True
        else:
            st["ri"] = st["ri"] + a * (s - st["ri"])
        return k, [st["ri"]]
    return run(bars, 2 * n1 + 1, h)


def compute(name, bars, other):
    return {
        "moving_average": lambda: moving_average(bars, 5),
        "relative_strength": lambda: relative_strength(bars, 6),
        "bollinger_band": lambda: bollinger_band(bars, 5, 2),
        "macd": lambda: macd(bars, 3, 6, 4),
        "momentum": lambda: momentum(bars, 4),
        "historical_volatility": lambda: historical_volatility(bars, 5),
        "historical_correlation": lambda: historical_correlation(bars, other, 5),
        "price_rate_of_change": lambda: price_rate_of_change(bars, 4),
        "detrended_price_oscillator": lambda: detrended_price_oscillator(bars, 6),
        "stochastic": lambda: stochastic(bars, 5, 3),
        "directional_movement_index": lambda: directional_movement(bars, 5, "dmi"),
        "parabolic_sar": lambda: parabolic_sar(bars, 2, 20),
        "on_balance_volume": lambda: on_balance_volume(bars),
        "kdj": lambda: kdj(bars, 5, 3, 3),
        "williams_percent_r": lambda: williams_percent_r(bars, 5),
        "commodity_channel_index": lambda: commodity_channel_index(bars, 5),
        "directional_movement_system": lambda: directional_movement(bars, 5, "dms"),
        "range_indicator": lambda: range_indicator(bars, 5, 3),
    }[name]()


def main():
    bars, other = load("bars.csv"), load("other.csv")
    with open(os.path.join(HERE, "cases.csv"), "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["Table", "Class", "Param", "Start", "End"])
        for name, cls, param in CASES:
            out.writerow([name + ".csv", cls, param, PERIOD[0], PERIOD[1]])
    for name, _, _ in CASES:
        rows = compute(name, bars, other)
        width = max((len(v) for _, _, v in rows), default=1)
        with open(os.path.join(HERE, name + ".csv"), "w", newline="") as f:
            out = csv.writer(f, lineterminator="\n")
            out.writerow(["Date", "Index"] + ["Value%d" % (i + 1) for i in range(width)])
            for text, index, values in rows:
                out.writerow([text, index] + ["%.17g" % v for v in values])


if __name__ == "__main__":
    main()
