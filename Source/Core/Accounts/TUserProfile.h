#pragma once
// The logged-in user as the rest of the client sees it: identity and group,
// the entitlements that decide which functions and exchanges the user may
// use, the users whose orders and accounts this login may see, the order
// routes, and the user's custom settings and sound files.
//
// TUserProfile loads itself from the broker database (DB-Mode, alias
// "tolvdata" of the installed database link); TiUserProfile starts nearly
// empty and is filled from the trading server's replies (i-Mode, AE-Mode).
// Profiles are owned by the profile list (TUserProfileList); the main
// window makes the profile of the work mode right after login and installs
// it. Main thread only.
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "platform/Colors.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {
class IniFile;
}
class TAttrObject;

class TUserProfile
{
public:
    // Loads the user's row, entitlements, order routes and the broker's
    // currency settings from the database; each failing query is logged and
    // the profile goes on with what it has. The profile is not entered into
    // the list: Create does that.
    TUserProfile(const QString &userId, const QString &password);
    virtual ~TUserProfile();
    TUserProfile(const TUserProfile &) = delete;
    TUserProfile &operator=(const TUserProfile &) = delete;

    // A new profile loaded from the database and handed to the profile list,
    // which owns it from then on (also when the list already holds a profile
    // of that user, which then stays the one the list gives out).
    static TUserProfile *Create(const QString &userId, const QString &password);

    // Installs the process-wide profile (borrowed; the list owns it).
    static void setInstance(TUserProfile *profile);
    // The installed profile. Without one it logs "No CustomLogin defined.
    // Application quited", asks the application to end and answers an empty
    // profile that owns nothing of anyone (no user, no entitlements, nothing
    // is "mine"), so that no caller is handed a null profile.
    static TUserProfile *GetInstance();
    // True when a profile is installed.
    static bool IsInstalled();

    // Callers pass an order's user and account ids.
    virtual bool isMine(const QString &userId, const QString &acctId) const;

    bool isAccessableUser(const QString &userId) const;
    // A new id is appended to Member (after CR LF) and entered.
    void AddAccessableUser(const QString &userId);
    const TCustomRecordTable &GetAccessableUser() const { return AccessibleUsers; }
    // Every line of the member text and the user id, trimmed, not empty and
    // not yet in the table, enters the table.
    static void MemberListToHashList(TCustomRecordTable &table, const QString &memberText, const QString &userId);

    // The exchanges the user may trade: for every entitlement id containing
    // "Trade", the text before it (HKEXTrade gives HKEX), when there is any
    // ("TradeSummary" names none). Built once.
    const QStringList &GetExchageTradeList();

    // "key=value" lines of a section of the custom-settings file
    // ("tolvProfile.ini", see GetProfilePath); refreshes SectionNames.
    QStringList LoadCustomSetting(const QString &section);
    // A key of a section of the custom-settings file (the section read once).
    QString getSetting(const QString &section, const QString &key);
    // The file in the current folder when it is there, else in the
    // program's folder.
    static QString GetProfilePath(const QString &fileName);

    // A value of the user's merged settings (TUserConfigMgr), empty when
    // absent; "CLIENT APP" reads the program's own section.
    QString getValue(const QString &section, const QString &key) const;
    // The colour of that name in the user's colour scheme ("Preference"
    // "Color"), else in the scheme "DefaultColor"; the system window colour
    // when neither names it.
    platform::TColor getCustomColor(const QString &name) const;

    // Sounds: sections of the custom-settings file keyed by sound event.
    // The "Preference" value "sound", or "DefaultSound".
    static QString getCurrentSoundProfile();
    // Whether a sound setting names a file: an empty or blank one names
    // none, and means no sound.
    static bool NamesSoundFile(const QString &setting);
    // The event's file of the sound profile (see GetProfilePath); empty when
    // the profile names no file for it.
    QString getSound(const QString &key, const QString &soundProfile);
    // The current profile's file for the event, else the "DefaultSound" one;
    // empty when neither names a file.
    QString getCustomSound(const QString &key);

    QString UserId;
    QString Password;
    QString UserGroup;
    QString FullName;
    int AdminUser = 0;
    // User ids separated by CR LF.
    QString Member;
    QString DummyAccount;
    bool Active = false;
    // The user's row was read.
    bool Loaded = false;
    // Entitlement id → record: always the profile's own table (a
    // server-filled profile copies the session's when it is made).
    TCustomRecordTable *Entitlements = nullptr;
    QStringList OrderRoutes;
    // The main configuration file, kept open for readers.
    std::unique_ptr<platform::IniFile> ConfigFile;
    // Section name → its lines of the custom-settings file.
    QHash<QString, QStringList> CustomSections;
    TCustomRecordTable AccessibleUsers;
    // "C" database profile, "I" server-filled profile.
    QString ProfileKind;
    QStringList SectionNames;
    QStringList ExchangeTradeList;
    // Set by the parts that fill server data.
    bool IsLoadedUser = false;
    // Filled by the trading-server client from the user's circle-members
    // reply: the two user-reference values (the second one for branch and
    // inter-broker roles), the user's own and second account, and the other
    // values of that reply.
    // In i-Mode the account-detail reply fills the first three instead
    // (SetAcctDetailTexts).
    QString UserRefValue;       // 202; the organisation code 210
    QString BranchUserRefValue; // 203; the organisation code 209
    QString SelfAccount;        // 205
    QString SecondAccount;      // 206, replaced by 207
    QString CircleValue208;
    QString CircleValue210;
    int CircleValue204 = 0;
    // Its circle members were asked for (so that they are asked once).
    bool IsCircleMembersAsked = false;

    // Where the user stands at the broker, for the member and client views
    // and the role checks ("ROLE.SENIORMEM", "ROLE.SYNTHETICMEM" and the
    // other "ROLE." texts).
    QString MemberId;
    QString RoleText;
    QString BrokerId;
    QString TraderId;
    QString MemberTraderId;
    // The senior member's and the synthetic member's accounts; either may
    // be empty.
    QString SeniorMemberAccount;
    QString SyntheticMemberAccount;
    // The member's own trading account (type 3) and hedge account (type 2
    // or 8), as the account groups of the trading server name them.
    QString MemberTradingAccount;
    QString MemberHedgeAccount;
    // The member statistics: total, new and cancelled client counts.
    qint32 TotalClients = 0;
    qint32 NewClients = 0;
    qint32 CancelledClients = 0;

    // The i-Mode account-detail reply ("GetMoreAcctInfo") carries the
    // login's own account (205) and its two organisation codes, which are
    // the user-reference values the circle-members reply gives in AE-Mode:
    // 210 the user's, 209 the branch one. Each is trimmed and stored as it
    // stands, an empty value too: the reply is the whole truth for i-Mode.
    void SetAcctDetailTexts(const TAttrObject &reply);
    // A member statistics record: each of 3330 (total), 3331 (new) and
    // 3332 (cancelled clients) that the record carries is stored as an
    // integer, 0 when it is not one; an absent one keeps its value.
    void SetMemberStatistic(const TAttrObject &record);

protected:
    struct ServerFilled {};
    // The bare profile of the server-filled variant.
    TUserProfile(ServerFilled, const QString &userId, const QString &password);

    std::unique_ptr<TCustomRecordTable> m_ownEntitlements;

private:
    struct Empty {};
    explicit TUserProfile(Empty);
    void LoadFromDatabase();

    bool m_exchangeTradeListBuilt = false;
    bool m_empty = false;
};

class TiUserProfile : public TUserProfile
{
public:
    // The session's entitlement table, when it has one (nullptr otherwise).
    // The session model installs the source; the profile borrows the table.
    using TEntitlementSource = std::function<TCustomRecordTable *()>;
    static void SetSessionEntitlementSource(TEntitlementSource source);

    TiUserProfile(const QString &userId, const QString &password);
    // As TUserProfile::Create, into the server-filled profile list.
    static TiUserProfile *Create(const QString &userId, const QString &password);

    // AE-Mode logins compare the user; an i-Mode login id is the account.
    bool isMine(const QString &userId, const QString &acctId) const override;

    void setDummyAccount(const QString &text);
    // Sets Member and enters its ids (existing entries stay).
    void SetMemberList(const QString &text);
};
