#pragma once
// One user alert (a price, risk, or position and order alert), one firing of
// an alert, and one counted subscription of the alert model.
//
// An alert's file form is the comma text of its key=value items (ToString,
// SetValue); the alert file keeps one line "<Id>=<that text>" per alert.
#include <QString>

#include <cstdint>

class TPriceAlertObj
{
public:
    enum : std::uint8_t { atPopUpMsg = 0, atActiveOrd = 1, atPopMsgNActOrd = 2, atSound = 3, atPopupNSound = 4, atNull = 5 };
    enum : std::uint8_t { tyPrice = 1, tyRisk = 2, tyPosition = 3 };
    // AlertState: one edge bit per condition, set while the condition holds
    // since it last fired.
    enum : std::uint32_t {
        bitAbvPrc = 1u << 0, bitBlwPrc = 1u << 1,
        bitAbvRisk = 1u << 2, bitBlwRisk = 1u << 3,
        bitAbvEquity = 1u << 4, bitBlwEquity = 1u << 5,
        bitAbvPL = 1u << 6, bitBlwPL = 1u << 7,
        bitAbvMMargin = 1u << 8, bitBlwMMargin = 1u << 9,
        bitAbvCash = 1u << 10, bitBlwCash = 1u << 11,
        bitLong = 1u << 12, bitShort = 1u << 13, bitNet = 1u << 14,
    };

    // Copies every field but Id (the edge bits and the window state too).
    void Assigned(const TPriceAlertObj &source);

    // The file form: the comma text of the stored items, in their order.
    QString ToString() const;
    // Fills the alert from its file form. A value without the items an alert
    // needs leaves every field as it was. False, with the reason in error,
    // for a "Begin" or "End" that is no time of day; the fields read before
    // it are then already set.
    bool SetValue(const QString &value, QString *error = nullptr);

    QString Id;
    QString Symbol;
    double PrcDspRatio = 1.0;
    double AbovePrice = 0;
    double BelowPrice = 0;
    std::int32_t Side = -1; // 1 bid, 2 ask
    std::uint8_t Action = atNull;
    QString OrderNumber;
    bool IsMonitor = false; // running
    double TriggerPrice = 0;
    double AlertedTime = 0; // time of day of the last firing, 0 = never
    bool IsAlerted = false;
    bool IsCheckAbvPrc = false;
    bool IsCheckBlwPrc = false;
    bool IsBondFormat = false;
    std::int32_t Denominator = 0;
    QString Remark;
    // Daily window, as times of day (fractions of a day); negative = none.
    double Begin = -1.0;
    double End = -1.0;
    std::uint8_t Frequency = 0; // 0 once, 1 three times
    std::uint8_t Type = 0;
    QString Account;
    bool IsCheckAbvRisk = false;
    double AboveRisk = 0; // risk ratios are fractions: 0.8 = 80%
    bool IsCheckBlwRisk = false;
    double BelowRisk = 0;
    bool IsCheckAbvEquity = false;
    double AboveEquity = 0;
    bool IsCheckBlwEquity = false;
    double BelowEquity = 0;
    bool IsCheckAbvPL = false;
    double AbovePL = 0;
    bool IsCheckBlwPL = false;
    double BelowPL = 0;
    bool IsCheckAbvMMargin = false;
    double AboveMMargin = 0;
    bool IsCheckBlwMMargin = false;
    double BelowMMargin = 0;
    bool IsCheckAbvCash = false;
    double AboveCash = 0;
    bool IsCheckBlwCash = false;
    double BelowCash = 0;
    bool IsCheckOrderAlert = false;
    bool IsCheckPositionAlert = false;
    bool IsCheckLongPosition = false;
    std::int32_t LongPosition = 0;
    bool IsCheckShortPosition = false;
    std::int32_t ShortPosition = 0;
    bool IsCheckNetPosition = false;
    std::int32_t NetPosition = 0;
    std::uint32_t AlertState = 0;
    bool IsExpired = false;
    bool IsUserAlert = false; // watches the user's member accounts

    // The model's ordering of its alerts (list order), not stored.
    std::uint64_t ListOrder = 0;
};

// One firing of an alert.
class TTriggerRecord
{
public:
    QString AlertId;
    double TriggerTime = 0; // time of day
    QString Text;
    std::int32_t RepeatCount = 0;
    std::int32_t SeqNo = 0;
    bool IsPlaceOrder = false;
};

// A counted subscription of a symbol or an account.
class TSubscribeObj
{
public:
    QString Key;
    std::int32_t RefCount = 0;
};

namespace pricealert {

// "hh:nn:ss" of a time of day; a negative time (no window) reads 00:00:00.
QString TimeText(double timeOfDay);
// Reads "hh:nn" or "hh:nn:ss" (":" only, whatever the user's settings);
// false for anything else.
bool ParseTime(const QString &text, double &timeOfDay);

} // namespace pricealert
