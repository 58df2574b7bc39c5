#include "tolvlib/TConvertSymbolMgr.h"

#include "platform/CodePage.h"
#include "platform/OutsideLibrary.h"
#include "tolvlib/tolvLog.h"

#include <QFileInfo>
#include <cstring>
#include <exception>

namespace {

TConvertSymbolMgr *g_aConvertmgr = nullptr;           // the instance created last (borrowed)
std::unique_ptr<TConvertSymbolMgr> g_defaultInstance; // made by SymbolMapCtrl when none exists

} // namespace

QStringList TConvertSymbolMgr::LibraryCandidates(const QString &libraryName)
{
    return platform::OutsideLibrary::Candidates(libraryName);
}

TConvertSymbolMgr::TConvertSymbolMgr(const QString &libraryName)
{
    g_aConvertmgr = this;
    // No library configured: symbols pass unchanged and nothing is tried.
    if (libraryName.trimmed().isEmpty())
        return;
    QString error;
    if (!m_library.Load(libraryName, &error)) {
        if (!error.isEmpty())
            tolvLogMsg(QStringLiteral("Load DLL:%1 Failed:\r\n%2").arg(libraryName, error), tolvLogInfo);
        tolvLogMsg(QStringLiteral("Can not open DLL:") + libraryName, tolvLogInfo);
        return;
    }
    m_symbolMap = m_library.ResolveAs<ConvertSymbolProc>("ConvertSymbol");
    if (!m_symbolMap)
        tolvLogMsg(QStringLiteral("DLL:%1 has no entry point ConvertSymbol").arg(libraryName), tolvLogInfo);
}

TConvertSymbolMgr::~TConvertSymbolMgr()
{
    if (g_aConvertmgr == this)
        g_aConvertmgr = nullptr;
    m_symbolMap = nullptr;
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
