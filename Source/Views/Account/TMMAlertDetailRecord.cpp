/*
 * Turns one alert condition into a line of name=value items and back, and keeps sets of conditions
 * unique by column id. ToString and FromString share the item names below, so what one writes the
 * other finds. TMMAlertInfo::Add is the gate that refuses a second record for an id, and CopyFrom
 * goes through it to build copies that share no record with the source.
 */
#include "Source/Views/Account/TMMAlertDetailRecord.h"

#include "platform/CommaText.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

#include <QStringList>

namespace {

// These names are part of the file format: changing a spelling here, other than its letter case,
// leaves that item unread in files already saved.
const QString kFieldId = QStringLiteral("AlertFieldID");
const QString kField = QStringLiteral("AlertField");
const QString kSide = QStringLiteral("AlertSide");
const QString kFirst = QStringLiteral("FirstLvlValue");
const QString kSecond = QStringLiteral("SecondLvlValue");
const QString kThird = QStringLiteral("ThirdLvlValue");
const QString kFieldEnable = QStringLiteral("AlertFieldEnable");
const QString kFirstEnable = QStringLiteral("FirstLvlEnable");
const QString kSecondEnable = QStringLiteral("SecondLvlEnable");
const QString kThirdEnable = QStringLiteral("ThirdLvlEnable");

// Threshold text for files: "." whatever the user's separators are.
QString Number(double value)
{
    return platform::FloatToStr(value, platform::DefaultFormatSettings());
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The value of the first item of that name (names compare as string lists
// compare them, letter case ignored); nullptr when there is none.
const QString *ValueOf(const QList<std::pair<QString, QString>> &items, const QString &name)
{
    for (const auto &[key, value] : items)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

} // namespace

void TMMAlertDetailRecord::Assigned(const TMMAlertDetailRecord &source)
{
    *this = source;
}

QString TMMAlertDetailRecord::ToString() const
{
    // Callers take the empty text as "nothing to write"; TMonitorAlertFile::Format skips such a
    // record.
    if (AlertFieldID < 0)
        return QString();
    QStringList items;
    const auto add = [&items](const QString &name, const QString &value) {
        if (!value.isEmpty())
            items << name + u'=' + value;
    };
    add(kFieldId, QString::number(AlertFieldID));
    add(kField, AlertField);
    add(kSide, QString::number(AlertSide));
    add(kFirst, Number(FirstLvlValue));
    add(kSecond, Number(SecondLvlValue));
    add(kThird, Number(ThirdLvlValue));
    add(kFieldEnable, Flag(AlertFieldEnable));
    add(kFirstEnable, Flag(FirstLvlEnable));
    add(kSecondEnable, Flag(SecondLvlEnable));
    add(kThirdEnable, Flag(ThirdLvlEnable));
    // Quoting is applied to the whole item, name included, so a label with a comma in it stays one
    // item.
    return platform::ToCommaText(items);
}

void TMMAlertDetailRecord::FromString(const QString &text)
{
    // Returns before the flags are reached; past this point a missing flag item would set its flag
    // to false.
    if (text.isEmpty())
        return;
    QList<std::pair<QString, QString>> items;
    for (const QString &item : platform::FromCommaText(text)) {
        // Splits at the first "=", so "AlertField=a=b" gives the value "a=b". Items with no "=" or
        // with nothing before it are dropped.
        const qsizetype eq = item.indexOf(u'=');
        if (eq > 0)
            items.append({item.left(eq), item.mid(eq + 1)});
    }
    const auto readInt = [&items](const QString &name, int &field) {
        if (const QString *v = ValueOf(items, name)) {
            // Parsing into a local keeps the field as it was when the text is not a whole number.
            // For the id of a fresh record that means -1, which marks the line as naming no
            // column.
            int n = 0;
            if (platform::TryStrToIntFull(v->toUtf8(), n))
                field = n;
        }
    };
    const auto readDouble = [&items](const QString &name, double &field) {
        if (const QString *v = ValueOf(items, name)) {
            double d = 0;
            if (platform::TryParseDouble(QStringView(*v), d))
                field = d;
        }
    };
    const auto readFlag = [&items](const QString &name, bool &field) {
        const QString *v = ValueOf(items, name);
        // Unlike the numbers, a flag is assigned even when its item is absent, so an enabled flag
        // in a reused record is switched off.
        field = v && *v == QLatin1String("1");
    };
    readInt(kFieldId, AlertFieldID);
    if (const QString *v = ValueOf(items, kField); v && !v->isEmpty())
        AlertField = *v;
    readInt(kSide, AlertSide);
    readDouble(kFirst, FirstLvlValue);
    readDouble(kSecond, SecondLvlValue);
    readDouble(kThird, ThirdLvlValue);
    readFlag(kFieldEnable, AlertFieldEnable);
    readFlag(kFirstEnable, FirstLvlEnable);
    readFlag(kSecondEnable, SecondLvlEnable);
    readFlag(kThirdEnable, ThirdLvlEnable);
}

// The record must not be null. The list files it under the id it has now, so changing AlertFieldID
// through the returned pointer would leave it under the old key.
TMMAlertDetailRecord *TMMAlertInfo::Add(std::unique_ptr<TMMAlertDetailRecord> record)
{
    const QString key = QString::number(record->AlertFieldID);
    if (AlertFieldInfoList.Contains(key))
        return nullptr;
    return AlertFieldInfoList.Add(key, std::move(record));
}

void TMMAlertInfo::CopyFrom(const TMMAlertInfo &source)
{
    // Clearing comes first, so the source must be a different object; copying a set from itself
    // would leave it empty.
    ClearAlertFieldInfoList();
    for (int i = 0; i < source.Count(); ++i) {
        auto copy = std::make_unique<TMMAlertDetailRecord>();
        copy->Assigned(*source.At(i));
        Add(std::move(copy));
    }
}
