/*
 * Turns announcement lines from orderITS into records and passes them on to registered listeners.
 * GetInstance keeps the model attached to the current orderITS; each reply line then runs through
 * processAnnouncement, which parses it into the one shared record and fires the channel.
 */
#include "Source/Views/System/TAnnouncementModel.h"

#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/orderITS.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "tolvlib/LineParser.h"

#include <QDateTime>
#include <QHash>

#include <memory>

namespace {

// The server writes its texts in GB18030 whatever the client's code page.
constexpr int kTextCodePage = 54936;

// The pointer callers get, which may be a model set from outside and not owned here. The one made
// on demand is held by g_owned.
TAnnouncementModel *g_instance = nullptr;
std::unique_ptr<TAnnouncementModel> g_owned;

double Now()
{
    return platform::DateTimeToDouble(QDateTime::currentDateTime());
}

// The one form of the server's dates, "yyyy-MM-dd hh:nn:ss". Kept to the
// model: the process-wide formats stay as the user has them.
const platform::FormatSettings &WireDates()
{
    // Built once, on first use, from a copy of the default settings.
    static const platform::FormatSettings fs = [] {
        platform::FormatSettings s = platform::DefaultFormatSettings();
        s.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
        s.DateSeparator = u'-';
        s.ShortTimeFormat = QStringLiteral("hh:nn:ss");
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        s.TimeSeparator = u':';
        return s;
    }();
    return fs;
}

// Leaves date untouched when the text does not read, which lets ParseLine fill in defaults
// beforehand.
bool ReadDate(const QString &text, double &date)
{
    QDateTime value;
    if (!platform::TryStrToDateTime(text, value, WireDates()))
        return false;
    date = platform::DateTimeToDouble(value);
    return true;
}

QString Plain(const QByteArray &bytes)
{
    return platform::ToUnicode(bytes).trimmed();
}

QString Chinese(const QByteArray &bytes)
{
    return DeCodeChinese(bytes, kTextCodePage).trimmed();
}

} // namespace

TAnnouncementModel *TAnnouncementModel::GetInstance()
{
    if (!g_instance) {
        g_owned = std::make_unique<TAnnouncementModel>();
        g_instance = g_owned.get();
    }
    // Checked on every call, so a replaced orderITS is picked up the next time someone asks for
    // the model.
    if (orderITS *its = orderITS::GetInstance(); its != g_instance->Attached())
        g_instance->Attach(its);
    return g_instance;
}

void TAnnouncementModel::SetInstance(TAnnouncementModel *model)
{
    g_instance = model;
}

// An empty clock falls back to the system time; passing one in makes the default dates
// predictable.
TAnnouncementModel::TAnnouncementModel(Clock now)
    : m_now(now ? std::move(now) : Clock(Now))
{
}

TAnnouncementModel::~TAnnouncementModel()
{
    // The listener captures this, so it has to be removed before the model is gone.
    Attach(nullptr);
    m_notifier.ClearAllCallback();
    m_notifier.ClearAllChanelCallback();
    if (g_instance == this)
        g_instance = nullptr;
}

void TAnnouncementModel::Attach(orderITS *its)
{
    // The old source is left first, so one model never listens to two. Null only detaches.
    if (m_its)
        m_its->Remove(orderITS::AnnouncementReplyChannel, this);
    m_its = its;
    if (its)
        its->Listen(orderITS::AnnouncementReplyChannel, this,
                    [this](const LineParser *line) { processAnnouncement(line); });
}

orderITS *TAnnouncementModel::Attached() const
{
    return m_its.data();
}

void TAnnouncementModel::RegisterChannelizedCallback(const QString &channel, TChangeNotifyEvent event, void *custom,
                                                     const QObject *guard)
{
    m_notifier.RegisterChannelizedCallback(channel, std::move(event), custom, guard);
}

void TAnnouncementModel::RemoveChannelizedCallback(const QString &channel, const void *custom)
{
    m_notifier.RemoveChannelizedCallback(channel, custom);
}

void TAnnouncementModel::processAnnouncement(const LineParser *line)
{
    if (!line)
        return;
    ParseLine(*line, m_record, m_now());
    // Listeners get a pointer to the shared record, which the next line overwrites; whoever needs
    // it longer must copy it.
    m_notifier.Fire(AnnouncementChannel, static_cast<const TAnnouncementRecord *>(&m_record));
}

void TAnnouncementModel::ParseLine(LineParser line, TAnnouncementRecord &record, double now)
{
    record = TAnnouncementRecord();
    record.CreateDate = record.ActiveDate = record.ExpireDate = now;

    QHash<int, QByteArray> values;
    QByteArray command, key;
    // The first two fields are skipped and the rest read as tag and value pairs. Example: the
    // fields X, Y, 21, Hello, 5, 1 give 21 = Hello and 5 = 1. A pair whose tag is no number is
    // dropped, a last tag without a value ends the loop, and a repeated tag keeps its last value.
    if (line.Next(command) && line.Next(key)) {
        QByteArray tag, value;
        while (line.Next(tag) && line.Next(value)) {
            bool number = false;
            const int id = tag.toInt(&number);
            if (number)
                values.insert(id, value);
        }
    }

    // A missing tag yields an empty byte array, so the field becomes an empty string.
    record.RequestId = Plain(values.value(74));
    record.ID = Plain(values.value(0));
    record.Subject = Chinese(values.value(21)).replace(QLatin1String("'#20'"), QLatin1String("|"));
    // A date that does not read leaves it, and the ones after it, at now.
    double *const dates[] = {&record.CreateDate, &record.ActiveDate, &record.ExpireDate};
    const int dateTags[] = {200, 201, 202};
    // Example: if 201 does not read, CreateDate keeps its parsed value while ActiveDate and
    // ExpireDate stay at now, even when 202 is valid.
    for (int i = 0; i < 3; ++i)
        if (!ReadDate(Plain(values.value(dateTags[i])), *dates[i]))
            break;
    bool number = false;
    record.Status = Plain(values.value(5)).toInt(&number);
    if (!number)
        record.Status = 0;
    record.Creator = Plain(values.value(205));
    record.Publisher = Plain(values.value(203));
    record.Content = Chinese(values.value(25))
                         .replace(QLatin1String("'#13#10'"), QLatin1String("\r\n"))
                         .replace(QLatin1String("'#20'"), QLatin1String("|"));
    record.CreatorName = Chinese(values.value(206));
    record.PublisherName = Chinese(values.value(204));
}
