/*
 * Turns the main configuration into the settings the whole client tests while it runs, and opens
 * the log on the way. The static setters park the default section and the instance id in function
 * statics, so both must be set before the first GetInstance call, which uses them once. The
 * constructor then reads its settings through the configuration manager, the work mode before the
 * switch that depends on it. The static name functions work out a dated or weekday log name from a
 * pattern.
 */
#include "Source/Core/Config/TRv7ApplicationProfile.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/Locations.h"
#include "tolvlib/tolvLog.h"

#include <QDir>
#include <QSysInfo>

bool KeepGTCOriginalPrice = true;
bool CalAvgPriceByUI = true;

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");

QString &PendingId()
{
    static QString id;
    return id;
}

QString &DefaultSectionName()
{
    static QString name;
    return name;
}

// An empty or missing value gives false here and true in NotNo, so the choice of helper also
// decides the default of a setting.
bool StartsWithY(const QString &value)
{
    return value.startsWith(u'Y', Qt::CaseInsensitive);
}

// True unless the value starts with "N" (either case).
bool NotNo(const QString &value)
{
    return !value.startsWith(u'N', Qt::CaseInsensitive);
}

// The file-name part of a value that may name a folder in either style.
QString FileNamePart(const QString &value)
{
    // Without a separator both searches give -1, so mid(0) keeps the whole value. "C:\logs\a.txt"
    // gives "a.txt", and a value ending in a separator gives an empty name.
    const qsizetype slash = std::max(value.lastIndexOf(u'\\'), value.lastIndexOf(u'/'));
    return value.mid(slash + 1);
}

} // namespace

QString TNetworkInfo::ComputerName() const
{
    return QSysInfo::machineHostName();
}

void TRv7ApplicationProfile::SetDefaultSection(const QString &name)
{
    DefaultSectionName() = name;
}

QString TRv7ApplicationProfile::DefaultSection()
{
    return DefaultSectionName();
}

void TRv7ApplicationProfile::SetInstanceId(const QString &id)
{
    if (PendingId().isEmpty())
        PendingId() = id;
}

QString TRv7ApplicationProfile::PendingInstanceId()
{
    return PendingId();
}

TRv7ApplicationProfile *TRv7ApplicationProfile::GetInstance()
{
    // Never freed: parts destroyed at exit still test the work mode.
    static TRv7ApplicationProfile *instance = [] {
        // The arguments are read here once: an id or section set later no longer reaches this
        // profile. Asking for the configuration manager creates it if nothing has done so yet.
        auto *made = new TRv7ApplicationProfile(PendingId(), *TUserConfigMgr::GetInstance(), DefaultSectionName());
        // From now on the core's models test the work mode read here.
        SetRv7ConnectionModeSource([made] { return int(made->ConnectionMode); });
        return made;
    }();
    return instance;
}

TRv7ApplicationProfile::TRv7ApplicationProfile(const QString &instanceId, TUserConfigMgr &config,
                                               const QString &defaultSection)
    : InstanceId(instanceId)
    , m_config(config)
{
    // With no default section each key read this way is empty, so no log is opened and the mode
    // falls to DBMode.
    const auto fromDefault = [&](const char *key) {
        return defaultSection.isEmpty() ? QString() : m_config.GetStrValue(defaultSection, QString::fromLatin1(key));
    };

    const QString logName = FileNamePart(fromDefault("logfile").trimmed());
    if (!logName.isEmpty()) {
        const QString dumpName = FileNamePart(fromDefault("dumpfile").trimmed());
        const QString documents = m_config.GetUserDocumentPath();
        QDir().mkpath(documents);
        const QString folder = platform::PathJoin(documents, QStringLiteral("logfile"));
        // Dated from the file name alone, so that a "%" or ".log" in the
        // user's folder never takes part in the naming.
        m_logFileName = platform::PathJoin(folder, GenerateLogfileName(logName));
        m_dumpFileName = dumpName.isEmpty() ? QString() : platform::PathJoin(folder, dumpName);
        tolvLogOpen(m_logFileName, m_dumpFileName);
    }

    OrderUserByAcct = StartsWithY(fromDefault("OrderUserByAcct"));
    // Only the first letter decides, in either case; an empty or unknown value means DBMode.
    const QString mode = fromDefault("ConnectionMode");
    if (mode.startsWith(u'I', Qt::CaseInsensitive))
        ConnectionMode = IMode;
    else if (mode.startsWith(u'A', Qt::CaseInsensitive))
        ConnectionMode = AEMode;
    else
        ConnectionMode = DBMode;

    const auto app = [&](const char *key) { return m_config.GetStrValue(kClientApp, QString::fromLatin1(key)); };
    KeepGTCOriginalPrice = NotNo(app("KeepGTCOriginalPrice"));
    CalAvgPriceByUI = NotNo(app("CalAvgPriceByUI"));

    // Needs ConnectionMode from above: outside DBMode the switch stays off whatever the setting
    // says.
    ReceiveOrdReq = StartsWithY(app("ReceiveOrdReq")) && ConnectionMode == DBMode;
    SummaryIDList = app("SummaryIDList").trimmed();
    MaskAddress = StartsWithY(app("MaskAddress"));
    EnableWorkLotCheck = StartsWithY(app("EnableWorkLotCheck"));
    AppendWorkOrderMacIP = StartsWithY(app("AppendWorkOrderMacIP"));
    OrderTypeOnSubmission = StartsWithY(app("OrderTypeOnSubmission"));
    NetEquityMargin = StartsWithY(app("NetEquityMargin"));
    InstanceLogin = StartsWithY(app("InstanceLogin"));
    // Compared as a whole, unlike the first-letter switches: "QTX2" does not count.
    CustomView = app("CustomView").compare(QLatin1String("QTX"), Qt::CaseInsensitive) == 0;
}

QString TRv7ApplicationProfile::getValue(const QString &section, const QString &key) const
{
    return m_config.GetStrValue(section, key);
}

// For year 2000, month 3, day 5, "log%YYYY%MM%DD.txt" keeps "log", splits the rest into YYYY, MM,
// DD and txt, and gives "log20000305.txt".
QString TRv7ApplicationProfile::GenerateLogfileName(const QString &path, const QDate &date)
{
    const QString name = path.trimmed();
    const qsizetype first = name.indexOf(u'%');
    if (first < 0)
        return MapNormalFileName(name, date);

    QString result = name.left(first);
    QStringList tokens;
    QString rest = name.mid(first + 1);
    for (;;) {
        // A dot cuts only when no "%" is left, so "YYYY.a%MM" yields the token "YYYY.a", which
        // names no date part and adds nothing.
        qsizetype cut = rest.indexOf(u'%');
        if (cut < 0)
            cut = rest.indexOf(u'.');
        if (cut < 0) {
            tokens << rest;
            break;
        }
        tokens << rest.left(cut);
        rest = rest.mid(cut + 1);
    }
    for (const QString &token : std::as_const(tokens))
        result = MapDate(token.toUpper(), result, date);
    if (tokens.last().toUpper() == QLatin1String("TXT"))
        result += QLatin1String(".txt");
    return result;
}

QString TRv7ApplicationProfile::MapDate(const QString &token, const QString &prefix, const QDate &date)
{
    const QString t = token.toUpper();
    if (t == QLatin1String("YYYY"))
        return prefix + QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
    if (t == QLatin1String("MM"))
        return prefix + QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0'));
    if (t == QLatin1String("DD"))
        return prefix + QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0'));
    return prefix;
}

QString TRv7ApplicationProfile::MapNormalFileName(const QString &path, const QDate &date)
{
    if (path.isEmpty())
        return QString();
    QString base;
    QString extension;
    const qsizetype txt = path.indexOf(QLatin1String(".txt"));
    // The first ".txt" ends the base and what follows it is dropped; it also wins over a ".log" in
    // the same name.
    if (txt >= 0) {
        extension = QStringLiteral(".txt");
        base = path.left(txt);
    } else {
        extension = QStringLiteral(".log");
        const qsizetype log = path.indexOf(QLatin1String(".log"));
        base = log >= 0 ? path.left(log) : path;
    }
    // QDate counts Monday 1 .. Sunday 7; the rotation counts Sunday 0 .. Saturday 6.
    const int weekday = date.dayOfWeek() % 7;
    // "tolv.txt" gives "tolv_3.txt" on a Wednesday and, as 7 % 7 is 0, "tolv_0.txt" on a Sunday,
    // so seven names repeat week by week.
    return base + u'_' + QString::number(weekday) + extension;
}
