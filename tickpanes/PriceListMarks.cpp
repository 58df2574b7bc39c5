#include "tickpanes/PriceListMarks.h"

#include "platform/NumberParse.h"
#include "tolvlib/TsubItem.h"

#include <cmath>

namespace pricelist {

void UpdateTick(TsubItem *item)
{
    // Runs on every update: each of the three values is looked up once.
    const QString tickText = item->getValue(kTickAttr);
    const QString seenText = item->getValue(kLastSeenAttr);
    const QString lastText = item->getValue(3);
    QString tick = tickText.isEmpty() ? QStringLiteral("0") : tickText;
    const double seen = platform::ParseDouble(QStringView(seenText), 0.0);
    const double last = platform::ParseDouble(QStringView(lastText), 0.0);
    if (std::fabs(seen) > kEpsilon) {
        if (last - seen > kEpsilon)
            tick = QStringLiteral("1");
        else if (seen - last > kEpsilon)
            tick = QStringLiteral("2");
    }
    // Most updates leave both as they were; writing costs more than comparing.
    if (seenText != lastText)
        item->setValue(kLastSeenAttr, lastText);
    if (tickText != tick)
        item->setValue(kTickAttr, tick);
}

namespace {

std::uint64_t Mix(std::uint64_t h, const QString &text)
{
    for (QChar c : text)
        h = (h ^ c.toCaseFolded().unicode()) * 0x100000001b3ull;
    return (h ^ 0xFFFF) * 0x100000001b3ull; // ends the value: "1"+"23" is not "12"+"3"
}

} // namespace

std::uint64_t CellInputs(const TsubItem *item, int attr, bool &empty)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    const QString raw = item->getValue(attr);
    empty = raw.isEmpty();
    h = Mix(h, raw);
    // Columns the formatter derives when the feed leaves them out.
    auto with = [&](int id) {
        const QString v = item->getValue(id);
        empty = empty && v.isEmpty();
        h = Mix(h, v);
    };
    switch (attr) {
    case 48:
    case 130:
        if (raw.trimmed().isEmpty()) {
            with(3);
            with(31);
        }
        break;
    case 36:
    case 505:
        with(10);
        with(21);
        break;
    case 27:
        with(1501);
        break;
    case 2050:
        with(27);
        with(1501);
        with(1502);
        with(9);
        break;
    case 506:
        with(22);
        with(3);
        with(1);
        with(2);
        with(31);
        with(18);
        break;
    default:
        break;
    }
    return h;
}

bool NoteCell(CellMarks &marks, const TsubItem *item, int attr)
{
    bool empty = true;
    const std::uint64_t inputs = CellInputs(item, attr, empty);
    if (HasArrow(attr)) {
        double now = 0;
        const QString text = item->getValue(attr);
        const bool reads = !text.isEmpty() && platform::TryParseDouble(QStringView(text).trimmed(), now);
        if (!reads) {
            marks.arrow = 0;
        } else if (marks.hasNumber) {
            if (now - marks.number > kEpsilon)
                marks.arrow = 1;
            else if (marks.number - now > kEpsilon)
                marks.arrow = 2;
        }
        marks.hasNumber = reads;
        marks.number = now;
    }
    const bool changed = marks.hasInputs && inputs != marks.inputs;
    marks.inputs = inputs;
    marks.hasInputs = !empty;
    return changed;
}

} // namespace pricelist
