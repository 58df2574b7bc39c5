#include "tolvlib/TConvertSymbolMgr.h"

#include "platform/Locations.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using testsupport::LogCapture;

namespace {

TEST(TConvertSymbolMgr, ConvertsThroughTheLibraryInTheProgramFolder)
{
    LogCapture log;
    TConvertSymbolMgr mgr(QStringLiteral("tolvConvertTest.dll"));
    ASSERT_TRUE(mgr.IsLoaded()) << log.Lines().join(u'\n').toStdString();
    EXPECT_EQ(TConvertSymbolMgr::SymbolMapCtrl(), &mgr);
    EXPECT_EQ(mgr.Region(), "CH");
    struct Case { const char *in, *out; } cases[] = {
        {"5", "HK.5"}, {"0700", "HK.0700"}, {"OWN", "OWNTEXT"}, {"NONE", "NONE"}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mgr.GetSymbol(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_FALSE(log.Contains("Can not open DLL:"));
}

TEST(TConvertSymbolMgr, MissingLibraryIsLoggedAndSymbolsPassUnchanged)
{
    LogCapture log;
    TConvertSymbolMgr mgr(QStringLiteral("NoSuchConverter.dll"));
    EXPECT_FALSE(mgr.IsLoaded());
    EXPECT_TRUE(log.Contains("Can not open DLL:NoSuchConverter.dll"));
    EXPECT_EQ(mgr.GetSymbol("5"), "5");
}

TEST(TConvertSymbolMgr, LibraryWithoutEntryPointIsLogged)
{
    LogCapture log;
    TConvertSymbolMgr mgr(QStringLiteral("tolvNoEntryTest.dll"));
    EXPECT_FALSE(mgr.IsLoaded());
    EXPECT_TRUE(log.Contains("tolvNoEntryTest.dll"));
    EXPECT_FALSE(log.Contains("Can not open DLL:"));
    EXPECT_EQ(mgr.GetSymbol("5"), "5");
}

TEST(TConvertSymbolMgr, SymbolMapCtrlMakesAnInstanceWithoutLibrary)
{
    LogCapture log;
    TConvertSymbolMgr *mgr = TConvertSymbolMgr::SymbolMapCtrl();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(TConvertSymbolMgr::SymbolMapCtrl(), mgr);
    EXPECT_EQ(mgr->GetSymbol("ABC"), "ABC");
    // No library configured is not a failure to open one.
    EXPECT_FALSE(log.Contains("Can not open DLL:"));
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
