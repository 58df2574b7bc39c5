// The disclosure window opened from the menu and the information pages
// (contact, online help, closing date): their menu entries by work mode and
// address, the address each opening loads, the flags they write. No web
// engine is installed here: the pages show their address.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TBrowserFrame.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Views/System/TContactUsFrm.h"
#include "Source/Views/System/TOnlineHelpFrm.h"
#include "Source/Views/System/TRv7AnnouncementFrm.h"
#include "Source/Views/System/TRv7ClosingDateFrm.h"
#include "Source/Views/TLanguageControl.h"
#include "tests/Source/Links/LinksConfigWorld.h"

#include <QCheckBox>
#include <QDate>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=I\nApplicationID=ZORVAL\n"));

const QString kPreference = QStringLiteral("Preference");

// ASSERT_TRUE ends only this helper when the store fails; the calling test goes on with the
// failure recorded. The values live in the process-wide configuration and TearDown does not clear
// them, so a test has to write the keys its checks depend on.
void Store(const char *key, const QString &value)
{
    ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, QLatin1String(key), value));
}

QString Stored(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetStrValue(kPreference, QLatin1String(key));
}

void Mode(short mode)
{
    TRv7ApplicationProfile::GetInstance()->ConnectionMode = mode;
}

class WebPagesTest : public ::testing::Test
{
protected:
    // The profile is a singleton, so a mode left behind by one case table would reach the next
    // test; the stored Preference values are not reset here.
    void TearDown() override { Mode(TRv7ApplicationProfile::IMode); }
};

// --- The disclosures from the menu.

TEST_F(WebPagesTest, DisclosureMenuEntriesByModeAndAddress)
{
    struct Case {
        short mode;
        const char *disclaimer;
        bool risk;
        bool data;
    };
    // The rows separate the two conditions. The risk entry follows the mode alone: DBMode hides it
    // although an address is stored, and IMode shows it without one. The data entry follows the
    // address alone: DBMode with an address shows it, IMode with an empty one hides it.
    const Case cases[] = {
        {TRv7ApplicationProfile::IMode, "http://127.0.0.1:1/d.htm", true, true},
        {TRv7ApplicationProfile::AEMode, "http://127.0.0.1:1/d.htm", true, true},
        {TRv7ApplicationProfile::DBMode, "http://127.0.0.1:1/d.htm", false, true},
        {TRv7ApplicationProfile::IMode, "", true, false},
    };
    // Both objects are made once, before the loop, so the checks also require that visibility is
    // worked out at each call and not kept from construction.
    TAnnouncementFunc risk;
    TDataDisclaimerFunc data;
    EXPECT_EQ(risk.GetFunctionName(), "Risk Disclosure");
    EXPECT_EQ(data.GetFunctionName(), "Data Risk Disclosure");
    EXPECT_EQ(risk.GetFunctionCategory(), 11);
    EXPECT_EQ(risk.GetFunctionMenuItemIndex(), 2);
    EXPECT_EQ(data.GetFunctionMenuItemIndex(), 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.disclaimer) + " mode " + std::to_string(c.mode));
        Mode(c.mode);
        Store("DataDisclaimer", QLatin1String(c.disclaimer));
        EXPECT_EQ(risk.GetIsVisible(), c.risk);
        EXPECT_EQ(data.GetIsVisible(), c.data);
    }
}

// The two disclosures keep the name they were registered under, but their
// menu entries read in the language the window shows now.
TEST_F(WebPagesTest, DisclosureMenuEntriesFollowTheLanguage)
{
    // The language has to change before the two objects are made, because their names are fixed
    // from the language in force then. The test ends in language 1, which also leaves the English
    // captions that other tests here compare with.
    ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(3, true));
    TAnnouncementFunc risk;
    TDataDisclaimerFunc data;
    const QString riskName = risk.GetFunctionName(), dataName = data.GetFunctionName();
    ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(1, true));
    // Without this check the two comparisons below would also pass if the first language change
    // had done nothing and the name had been English throughout.
    EXPECT_NE(dataName, QStringLiteral("Data Risk Disclosure")) << "registered in simplified Chinese";
    EXPECT_EQ(risk.GetFunctionName(), riskName);
    EXPECT_EQ(data.GetFunctionName(), dataName);
    EXPECT_EQ(risk.GetMenuCaption(), QStringLiteral("Risk Disclosure"));
    EXPECT_EQ(data.GetMenuCaption(), QStringLiteral("Data Risk Disclosure"));
    EXPECT_EQ(data.GetTitleCaption(), QStringLiteral("Data Risk Disclosure"));
}

// From the menu: the box shows the stored flag, there is no Disagree, and
// Agree stores the box.
TEST_F(WebPagesTest, MenuWindowStoresNotDisplayAgain)
{
    struct Case {
        const char *stored;
        bool tick;
        const char *written;
    };
    // Each row gives the stored flag, the state the box is left in, and the flag expected after
    // Agree. An empty flag shows an unticked box, and Agree then writes an explicit N. The last
    // row leaves a ticked box as it is, and Y must survive.
    const Case cases[] = {{"N", true, "Y"}, {"Y", false, "N"}, {"", false, "N"}, {"Y", true, "Y"}};
    Store("RiskDisclosure_URL", QStringLiteral("http://127.0.0.1:1/risk.htm"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        Store("NotPopupAnnouncement", QLatin1String(c.stored));
        // The three results start as false, so a responder that never ran would fail the
        // EXPECT_TRUE checks below instead of passing unnoticed.
        bool shownTicked = false;
        bool disagreeHidden = false;
        bool boxShown = false;
        // The responder plays the user: it notes what the page shows, sets the box and presses
        // Agree. It captures locals of this loop pass by reference, so the previous responder must
        // be put back before the pass ends.
        TAnnouncementForm::Responder old = TAnnouncementForm::SetResponder([&](TRv7AnnouncementFrm &page) {
            shownTicked = page.cbDisplay->isChecked();
            disagreeHidden = page.btnDisagree->isHidden();
            boxShown = !page.cbDisplay->isHidden();
            page.cbDisplay->setChecked(c.tick);
            page.btnAgreeClick();
        });
        // The checks after this call read what the responder noted, so the window has to be opened
        // and answered before Execute returns.
        TAnnouncementFunc().Execute(nullptr);
        TAnnouncementForm::SetResponder(old);
        // QByteArray makes this a comparison of text; comparing the bare char pointer with the
        // literal would compare addresses.
        EXPECT_EQ(shownTicked, QByteArray(c.stored) == "Y");
        EXPECT_TRUE(disagreeHidden);
        EXPECT_TRUE(boxShown);
        EXPECT_EQ(Stored("NotPopupAnnouncement"), QLatin1String(c.written));
    }
}

// The window: the page's address, its size, no caption buttons, Escape
// ignored; at start-up Agree and Disagree without the box.
TEST_F(WebPagesTest, DisclosureWindow)
{
    // The address must be stored before the form is made: the page is expected to have it loaded
    // straight after construction, with no show in between.
    Store("DataDisclaimer", QStringLiteral("http://127.0.0.1:1/data.htm"));
    TAnnouncementForm form(nullptr, true, true);
    TRv7AnnouncementFrm &page = *form.Page();
    EXPECT_EQ(page.WebBrowser1->LocationURL(), "http://127.0.0.1:1/data.htm");
    EXPECT_EQ(page.GetDefaultSize().size(), QSize(820, 630));
    EXPECT_EQ(page.GetBorderIcons(), 0);
    EXPECT_TRUE(page.GetIsDialog());
    // isHidden asks whether the widget itself was hidden. isVisible would not do here, since it is
    // also false for a child whose window is not on screen, and this form is never shown.
    EXPECT_TRUE(page.cbDisplay->isHidden());
    EXPECT_FALSE(page.btnDisagree->isHidden());
    // The handler takes the key by reference, hence a variable: 27, Escape, must come back as 0.
    std::uint16_t key = 27;
    page.ProcessKeyDownEvent(&form, key, Qt::NoModifier);
    EXPECT_EQ(key, 0);
    page.btnDisagreeClick();
    EXPECT_EQ(page.Answer(), 2);
}

// A page without a window stores nothing.
TEST_F(WebPagesTest, AgreeWithoutAWindowDoesNothing)
{
    // Y is stored while the box is unticked, so an Agree that wrote the box would turn the flag
    // into N. Y staying in place shows that nothing was written, and the answer of 0 that none was
    // recorded.
    Store("NotPopupDataDisclaimer", QStringLiteral("Y"));
    TRv7AnnouncementFrm page(nullptr, false, true);
    page.cbDisplay->setChecked(false);
    page.btnAgreeClick();
    EXPECT_EQ(page.Answer(), 0);
    EXPECT_EQ(Stored("NotPopupDataDisclaimer"), "Y");
}

// --- The information pages.

TEST_F(WebPagesTest, InformationMenuEntries)
{
    struct Case {
        short mode;
        const char *contact;
        const char *help;
        bool contactShown;
        bool helpShown;
    };
    // Contact needs only an address, whatever the mode. Help needs an address and IMode as well,
    // so the AEMode and DBMode rows hide it although its address is stored. The closing date has
    // no column because it stays out of the menu in each row.
    const Case cases[] = {
        {TRv7ApplicationProfile::IMode, "http://h/c", "http://h/h", true, true},
        {TRv7ApplicationProfile::IMode, "", "", false, false},
        {TRv7ApplicationProfile::AEMode, "http://h/c", "http://h/h", true, false},
        {TRv7ApplicationProfile::DBMode, "http://h/c", "http://h/h", true, false},
    };
    TContactUsFrm contact;
    TOnlineHelpFrm help;
    TRv7ClosingDateFrm closing;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + c.contact);
        Mode(c.mode);
        Store("ContactUS_URL", QLatin1String(c.contact));
        Store("OnlineHelp_URL", QLatin1String(c.help));
        EXPECT_EQ(contact.GetIsVisible(), c.contactShown);
        EXPECT_EQ(help.GetIsVisible(), c.helpShown);
        EXPECT_FALSE(closing.GetIsVisible());
    }
    EXPECT_EQ(contact.GetFrameName(), "contactus");
    EXPECT_EQ(help.GetFrameName(), "onlinehelp");
    EXPECT_EQ(closing.GetFrameName(), "Closing Date");
    EXPECT_EQ(contact.GetMenuCaption(), "Contact Us");
    EXPECT_EQ(help.GetMenuCaption(), "Online Help");
    EXPECT_EQ(closing.GetTitleCaption(), "Last Day for Open");
    EXPECT_TRUE(contact.GetIsDialog());
    EXPECT_FALSE(help.GetIsDialog());
    // Not being single instance is what lets each Clone of the closing date give a separate view,
    // as the address test below relies on.
    EXPECT_FALSE(closing.GetIsSingleInstance());
}

// Width and height come from two settings shared by both pages. Empty or non-numeric text such as
// "wide" falls back to 800 by 600, while "640" and "480" are taken as they stand.
TEST_F(WebPagesTest, ContactAndHelpSizes)
{
    struct Case {
        const char *width;
        const char *height;
        QSize size;
    };
    const Case cases[] = {{"", "", {800, 600}}, {"wide", "tall", {800, 600}}, {"640", "480", {640, 480}}};
    for (const Case &c : cases) {
        Store("aboutFormWidth", QLatin1String(c.width));
        Store("aboutFormHeight", QLatin1String(c.height));
        EXPECT_EQ(TContactUsFrm().GetDefaultSize().size(), c.size) << c.width;
        EXPECT_EQ(TOnlineHelpFrm().GetDefaultSize().size(), c.size) << c.width;
    }
    // The last row has left 640 and 480 stored, so 800 by 600 here shows that the closing date
    // does not follow those settings.
    EXPECT_EQ(TRv7ClosingDateFrm().GetDefaultSize().size(), QSize(800, 600));
}

// Contact and help read their address at each opening (each opening shows
// the one view); the closing date keeps the one read when the view was
// made, and loads nothing without one.
TEST_F(WebPagesTest, AddressesReadAtEachOpening)
{
    // The cast is unchecked, so this may be given only views derived from TWebPageFrm, and only
    // ones that already have a browser frame; the prototype has none, as the check below shows.
    auto shown = [](TFrameRv7Base &view) {
        return static_cast<TWebPageFrm &>(view).BrowserFrame()->Browser()->LocationURL();
    };
    TContactUsFrm contact;
    EXPECT_EQ(contact.BrowserFrame(), nullptr);
    Store("ContactUS_URL", QStringLiteral("http://127.0.0.1:1/contact.htm"));
    // Clone hands out the one shared contact view, so the test keeps a plain pointer and does not
    // delete it. The closing date views further down are new objects, each held by a unique_ptr.
    TFrameRv7Base *first = contact.Clone();
    first->CustomAction(false);
    EXPECT_EQ(shown(*first), "http://127.0.0.1:1/contact.htm");
    Store("ContactUS_URL", QStringLiteral("http://127.0.0.1:1/contact2.htm"));
    TFrameRv7Base *again = contact.Clone();
    EXPECT_EQ(again, first);
    again->CustomAction(false);
    EXPECT_EQ(shown(*again), "http://127.0.0.1:1/contact2.htm");
    // With the address emptied, the reused view must go to a blank page and not keep showing
    // contact2.htm from the opening before.
    Store("ContactUS_URL", QString());
    contact.Clone()->CustomAction(false);
    EXPECT_EQ(shown(*first), "about:blank");

    TOnlineHelpFrm help;
    Store("OnlineHelp_URL", QStringLiteral("http://127.0.0.1:1/help.htm"));
    help.Clone()->CustomAction(false);
    // This second Clone returns the view that was just loaded, so its address can be read without
    // another CustomAction.
    EXPECT_EQ(shown(*help.Clone()), "http://127.0.0.1:1/help.htm");

    TRv7ClosingDateFrm closing;
    Store("ClosingDateURL", QStringLiteral("http://127.0.0.1:1/closing.htm"));
    std::unique_ptr<TFrameRv7Base> notice(closing.Clone());
    // The address changes between Clone and CustomAction. Since closing.htm is still loaded, it
    // must have been read when the view was cloned.
    Store("ClosingDateURL", QStringLiteral("http://127.0.0.1:1/closing2.htm"));
    notice->CustomAction(false);
    EXPECT_EQ(shown(*notice), "http://127.0.0.1:1/closing.htm");
    std::unique_ptr<TFrameRv7Base> second(closing.Clone());
    EXPECT_NE(second.get(), notice.get());
    Store("ClosingDateURL", QString());
    std::unique_ptr<TFrameRv7Base> empty(closing.Clone());
    empty->CustomAction(false);
    // An empty location, unlike the about:blank of the contact page, shows that no page was loaded
    // at all.
    EXPECT_EQ(shown(*empty), QString());
}

TEST_F(WebPagesTest, DoNotDisplayTodayWritesTheChoiceAndTheDay)
{
    TRv7ClosingDateFrm prototype;
    std::unique_ptr<TFrameRv7Base> base(prototype.Clone());
    auto &view = static_cast<TRv7ClosingDateFrm &>(*base);
    // The same view is clicked twice: the first click turns the choice on and stores Y, the second
    // turns it off and stores N. The day is written both times.
    for (const char *expected : {"Y", "N"}) {
        // Clearing the day before each click keeps the second pass from succeeding on the value
        // the first one wrote.
        Store("ClosingDateNotDisplayValue", QString());
        view.NotDislay->click();
        EXPECT_EQ(Stored("ClosingDateNotDisplayCheck"), expected);
        EXPECT_EQ(Stored("ClosingDateNotDisplayValue"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    bool closed = false;
    // The handler only notes that OK asked for the frame to be closed; the view itself lives on
    // until its unique_ptr goes.
    view.OnFrameClose.Set(&view, [&](TFrameRv7Base *) { closed = true; });
    view.BtnOK->click();
    EXPECT_TRUE(closed);
}

} // namespace
