/*
 * Builds the profile of the logged-in user and answers what that user may see and do. A database
 * profile fills itself in its constructor; a server-filled one starts with a copy of the session's
 * entitlements and gets the rest through its setters. Create passes ownership to a profile list,
 * while setInstance merely points at a profile for the rest of the process. Settings, colours and
 * sounds are looked up on demand, from the configuration manager or from the custom-settings file.
 */
#include "Source/Core/Accounts/TUserProfile.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kDatabaseAlias = QStringLiteral("tolvdata");
const QString kCustomSettingsFile = QStringLiteral("tolvProfile.ini");
const QString kDefaultSound = QStringLiteral("DefaultSound");

// Borrowed, not owned: the destructor resets it, so it does not outlive the profile it points to.
TUserProfile *g_installed = nullptr;

TiUserProfile::TEntitlementSource &EntitlementSource()
{
    static TiUserProfile::TEntitlementSource source;
    return source;
}

// Falls back to a fixed wording when the driver reports no text, so that the log line still names
// a reason.
QString ErrorText(const QSqlQuery &q)
{
    const QString text = q.lastError().text();
    return text.isEmpty() ? QStringLiteral("no database connection") : text;
}

// Runs a prepared query with its values bound in order; false (with the
// driver's text) when the query could not run.
bool Run(QSqlQuery &q, const QString &sql, const QVariantList &values, QString &error)
{
    // Values are bound by position, so their order must follow the question marks in the SQL. They
    // never become part of the SQL text.
    if (q.prepare(sql)) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (q.exec())
            return true;
    }
    error = ErrorText(q);
    return false;
}

QString Text(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toString();
}

} // namespace

// ------------------------------------------------------------ creation

TUserProfile::TUserProfile(const QString &userId, const QString &password)
    : UserId(userId)
    , Password(password)
    , ProfileKind(QStringLiteral("C"))
    , m_ownEntitlements(std::make_unique<TCustomRecordTable>())
{
    // Must be set before the load, which adds the entitlements through this pointer.
    Entitlements = m_ownEntitlements.get();
    LoadFromDatabase();
    ConfigFile = tolvIniFile();
    // Has to follow the load, which fills Member. The user's own id is entered even when the load
    // failed.
    MemberListToHashList(AccessibleUsers, Member, UserId);
}

// Leaves Entitlements null: the derived constructor must supply the table before anything reads
// it.
TUserProfile::TUserProfile(ServerFilled, const QString &userId, const QString &password)
    : UserId(userId)
    , Password(password)
    , ProfileKind(QStringLiteral("I"))
{
}

// The empty mark matters in isMine: UserId is empty here, so an order without a user id would
// otherwise compare equal and count as the user's own.
TUserProfile::TUserProfile(Empty)
    : ProfileKind(QStringLiteral("C"))
    , m_ownEntitlements(std::make_unique<TCustomRecordTable>())
    , m_empty(true)
{
    Entitlements = m_ownEntitlements.get();
}

TUserProfile::~TUserProfile()
{
    // Only the installed profile clears the pointer; destroying another one leaves the
    // installation alone.
    if (g_installed == this)
        g_installed = nullptr;
}

void TUserProfile::LoadFromDatabase()
{
    const QSqlDatabase db = TDatabaseLink::Database(kDatabaseAlias);
    QString error;
    if (!db.isValid() || !db.isOpen()) {
        // The user id stands in for the name. Returning here also skips the entitlements, routes
        // and currency settings, which need the same connection.
        FullName = UserId;
        Loaded = false;
        tolvLogMsg(QStringLiteral("Query user_file[%1] failed: no open database").arg(UserId), tolvLogError);
        return;
    }

    {
        // Each query lives in its own block, so it is finished and released before the next one
        // starts.
        QSqlQuery q(db);
        if (Run(q, QStringLiteral("Select * from User_File where User_No = ?"), {UserId}, error)) {
            // A query that runs but finds no row is no error: nothing is logged, Loaded stays
            // false and FullName stays empty.
            if (q.next()) {
                FullName = Text(q, "Full_name");
                AdminUser = q.value(QStringLiteral("AdminUser")).toInt();
                UserGroup = Text(q, "User_Group");
                Member = Text(q, "member");
                DummyAccount = Text(q, "DummyAc");
                Active = q.value(QStringLiteral("Active")).toBool();
                Loaded = true;
            }
        } else {
            FullName = UserId;
            Loaded = false;
            tolvLogMsg(QStringLiteral("Query user_file[%1] failed: %2").arg(UserId, error), tolvLogError);
        }
    }
    {
        QSqlQuery q(db);
        if (Run(q, QStringLiteral("Select * from AccountEntitle where account = ? and UserType = ? and Enabled = ?"),
                {UserId, 0, 1}, error)) {
            while (q.next()) {
                // Trimmed because later lookups compare whole ids: "HKEXTrade " with a trailing
                // blank would not match "HKEXTrade".
                const QString id = Text(q, "EntitlementID").trimmed();
                if (!id.isEmpty())
                    Entitlements->Add(id, std::make_unique<TCustomRecord>(id));
            }
        } else {
            tolvLogMsg(QStringLiteral("Query AccountEntitle[%1] failed: %2").arg(UserId, error), tolvLogError);
        }
    }
    {
        QSqlQuery q(db);
        if (Run(q, QStringLiteral("Select * from orsconfig"), {}, error)) {
            while (q.next())
                OrderRoutes << Text(q, "Exch_dest");
        } else {
            tolvLogMsg(QStringLiteral("Query orsconfig[%1] failed: %2").arg(UserId, error), tolvLogError);
        }
    }
    {
        QSqlQuery q(db);
        if (Run(q,
                QStringLiteral("Select Attribute,Value from RiskMan_file where (Attribute = ? or Attribute = ? or "
                               "Attribute = ?) and TargetSystem = ?"),
                {QStringLiteral("TOLVBaseCurrency"), QStringLiteral("TradeAbleCur"), QStringLiteral("UnConvertCur"),
                 QStringLiteral("ORD")},
                error)) {
            // These settings go to the process-wide configuration manager, not to this profile, so
            // they outlast it. If an attribute has several rows, the last one read is applied
            // last.
            TUserConfigMgr *config = TUserConfigMgr::GetInstance();
            while (q.next()) {
                const QString attribute = Text(q, "Attribute");
                const QString value = Text(q, "Value");
                // A row with an empty value sets HKD; with no row at all the currency already
                // there is kept.
                if (attribute == QLatin1String("TOLVBaseCurrency"))
                    config->BaseCurrency = value.isEmpty() ? QStringLiteral("HKD") : value;
                else if (attribute == QLatin1String("TradeAbleCur"))
                    config->SetMultiCurrencyList(value);
                else if (attribute == QLatin1String("UnConvertCur"))
                    config->SetAloneCurrencyList(value);
            }
        } else {
            tolvLogMsg(QStringLiteral("Query RiskMan_file failed"), tolvLogError);
        }
    }
}

TUserProfile *TUserProfile::Create(const QString &userId, const QString &password)
{
    auto profile = std::make_unique<TUserProfile>(userId, password);
    // Taken before the move, which leaves the unique pointer null.
    TUserProfile *made = profile.get();
    TUserProfileList::GetInstance()->AddUserProfile(std::move(profile));
    return made;
}

// ------------------------------------------------------------ the installed profile

void TUserProfile::setInstance(TUserProfile *profile)
{
    g_installed = profile;
}

bool TUserProfile::IsInstalled()
{
    return g_installed != nullptr;
}

TUserProfile *TUserProfile::GetInstance()
{
    if (g_installed)
        return g_installed;
    tolvLogMsg(QStringLiteral("No CustomLogin defined. Application quited"), tolvLogError);
    // Only asks the event loop to end and then returns, so the code below and the caller still
    // run. Each further call without a profile logs and asks again.
    QCoreApplication::exit(1);
    // Callers use the profile at once: hand them one that grants nothing
    // instead of a null that would crash them on the way out.
    static TUserProfile *const empty = new TUserProfile(Empty{});
    return empty;
}

// ------------------------------------------------------------ users

bool TUserProfile::isMine(const QString &userId, const QString &) const
{
    // The account is ignored: in a database profile the user id alone decides.
    return !m_empty && userId == UserId;
}

bool TUserProfile::isAccessableUser(const QString &userId) const
{
    return AccessibleUsers.Contains(userId);
}

void TUserProfile::AddAccessableUser(const QString &userId)
{
    if (AccessibleUsers.Contains(userId))
        return;
    // Text and table are extended together so that they stay in step: "U1" and a new "U2" make
    // "U1", CR LF, "U2". The first id gets no leading line break.
    if (!Member.isEmpty())
        Member += QStringLiteral("\r\n");
    Member += userId;
    AccessibleUsers.Add(userId, std::make_unique<TCustomRecord>(userId));
}

void TUserProfile::MemberListToHashList(TCustomRecordTable &table, const QString &memberText, const QString &userId)
{
    // CR LF comes first among the alternatives, so the pair counts as one break and not as two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList ids = memberText.split(lineBreak);
    // The user's own id joins the list last and passes the same checks. Lines "U1", " U2 ", a
    // blank one and "U1" again, with user "U3", enter U1, U2 and U3 once each.
    ids << userId;
    for (const QString &line : std::as_const(ids)) {
        const QString id = line.trimmed();
        if (!id.isEmpty() && !table.Contains(id))
            table.Add(id, std::make_unique<TCustomRecord>(id));
    }
}

const QStringList &TUserProfile::GetExchageTradeList()
{
    // A flag rather than an empty list marks the work as done, so a user without trading rights is
    // not scanned again on each call. Entitlements added after the first call do not appear.
    if (!m_exchangeTradeListBuilt) {
        m_exchangeTradeListBuilt = true;
        for (int i = 0; i < Entitlements->Count(); ++i) {
            const QString &id = Entitlements->GetByIndex(i)->Id;
            // A right that begins with "Trade" ("TradeSummary", "Trade.Rpt")
            // names no exchange: an empty name would be listed as one.
            const int at = id.indexOf(QLatin1String("Trade"));
            // Covers two cases: -1, when the id has no "Trade", and 0, when it begins with it. The
            // search is case-sensitive and whatever follows "Trade" is dropped.
            if (at > 0)
                ExchangeTradeList << id.left(at);
        }
    }
    return ExchangeTradeList;
}

// ------------------------------------------------------------ custom settings and sounds

QString TUserProfile::GetProfilePath(const QString &fileName)
{
    // A file in the current folder overrides the one shipped beside the program. The second path
    // is returned without a check that the file exists, so the caller must cope with a missing
    // one.
    const QString here = platform::PathJoin(QDir::currentPath(), fileName);
    if (!fileName.isEmpty() && QFileInfo(here).isFile())
        return here;
    return platform::ProgramFolder() + QLatin1Char('/') + fileName;
}

QStringList TUserProfile::LoadCustomSetting(const QString &section)
{
    // Opens and reads the file on each call; getSetting is the cached way in.
    const platform::IniFile file(GetProfilePath(kCustomSettingsFile));
    SectionNames = file.ReadSections();
    return file.ReadSectionValues(section);
}

QString TUserProfile::getValue(const QString &section, const QString &key) const
{
    return TUserConfigMgr::GetInstance()->GetStrValue(section, key);
}

platform::TColor TUserProfile::getCustomColor(const QString &name) const
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // Decided colour by colour: a scheme that defines only some names takes the others from
    // DefaultColor.
    if (!scheme.isEmpty() && !config->GetStrValue(scheme, name).isEmpty())
        return config->GetColorValue(scheme, name);
    const QString fallback = QStringLiteral("DefaultColor");
    if (!config->GetStrValue(fallback, name).isEmpty())
        return config->GetColorValue(fallback, name);
    // A scheme that names no such colour must not paint an entry field black.
    return platform::clWindow;
}

QString TUserProfile::getSetting(const QString &section, const QString &key)
{
    auto it = CustomSections.find(section);
    // The lines are kept with the profile, also when the section is empty or missing, so later
    // edits of the file go unnoticed while the entry stays in CustomSections.
    if (it == CustomSections.end())
        it = CustomSections.insert(section, LoadCustomSetting(section));
    for (const QString &line : std::as_const(it.value())) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign, so "alert=a=b.wav" gives "a=b.wav". The key ignores
        // case, and the first matching line wins.
        if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    // The same answer as for a key with an empty value; callers cannot tell the two apart.
    return QString();
}

QString TUserProfile::getCurrentSoundProfile()
{
    const QString name = TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("Preference"), QStringLiteral("sound"));
    return name.isEmpty() ? kDefaultSound : name;
}

bool TUserProfile::NamesSoundFile(const QString &setting)
{
    return !setting.trimmed().isEmpty();
}

QString TUserProfile::getSound(const QString &key, const QString &soundProfile)
{
    // Joined to the folder, no name would name the folder itself: every
    // event without a sound would try to play it and log it.
    const QString name = getSetting(soundProfile, key);
    return NamesSoundFile(name) ? GetProfilePath(name) : QString();
}

QString TUserProfile::getCustomSound(const QString &key)
{
    const QString current = getCurrentSoundProfile();
    // The fallback is chosen per event, so a sound profile that sets only a few events still gets
    // the default sounds for the rest.
    return getSound(key, NamesSoundFile(getSetting(current, key)) ? current : kDefaultSound);
}

// ------------------------------------------------------------ server-filled profile

void TiUserProfile::SetSessionEntitlementSource(TEntitlementSource source)
{
    // Takes effect for profiles made afterwards; those already made keep their copy.
    EntitlementSource() = std::move(source);
}

TiUserProfile::TiUserProfile(const QString &userId, const QString &password)
    : TUserProfile(ServerFilled{}, userId, password)
{
    // A copy, not the session's table: a second login window replaces the
    // session model (and its table) while this profile lives on.
    m_ownEntitlements = std::make_unique<TCustomRecordTable>();
    Entitlements = m_ownEntitlements.get();
    // The source is asked once, here. With no source, or one that answers null, the table stays
    // empty, and rights the session gains later do not reach this profile by themselves.
    if (const TCustomRecordTable *session = EntitlementSource() ? EntitlementSource()() : nullptr) {
        for (int i = 0; i < session->Count(); ++i) {
            const QString &id = session->GetByIndex(i)->Id;
            if (!Entitlements->Contains(id))
                Entitlements->Add(id, std::make_unique<TCustomRecord>(id));
        }
    }
    ConfigFile = tolvIniFile();
    // No member text is known yet, so just the user's own id enters; SetMemberList adds the others
    // later.
    MemberListToHashList(AccessibleUsers, QString(), UserId);
}

TiUserProfile *TiUserProfile::Create(const QString &userId, const QString &password)
{
    auto profile = std::make_unique<TiUserProfile>(userId, password);
    TiUserProfile *made = profile.get();
    TiUserProfileList::GetInstance()->AddUserProfile(std::move(profile));
    return made;
}

bool TiUserProfile::isMine(const QString &userId, const QString &acctId) const
{
    // For login "A1", an order of user "X" on account "A1" is mine outside AE-Mode but not in it.
    return Rv7ConnectionMode() == cmAEMode ? userId == UserId : acctId == UserId;
}

void TiUserProfile::setDummyAccount(const QString &text)
{
    // An empty text is ignored, so a reply without the account does not wipe a known one.
    if (!text.isEmpty())
        DummyAccount = text;
}

void TiUserProfile::SetMemberList(const QString &text)
{
    Member = text;
    MemberListToHashList(AccessibleUsers, text, UserId);
}

void TUserProfile::SetAcctDetailTexts(const TAttrObject &reply)
{
    SelfAccount = reply.getValue(205).trimmed();
    BranchUserRefValue = reply.getValue(209).trimmed();
    UserRefValue = reply.getValue(210).trimmed();
}

void TUserProfile::SetMemberStatistic(const TAttrObject &record)
{
    // Pairs each tag with the counter it fills. A record with 3330 as "12" and 3331 as "x" sets
    // TotalClients to 12 and NewClients to 0, and leaves CancelledClients untouched.
    const std::pair<int, qint32 *> fields[] = {{3330, &TotalClients}, {3331, &NewClients}, {3332, &CancelledClients}};
    for (const auto &[tag, field] : fields)
        if (const QString *value = record.findValue(tag))
            *field = value->toInt(); // 0 when not a number
}
