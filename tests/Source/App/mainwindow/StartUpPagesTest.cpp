// The start-up disclosures a new main window shows, by work mode and the
// user's flags, and what agreeing or declining does.
#include "Source/App/TFormMain.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tests/Source/App/MainWindowWorld.h"

#include <gtest/gtest.h>

namespace {

using apptest::StoreAppValue;

class StartUpPagesTest : public apptest::MainWindowWorld
{
protected:
    void SetUp() override { AddNetworkServices(); }
    static QString Flag(const char *key)
    {
        return TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("Preference"), QLatin1String(key));
    }
};

TEST_F(StartUpPagesTest, PagesByModeAndFlags)
{
    const QString risk = QStringLiteral("Risk Disclosure");
    const QString data = QStringLiteral("Data Risk Disclosure");
    struct Case {
        int mode;
        const char *notPopupAnnouncement;
        const char *dataDisclaimer;
        const char *notPopupDataDisclaimer;
        bool agree;
        QStringList shown;
        bool accepted;
    };
    const Case cases[] = {
        {cmIMode, "N", "http://127.0.0.1:1/data.htm", "N", true, {risk, data}, true},
        {cmIMode, "", "http://127.0.0.1:1/data.htm", "", true, {risk, data}, true},
        {cmIMode, "Y", "http://127.0.0.1:1/data.htm", "N", true, {data}, true},
        {cmIMode, "y", "http://127.0.0.1:1/data.htm", "yes", true, {}, true},
        {cmIMode, "N", "", "N", true, {risk}, true},
        // Declining the risk disclosure ends the start: no disclaimer.
        {cmIMode, "N", "http://127.0.0.1:1/data.htm", "N", false, {risk}, false},
        {cmIMode, "Y", "http://127.0.0.1:1/data.htm", "N", false, {data}, false},
        // Outside i-Mode the risk disclosure is never forced.
        {cmAEMode, "N", "http://127.0.0.1:1/data.htm", "N", true, {data}, true},
        {cmAEMode, "N", "", "N", true, {}, true},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(row++);
        LogIn("SIM-SESSION-1", c.mode);
        NetworkSockets();
        AnswerBoxes();
        StoreAppValue("RiskDisclosure_URL", QStringLiteral("http://127.0.0.1:1/risk.htm"));
        StoreAppValue("NotPopupAnnouncement", QLatin1String(c.notPopupAnnouncement));
        StoreAppValue("DataDisclaimer", QLatin1String(c.dataDisclaimer));
        StoreAppValue("NotPopupDataDisclaimer", QLatin1String(c.notPopupDataDisclaimer));
        disclosures.Shown.clear();
        disclosures.Agree = c.agree;
        form = std::make_unique<TFormMain>();
        EXPECT_EQ(disclosures.Shown, c.shown);
        // The start may still fail later for want of a site; a declined
        // page ends it.
        if (!c.accepted) {
            EXPECT_FALSE(form->StartupAccepted);
        } else if (c.mode == cmIMode) {
            EXPECT_TRUE(form->StartupAccepted) << form->StartupError.toStdString();
        }
        // Agreeing at start-up writes the flag as it was read: not ticked.
        if (c.agree && c.shown.contains(risk)) {
            EXPECT_EQ(Flag("NotPopupAnnouncement"), "N");
        }
        if (c.agree && c.shown.contains(data)) {
            EXPECT_EQ(Flag("NotPopupDataDisclaimer"), "N");
        }
        form.reset();
        TearDown();
    }
}

// The pages' addresses come from the deployment's settings.
TEST_F(StartUpPagesTest, PagesShowTheirAddresses)
{
    LogIn("SIM-SESSION-1", cmIMode);
    AnswerBoxes();
    StoreAppValue("RiskDisclosure_URL", QStringLiteral("http://127.0.0.1:1/risk.htm"));
    StoreAppValue("NotPopupAnnouncement", QStringLiteral("N"));
    StoreAppValue("DataDisclaimer", QStringLiteral("http://127.0.0.1:1/data.htm"));
    StoreAppValue("NotPopupDataDisclaimer", QStringLiteral("N"));
    form = std::make_unique<TFormMain>();
    EXPECT_EQ(disclosures.Addresses,
              QStringList({QStringLiteral("http://127.0.0.1:1/risk.htm"), QStringLiteral("http://127.0.0.1:1/data.htm")}));
}

} // namespace
