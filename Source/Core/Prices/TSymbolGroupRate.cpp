#include "Source/Core/Prices/TSymbolGroupRate.h"

#include "platform/CommaText.h"

#include <QLocale>

#include <cmath>

QHash<QString, double> TSymbolGroupRate::ParseRateList(const QString &text)
{
    QHash<QString, double> rates;
    const QStringList entries = platform::FromCommaText(text);
    for (const QString &entry : entries) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString number = entry.mid(colon + 1).trimmed();
        bool ok = false;
        const double rate = QLocale::c().toDouble(number, &ok);
        if (!ok || !std::isfinite(rate))
            continue;
        rates.insert(entry.left(colon).trimmed().toUpper(), rate);
    }
    return rates;
}

std::optional<double> TSymbolGroupRate::RateOf(const QHash<QString, double> &rates, const QString &group)
{
    const auto own = rates.constFind(group.trimmed().toUpper());
    if (own != rates.cend())
        return *own;
    const auto fallback = rates.constFind(QStringLiteral("DEFAULT"));
    if (fallback != rates.cend())
        return *fallback;
    return std::nullopt;
}
