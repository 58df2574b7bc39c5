#include "tolvlib/TConvertSymbolMgr.h"

#include "platform/CodePage.h"
#include "platform/Locations.h"
#include "tolvlib/tolvLog.h"

#include <QFileInfo>
#include <cstring>
#include <dlfcn.h>
#include <exception>

namespace {

TConvertSymbolMgr *g_aConvertmgr = nullptr;           // the instance created last (borrowed)
std::unique_ptr<TConvertSymbolMgr> g_defaultInstance; // made by SymbolMapCtrl when none exists

} // namespace

QStringList TConvertSymbolMgr::LibraryCandidates(const QString &libraryName)
{
    QString name = libraryName.trimmed();
    name.replace(u'\\', u'/');
    name = QFileInfo(name).fileName();
    if (name.isEmpty())
        return {};
    const QString folder = platform::ProgramFolder();
    if (name.endsWith(QLatin1String(".so"), Qt::CaseSensitive))
        return {platform::PathJoin(folder, name)};
    if (name.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        name.chop(4);
    return {platform::PathJoin(folder, QStringLiteral("lib") + name + QStringLiteral(".so")),
            platform::PathJoin(folder, name + QStringLiteral(".so"))};
}

TConvertSymbolMgr::TConvertSymbolMgr(const QString &libraryName)
{
    g_aConvertmgr = this;
    try {
        for (const QString &candidate : LibraryCandidates(libraryName)) {
            if (!QFileInfo::exists(candidate))
                continue;
            m_libraryHandle = dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
            if (m_libraryHandle)
                break;
            tolvLogMsg(QStringLiteral("Load DLL:%1 Failed:\r\n%2").arg(libraryName, QString::fromLocal8Bit(dlerror())),
                       tolvLogInfo);
        }
        if (!m_libraryHandle) {
            tolvLogMsg(QStringLiteral("Can not open DLL:") + libraryName, tolvLogInfo);
            return;
        }
        m_symbolMap = reinterpret_cast<ConvertSymbolProc>(dlsym(m_libraryHandle, "ConvertSymbol"));
        if (!m_symbolMap)
            tolvLogMsg(QStringLiteral("DLL:%1 has no entry point ConvertSymbol").arg(libraryName), tolvLogInfo);
    } catch (const std::exception &e) {
        m_symbolMap = nullptr;
        tolvLogMsg(QStringLiteral("Load DLL:%1 Failed:\r\n%2").arg(libraryName, QString::fromLocal8Bit(e.what())),
                   tolvLogInfo);
    }
}

TConvertSymbolMgr::~TConvertSymbolMgr()
{
    if (g_aConvertmgr == this)
        g_aConvertmgr = nullptr;
    m_symbolMap = nullptr;
    if (m_libraryHandle)
        dlclose(m_libraryHandle);
}

TConvertSymbolMgr *TConvertSymbolMgr::SymbolMapCtrl()
{
    if (!g_aConvertmgr)
        g_defaultInstance = std::make_unique<TConvertSymbolMgr>(QString());
    return g_aConvertmgr;
}

QString TConvertSymbolMgr::GetSymbol(const QString &symbol) const
{
    if (symbol.isEmpty() || !m_symbolMap)
        return symbol;
    const QByteArray input = platform::FromUnicode(symbol);
    char buffer[256] = {};
    char *result = buffer;
    m_symbolMap(input.constData(), &result);
    if (!result)
        return symbol;
    const std::size_t length = result == buffer ? strnlen(buffer, sizeof buffer) : std::strlen(result);
    if (length == 0)
        return symbol;
    return platform::ToUnicode(QByteArray(result, qsizetype(length)));
}
