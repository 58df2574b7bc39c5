/*
 * Keeps attribute settings per receiver, each record a sorted list of "name=value" lines that is
 * read from the database when first asked for and cached until refresh. initialize has to run
 * before the getters, which throw otherwise. A profile message enters through processProfile,
 * which either hands a value to one of the two callbacks or edits the cached record, so that later
 * lookups see the change without another query. Nothing here writes back to the database.
 */
#include "tolvlib/tolvProfiles.h"

#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "tolvlib/tolvLog.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The profile lines stay sorted and are matched the way the profile files
// expect: attribute names compare without regard to letter case.
int CompareLines(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

QStringView NameOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView(line) : QStringView(line).left(eq);
}

} // namespace

tolvProfileRec::tolvProfileRec(QString key)
    : m_key(std::move(key))
{
}

int tolvProfileRec::find(const QString &attribute) const
{
    // A plain scan, because the lines are ordered as whole lines and not by name: "A1=x" sorts
    // before "A=x", since "1" comes before "=". A binary search for the bare name could miss its
    // line.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (QString::compare(NameOf(m_lines[i]), attribute, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int tolvProfileRec::getValue(const QString &attribute, QString &value) const
{
    const int i = find(attribute);
    if (i < 0) {
        value.clear();
        return -1;
    }
    const QString &line = m_lines[i];
    // Cut at the first "=", so a value may hold more of them: "A=b=c" gives "b=c". The result 2
    // means found, even when the value is empty.
    value = line.mid(line.indexOf(u'=') + 1);
    return 2;
}

void tolvProfileRec::removeKey(const QString &attribute)
{
    const int i = find(attribute);
    if (i >= 0)
        m_lines.removeAt(i);
}

void tolvProfileRec::add(const QString &attribute, const QString &value)
{
    const QString line = attribute + u'=' + value;
    auto it = std::lower_bound(m_lines.begin(), m_lines.end(), line,
                               [](const QString &a, const QString &b) { return CompareLines(a, b) < 0; });
    // Only a line equal in both name and value, letter case aside, counts as a duplicate. "A=1"
    // and "A=2" would both stay, so a caller that means to replace a value must call removeKey
    // first.
    if (it != m_lines.end() && CompareLines(*it, line) == 0)
        return;
    m_lines.insert(it, line);
}

void tolvProfileRec::load(const QString &connectionName)
{
    // Looking up the connection also tries to open it, so a closed one below means that the
    // attempt failed and lastError tells why.
    QSqlDatabase db = QSqlDatabase::database(connectionName);
    if (!db.isValid())
        throw tolvProfileError(("Database connection not found: " + connectionName).toStdString());
    if (!db.isOpen())
        throw tolvProfileError(("Database not open: " + db.lastError().text()).toStdString());
    QSqlQuery q(db);
    // Receiver type and id are always bound: ids come from profile messages
    // of the servers and must never become part of the statement.
    q.prepare(QStringLiteral("select attribute,value from Riskman_File where TargetSystem='ORD' "
                             "and receiverType=:mtype and receiverID=:mid"));
    q.bindValue(QStringLiteral(":mtype"), ReceiverType());
    q.bindValue(QStringLiteral(":mid"), m_key);
    if (!q.exec())
        throw tolvProfileError(q.lastError().text().toStdString());
    while (q.next()) {
        // A NULL value still adds a line, "name=", so getValue reports the attribute as present
        // with an empty value.
        const QVariant v = q.value(1);
        add(q.value(0).toString(), v.isNull() ? QString() : v.toString());
    }
}

tolvProfileMsg tolvProfileMsg::parse(const QString &line)
{
    tolvProfileMsg m;
    QString *fields[] = {&m.Attribute, &m.Value, &m.TargetSystem, &m.ReceiverType, &m.ReceiverId};
    qsizetype pos = 0;
    for (QString *f : fields) {
        // Fields are taken by position: "LIMIT|500|ORD|10|X1" gives Attribute LIMIT, Value 500,
        // TargetSystem ORD, ReceiverType 10 and ReceiverId X1. After a closing bar pos equals the
        // size, which still yields one empty field; past that the remaining fields keep their
        // defaults. Text after a fifth bar is ignored.
        if (pos > line.size())
            break;
        qsizetype bar = line.indexOf(u'|', pos);
        if (bar < 0)
            bar = line.size();
        *f = line.mid(pos, bar - pos);
        pos = bar + 1;
    }
    return m;
}

tolvProfiles &tolvProfiles::GetInstance()
{
    static tolvProfiles instance;
    return instance;
}

void tolvProfiles::initialize(const QString &connectionName, tolvMarketRatioCallback ratio, tolvMarginCallback margin)
{
    // Calling this again replaces the connection name and callbacks but leaves cached records in
    // place; refresh is what makes them load anew.
    m_connectionName = connectionName;
    m_ratio = std::move(ratio);
    m_margin = std::move(margin);
    m_initialized = true;
}

void tolvProfiles::requireInit() const
{
    if (!m_initialized)
        throw tolvProfileError("initializeProfile must be called before using tolvProfile.");
}

template <class Kind>
tolvProfileRec &tolvProfiles::get(Cache &cache, const QString &key)
{
    requireInit();
    // A key without rows in the database is cached too, as an empty record, and is not queried
    // again before refresh. The cache holds pointers, so a returned reference survives the adding
    // of other keys, but must not be kept across refresh.
    auto it = cache.find(key);
    if (it != cache.end())
        return *it->second;
    auto profile = std::make_unique<Kind>(key);
    profile->load(m_connectionName); // a failed load caches nothing
    return *cache.emplace(key, std::move(profile)).first->second;
}

tolvProfileRec &tolvProfiles::getClientProfile(const QString &account)
{
    return get<tolvClientProfile>(m_clients, account);
}

tolvProfileRec &tolvProfiles::getSecurityProfile(const QString &symbol)
{
    return get<tolvSecurityProfile>(m_securities, symbol);
}

tolvProfileRec &tolvProfiles::getUserProfile(const QString &user)
{
    return get<tolvUserProfile>(m_users, user);
}

tolvProfileRec &tolvProfiles::getExchProfile(const QString &exchange)
{
    return get<tolvExchangeProfile>(m_exchanges, exchange);
}

tolvProfileRec &tolvProfiles::getOMProfile()
{
    requireInit();
    if (!m_om) {
        // m_om is set only after load succeeds, so a load that throws is tried again on the next
        // call.
        auto profile = std::make_unique<tolvOMProfile>(m_allCode);
        profile->load(m_connectionName);
        m_om = std::move(profile);
    }
    return *m_om;
}

void tolvProfiles::refresh()
{
    m_clients.clear();
    m_securities.clear();
    m_users.clear();
    m_exchanges.clear();
    m_om.reset();
}

void tolvProfiles::setAllCode(const QString &code)
{
    if (code == m_allCode)
        return;
    m_allCode = code;
    // The cached all-code profile belongs to the old code.
    m_om.reset();
}

void tolvProfiles::processProfile(const QString &command, const QString &line)
{
    const tolvProfileMsg msg = tolvProfileMsg::parse(line);
    if (msg.TargetSystem != QLatin1String("ORD"))
        return;
    const auto refuse = [&] {
        tolvLogMsg(QStringLiteral("Cannot process command:") + command + u'|' + line, tolvLogError);
    };
    // The two callback cases come before the receiver type is parsed and touch no record: a market
    // ratio is taken whatever its receiver type, and a margin for type 0 would otherwise end up in
    // a security profile.
    if (msg.Attribute == QLatin1String("MKTRATIO")) {
        double ratio = 0;
        if (!platform::TryParseDouble(QStringView(msg.Value), ratio)) {
            refuse();
            return;
        }
        if (m_ratio)
            m_ratio(ratio);
        return;
    }
    if (msg.Attribute == QLatin1String("MARGIN") && msg.ReceiverType == QLatin1String("0")) {
        if (m_margin)
            m_margin(msg.ReceiverId, msg.Value);
        return;
    }
    int type = 0;
    if (!platform::ParseDelphiInt(msg.ReceiverType, type)) {
        refuse();
        return;
    }
    tolvProfileRec *profile = nullptr;
    switch (type) {
    case 0: profile = &getSecurityProfile(msg.ReceiverId); break;
    case 10: profile = &getClientProfile(msg.ReceiverId); break;
    case 13: profile = &getUserProfile(msg.ReceiverId); break;
    case 20: profile = &getExchProfile(msg.ReceiverId); break;
    // Other receiver types are dropped without a log entry, unlike a type that is no number.
    default: return;
    }
    // The getter has already loaded the stored lines if the record was new, so the message is
    // applied on top of them. Removing first makes "set" replace the old value; any other command
    // leaves just the removal.
    profile->removeKey(msg.Attribute);
    if (command == QLatin1String("set"))
        profile->add(msg.Attribute, msg.Value);
}

void initializeProfile(const QString &connectionName, tolvMarketRatioCallback ratio, tolvMarginCallback margin)
{
    tolvProfiles::GetInstance().initialize(connectionName, std::move(ratio), std::move(margin));
}

// Each of these getters may query the database on first use, so callers must expect
// tolvProfileError.
tolvProfileRec &getClientProfile(const QString &account) { return tolvProfiles::GetInstance().getClientProfile(account); }
tolvProfileRec &getSecurityProfile(const QString &symbol) { return tolvProfiles::GetInstance().getSecurityProfile(symbol); }
tolvProfileRec &getUserProfile(const QString &user) { return tolvProfiles::GetInstance().getUserProfile(user); }
tolvProfileRec &getExchProfile(const QString &exchange) { return tolvProfiles::GetInstance().getExchProfile(exchange); }
tolvProfileRec &getOMProfile() { return tolvProfiles::GetInstance().getOMProfile(); }
void profileRefresh() { tolvProfiles::GetInstance().refresh(); }
void setAllCode(const QString &code) { tolvProfiles::GetInstance().setAllCode(code); }
void processProfile(const QString &command, const QString &line) { tolvProfiles::GetInstance().processProfile(command, line); }
