#include "tolvlib/TConvertSymbolMgr.h"

#include "platform/Locations.h"
#include "tolvlib/tolvLog.h"

#include <gtest/gtest.h>

namespace {

QStringList g_logLines;

struct LogCapture {
    LogCapture()
    {
        g_logLines.clear();
        tolvLogSetSink([](const QString &line, tolvLogLevel) { g_logLines << line; });
    }
    ~LogCapture() { tolvLogSetSink(nullptr); }
    bool contains(const QString &text) const
    {
        for (const QString &line : g_logLines)
            if (line.contains(text))
                return true;
        return false;
    }
};

TEST(TConvertSymbolMgr, ConvertsThroughTheLibraryInTheProgramFolder)
{
    LogCapture log;
    TConvertSymbolMgr mgr(QStringLiteral("tolvConvertTest.dll"));
    ASSERT_TRUE(mgr.IsLoaded()) << g_logLines.join(u'\n').toStdString();
    EXPECT_EQ(TConvertSymbolMgr::SymbolMapCtrl(), &mgr);
    EXPECT_EQ(mgr.Region(), "CH");
    struct Case { const char *in, *out; } cases[] = {
        {"5", "HK.5"}, {"0700", "HK.0700"}, {"OWN", "OWNTEXT"}, {"NONE", "NONE"}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mgr.GetSymbol(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_FALSE(log.contains("Can not open DLL:"));
}

TEST(TConvertSymbolMgr, MissingLibraryIsLoggedAndSymbolsPassUnchanged)
{
    LogCapture log;
    TConvertSymbolMgr mgr(QStringLiteral("NoSuchConverter.dll"));
    EXPECT_FALSE(mgr.IsLoaded());
    EXPECT_TRUE(log.contains("Can not open DLL:NoSuchConverter.dll"));
    EXPECT_EQ(mgr.GetSymbol("5"), "5");
}

TEST(TConvertSymbolMgr, LibraryWithoutEntryPointIsLogged)
{
    LogCapture log;
    TConvertSymbolMgr mgr(QStringLiteral("tolvNoEntryTest.dll"));
    EXPECT_FALSE(mgr.IsLoaded());
    EXPECT_TRUE(log.contains("tolvNoEntryTest.dll"));
    EXPECT_FALSE(log.contains("Can not open DLL:"));
    EXPECT_EQ(mgr.GetSymbol("5"), "5");
}

TEST(TConvertSymbolMgr, SymbolMapCtrlMakesAnInstanceWithoutLibrary)
{
    LogCapture log;
    TConvertSymbolMgr *mgr = TConvertSymbolMgr::SymbolMapCtrl();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(TConvertSymbolMgr::SymbolMapCtrl(), mgr);
    EXPECT_EQ(mgr->GetSymbol("ABC"), "ABC");
}

TEST(TConvertSymbolMgr, LibraryNamesMapToTheProgramFolder)
{
    const QString folder = platform::ProgramFolder();
    struct Case { const char *name; QStringList files; } cases[] = {
        {"conv.dll", {folder + "/libconv.so", folder + "/conv.so"}},
        {"C:\\Program Files\\X\\Conv.DLL", {folder + "/libConv.so", folder + "/Conv.so"}},
        {"../elsewhere/conv", {folder + "/libconv.so", folder + "/conv.so"}},
        {"libconv.so", {folder + "/libconv.so"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TConvertSymbolMgr::LibraryCandidates(QString::fromLatin1(c.name)), c.files) << c.name;
}

} // namespace
