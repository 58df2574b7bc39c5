#pragma once
// Risk-profile cache of the order-server programs: risk attributes per
// account, symbol, user and exchange, read lazily from the broker database's
// risk table "Riskman_File" and changed at run time by profile messages.
//
// The database is a Qt SQL connection that the caller has added (any driver)
// and names in initializeProfile. Every key reaches the database as a bound
// parameter, never as part of the statement text.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>

// Raised for a profile asked for before initializeProfile, and for database
// errors while loading one.
class tolvProfileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One cached profile: sorted lines "attribute=value" (value empty for a
// database NULL), loaded for the receiver id in Key.
class tolvProfileRec
{
public:
    explicit tolvProfileRec(QString key);
    virtual ~tolvProfileRec() = default;

    const QString &Key() const { return m_key; }
    const QStringList &Lines() const { return m_lines; }

    // 2 with value set when a line of that attribute exists, else -1 with
    // value empty.
    int getValue(const QString &attribute, QString &value) const;
    // Deletes the first line of that attribute.
    void removeKey(const QString &attribute);
    // Adds "attribute=value" in sorted place; an identical line is kept once.
    void add(const QString &attribute, const QString &value);

    // Receiver type of the rows this kind is loaded from (as the table
    // stores it).
    virtual QString ReceiverType() const = 0;
    // Reads the profile's rows; throws tolvProfileError on database errors.
    void load(const QString &connectionName);

private:
    int find(const QString &attribute) const;

    QString m_key;
    QStringList m_lines;
};

class tolvClientProfile : public tolvProfileRec
{
public:
    using tolvProfileRec::tolvProfileRec;
    QString ReceiverType() const override { return QStringLiteral("10"); }
};

class tolvSecurityProfile : public tolvProfileRec
{
public:
    using tolvProfileRec::tolvProfileRec;
    QString ReceiverType() const override { return QStringLiteral("0"); }
};

class tolvUserProfile : public tolvProfileRec
{
public:
    using tolvProfileRec::tolvProfileRec;
    QString ReceiverType() const override { return QStringLiteral("13"); }
};

class tolvExchangeProfile : public tolvProfileRec
{
public:
    using tolvProfileRec::tolvProfileRec;
    QString ReceiverType() const override { return QStringLiteral("20"); }
};

// The one profile of the all-code: receiver type and id both the code.
class tolvOMProfile : public tolvProfileRec
{
public:
    using tolvProfileRec::tolvProfileRec;
    QString ReceiverType() const override { return Key(); }
};

// The first five "|"-terminated tokens of a profile line.
struct tolvProfileMsg
{
    QString Attribute;
    QString Value;
    QString TargetSystem;
    QString ReceiverType;
    QString ReceiverId;

    static tolvProfileMsg parse(const QString &line);
};

using tolvMarketRatioCallback = std::function<void(double ratio)>;
using tolvMarginCallback = std::function<void(const QString &receiverId, const QString &value)>;

// The process-wide cache. Profiles are owned by the cache; the references
// handed out stay valid until profileRefresh.
class tolvProfiles
{
public:
    static tolvProfiles &GetInstance();

    void initialize(const QString &connectionName, tolvMarketRatioCallback ratio, tolvMarginCallback margin);
    bool isInitialized() const { return m_initialized; }

    tolvProfileRec &getClientProfile(const QString &account);
    tolvProfileRec &getSecurityProfile(const QString &symbol);
    tolvProfileRec &getUserProfile(const QString &user);
    tolvProfileRec &getExchProfile(const QString &exchange);
    tolvProfileRec &getOMProfile();

    void refresh();
    void setAllCode(const QString &code);
    const QString &allCode() const { return m_allCode; }
    void processProfile(const QString &command, const QString &line);

private:
    tolvProfiles() = default;
    using Cache = std::unordered_map<QString, std::unique_ptr<tolvProfileRec>>;
    template <class Kind>
    tolvProfileRec &get(Cache &cache, const QString &key);
    void requireInit() const;

    bool m_initialized = false;
    QString m_connectionName;
    tolvMarketRatioCallback m_ratio;
    tolvMarginCallback m_margin;
    QString m_allCode = QStringLiteral("ALL");
    Cache m_clients, m_securities, m_users, m_exchanges;
    std::unique_ptr<tolvProfileRec> m_om;
};

// The library's routines over the process-wide cache.
void initializeProfile(const QString &connectionName, tolvMarketRatioCallback ratio = {},
                       tolvMarginCallback margin = {});
tolvProfileRec &getClientProfile(const QString &account);
tolvProfileRec &getSecurityProfile(const QString &symbol);
tolvProfileRec &getUserProfile(const QString &user);
tolvProfileRec &getExchProfile(const QString &exchange);
tolvProfileRec &getOMProfile();
void profileRefresh();
void setAllCode(const QString &code);
void processProfile(const QString &command, const QString &line);
