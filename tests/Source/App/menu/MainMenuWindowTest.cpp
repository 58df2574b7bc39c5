// The main window's menus, captions and outside programs in-process against
// the simulated site of a logged-in i-Mode session.
#include "Source/App/TFormMain.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/TLanguageControl.h"
#include "platform/FileNameSeam.h"
#include "platform/Locations.h"
#include "platform/MessageSeam.h"
#include "platform/ShellSeam.h"
#include "tests/Source/App/MainWindowWorld.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

// Opens the real main window against a simulated site and checks what a user would meet: menu
// captions, message boxes, file dialogs, started programs and opened links. Each window test goes
// through the fixture, which logs in and prepares folders before Open() builds the window, and
// then compares recorded boxes, captions or files with exact expected values. The window's layout
// folder override and the current language are shared by the whole program, so they are put back
// after use. The last test calls static functions and needs no window. The environment registered
// here supplies the configuration that the calculator and uploader tests rely on.
const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\n"
                               "CalculatorProgram=/nonexistent/no-such-calculator\n"
                               "SupportUploaderProgram=./uploader.sh\n"));

using apptest::StoreAppValue;

// A null menu gives an empty list, so a wrong menu name shows up as a failed comparison and not as
// a crash. Separators become "-", which lets their position be checked too.
QStringList MainMenuWindowCaptions(const QMenu *menu)
{
    QStringList out;
    if (menu)
        for (const QAction *item : menu->actions())
            out << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return out;
}

class MainMenuWindowTest : public apptest::MainWindowWorld
{
protected:
    // The session id given to LogIn is the one OutsidePrograms later looks for in the uploader's
    // input. The layout folder is set before a test opens its window, so the first menu build
    // already reads the temporary folder.
    void SetUp() override
    {
        AddNetworkServices();
        LogIn("SIM-SESSION-7", cmIMode);
        AnswerBoxes();
        ClearSymbolHistory();
        TFormMain::DefaultLayoutFolderOverride = temp.filePath("DefaultLayout");
        // QFile creates no missing folders, so WriteFile could not put layouts here without this
        // step.
        QDir().mkpath(TFormMain::DefaultLayoutFolderOverride);
        NetworkSockets();
    }
    // The window goes first, while the session and site it works with are still there. The
    // override is a static member that outlives the fixture, so it is emptied for whichever test
    // runs next.
    void TearDown() override
    {
        form.reset();
        TFormMain::DefaultLayoutFolderOverride.clear();
        MainWindowWorld::TearDown();
    }

    // Opens the window and waits until the desktop is loaded.
    void Open()
    {
        form = std::make_unique<TFormMain>();
        ASSERT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        // The window is shown only once its sockets are reported up, within 10 seconds; the
        // desktop then gets 5 more. Tests can therefore use the menus straight after Open().
        ASSERT_TRUE(WaitUntil([&] { return form->checkSocketsStatus(true); }, 10000));
        form->show();
        ASSERT_TRUE(WaitUntil([&] { return form->DesktopLoaded(); }, 5000));
    }

    // The file is closed when the local QFile goes out of scope, so the bytes are written out by
    // the time the caller continues.
    void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A new folder for each test, deleted with the fixture; it holds the layouts, the damaged
    // desktop file and the uploader's output.
    QTemporaryDir temp;
};

// The fixed items of an i-Mode window without the new category style; the
// menus with nothing in them stay hidden.
TEST_F(MainMenuWindowTest, FixedItemsAndHiddenMenus)
{
    Open();
    EXPECT_TRUE(form->menuBar()->isEnabled());
    EXPECT_EQ(MainMenuWindowCaptions(form->TopMenu("MenuDesktop")),
              (QStringList{"Load Desktop", "Save Desktop", "Load Client Default Layout",
                           "Save As Client Default Layout", "Load Default Layout"}));
    EXPECT_TRUE(MainMenuWindowCaptions(form->TopMenu("MenuTools")).contains("Calculator"));
    EXPECT_TRUE(MainMenuWindowCaptions(form->TopMenu("MenuEdit")).contains("Load Default Keyboard"));
    // Only the last two captions are compared: with six entries, mid(4) keeps entries 4 and 5.
    // Items ahead of them may vary without failing the test.
    EXPECT_EQ(MainMenuWindowCaptions(form->TopMenu("MenuHelp")).mid(MainMenuWindowCaptions(form->TopMenu("MenuHelp")).size() - 2),
              (QStringList{"-", "Support Upload"}));
    // Visibility is asked of the menu's action, which is its place in the bar. The QMenu itself is
    // a popup and counts as hidden whenever it is not open.
    EXPECT_FALSE(form->TopMenu("MenuView")->menuAction()->isVisible());
    EXPECT_FALSE(form->TopMenu("MenuDealer")->menuAction()->isVisible());
    EXPECT_FALSE(form->TopMenu("MenuLME")->menuAction()->isVisible());
    EXPECT_FALSE(form->DaySwitchNightItem()->isVisible());
    EXPECT_TRUE(form->TopMenu("MenuWindow")->menuAction()->isVisible());
    EXPECT_TRUE(form->TopMenu("MenuDesktop")->menuAction()->isVisible());

    // Rebuilt: the same items once.
    form->RefreshMainMenu();
    // A rebuild that added to the old items instead of replacing them would give 10 here.
    EXPECT_EQ(MainMenuWindowCaptions(form->TopMenu("MenuDesktop")).size(), 5);
}

// "Lang.txt" captions the installed layouts; a folder with only other files
// leaves "Load Default Layout" a plain item.
TEST_F(MainMenuWindowTest, DefaultLayoutItems)
{
    const QString folder = TFormMain::DefaultLayoutFolderOverride;
    // The literal is split before "a" because a hex escape takes in every hex digit that follows,
    // and "a" is one; unsplit, it would be read as part of \xD7.
    WriteFile(folder + "/Lang.txt", "Trade,Trading,\xBD\xBB\xD2\xD7" "a,Jiao Yi\r\nShort,a,b\r\n");
    WriteFile(folder + "/readme.txt", "x");
    StoreAppValue("Language", "3");
    Open();
    QAction *load = form->findChild<QAction *>("LoadDefaultLayoutItem");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->menu(), nullptr);

    WriteFile(folder + "/Trade.dmlt", "[DockState]\nVersion=1\nOuter=XYZ\n");
    WriteFile(folder + "/Short.dmlt", "[DockState]\nVersion=1\nOuter=XYZ\n");
    form->RefreshMainMenu();
    // Looked up again because a rebuild may replace the action, which would leave the earlier
    // pointer dangling.
    load = form->findChild<QAction *>("LoadDefaultLayoutItem");
    ASSERT_NE(load->menu(), nullptr);
    // With language 3, the four-field Trade row supplies its third field as the caption. The Short
    // row has only three fields, and its layout appears under its file name.
    EXPECT_EQ(MainMenuWindowCaptions(load->menu()), (QStringList{"Short", QStringLiteral("交易a")}));

    // A layout whose dock entries are damaged still loads what it names: no
    // message, and the menu is usable again.
    boxes.clear();
    // The order checked above makes the first entry "Short", the layout with the unusable Outer
    // value.
    load->menu()->actions().first()->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_TRUE(form->menuBar()->isEnabled());
    StoreAppValue("Language", "1");
}

// The menus' own items and the calculator's message in the language the
// dealer chose on the login window.
TEST_F(MainMenuWindowTest, FixedItemsInEachLanguage)
{
    struct Case
    {
        // As the texts below show, 1 is English, 2 traditional Chinese and 3 simplified Chinese.
        int language;
        QStringList desktop;
        const char *keyboard, *calculator, *upload, *cannotStart;
    };
    const Case cases[] = {
        {1,
         {"Load Desktop", "Save Desktop", "Load Client Default Layout", "Save As Client Default Layout",
          "Load Default Layout"},
         "Load Default Keyboard", "Calculator", "Support Upload",
         "Cannot start /nonexistent/no-such-calculator: file not found."},
        {2,
         {QStringLiteral("載入桌面"), QStringLiteral("儲存桌面"), QStringLiteral("載入客戶預設版面"),
          QStringLiteral("另存為客戶預設版面"), QStringLiteral("載入預設版面")},
         "載入預設鍵盤", "計算機", "支援上載", "無法啟動 /nonexistent/no-such-calculator：找不到檔案。"},
        {3,
         {QStringLiteral("载入桌面"), QStringLiteral("保存桌面"), QStringLiteral("载入客户默认布局"),
          QStringLiteral("另存为客户默认布局"), QStringLiteral("载入默认布局")},
         "载入默认键盘", "计算器", "支持上传", "无法启动 /nonexistent/no-such-calculator：找不到文件。"},
    };
    // A guard, not a last statement, because a failed ASSERT returns from the test early and the
    // language would otherwise stay changed for later tests.
    const auto english = qScopeGuard([] { TLanguageControl::GetInstance()->ChangeLanguage(1, true); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // The language is switched while no window exists, so this pass checks captions made at
        // construction, not ones updated afterwards.
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        Open();
        EXPECT_EQ(MainMenuWindowCaptions(form->TopMenu("MenuDesktop")), c.desktop);
        EXPECT_TRUE(MainMenuWindowCaptions(form->TopMenu("MenuEdit")).contains(QString::fromUtf8(c.keyboard)));
        EXPECT_TRUE(MainMenuWindowCaptions(form->TopMenu("MenuTools")).contains(QString::fromUtf8(c.calculator)))
            << MainMenuWindowCaptions(form->TopMenu("MenuTools")).join(u',').toStdString();
        EXPECT_TRUE(MainMenuWindowCaptions(form->TopMenu("MenuHelp")).contains(QString::fromUtf8(c.upload)));
        boxes.clear();
        form->OpenCalculator();
        // Comparing the whole list also proves that exactly one box came up.
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.cannotStart)});
        // Without this, the next Open() would construct its window before the assignment destroys
        // the old one, and two main windows would be alive together.
        form.reset();
    }
}

// The Desktop menu's file dialogs, and its word on a file that is no whole
// desktop, in the language the dealer chose on the login window.
TEST_F(MainMenuWindowTest, DesktopFilesInEachLanguage)
{
    const struct {
        int language;
        const char *loadTitle, *saveTitle, *filter, *refused;
    } cases[] = {
        {1, "Load Screen Layout", "Save Screen Layout", "Layout File (*.mlt)|*.mlt",
         "The desktop was not loaded from bad.mlt: it is cut short or damaged (the count of its windows is "
         "damaged). The desktop stays as it is."},
        {2, "載入螢幕版面", "儲存螢幕版面", "版面檔案 (*.mlt)|*.mlt",
         "未能從 bad.mlt 載入桌面：檔案不完整或已損壞（視窗數目已損壞）。桌面保持不變。"},
        {3, "载入屏幕布局", "保存屏幕布局", "布局文件 (*.mlt)|*.mlt",
         "未能从 bad.mlt 载入桌面：文件不完整或已损坏（窗口数目已损坏）。桌面保持不变。"},
    };
    const QString bad = temp.filePath("bad.mlt");
    // "three" is not a number, so the window count cannot be read; this is the damage the expected
    // message names. The message gives the bare file name, not the path.
    WriteFile(bad, "[ExtraInfo]\nCount=three\n");
    QStringList asked;
    // Stands in for the file dialogs and notes what each would have shown. Loading is answered
    // with the damaged file; saving is turned down without a name.
    platform::ScopedFileNameResponder files([&](platform::FileNameRequest &request) {
        asked << request.title << request.filter;
        if (request.save)
            return false;
        request.fileName = bad;
        return true;
    });
    const auto english = qScopeGuard([] { TLanguageControl::GetInstance()->ChangeLanguage(1, true); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        Open();
        asked.clear();
        boxes.clear();
        form->RealTimeLoadLayout();
        form->RealTimeSaveLayout();
        // Four entries in call order: title and filter for loading, then the same for saving. A
        // dialog that opened twice or not at all would change the list.
        EXPECT_EQ(asked, (QStringList{QString::fromUtf8(c.loadTitle), QString::fromUtf8(c.filter),
                                      QString::fromUtf8(c.saveTitle), QString::fromUtf8(c.filter)}));
        // The one box comes from the load; the declined save must add none.
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.refused)});
        form.reset();
    }
}

// A calculator that is not there is named in the message; the uploader
// gets the documents folder, login id and "/0" as arguments and the session
// values only on its standard input.
TEST_F(MainMenuWindowTest, OutsidePrograms)
{
    Open();
    boxes.clear();
    form->OpenCalculator();
    EXPECT_EQ(boxes, QStringList{"Cannot start /nonexistent/no-such-calculator: file not found."});

    // Placed in the current directory to match the relative ./uploader.sh in the configuration
    // above.
    const QString script = QDir::current().filePath("uploader.sh");
    // The script writes one argument per line and only then copies its input. Once the "stdin"
    // file has content, the "argv" file is therefore complete.
    WriteFile(script, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1'\ncat > '%2'\n")
                          .arg(temp.filePath("argv"), temp.filePath("stdin"))
                          .toUtf8());
    // A newly written file has no execute permission, and the script could not be started without
    // it.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    boxes.clear();
    form->HandleSupportUpload();
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return QFile(temp.filePath("stdin")).size() > 0; }, 5000));
    QFile argv(temp.filePath("argv"));
    ASSERT_TRUE(WaitUntil([&] { return argv.size() > 0; }, 5000));
    ASSERT_TRUE(argv.open(QIODevice::ReadOnly));
    // The output ends in a newline, which would otherwise add an empty fourth part. An argument
    // passed empty would vanish here and fail the count of three.
    const QStringList args = QString::fromUtf8(argv.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args.at(1), "DEMO");
    EXPECT_EQ(args.at(2), "/0");
    // Command lines can be seen in process listings, so the session id must not be among the
    // arguments.
    EXPECT_FALSE(args.join(' ').contains("SIM-SESSION-7"));
    QFile input(temp.filePath("stdin"));
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_TRUE(input.readAll().contains("SessionID=SIM-SESSION-7"));

    // The script's cat ends only when its input is closed, so this also proves that the window
    // closes the pipe after writing. It comes before the removal so that the script is no longer
    // in use.
    ASSERT_TRUE(WaitUntil([&] { return !form->SupportUploaderRunning(); }, 5000));
    // The script lies outside the temporary folder, whose cleanup would not reach it.
    QFile::remove(script);
}

// The guide opens only web addresses.
TEST_F(MainMenuWindowTest, UserGuideOpensWebAddressesOnly)
{
    Open();
    QList<QUrl> opened;
    // Takes the place of the system's opener, so no browser starts and every address that gets
    // through is recorded.
    platform::ScopedShellOpenResponder shell([&](const QUrl &url) {
        opened << url;
        return true;
    });
    testsupport::LogCapture log;
    const struct {
        const char *link;
        bool opens;
    } cases[] = {{"https://example.test/guide", true}, {"http://example.test/g", true},
                 {"file:///etc/passwd", false}, {"/usr/bin/xterm", false}};
    for (const auto &c : cases) {
        opened.clear();
        // The link is changed on the open window, so OpenUserGuide must read the setting anew at
        // each call.
        form->Settings.GuideLink = c.link;
        form->OpenUserGuide();
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0) << c.link;
    }
    // The spelling must follow the logged text letter for letter, because the log is searched for
    // exactly this string.
    EXPECT_TRUE(log.Contains("Can not open User Gruide Page: "));
}

// The language switch keeps its desktop file in the user's documents
// folder only while it runs, and rebuilds the menus once.
TEST_F(MainMenuWindowTest, LanguageSwitchLeavesNoFile)
{
    Open();
    const QString documents = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    // Taken after Open(), so files made during start-up do not count as left by the switch.
    const QStringList programBefore = QDir(platform::ProgramFolder()).entryList(QDir::Files);
    testsupport::LogCapture log;
    // The checks follow without any wait, so the switch has to be finished when this call returns.
    TRv7EventMgr::GetInstance()->DispatchlangUpdate(nullptr);
    EXPECT_TRUE(QDir(documents).entryList({"LanguageSwitch-*"}).isEmpty());
    EXPECT_EQ(QDir(platform::ProgramFolder()).entryList(QDir::Files), programBefore);
    // The listing comparison would pass if tmp.dmlt had been there beforehand and was overwritten,
    // so the name is checked on its own.
    EXPECT_FALSE(QFile::exists(platform::PathJoin(platform::ProgramFolder(), "tmp.dmlt")));
    EXPECT_EQ(MainMenuWindowCaptions(form->TopMenu("MenuDesktop")).size(), 5);
    EXPECT_EQ(form->windowTitle(), "DEMO-iVelmora");
    EXPECT_TRUE(form->menuBar()->isEnabled());
    EXPECT_EQ(form->PanelText(1), "USER - DEMO");
}

// Adds nothing to the fixture; the separate name lets the picture-making test be picked or left
// out with a test filter.
class MainMenuScreens : public MainMenuWindowTest
{
};

TEST_F(MainMenuScreens, MenusAndWindowsMenu)
{
    // The macro must expand to a string literal, since QStringLiteral builds its data at compile
    // time.
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    QDir().mkpath(dir);
    Open();
    form->resize(942, 546);
    EXPECT_TRUE(form->grab().save(dir + "/main-menu-bar.png"));
    for (const char *name : {"MenuDesktop", "MenuEdit", "MenuTools", "MenuHelp"}) {
        QMenu *menu = form->TopMenu(name);
        // The menu is never popped up, so it has to be sized to its items before it is grabbed.
        // The test checks that each picture is saved, not how it looks.
        menu->adjustSize();
        EXPECT_TRUE(menu->grab().save(dir + "/main-menu-" + QString::fromLatin1(name) + ".png")) << name;
    }
}

TEST(MainWindowCaptions, AutoFilterHintAndRole)
{
    EXPECT_EQ(TFormMain::AutoFilterHint(true, true), "- Auto Filter By: Account,Symbol;");
    EXPECT_EQ(TFormMain::AutoFilterHint(true, false), "- Auto Filter By: Account;");
    EXPECT_EQ(TFormMain::AutoFilterHint(false, true), "- Auto Filter By: Symbol;");
    // With neither filter on, the whole hint disappears, its leading "- Auto Filter By:" included.
    EXPECT_EQ(TFormMain::AutoFilterHint(false, false), "");
    // The predicate answers yes for two roles, yet a single caption comes back: senior member
    // takes precedence over branch.
    EXPECT_EQ(TFormMain::RoleOf([](const QString &n) { return n == "ROLE.SENIORMEM" || n == "ROLE.BRANCH"; }),
              "Senior member");
    EXPECT_EQ(TFormMain::RoleOf([](const QString &) { return false; }), "");
}

} // namespace
