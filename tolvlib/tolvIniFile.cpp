#include "tolvlib/tolvIniFile.h"

#include "platform/Locations.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvNestedWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>
#include <mutex>

namespace {

const QString kRegistryKey = QStringLiteral("Software\\Halvex");
const QString kDownloadFile = QStringLiteral("./tolvurl.ini");

struct LookupState {
    std::mutex lock;
    QString defaultName = QStringLiteral("tolv.ini");
    QString lastPath;
};

LookupState &State()
{
    static LookupState s;
    return s;
}

bool IsFile(const QString &path) { return QFileInfo(path).isFile(); }

QString Absolute(const QString &path) { return QDir::cleanPath(QDir::current().absoluteFilePath(path)); }

} // namespace

std::unique_ptr<platform::IniFile> tolvIniFile(const QString &name)
{
    QString fileName = name;
    if (fileName.isEmpty()) {
        std::lock_guard g(State().lock);
        fileName = State().defaultName;
    }
    fileName = platform::NativePath(fileName);

    const QString candidates[] = {
        Absolute(fileName),
        platform::PathJoin(platform::ModuleFolder(reinterpret_cast<const void *>(&tolvIniFileName)), fileName),
        platform::PathJoin(platform::WindowsFolder(), fileName),
    };
    QString path;
    for (const QString &c : candidates) {
        if (IsFile(c)) {
            path = c;
            break;
        }
    }
    if (path.isEmpty())
        path = RegistryIni().GetINILocation();

    if (name.isEmpty()) {
        std::lock_guard g(State().lock);
        State().lastPath = path;
    }
    return std::make_unique<platform::IniFile>(path);
}

void tolvIniSetDefaultFileName(const QString &name)
{
    std::lock_guard g(State().lock);
    State().defaultName = name;
}

QString tolvIniFileName()
{
    std::lock_guard g(State().lock);
    return State().lastPath;
}

QString RegistryIni::DefaultServer()
{
    const QString configured = platform::ReadRegistryString(kRegistryKey, QStringLiteral("iniDefaultServer"));
    return configured.isEmpty() ? QStringLiteral("localhost") : configured;
}

QString RegistryIni::DownloadAddress() const
{
    QString address = QStringLiteral("http://") + (Server.isEmpty() ? DefaultServer() : Server) + u'/';
    for (const QString *part : {&Firm, &Role, &Custom})
        if (!part->isEmpty())
            address += *part + u'/';
    address += Page.isEmpty() ? QStringLiteral("tolvini.htm") : Page;
    return address;
}

QString RegistryIni::GetINILocation()
{
    Server = platform::ReadRegistryString(kRegistryKey, QStringLiteral("iniServer"));
    Firm = platform::ReadRegistryString(kRegistryKey, QStringLiteral("iniFirm"));
    Role = platform::ReadRegistryString(kRegistryKey, QStringLiteral("iniRole"));
    Custom = platform::ReadRegistryString(kRegistryKey, QStringLiteral("iniCustom"));
    const QString path = Absolute(kDownloadFile);
    SaveDownloadFile(DownloadAddress(), path);
    return path;
}

bool RegistryIni::SaveDownloadFile(const QString &url, const QString &fileName)
{
    tolvLogMsg(QStringLiteral("Downloading the configuration from ") + url + QStringLiteral(" to ") + fileName,
               tolvLogInfo);
    // Taken before the wait: a handler run inside it may free this object,
    // and nothing of it is read afterwards.
    const int timeoutMs = TimeoutMs;
    QString failure;
    QByteArray body;
    const QUrl address(url);
    if (!address.isValid() || address.scheme() != QLatin1String("http") || address.host().isEmpty()) {
        failure = QStringLiteral("not an http address");
    } else if (!QCoreApplication::instance()) {
        failure = QStringLiteral("no application event loop");
    } else {
        QNetworkAccessManager network;
        QNetworkRequest request(address);
        // A moved page is a configuration fault to be fixed where it is
        // published, not something to follow to another host.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        bool timedOut = false;
        if (!reply->isFinished()) {
            tolvNestedWait wait(timeoutMs);
            wait.QuitOn(reply.get(), &QNetworkReply::finished);
            timedOut = wait.Run() == tolvNestedWait::TimedOut;
            if (timedOut)
                reply->abort();
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (timedOut)
            failure = QStringLiteral("no complete reply within %1 ms").arg(timeoutMs);
        else if (reply->error() != QNetworkReply::NoError)
            failure = status ? QStringLiteral("HTTP status %1").arg(status) : reply->errorString();
        else if (status < 200 || status > 299)
            failure = QStringLiteral("HTTP status %1").arg(status);
        else {
            body = reply->readAll();
            if (body.isEmpty())
                failure = QStringLiteral("empty reply");
        }
    }

    if (failure.isEmpty()) {
        QSaveFile file(fileName);
        if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit())
            return true;
        failure = QStringLiteral("cannot write the file: ") + file.errorString();
    }
    tolvLogMsg(QStringLiteral("Configuration download from ") + url + QStringLiteral(" failed: ") + failure,
               tolvLogError);
    // A copy from an earlier download would now pass for the current one.
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        tolvLogMsg(QStringLiteral("Cannot remove the old configuration copy ") + fileName, tolvLogError);
    return false;
}
