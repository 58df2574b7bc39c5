/*
 * Turns the settings page's values into one "$"-delimited string of numbered attributes and back.
 * A single table pairs each attribute number with a writer and a reader, and both directions walk
 * it, so a setting added there is saved and restored together. The main panel choice and the
 * drawing objects do not fit the table's functions and are handled in the two public functions.
 */
#include "tolvPlotvane/TPlotvaneConfig.h"

#include "tolvSecureServ/TTOLVMessage.h"

#include <functional>
#include <vector>

namespace {

using V = TChartSettingValues;
using TColor = platform::TColor;

// A value never carries the delimiter: it is cut at its first "$".
QString Cut(const QString &text)
{
    // "AB$CD" becomes "AB", and a text starting with "$" becomes empty. Without the cut, the rest
    // would run into the next attribute.
    const int at = text.indexOf(u'$');
    return at < 0 ? text : text.left(at);
}

QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// System colours are written as the negative number their 32 bits make.
QString Colour(TColor c) { return QString::number(qint32(c)); }
// Fifteen significant digits are kept: one third is written as 0.333333333333333, so a value read
// back can differ from the original in its last bits.
QString Time(double t) { return QString::number(t, 'g', 15); }

// One row of the table. Either function may be empty: attribute 30 has neither, and 127 has no
// reader.
struct Field {
    int attr;
    std::function<QString(const V &)> write;
    std::function<void(V &, const TTOLVMessage &)> read;
};

// The member pointer is captured by value, so the row works on whichever page object is passed
// later. Any nonzero number reads as true, so a 2 comes back out as 1.
Field FlagField(int attr, bool V::*m)
{
    return {attr, [m](const V &v) { return Flag(v.*m); },
            [attr, m](V &v, const TTOLVMessage &msg) { v.*m = msg.GetAttributeAsInteger(attr) != 0; }};
}

Field IntField(int attr, int V::*m)
{
    return {attr, [m](const V &v) { return QString::number(v.*m); },
            [attr, m](V &v, const TTOLVMessage &msg) { v.*m = msg.GetAttributeAsInteger(attr); }};
}

// Reading goes through 64 bits and then narrows to unsigned 32, which undoes the negative form:
// 0x80000005 is written as -2147483643 and returns as 0x80000005.
Field ColourField(int attr, TColor V::*m)
{
    return {attr, [m](const V &v) { return Colour(v.*m); },
            [attr, m](V &v, const TTOLVMessage &msg) { v.*m = TColor(quint32(msg.GetAttributeAsInt64(attr))); }};
}

Field TextField(int attr, QString V::*m)
{
    return {attr, [m](const V &v) { return Cut(v.*m); },
            [attr, m](V &v, const TTOLVMessage &msg) { v.*m = msg.GetAttribute(attr); }};
}

// Handles one element of an array setting. The index is fixed when the row is built and is not
// checked against N, so the loops below must stay within the array.
template <size_t N> Field FlagAt(int attr, std::array<bool, N> V::*m, size_t i)
{
    return {attr, [m, i](const V &v) { return Flag((v.*m)[i]); },
            [attr, m, i](V &v, const TTOLVMessage &msg) { (v.*m)[i] = msg.GetAttributeAsInteger(attr) != 0; }};
}

template <size_t N> Field TimeAt(int attr, std::array<double, N> V::*m, size_t i)
{
    return {attr, [m, i](const V &v) { return Time((v.*m)[i]); },
            [attr, m, i](V &v, const TTOLVMessage &msg) { (v.*m)[i] = msg.GetAttributeAsFloat(attr); }};
}

template <size_t N> Field IntAt(int attr, std::array<int, N> V::*m, size_t i)
{
    return {attr, [m, i](const V &v) { return QString::number((v.*m)[i]); },
            [attr, m, i](V &v, const TTOLVMessage &msg) { (v.*m)[i] = msg.GetAttributeAsInteger(attr); }};
}

template <size_t N> Field ColourAt(int attr, std::array<TColor, N> V::*m, size_t i)
{
    return {attr, [m, i](const V &v) { return Colour((v.*m)[i]); },
            [attr, m, i](V &v, const TTOLVMessage &msg) {
                (v.*m)[i] = TColor(quint32(msg.GetAttributeAsInt64(attr)));
            }};
}

// Every attribute but 30 and 3, in the order they are written.
const std::vector<Field> &Fields()
{
    // Built once, on first use, and shared by both directions. Row order sets only the order of
    // writing; reading looks attributes up by number, which is why 90 and 91 can stand between 84
    // and 85.
    static const std::vector<Field> fields = [] {
        std::vector<Field> f;
        f.push_back(FlagField(10, &V::ckbExtendedLength));
        // Gives 11, 12 and 13; the opening times then take 14 to 16 and the closing times 17 to
        // 19, so the ranges do not overlap.
        for (size_t i = 0; i < 3; ++i)
            f.push_back(FlagAt(11 + int(i), &V::ckbSession, i));
        for (size_t i = 0; i < 3; ++i)
            f.push_back(TimeAt(14 + int(i), &V::dtpOpen, i));
        for (size_t i = 0; i < 3; ++i)
            f.push_back(TimeAt(17 + int(i), &V::dtpClose, i));
        f.push_back(ColourField(20, &V::cbnBackground));
        f.push_back(ColourField(21, &V::cbnBorder));
        f.push_back(ColourField(22, &V::cbnTickLine));
        f.push_back(ColourField(23, &V::cbnFont));
        f.push_back(ColourField(24, &V::cbnDrawLine));
        // Holds the place of attribute 30 in the written order. Its functions are empty, and
        // calling one would throw, so both loops test for 30 first.
        f.push_back({30, nullptr, nullptr}); // the main panel overlay, see below
        for (size_t i = 0; i < 3; ++i)
            f.push_back(IntAt(31 + int(i), &V::edtMALen, i));
        f.push_back(IntField(34, &V::edtBollingerLen));
        f.push_back(IntField(35, &V::edtBollingerSD));
        f.push_back(TextField(36, &V::edtCompareSymbol));
        f.push_back(IntField(37, &V::cbHLCStyle));
        f.push_back(ColourField(41, &V::cbnCloseLine));
        f.push_back(ColourField(42, &V::cbnPositiveCandle));
        f.push_back(ColourField(43, &V::cbnNegativeCandle));
        for (size_t i = 0; i < 3; ++i)
            f.push_back(ColourAt(44 + int(i), &V::cbnFunction, i));
        // Position decides the number: ckbRSI is 50 and ckbDMS is 65. Inserting or reordering
        // entries would make strings already saved set the wrong panels. The lengths and colours
        // further down follow a different order, with VOL before DMI.
        bool V::*const panels[] = {&V::ckbRSI, &V::ckbMTM, &V::ckbDMI, &V::ckbVOL, &V::ckbVolume, &V::ckbSTC,
                                   &V::ckbCOR, &V::ckbMACD, &V::ckbROC, &V::ckbOBV, &V::ckbWm,  &V::ckbKDJ,
                                   &V::ckbDPO, &V::ckbCCI, &V::ckbRI,  &V::ckbDMS};
        for (int i = 0; i < 16; ++i)
            f.push_back(FlagField(50 + i, panels[i]));
        f.push_back(IntField(70, &V::edtRSILen));
        f.push_back(IntField(71, &V::edtMTMLen));
        f.push_back(IntField(72, &V::edtVOLLen));
        f.push_back(IntField(73, &V::edtDMILen));
        f.push_back(TextField(74, &V::edtCORSymbol));
        f.push_back(IntField(75, &V::edtCORLen));
        f.push_back(IntField(76, &V::edtPKLen));
        f.push_back(IntField(77, &V::edtPDLen));
        f.push_back(IntField(78, &V::edtMACDLen1));
        f.push_back(IntField(79, &V::edtMACDLen2));
        f.push_back(IntField(80, &V::edtMACDAvg));
        f.push_back(IntField(81, &V::edtROCLen));
        f.push_back(IntField(83, &V::edtWmLen));
        f.push_back(IntField(84, &V::edtKDJLen));
        f.push_back(IntField(90, &V::edtKDJSt));
        f.push_back(IntField(91, &V::edtKDJDl));
        f.push_back(IntField(85, &V::edtDPOLen));
        f.push_back(IntField(86, &V::edtCCILen));
        f.push_back(IntField(87, &V::edtRILen));
        f.push_back(IntField(88, &V::edtRIAvg));
        f.push_back(IntField(89, &V::edtDMSLen));
        f.push_back(ColourField(100, &V::cbnRSI));
        f.push_back(ColourField(101, &V::cbnMTM));
        f.push_back(ColourField(102, &V::cbnVOL));
        f.push_back(ColourField(103, &V::cbnDMI));
        f.push_back(ColourField(106, &V::cbnVolume));
        f.push_back(ColourField(107, &V::cbnCOR));
        f.push_back(ColourField(108, &V::cbnPK));
        f.push_back(ColourField(109, &V::cbnPD));
        f.push_back(ColourField(110, &V::cbnMACD1));
        f.push_back(ColourField(111, &V::cbnMACD2));
        f.push_back(ColourField(112, &V::cbnDIFF));
        f.push_back(ColourField(113, &V::cbnROC));
        f.push_back(ColourField(114, &V::cbnOBV));
        f.push_back(ColourField(115, &V::cbnWm));
        f.push_back(ColourField(116, &V::cbnKDJK));
        f.push_back(ColourField(122, &V::cbnKDJSt));
        f.push_back(ColourField(123, &V::cbnKDJD));
        f.push_back(ColourField(117, &V::cbnDPO));
        f.push_back(ColourField(118, &V::cbnCCI));
        f.push_back(ColourField(119, &V::cbnRI1));
        f.push_back(ColourField(120, &V::cbnRI2));
        f.push_back(ColourField(121, &V::cbnDMS));
        f.push_back(FlagField(124, &V::ckbChartPeriod));
        f.push_back(IntField(125, &V::edtChartPeriod));
        f.push_back(FlagField(126, &V::ckbCandleStyle));
        // Written as the opposite of 128, so exactly one of the two is 1. With no reader, it is
        // skipped when parsing.
        f.push_back({127, [](const V &v) { return Flag(v.rbNegative); }, nullptr});
        // Only the positive choice is read: without it the negative one holds.
        f.push_back({128, [](const V &v) { return Flag(!v.rbNegative); },
                     [](V &v, const TTOLVMessage &msg) { v.rbNegative = msg.GetAttributeAsInteger(128) == 0; }});
        return f;
    }();
    return fields;
}

} // namespace

// The overlay comes from mainType and not from the page's own MainPanelRadio, since that value
// cannot tell type 5 from the moving average.
QString FormatChartConfig(const TChartSettingValues &page, int mainType, bool withDrawingObjects,
                          const QString &drawingObjects)
{
    TTOLVMessage msg(QStringLiteral("$"));
    for (const Field &f : Fields()) {
        if (f.attr == 30)
            msg.SetAttribute(30, QString::number(mainType));
        else
            msg.SetAttribute(f.attr, f.write(page));
    }
    // Without drawing objects, attribute 3 is left out altogether, not written empty.
    if (withDrawingObjects)
        msg.SetAttribute(3, Cut(drawingObjects));
    return msg.AsString();
}

TChartSettingValues ParseChartConfig(const QString &text, QString &drawingObjects)
{
    TTOLVMessage msg(QStringLiteral("$"));
    msg.AddFromString(text);
    TChartSettingValues v;
    for (const Field &f : Fields()) {
        if (f.attr == 30) {
            // 1 and 5 (tick by tick) both show as the moving average choice.
            const int type = msg.GetAttributeAsInteger(30);
            // 0 to 4 pass unchanged, 5 becomes the moving average, and anything else, such as 7 or
            // -2, becomes -1.
            v.MainPanelRadio = type == 5 ? mtMovingAverage : (type >= 0 && type <= 4 ? type : -1);
        } else if (f.read) {
            f.read(v, msg);
        }
    }
    // Assigned on each call, so whatever the caller's string held before is replaced.
    drawingObjects = msg.GetAttribute(3);
    return v;
}
