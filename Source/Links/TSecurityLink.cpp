/*
 * Feeds a dynamically loaded agent library with the settings of one configuration section, then
 * watches the link the agent reports on. LoadDravexDLL fills a set of function pointers that may
 * stay null, so calls into the agent test their pointer first. initialSetting copies the section's
 * values into the public fields, taking the two passwords by way of the secret store. Connect
 * hands those fields to the agent, so the settings must be read before it. When the link is down,
 * Connect and the status timer both end in HandleCheckStatus, which asks the user whether to
 * relink.
 */
#include "Source/Links/TSecurityLink.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/SecretStore.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <memory>

namespace {

std::unique_ptr<TSecurityLink> g_instance;

QString Tr(const char *text)
{
    return QCoreApplication::translate("Rv7SecurityLink", text);
}

// Texts go to the agent as single-byte strings of the system code page.
QByteArray Bytes(const QString &text)
{
    return platform::FromUnicode(text);
}

// The value of a key among name=value lines; keys compare without case, the
// first line of a name wins, as in an ini section.
QString ValueOf(const QStringList &lines, const QString &key)
{
    // Splits at the first '=' only, so a password such as "a=b" survives whole. The key is trimmed
    // but the value is not: "host = srv" yields " srv". A missing key and an empty value look
    // alike to callers that test isEmpty().
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

// The link's passwords are the user's secrets: kept in the platform's secret
// store, as the user's proxy password is, never in clear in the main
// configuration file. A clear value found there moves into the store once
// and leaves the file and the loaded settings; when the store cannot take
// it, it is used where it is rather than be lost.
QString LinkSecret(const QString &section, const QString &key, const QString &clear)
{
    platform::SecretStore store(platform::SecretStore::DefaultFileName(platform::ProgramName()));
    const QString name = QStringLiteral("SecurityLink.") + section + u'.' + key;
    if (clear.isEmpty())
        return store.Read(name);
    // The store is written before the file is touched, so a failure between the steps leaves the
    // password in at least one place.
    if (!store.Write(name, clear)) {
        tolvLogMsg(QStringLiteral("Cannot move the %1 %2 into the secret store %3").arg(section, key, store.FileName()),
                   tolvLogError);
        return clear;
    }
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    if (ini && ini->ValueExists(section, key) && ini->DeleteKey(section, key))
        tolvLogMsg(QStringLiteral("Moved the %1 %2 of %3 into the secret store %4")
                       .arg(section, key, tolvIniFileName(), store.FileName()),
                   tolvLogInfo);
    // With the loaded value emptied too, the next lookup of this key passes an empty clear value
    // and reads the store.
    TUserConfigMgr::GetInstance()->GetSections(section)->SetValues(key, QString());
    return clear;
}

int IntOr(const QString &text, int fallback)
{
    // A parsed number is returned without a range check, which is why Connect tests the interval
    // itself.
    int value = 0;
    return platform::ParseDelphiInt(text, value) ? value : fallback;
}

} // namespace

TSecurityLink *TSecurityLink::GetInstance()
{
    // The test and the creation are not locked, so the first call must not race with another
    // thread.
    if (!g_instance)
        g_instance = std::make_unique<TSecurityLink>(QString::fromLatin1(DefaultLibrary));
    return g_instance.get();
}

TSecurityLink::TSecurityLink(const QString &libraryName, QObject *parent)
    : QObject(parent)
{
    LoadDravexDLL(libraryName);
    m_statusTimer = new QTimer(this);
    // The timer starts with the field's default interval and is not running yet; Connect sets the
    // configured interval once the settings are known.
    m_statusTimer->setInterval(CheckStatusInterval);
    connect(m_statusTimer, &QTimer::timeout, this, &TSecurityLink::HandleCheckStatus);
}

TSecurityLink::~TSecurityLink()
{
    // Stopped first, so that no tick asks an agent for its status after it was told to exit.
    m_statusTimer->stop();
    Disconnect();
}

void TSecurityLink::LoadDravexDLL(const QString &libraryName)
{
    if (libraryName.isEmpty())
        return;
    // Returning here logs one line for the library instead of one for each entry point; the
    // pointers stay null.
    if (!m_library.Load(libraryName)) {
        tolvLogMsg(QStringLiteral("Load DLL ") + libraryName + QStringLiteral("Failed!"), tolvLogInfo);
        return;
    }
    // The function type is taken from the slot itself, so the slot's declared signature must match
    // the exported function. The reported name is used for the log alone.
    auto bind = [this](auto &slot, const char *name, const char *reportedName) {
        using Fn = std::remove_reference_t<decltype(slot)>;
        slot = m_library.ResolveAs<Fn>(name);
        if (!slot)
            tolvLogMsg(QStringLiteral("Function [%1] not found in DLL").arg(QString::fromLatin1(reportedName)),
                       tolvLogInfo);
    };
    bind(m_initialize, "zelk_dravex_initialize", "zelk_dravex_initialize");
    bind(m_setServer, "zelk_dravex_set_server", "zelk_dravex_set_server");
    bind(m_setUserName, "zelk_dravex_set_username", "zelk_dravex_set_username");
    bind(m_setPassword, "zelk_dravex_set_passwd", "zelk_dravex_set_passwd");
    bind(m_portForward, "zelk_dravex_port_forward", "zelk_dravex_port_forward");
    bind(m_setProxy, "zelk_dravex_set_proxy", "zelk_dravex_set_proxy");
    // The deployment's log readers know this one by its lower-case name.
    bind(m_setProxyUserName, "zelk_dravex_set_proxy_userName", "zelk_dravex_set_proxy_username");
    bind(m_setProxyPassword, "zelk_dravex_set_proxy_password", "zelk_dravex_set_proxy_password");
    bind(m_getStatus, "zelk_dravex_get_status", "zelk_dravex_get_status");
    bind(m_link, "zelk_dravex_link", "zelk_dravex_link");
    bind(m_relink, "zelk_dravex_relink", "zelk_dravex_relink");
    bind(m_exit, "zelk_dravex_exit", "zelk_dravex_exit");
    bind(m_reset, "zelk_dravex_reset", "zelk_dravex_reset");
}

void TSecurityLink::initialSetting(const QString &section)
{
    const TKeyStringList *lines = TUserConfigMgr::GetInstance()->FindSection(section);
    QStringList values = lines ? lines->Lines() : QStringList();
    // An empty section skips the secret store and goes on to the other overload, which logs it as
    // not found.
    if (!values.isEmpty()) {
        for (const QString &key : {QStringLiteral("Password"), QStringLiteral("ProxyPassword")}) {
            const QString secret = LinkSecret(section, key, ValueOf(values, key));
            // All lines of the key must go before the resolved one is appended. ValueOf takes the
            // first match, so a leftover "Password=" would hide the secret added at the end.
            values.removeIf([&key](const QString &line) {
                const qsizetype eq = line.indexOf(u'=');
                return eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
            });
            if (!secret.isEmpty())
                values << key + u'=' + secret;
        }
    }
    initialSetting(section, values);
}

void TSecurityLink::initialSetting(const QString &section, const QStringList &sectionLines)
{
    if (sectionLines.isEmpty()) {
        tolvLogMsg(QStringLiteral("Cannot find section ") + section + QStringLiteral(" in configuration file"),
                   tolvLogInfo);
        return;
    }
    Host = ValueOf(sectionLines, QStringLiteral("host"));
    Port = ValueOf(sectionLines, QStringLiteral("port"));
    UserName = ValueOf(sectionLines, QStringLiteral("UserName"));
    Password = ValueOf(sectionLines, QStringLiteral("Password"));
    TimeOut = ValueOf(sectionLines, QStringLiteral("TimeOut"));
    if (TimeOut.isEmpty())
        TimeOut = QStringLiteral("40000");
    ProxyIp = ValueOf(sectionLines, QStringLiteral("ProxyIp"));
    ProxyPort = ValueOf(sectionLines, QStringLiteral("ProxyPort"));
    ProxyProtocol = ValueOf(sectionLines, QStringLiteral("ProxyProtocol"));
    ProxyUserName = ValueOf(sectionLines, QStringLiteral("ProxyUserName"));
    ProxyPassword = ValueOf(sectionLines, QStringLiteral("ProxyPassword"));
    ShellMode = IntOr(ValueOf(sectionLines, QStringLiteral("ShellMode")), 0);
    CheckStatusInterval = IntOr(ValueOf(sectionLines, QStringLiteral("CheckStatusInterval")), 1000);
    // Only the first character counts: "Y", "y" and "Yes" switch the proxy on, while "1", "true"
    // or a leading blank leave it off. The empty test comes first because at(0) needs a character.
    const QString useProxy = ValueOf(sectionLines, QStringLiteral("IsUseProxy"));
    IsUseProxy = !useProxy.isEmpty() && (useProxy.at(0) == u'Y' || useProxy.at(0) == u'y');
}

bool TSecurityLink::Connect()
{
    // The reset comes before the settings and the settings before the link call. Each text is a
    // temporary byte array whose pointer holds only until that call returns.
    if (m_reset)
        m_reset();
    if (m_initialize)
        m_initialize(Bytes(TimeOut).constData());
    if (m_setServer)
        m_setServer(Bytes(Host + u':' + Port).constData());
    if (m_setUserName)
        m_setUserName(Bytes(UserName).constData());
    if (m_setPassword)
        m_setPassword(Bytes(Password).constData());
    // Without this flag the agent is told nothing about a proxy, even if the proxy fields are
    // filled.
    if (IsUseProxy) {
        if (m_setProxy)
            m_setProxy(Bytes(ProxyProtocol).constData(), Bytes(ProxyIp + u':' + ProxyPort).constData());
        if (m_setProxyUserName)
            m_setProxyUserName(Bytes(ProxyUserName).constData());
        if (m_setProxyPassword)
            m_setProxyPassword(Bytes(ProxyPassword).constData());
    }
    if (m_link)
        m_link(ShellMode, 1);
    // A zero or negative interval would make the watch spin on the main thread.
    m_statusTimer->setInterval(CheckStatusInterval > 0 ? CheckStatusInterval : 1000);
    // The status is asked once right after the link call. If it is not Connected the timer is not
    // started here; the user is asked at once, and Connect returns only after the answer.
    if (AgentStatus() == Connected) {
        tolvLogMsg("Security Server connect success", tolvLogInfo);
        m_statusTimer->start();
    } else {
        HandleCheckStatus();
    }
    return true;
}

bool TSecurityLink::forwardMapping(const QString &host, const QString &port)
{
    if (!m_portForward)
        return false;
    // The agent takes local port, host and remote port in one text: host "srv" and port "8000"
    // give "8000:srv:8000". The agent's own result is not looked at, so true means only that the
    // request was made.
    m_portForward(Bytes(port + u':' + host + u':' + port).constData());
    return true;
}

bool TSecurityLink::Disconnect()
{
    if (!m_exit)
        return false;
    m_exit();
    return true;
}

int TSecurityLink::AgentStatus() const
{
    return m_getStatus ? m_getStatus() : int(Disconnected);
}

QString TSecurityLink::StatusMessage(int status)
{
    QStringList lines;
    switch (status) {
    case Disconnected:
        lines << Tr("Security Link Disconnected;");
        break;
    case TcpError:
        lines << Tr("Security Link Disconnected;") << Tr("TCP Error Or Refuse From Server!");
        break;
    case BadLogin:
        lines << Tr("Security Link Disconnected;") << Tr("UserName Or Password Not Correct!");
        break;
    case TimedOut:
        lines << Tr("Security Link Disconnected;") << Tr("TimeDelay: Server Shutdown Or Server IP Not Correct!");
        break;
    default:
        return QString();
    }
    // Reached for the four failure statuses only, since the default case has already returned.
    // BadLogin, for example, gives three lines: the link is down, the login is wrong, and this
    // question.
    lines << Tr("Do you want to reconnect?");
    return lines.join(QStringLiteral("\r\n"));
}

void TSecurityLink::HandleCheckStatus()
{
    const int status = AgentStatus();
    switch (status) {
    case Connected:
        return;
    case Disconnected:
        tolvLogMsg("Security link disconnected", tolvLogError);
        break;
    case TcpError:
        tolvLogMsg("Security link disconnected, caused by TCP error or refuse from server!", tolvLogError);
        break;
    case BadLogin:
        tolvLogMsg("Security link disconnected, caused by userName or password not correct", tolvLogError);
        break;
    case TimedOut:
        tolvLogMsg("Security link disconnected, timeDelay: caused by server shutdown or server IP not correct",
                   tolvLogError);
        break;
    default:
        break;
    }
    // The timer must stop before the dialog opens. While the dialog waits for an answer, further
    // ticks could otherwise open more dialogs on top of it.
    m_statusTimer->stop();
    const int answer = RV7MessageDlg(StatusMessage(status), platform::MsgDlgType::Error,
                                     platform::mbYes | platform::mbNo, 0);
    // After Yes the timer runs again, and its next tick finds out whether the relink worked. After
    // No it stays stopped until Connect is called again.
    if (answer == platform::mrYes) {
        if (m_relink)
            m_relink(ShellMode, 1);
        m_statusTimer->start();
    }
}
