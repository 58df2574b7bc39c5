#include "Source/WorkModes/TAECTFDataModel.h"

#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/orderITS.h"

#include <QTime>

namespace {

// Digits of a "h:mm[:ss]" or "hh:mm[:ss[.zzz]]" text, without a parse of
// the general form for every row.
int Digits(QStringView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

TAECTFDataModel::TAECTFDataModel()
    : TAECTFDataModel(orderITS::GetInstance())
{
}

TAECTFDataModel::TAECTFDataModel(orderITS *its)
    : m_its(its)
{
    if (!m_its)
        return;
    m_its->OnCTFAllData.Set(static_cast<const void *>(this), [this](std::unique_ptr<TtolvTrade> trade, bool last) {
        HandleQueryCTFAllData(std::move(trade), last);
    });
}

TAECTFDataModel::~TAECTFDataModel()
{
    if (m_its)
        m_its->OnCTFAllData.Clear(this);
}

void TAECTFDataModel::LoadAllData(const QStringList &exchanges, const QStringList &accounts)
{
    ClearBrokers();
    // The server builds its statement from the two lists: the list form
    // sends only items that cannot leave their place in it.
    if (m_its)
        m_its->QueryCTFAllData(QString::number(DoneStatus), exchanges, accounts);
}

QString TAECTFDataModel::TimeText(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return QStringLiteral("00:00");
    // The common forms first: "hh:mm..." and "h:mm...".
    const qsizetype colon = t.indexOf(u':');
    if (colon == 1 || colon == 2) {
        const int h = Digits(t, 0, colon);
        const int m = t.size() >= colon + 3 ? Digits(t, colon + 1, 2) : -1;
        const bool rest = m >= 0 && (t.size() == colon + 3 || t[colon + 3] == u':' || t[colon + 3] == u'.');
        if (h >= 0 && h < 24 && m >= 0 && m < 60 && rest)
            return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    }
    for (const QString &format : {QStringLiteral("hh:mm:ss"), QStringLiteral("h:mm:ss AP"), QStringLiteral("hhmmss")}) {
        const QTime time = QTime::fromString(t.toString(), format);
        if (time.isValid())
            return time.toString(QStringLiteral("hh:mm"));
    }
    return t.toString();
}

void TAECTFDataModel::HandleQueryCTFAllData(std::unique_ptr<TtolvTrade> trade, bool last)
{
    if (trade) {
        trade->ExeTime = TimeText(trade->ExeTime);
        AddTrade(std::move(trade));
    }
    if (last)
        Finish();
}
