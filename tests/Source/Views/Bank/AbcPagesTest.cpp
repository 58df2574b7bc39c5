// The ABC bank's pages: their registry values, the address each work mode
// and role asks for, a blank page without a base address, and the demo
// site's pages, which show the query they got.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/Account/TRV7ABCPageFrm.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/Bank/BankSite.h"
#include "tests/support/brokersim/SimWebPages.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using banktest::BankWorld;

namespace {

// The initialiser runs before main, so the configuration is registered before any test starts.
// GoogleTest takes ownership of the environment, so it must not be deleted here, and the variable
// itself is never read.
[[maybe_unused]] ::testing::Environment *const g_abcPagesConfig =
    ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\nLanguage=1\n"));

// Points the three addresses of the shared configuration object at test values and puts the
// earlier ones back afterwards, so a test may change them freely.
class AbcPages : public BankWorld
{
protected:
    void SetUp() override
    {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        // The order sign, cash, unsign is the one TearDown reads back by index; change both
        // together.
        m_saved = {config->ABCSignURL, config->ABCCashInOutURL, config->ABCUnSignURL};
        config->ABCSignURL = QStringLiteral("http://bank.test/sign.aspx");
        config->ABCCashInOutURL = QStringLiteral("http://bank.test/cash.aspx");
        config->ABCUnSignURL = QStringLiteral("http://bank.test/unsign.aspx");
    }
    void TearDown() override
    {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        config->ABCSignURL = m_saved.value(0);
        config->ABCCashInOutURL = m_saved.value(1);
        config->ABCUnSignURL = m_saved.value(2);
        BankWorld::TearDown();
    }
private:
    QStringList m_saved;
};

// Checks the prototypes as they stand, without cloning. That is why no browser and no engine page
// may exist at the end: pages are made only for clones.
TEST_F(AbcPages, Registration)
{
    const TRV7ABCSignFrm sign;
    const TRV7ABCCashInOutFrm cash;
    const TRV7ABCUnSignFrm unsign;
    struct Case {
        const TRV7ABCPageFrm *page;
        const char *name;
        const char *caption;
        int index;
    };
    // The cash page is the one whose name and caption differ: "ABC CashInout" against "ABC Cash
    // In/Out".
    const Case cases[] = {{&sign, "ABC Sign", "ABC Sign", 35},
                          {&cash, "ABC CashInout", "ABC Cash In/Out", 28},
                          {&unsign, "ABC UnSign", "ABC UnSign", 36}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.page->GetFrameName(), QLatin1String(c.name));
        EXPECT_EQ(c.page->GetMenuCaption(), QLatin1String(c.caption));
        EXPECT_EQ(c.page->GetTitleCaption(), QLatin1String(c.caption));
        EXPECT_EQ(c.page->GetFrameMenuItemIndex(), c.index);
        EXPECT_EQ(c.page->GetFrameCategory(), 7);
        EXPECT_EQ(c.page->GetFrameGroupIndex(), 0);
        EXPECT_FALSE(c.page->GetIsSingleInstance());
        EXPECT_EQ(c.page->GetDefaultSize(), QRect(0, 0, 800, 600));
        EXPECT_EQ(c.page->GetRequireEntitlement(), QStringLiteral("OEBank"));
        EXPECT_EQ(c.page->Browser(), nullptr) << "the prototype makes no page";
    }
    EXPECT_TRUE(engine.Pages.isEmpty());
}

// The address each page asks for, by work mode and role.
TEST_F(AbcPages, AddressByModeAndRole)
{
    struct Case {
        int mode;
        QStringList rights;
        const char *query;
    };
    // In i-Mode the role makes no difference: the user's own id is sent with IsMember=False. In
    // the AE and DB modes IsMember is True, and the senior member role changes the account from
    // AC1 to HEDGE1.
    const Case cases[] = {
        {cmIMode, {"OEBank"}, "?IsMember=False&AcctID=alice"},
        {cmIMode, {"OEBank", "ROLE.SENIORMEM"}, "?IsMember=False&AcctID=alice"},
        {cmAEMode, {"OEBank"}, "?IsMember=True&AcctID=AC1"},
        {cmAEMode, {"OEBank", "ROLE.SENIORMEM"}, "?IsMember=True&AcctID=HEDGE1"},
        {cmDBMode, {"OEBank"}, "?IsMember=True&AcctID=AC1"},
        {cmDBMode, {"OEBank", "ROLE.SENIORMEM"}, "?IsMember=True&AcctID=HEDGE1"},
    };
    TRV7ABCSignFrm sign;
    TRV7ABCCashInOutFrm cash;
    TRV7ABCUnSignFrm unsign;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights.join(u',').toStdString() + " mode " + std::to_string(c.mode));
        // Must come before the clones, as each clone builds and loads its address from the login
        // in force when it is made.
        Login(c.mode, c.rights);
        const std::pair<TRV7ABCPageFrm *, const char *> pages[] = {
            {&sign, "http://bank.test/sign.aspx"}, {&cash, "http://bank.test/cash.aspx"},
            {&unsign, "http://bank.test/unsign.aspx"}};
        for (const auto &[prototype, base] : pages) {
            std::unique_ptr<TFrameRv7Base> view(prototype->Clone());
            auto *page = static_cast<TRV7ABCPageFrm *>(view.get());
            const QString expected = QLatin1String(base) + QLatin1String(c.query);
            EXPECT_EQ(page->LoadedAddress(), expected);
            ASSERT_NE(page->Browser(), nullptr);
            EXPECT_TRUE(page->Browser()->Silent());
            ASSERT_FALSE(engine.Pages.isEmpty());
            // The newest engine page belongs to the clone just made. Comparing the whole list
            // proves that it loaded one address, once.
            EXPECT_EQ(engine.Pages.last()->Loaded, QStringList{expected});
            EXPECT_TRUE(engine.Pages.last()->Silent());
        }
        // Undoes the login between cases. The call names the base class on purpose: the fixture's
        // own TearDown would also put back the saved addresses, and the next case would lose its
        // bank.test pages.
        BankWorld::TearDown();
        // Rights of one case must not carry over, or the senior member role would still hold in
        // the next.
        session.EntitlementTable().Clear();
        engine.Pages.clear();
    }
}

// Two pages of one kind may be open; an empty base address leaves the page
// blank and asks for nothing.
TEST_F(AbcPages, TwoPagesAndABlankOne)
{
    Login(cmIMode, {QStringLiteral("OEBank")});
    TRV7ABCCashInOutFrm prototype;
    std::unique_ptr<TFrameRv7Base> first(prototype.Clone());
    std::unique_ptr<TFrameRv7Base> second(prototype.Clone());
    // An ASSERT, because the next line indexes both pages.
    ASSERT_EQ(engine.Pages.size(), 2);
    EXPECT_EQ(engine.Pages[0]->Loaded, engine.Pages[1]->Loaded);
    // Two spaces, so the base address is judged after trimming. The clone still makes its page,
    // the third, but loads nothing into it.
    TUserConfigMgr::GetInstance()->ABCCashInOutURL = QStringLiteral("  ");
    std::unique_ptr<TFrameRv7Base> blank(prototype.Clone());
    ASSERT_EQ(engine.Pages.size(), 3);
    EXPECT_TRUE(engine.Pages[2]->Loaded.isEmpty());
    EXPECT_TRUE(static_cast<TRV7ABCPageFrm *>(blank.get())->LoadedAddress().isEmpty());
}

// Account texts go into the query encoded: a "&" or "#" cannot add a
// parameter or cut the address.
TEST_F(AbcPages, ValuesAreEncoded)
{
    // Holds a character of each risky kind: "&" becomes %26, "=" becomes %3D, "#" becomes %23 and
    // the space %20, so the whole id stays one value of AcctID.
    profile.UserId = QStringLiteral("a&b=c#d e");
    Login(cmIMode, {QStringLiteral("OEBank")});
    EXPECT_EQ(TRV7ABCPageFrm::PageAddress(QStringLiteral("http://bank.test/sign.aspx")),
              QStringLiteral("http://bank.test/sign.aspx?IsMember=False&AcctID=a%26b%3Dc%23d%20e"));
    profile.UserId = QStringLiteral("alice");
    // Without a base the result is empty, not a bare query string.
    EXPECT_TRUE(TRV7ABCPageFrm::PageAddress(QString()).isEmpty());
}

// Turns the asynchronous request into a plain call by waiting until the reply has finished. The
// caller owns a reply from QNetworkAccessManager, hence the unique_ptr. A timeout is recorded as a
// failure, and whatever has arrived is returned.
QByteArray Fetch(QNetworkAccessManager &network, const QString &address)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return reply->isFinished(); }));
    return reply->readAll();
}

// The demo site's three ABC pages show which page was asked for and its
// query, decoded.
TEST(AbcDemoPages, ShowTheirQuery)
{
    brokersim::SimWebPages web;
    QString error;
    ASSERT_TRUE(web.Serve(QStringLiteral(BANK_DEMO_WEB_DIR), &error)) << error.toStdString();
    QNetworkAccessManager network;
    // Built after Serve, since the port is asked from the running server.
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(web.Port());
    for (const auto &[path, title] : {std::pair{"abcsign.aspx", "Sign"}, std::pair{"abccashinout.aspx", "Cash In/Out"},
                                      std::pair{"abcunsign.aspx", "UnSign"}}) {
        // The account is "DE&MO", encoded as DE%26MO. The page must decode it and then escape it
        // for HTML, so the table cell reads DE&amp;MO.
        const QByteArray page = Fetch(network, base + QLatin1String(path) + "?IsMember=False&AcctID=DE%26MO");
        EXPECT_TRUE(page.contains("Demo ABC bank: " + QByteArray(title))) << page.constData();
        EXPECT_TRUE(page.contains("<td>IsMember</td><td>False</td>")) << page.constData();
        EXPECT_TRUE(page.contains("<td>AcctID</td><td>DE&amp;MO</td>")) << page.constData();
    }
}

} // namespace
