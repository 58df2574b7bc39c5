/*
 * Turns an alert into the one line of key=value text that the alert file keeps, and back again.
 * Writing gathers the items in a fixed order, leaves out empty values and joins the rest as comma
 * text. Reading splits the text into pairs first and then asks for each field by its key, so the
 * order of items in a file does not matter. The keys, the action and type names and the frequency
 * digits are the file format: a change on one side alone makes saved alerts read back with
 * defaults.
 */
#include "Source/WorkModes/TPriceAlertObj.h"

#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <utility>

namespace {

// The position in the list is the Action number, so the order must follow the at... values:
// "Sound" stands at index 3, which is atSound. The reader compares these names exactly, so a
// renamed entry is no longer found in older files.
constexpr std::array<const char *, 6> kActionNames{"PopUpMsg", "ActiveOrd", "PopMsgNActOrd", "Sound", "PopupNSound",
                                                   "Null"};
// Types count from 1, so the writer looks up Type - 1 and the reader adds tyPrice to the index:
// "Risk" at index 1 gives 1 + 1 = 2, tyRisk.
constexpr std::array<const char *, 3> kTypeNames{"Price", "Risk", "Position"};

QString Float(double v)
{
    return platform::FloatToStr(v, platform::DefaultFormatSettings());
}

QString Bool(bool v)
{
    // The reader takes a number other than 0 as true, and the word True in whatever case, so "-1"
    // and "0" both read back as written.
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}

// A text item must stay on its line and within the comma text: a line break
// would cut the alert's line in two and a NUL would end its comma text.
QString LineSafe(QString text)
{
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n' || c.unicode() == 0)
            c = u' ';
    return text;
}

// The items of a value by key (the first of a key wins), keys without
// regard to case.
class Items
{
public:
    explicit Items(const QString &value)
    {
        for (const QString &item : platform::FromCommaText(value)) {
            const qsizetype eq = item.indexOf(u'=');
            // An item without "=" or with nothing before it is dropped. The split is at the first
            // "=", so a remark such as "a=b" in "Remark=a=b" keeps its own sign.
            if (eq > 0)
                m_items.emplace_back(item.left(eq), item.mid(eq + 1));
        }
    }
    // An empty item counts as none: the writer never writes one, so a value
    // read with it would not read back the same.
    bool Has(QLatin1StringView key) const
    {
        const QString *v = Find(key);
        return v && !v->isEmpty();
    }
    QString Text(QLatin1StringView key) const
    {
        const QString *v = Find(key);
        return v ? *v : QString();
    }
    double Float(QLatin1StringView key) const
    {
        double v = 0;
        return platform::TryParseDouble(QStringView(Text(key)), v) ? v : 0.0;
    }
    std::int32_t Int(QLatin1StringView key, std::int32_t def) const
    {
        // A missing or unreadable number gives the caller's default, not 0: Side depends on this
        // to fall back to -1.
        int v = def;
        return platform::TryStrToInt(Text(key).toLatin1(), v) ? v : def;
    }
    bool Bool(QLatin1StringView key) const
    {
        const QString t = Text(key);
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        double v = 0;
        return platform::TryParseDouble(QStringView(t), v) && v != 0;
    }
    // The index of the exact name, else def.
    template <size_t N>
    std::uint8_t Name(QLatin1StringView key, const std::array<const char *, N> &names, std::uint8_t base,
                      std::uint8_t def) const
    {
        // The search is case sensitive, unlike the one for keys. A missing or unknown name gives
        // def, for which SetValue passes the field's present value, so such an item changes
        // nothing.
        const QString t = Text(key);
        for (size_t i = 0; i < N; ++i)
            if (t == QLatin1String(names[i]))
                return std::uint8_t(base + i);
        return def;
    }

private:
    const QString *Find(QLatin1StringView key) const
    {
        for (const auto &[k, v] : m_items)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
    // A list in file order and not a map, since Find stops at the first match and so settles which
    // of two equal keys counts.
    std::vector<std::pair<QString, QString>> m_items;
};

} // namespace

namespace pricealert {

QString TimeText(double timeOfDay)
{
    // The test is written as a negation so that NaN, which fails every comparison, is caught here
    // too.
    if (!(timeOfDay >= 0) || !std::isfinite(timeOfDay))
        return QStringLiteral("00:00:00");
    // Whole days are dropped, so 1.5 reads 12:00:00. Rounding to milliseconds comes before the cut
    // to seconds, so a fraction stored a hair below 00:00:01 does not show as 00:00:00. A value
    // just short of midnight can round up to 86400000, which the remainder turns into 0 instead of
    // 24:00:00.
    const double fraction = timeOfDay - std::floor(timeOfDay);
    qint64 ms = qint64(std::llround(fraction * 86400000.0)) % 86400000;
    const int s = int(ms / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar(u'0'))
        .arg(s / 60 % 60, 2, 10, QChar(u'0'))
        .arg(s % 60, 2, 10, QChar(u'0'));
}

bool ParseTime(const QString &text, double &timeOfDay)
{
    // Fixed settings of our own: reading a file never changes the user's.
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.TimeSeparator = u':';
    fs.ShortTimeFormat = QStringLiteral("hh:nn:ss");
    QTime t;
    if (!platform::TryStrToTime(text, t, fs))
        return false;
    // Gives a fraction of a day from 0 up to but not including 1: "09:30:00" is 34200000 ms, about
    // 0.3958. On failure timeOfDay is left untouched.
    timeOfDay = t.msecsSinceStartOfDay() / 86400000.0;
    return true;
}

} // namespace pricealert

void TPriceAlertObj::Assigned(const TPriceAlertObj &source)
{
    // The list order is kept along with the id: both belong to the place this object has in the
    // model, not to the settings copied, and the model finds its running alerts by that order.
    const QString id = Id;
    const std::uint64_t order = ListOrder;
    *this = source;
    Id = id;
    ListOrder = order;
}

QString TPriceAlertObj::ToString() const
{
    QStringList items;
    auto add = [&items](const char *key, const QString &value) {
        // An item left out here keeps the field's present value on reading if it is a name, a time
        // or the frequency, while a missing number reads as 0 and a missing flag as false.
        if (!value.isEmpty())
            items << QLatin1String(key) + u'=' + value;
    };
    add("Symbol", LineSafe(Symbol));
    add("PrcDspRatio", Float(PrcDspRatio));
    add("AbovePrice", Float(AbovePrice));
    add("BelowPrice", Float(BelowPrice));
    add("Side", QString::number(Side));
    add("Action", Action < kActionNames.size() ? QLatin1String(kActionNames[Action]) : QString());
    add("OrderNumber", LineSafe(OrderNumber));
    add("IsMonitor", Bool(IsMonitor));
    add("TriggerPrice", Float(TriggerPrice));
    // AlertedTime and IsAlerted go out to the file, but SetValue does not take them back, so
    // reading leaves both as they were in the object.
    add("AlertedTime", Float(AlertedTime));
    add("IsAlerted", Bool(IsAlerted));
    add("IsCheckAbvPrc", Bool(IsCheckAbvPrc));
    add("IsCheckBlwPrc", Bool(IsCheckBlwPrc));
    add("IsBondFormat", Bool(IsBondFormat));
    add("Denominator", QString::number(Denominator));
    add("Remark", LineSafe(Remark));
    // An alert without a window has -1 in both times and is written as 00:00:00 twice. It reads
    // back as 0 and 0, which the model also takes as no window because the two are equal.
    add("Begin", pricealert::TimeText(Begin));
    add("End", pricealert::TimeText(End));
    // The file holds the number of firings, not the field's value: 1 becomes "3" and 0 becomes
    // "1".
    add("Frequency", Frequency == 1 ? QStringLiteral("3") : QStringLiteral("1"));
    add("Type", Type >= tyPrice && Type <= tyPosition ? QLatin1String(kTypeNames[Type - 1]) : QString());
    add("Account", LineSafe(Account));
    add("IsCheckAbvRisk", Bool(IsCheckAbvRisk));
    add("AboveRisk", Float(AboveRisk));
    add("IsCheckBlwRisk", Bool(IsCheckBlwRisk));
    add("BelowRisk", Float(BelowRisk));
    add("IsCheckAbvEquity", Bool(IsCheckAbvEquity));
    add("AboveEquity", Float(AboveEquity));
    add("IsCheckBlwEquity", Bool(IsCheckBlwEquity));
    add("BelowEquity", Float(BelowEquity));
    add("IsCheckAbvPL", Bool(IsCheckAbvPL));
    add("AbovePL", Float(AbovePL));
    add("IsCheckBlwPL", Bool(IsCheckBlwPL));
    add("BelowPL", Float(BelowPL));
    add("IsCheckAbvMMargin", Bool(IsCheckAbvMMargin));
    add("AboveMMargin", Float(AboveMMargin));
    add("IsCheckBlwMMargin", Bool(IsCheckBlwMMargin));
    add("BelowMMargin", Float(BelowMMargin));
    add("IsCheckAbvCash", Bool(IsCheckAbvCash));
    add("AboveCash", Float(AboveCash));
    add("IsCheckBlwCash", Bool(IsCheckBlwCash));
    add("BelowCash", Float(BelowCash));
    add("IsCheckOrderAlert", Bool(IsCheckOrderAlert));
    add("IsCheckPositionAlert", Bool(IsCheckPositionAlert));
    add("IsCheckLongPosition", Bool(IsCheckLongPosition));
    add("LongPosition", QString::number(LongPosition));
    add("IsCheckShortPosition", Bool(IsCheckShortPosition));
    add("ShortPosition", QString::number(ShortPosition));
    add("IsCheckNetPosition", Bool(IsCheckNetPosition));
    add("NetPosition", QString::number(NetPosition));
    add("IsUserAlert", Bool(IsUserAlert));
    return platform::ToCommaText(items);
}

bool TPriceAlertObj::SetValue(const QString &value, QString *error)
{
    if (value.isEmpty())
        return true;
    const Items in(value);
    const auto key = [](const char *k) { return QLatin1StringView(k); };
    // Both prices are written for every type of alert, which is why risk and position alerts,
    // whose prices mean nothing, pass this test as well. A text that fails it is no error: the
    // result is true and no field has been touched.
    if (!(in.Has(key("Symbol")) || in.Has(key("Account"))) || !(in.Has(key("AbovePrice")) || in.Has(key("BelowPrice")))
        || !in.Has(key("Action")))
        return true;

    Symbol = in.Text(key("Symbol"));
    PrcDspRatio = in.Float(key("PrcDspRatio"));
    // A missing or unreadable ratio arrives here as 0 as well, and becomes the neutral 1.
    if (PrcDspRatio == 0)
        PrcDspRatio = 1.0;
    AbovePrice = in.Float(key("AbovePrice"));
    BelowPrice = in.Float(key("BelowPrice"));
    Side = in.Int(key("Side"), -1);
    Action = in.Name(key("Action"), kActionNames, 0, Action);
    OrderNumber = in.Text(key("OrderNumber"));
    IsMonitor = in.Bool(key("IsMonitor"));
    TriggerPrice = in.Float(key("TriggerPrice"));
    IsCheckAbvPrc = in.Bool(key("IsCheckAbvPrc"));
    IsCheckBlwPrc = in.Bool(key("IsCheckBlwPrc"));
    IsBondFormat = in.Bool(key("IsBondFormat"));
    Denominator = in.Int(key("Denominator"), 0);
    Remark = in.Text(key("Remark"));
    for (const auto &[name, field] : {std::pair{"Begin", &Begin}, std::pair{"End", &End}}) {
        const QString text = in.Text(key(name));
        // An absent time keeps what the field had, which is -1, no window, in a new alert. Only a
        // text that is present and no time ends the reading, after the fields above have been set.
        if (text.isEmpty())
            continue;
        if (!pricealert::ParseTime(text, *field)) {
            if (error)
                *error = QStringLiteral("'%1' is not a valid time").arg(text);
            return false;
        }
    }
    const QString frequency = in.Text(key("Frequency"));
    // A digit other than these two leaves Frequency as it was.
    if (frequency == QLatin1String("1"))
        Frequency = 0;
    else if (frequency == QLatin1String("3"))
        Frequency = 1;
    Type = in.Name(key("Type"), kTypeNames, tyPrice, Type);
    Account = in.Text(key("Account"));
    IsCheckAbvRisk = in.Bool(key("IsCheckAbvRisk"));
    AboveRisk = in.Float(key("AboveRisk"));
    IsCheckBlwRisk = in.Bool(key("IsCheckBlwRisk"));
    BelowRisk = in.Float(key("BelowRisk"));
    IsCheckAbvEquity = in.Bool(key("IsCheckAbvEquity"));
    AboveEquity = in.Float(key("AboveEquity"));
    IsCheckBlwEquity = in.Bool(key("IsCheckBlwEquity"));
    BelowEquity = in.Float(key("BelowEquity"));
    IsCheckAbvPL = in.Bool(key("IsCheckAbvPL"));
    AbovePL = in.Float(key("AbovePL"));
    IsCheckBlwPL = in.Bool(key("IsCheckBlwPL"));
    BelowPL = in.Float(key("BelowPL"));
    IsCheckAbvMMargin = in.Bool(key("IsCheckAbvMMargin"));
    AboveMMargin = in.Float(key("AboveMMargin"));
    IsCheckBlwMMargin = in.Bool(key("IsCheckBlwMMargin"));
    BelowMMargin = in.Float(key("BelowMMargin"));
    IsCheckAbvCash = in.Bool(key("IsCheckAbvCash"));
    AboveCash = in.Float(key("AboveCash"));
    IsCheckBlwCash = in.Bool(key("IsCheckBlwCash"));
    BelowCash = in.Float(key("BelowCash"));
    IsCheckOrderAlert = in.Bool(key("IsCheckOrderAlert"));
    IsCheckPositionAlert = in.Bool(key("IsCheckPositionAlert"));
    IsCheckLongPosition = in.Bool(key("IsCheckLongPosition"));
    LongPosition = in.Int(key("LongPosition"), 0);
    IsCheckShortPosition = in.Bool(key("IsCheckShortPosition"));
    ShortPosition = in.Int(key("ShortPosition"), 0);
    IsCheckNetPosition = in.Bool(key("IsCheckNetPosition"));
    NetPosition = in.Int(key("NetPosition"), 0);
    IsUserAlert = in.Bool(key("IsUserAlert"));
    return true;
}
