// The about box: each text from the application information when it names
// one, else from the program's version information; the logo file or the
// built-in logo; the title from the information or the work mode.
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/About/AboutSite.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TProgramVersionInfo.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using abouttest::AboutSite;

namespace {

// Registered during static initialisation, so it is known before the tests start. GoogleTest owns
// the environment and deletes it; the pointer here only makes the initialiser run.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\n"));

// One solid colour, so a single pixel is enough to recognise the picture once it is shown.
QByteArray Bitmap()
{
    QImage image(65, 65, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

TEST(About, WithoutTheInformationFileEveryTextIsTheProgramsOwn)
{
    AboutSite site(false);
    const auto box = site.Open();
    const TProgramVersionInfo version;
    // The expected texts are read from the program's own version information, so a new version
    // number does not break the test.
    EXPECT_EQ(box->lbl_AppName()->text(), version.GetVersionString(8));
    const QStringList memo = box->lb_Copyright()->toPlainText().split(u'\n');
    // An assertion, not an expectation, because the two reads below would run past the end of a
    // shorter list.
    ASSERT_GE(memo.size(), 2);
    EXPECT_EQ(memo[0], version.GetVersionString(1));
    EXPECT_EQ(memo[1], version.GetVersionString(2));
    EXPECT_EQ(box->lb_version()->text(), QStringLiteral("Version ") + version.GetVersionString(9));
    EXPECT_EQ(box->lb_build()->text(), QStringLiteral("Build ") + version.GetVersionString(3));
    // Two empty strings would also compare equal above, so this makes sure there is a name at all.
    EXPECT_FALSE(box->lbl_AppName()->text().isEmpty());
    EXPECT_TRUE(box->ShowsBuiltInLogo());
}

TEST(About, TheInformationFileBrandsTheTexts)
{
    AboutSite site(true);
    const auto box = site.Open();
    const TProgramVersionInfo version;
    EXPECT_EQ(box->lbl_AppName()->text(), QStringLiteral("Harbour Trader"));
    const QStringList memo = box->lb_Copyright()->toPlainText().split(u'\n');
    ASSERT_GE(memo.size(), 2);
    EXPECT_EQ(memo[0], QStringLiteral("Harbour Securities Ltd."));
    EXPECT_EQ(memo[1], QStringLiteral("Harbour Securities trading client"));
    // Version and build are always the program's.
    EXPECT_EQ(box->lb_version()->text(), QStringLiteral("Version ") + version.GetVersionString(9));
    EXPECT_EQ(box->lb_build()->text(), QStringLiteral("Build ") + version.GetVersionString(3));
}

// The same three modes run twice. Without a caption each mode has its own title; with one, the
// caption wins in all three, so the mode matters only as a fallback.
TEST(About, TheTitleFollowsTheModeOnlyWithoutACaption)
{
    AboutSite plain(false);
    const struct {
        short mode;
        const char *title;
    } cases[] = {
        {TRv7ApplicationProfile::IMode, "About iVelmora"},
        {TRv7ApplicationProfile::AEMode, "About Velmora AE"},
        {TRv7ApplicationProfile::DBMode, "About Velmora"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TiAboutFrm::TitleFor(*plain.info, c.mode), QString::fromLatin1(c.title)) << c.mode;
    AboutSite branded(true);
    for (const auto &c : cases)
        EXPECT_EQ(TiAboutFrm::TitleFor(*branded.info, c.mode), QStringLiteral("About Harbour Trader")) << c.mode;
}

TEST(About, ALogoFileReplacesTheBuiltInOne)
{
    AboutSite site(false);
    ASSERT_TRUE(site.Logo(Bitmap()));
    testsupport::LogCapture log;
    const auto box = site.Open();
    EXPECT_FALSE(box->ShowsBuiltInLogo());
    // The point (30, 30) lies inside the 65 by 65 bitmap, and its colour proves that the file's
    // picture is on show, beyond what the flag says.
    EXPECT_EQ(box->Image1()->pixmap().toImage().pixelColor(30, 30), QColor(Qt::darkGreen));
    // A logo that loads leaves the log empty, which is the counterpart of the single line expected
    // for a corrupt one.
    EXPECT_TRUE(log.Lines().isEmpty());
}

TEST(About, ACorruptLogoKeepsTheBuiltInOneWithOneLogLine)
{
    AboutSite site(false);
    // A BMP starts with a 14-byte file header and a 40-byte information header, so the first 40
    // bytes end inside the second one and hold no pixels.
    ASSERT_TRUE(site.Logo(Bitmap().left(40)));
    testsupport::LogCapture log;
    const auto box = site.Open();
    EXPECT_TRUE(box->ShowsBuiltInLogo());
    // The label must really hold a picture after the failed load, not merely report the built-in
    // one.
    EXPECT_FALSE(box->Image1()->pixmap().isNull());
    // The total and the count of this text are both 1, so nothing else was logged and the failure
    // was not logged twice.
    EXPECT_EQ(log.Lines().size(), 1);
    EXPECT_EQ(log.Count(QStringLiteral("Load logo file failed.use default logo")), 1);
}

TEST(About, WhatTheRegistryKnows)
{
    TiAboutFrm box;
    EXPECT_EQ(box.GetFrameName(), QStringLiteral("aboutFrame"));
    EXPECT_EQ(box.GetFrameCategory(), 11);
    EXPECT_EQ(box.GetFrameMenuItemIndex(), 5);
    EXPECT_EQ(box.GetMenuCaption(), QStringLiteral("About..."));
    EXPECT_EQ(box.GetDefaultSize(), QRect(0, 0, 420, 240));
    EXPECT_TRUE(box.GetIsDialog());
    EXPECT_FALSE(box.GetIsSizable());
    EXPECT_EQ(box.GetBorderIcons(), TFrameRv7Base::biSystemMenu);
    EXPECT_EQ(box.GetParentFormPosition(), TFrameRv7Base::TFormPosition::MainFormCenter);
    // Every box opened is a clone of its own.
    std::unique_ptr<TFrameRv7Base> clone(box.Clone());
    // Clone hands back a plain pointer that the caller owns, hence the unique_ptr. The null check
    // comes first because two different pointers would also satisfy the next line.
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), &box);
}
