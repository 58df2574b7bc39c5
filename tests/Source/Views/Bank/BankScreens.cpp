// Pictures of the bank desk's three tabs, of an adjustment with its italic
// placeholders and of an ABC page, for a look by eye (suites named *Screens
// are no tests).
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TRV7ABCPageFrm.h"
#include "Source/Views/Account/TRv7BankInfoFrame.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/Bank/BankSite.h"

#include "ui_TRv7BankInfoFrame.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] ::testing::Environment *const g_bankScreensConfig =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nLanguage=1\n"));

// Fixture that draws the views in the demo's colours. It copies one section of the scheme file
// into the shared configuration, remembers each key it wrote, and blanks them again afterwards so
// that the colours do not carry over to other tests.
class BankScreens : public banktest::BankWorld
{
protected:
    // The demo's day scheme.
    void SetUp() override
    {
        QFile file(QStringLiteral(BANK_DEMO_SCHEMES));
        // A failure here skips the test body, but TearDown still runs; with no keys noted it then
        // only resets the preference.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool in = false;
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QByteArray line = raw.trimmed();
            // Each section header decides anew whether the following lines count, so copying stops
            // at the next header.
            if (line.startsWith('[')) {
                in = line == "[DayStyleColor]";
                continue;
            }
            const qsizetype eq = line.indexOf('=');
            // Lines without "=" and lines with nothing before it are passed over. Only the first
            // "=" splits, so "a=b=c" would give the key "a" and the value "b=c".
            if (in && eq > 0) {
                config->StoreIniValue(QStringLiteral("DayStyleColor"), QString::fromLatin1(line.left(eq)),
                                      QString::fromLatin1(line.mid(eq + 1)));
                m_keys << QString::fromLatin1(line.left(eq));
            }
        }
        // Names the section to draw with, once its colours are in place.
        config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), QStringLiteral("DayStyleColor"));
    }
    void TearDown() override
    {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        // The entries are overwritten with empty text, not removed.
        for (const QString &key : std::as_const(m_keys))
            config->StoreIniValue(QStringLiteral("DayStyleColor"), key, QString());
        config->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), QString());
        BankWorld::TearDown();
    }
    QStringList m_keys;

    // The widget is shown and the event loop runs for a while before the picture is taken, so that
    // layout and painting are done at the new size. A failed ASSERT ends only this helper, and the
    // test goes on to its next picture.
    void Save(QWidget &widget, const QString &name, QSize size)
    {
        widget.resize(size);
        widget.show();
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(widget.grab().save(dir + "/" + name + ".png"));
    }
};

TEST_F(BankScreens, ThreeTabs)
{
    Login(cmIMode, {QStringLiteral("OEBank"), QStringLiteral("OEAdjustCash")});
    TRv7BankInfoFrame prototype;
    std::unique_ptr<TRv7BankInfoFrame> view(static_cast<TRv7BankInfoFrame *>(prototype.Clone()));
    Ui::TRv7BankInfoFrame &ui = *view->Form();
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("CashIn")));
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("HSBC")));
    ui.eAmount->setText(QStringLiteral("1234.5"));
    // Called by hand, since setting the text does not leave the box; it turns the amount into
    // "1,234.5" for the picture.
    view->eAmountExit();
    ui.ePwd->setText(QStringLiteral("secret"));
    Save(*view, QStringLiteral("bank_cash"), {500, 250});
    ui.PageControl1->setCurrentIndex(1);
    ASSERT_TRUE(view->ChooseBank(QStringLiteral("BOC"), true));
    // No server answers here, so the grid is filled directly.
    ui.GridBankInfo->item(0, 1)->setText(QStringLiteral("012-2"));
    ui.GridBankInfo->item(1, 1)->setText(QStringLiteral("8800.25"));
    Save(*view, QStringLiteral("bank_balance"), {500, 250});
    ui.PageControl1->setCurrentIndex(2);
    Save(*view, QStringLiteral("bank_password"), {500, 250});
}

TEST_F(BankScreens, AnAdjustment)
{
    Login(cmIMode, {QStringLiteral("OEBank"), QStringLiteral("OEAdjustCash")});
    TRv7BankInfoFrame prototype;
    std::unique_ptr<TRv7BankInfoFrame> view(static_cast<TRv7BankInfoFrame *>(prototype.Clone()));
    ASSERT_TRUE(view->ChooseAction(QStringLiteral("AdjustAdd")));
    // Filled in after the action, which empties the account box when it is chosen.
    view->AccountEdit->setText(QStringLiteral("CL1"));
    view->Form()->eAmount->setText(QStringLiteral("300"));
    Save(*view, QStringLiteral("bank_adjustment"), {500, 250});
}

TEST_F(BankScreens, AnAbcPage)
{
    const QString saved = TUserConfigMgr::GetInstance()->ABCCashInOutURL;
    // Set before the page is created and put back at the end, as the configuration object is
    // shared. The address points to the local machine.
    TUserConfigMgr::GetInstance()->ABCCashInOutURL = QStringLiteral("http://127.0.0.1/abccashinout.aspx");
    Login(cmIMode, {QStringLiteral("OEBank")});
    TRV7ABCCashInOutFrm prototype;
    std::unique_ptr<TFrameRv7Base> view(prototype.Clone());
    Save(*view, QStringLiteral("bank_abc_page"), {800, 600});
    TUserConfigMgr::GetInstance()->ABCCashInOutURL = saved;
}

} // namespace
