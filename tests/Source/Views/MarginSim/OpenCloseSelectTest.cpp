// The open/close selector: which exchanges offer "Close Today", the codes it
// reads and writes, a box not yet placed on a parent, and its entry colours.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Orders/TOpenCloseSelect.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks the open/close selector alone, with no window or feed around it. The exchange and the
// CloseTodayMarket setting decide whether a fourth item, "Close Today", is offered, and the value
// codes and the selection follow from that. CloseTodayMarkets and EntryScheme store settings for
// the length of a scope and blank them on leaving, so they are declared before the box that reads
// them. Focus events are sent by hand to check the entry colours.
struct CloseTodayMarkets {
    explicit CloseTodayMarkets(const char *value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "CloseTodayMarket", value);
    }
    ~CloseTodayMarkets() { TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "CloseTodayMarket", ""); }
};

// Copies the item texts in order, so one comparison covers number, wording and sequence.
QStringList Items(const TOpenCloseSelect &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

const QStringList kBasic = {"Not Specify", "Open", "Close"};
// "Close Today" comes last, which leaves the positions of the other three unchanged.
const QStringList kWithToday = {"Not Specify", "Open", "Close", "Close Today"};

} // namespace

TEST(OpenCloseSelect, ExchangesThatOfferCloseToday)
{
    struct Case {
        const char *setting;
        const char *exchange;
        bool closeToday;
    };
    // SHFE offers the item without being listed, and a setting adds exchanges to it. Upper and
    // lower case are treated alike, and blanks around a name do not count, as " DCE , ZCE " shows.
    const Case cases[] = {
        {"", "SHFE", true},       {"", "shfe", true},      {"", "HKFE", false},         {"", "", false},
        {"shfe,HKFE", "HKFE", true}, {"shfe,HKFE", "hkfe", true}, {"shfe,HKFE", "SHFE", true},
        {"shfe,HKFE", "SGX", false}, {" DCE , ZCE ", "ZCE", true},
    };
    QWidget parent;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "setting [" << c.setting << "] exchange [" << c.exchange << "]");
        CloseTodayMarkets markets(c.setting);
        // A new box per case, made after the setting is stored, so nothing carries over from the
        // case before.
        TOpenCloseSelect box(&parent);
        box.SetExchange(c.exchange);
        EXPECT_EQ(Items(box), c.closeToday ? kWithToday : kBasic);
    }
    CloseTodayMarkets markets("shfe,HKFE");
    TOpenCloseSelect box(&parent);
    // The names keep the spelling of the setting. A comparison heeding case would have added SHFE
    // beside "shfe".
    EXPECT_EQ(box.CloseTodayMarkets(), (QStringList{"shfe", "HKFE"})) << "SHFE is not added twice";
}

TEST(OpenCloseSelect, ValuesReadAndWritten)
{
    QWidget parent;
    TOpenCloseSelect box(&parent);
    EXPECT_EQ(Items(box), kBasic) << "the three items from the start";
    EXPECT_EQ(box.GetValue(), 0);
    struct Case {
        const char *exchange;
        int set;
        int expected;
    };
    // 4 only where "Close Today" is offered; elsewhere the selection stays.
    const Case cases[] = {
        {"SHFE", 1, 1}, {"SHFE", 2, 2}, {"SHFE", 4, 4}, {"SHFE", 3, 0}, {"SHFE", 0, 0}, {"SHFE", -1, 0},
        {"HKFE", 2, 2}, {"HKFE", 4, 2}, {"HKFE", 1, 1}, {"HKFE", 4, 1}, {"HKFE", 7, 0},
    };
    // One box runs through all rows, so a row can depend on the one before: setting 4 on HKFE
    // gives 2 after a 2 and 1 after a 1. Other unknown codes fall to 0, among them 3, which is the
    // position of "Close Today" but not its code.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.exchange << " set " << c.set);
        // The exchange comes first, because it decides whether the code 4 can be taken.
        box.SetExchange(c.exchange);
        box.SetValue(c.set);
        EXPECT_EQ(box.GetValue(), c.expected);
    }
}

TEST(OpenCloseSelect, AnotherExchangeKeepsThePlaceWherePossible)
{
    QWidget parent;
    TOpenCloseSelect box(&parent);
    box.SetExchange("SHFE");
    box.SetValue(2);
    box.SetExchange("HKFE");
    EXPECT_EQ(box.GetValue(), 2) << "close stays close";
    box.SetExchange("SHFE");
    box.SetValue(4);
    // The selected item disappears with this change, so its place cannot be kept.
    box.SetExchange("HKFE");
    EXPECT_EQ(box.GetValue(), 0) << "close today falls back to not specified";
    EXPECT_EQ(Items(box), kBasic);
}

TEST(OpenCloseSelect, WithoutAParentTheExchangeChangesNothing)
{
    TOpenCloseSelect box;
    box.SetExchange("SHFE");
    EXPECT_EQ(Items(box), kBasic);
    // "Close Today" was never added, so code 4 has no item and the value stays 0.
    box.SetValue(4);
    EXPECT_EQ(box.GetValue(), 0);
}

namespace {

// Selects a scheme of its own name, so the colours stored do not mix with those of another scheme.
// It has to stand before the box is made, as the box takes its colour then.
struct EntryScheme {
    EntryScheme(const char *inactive, const char *active)
    {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        config->StoreIniValue("Preference", "Color", "OCSCHEME");
        config->StoreIniValue("OCSCHEME", "coEntryInactiveBground", inactive);
        config->StoreIniValue("OCSCHEME", "coEntryActiveBground", active);
    }
    ~EntryScheme()
    {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        config->StoreIniValue("OCSCHEME", "coEntryInactiveBground", "");
        config->StoreIniValue("OCSCHEME", "coEntryActiveBground", "");
        config->StoreIniValue("Preference", "Color", "");
    }
};

// sendEvent delivers at once and does not take the event over, so a local event will do. The box
// needs neither real focus nor an active window.
void Send(QWidget &box, QEvent::Type type, Qt::FocusReason reason)
{
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(&box, &event);
}

} // namespace

// The box takes the scheme's active entry colour while the user is in it,
// its list open included, and the inactive one otherwise.
TEST(OpenCloseSelect, EntryColoursFollowTheFocus)
{
    EntryScheme scheme("$00FFFFFF", "$00E0FFFF");
    // The same values as the two strings above, whose hexadecimal digits follow the $ sign.
    constexpr platform::TColor inactive = 0xFFFFFF, active = 0xE0FFFF;
    QWidget parent;
    TOpenCloseSelect box(&parent);
    EXPECT_EQ(box.Color(), inactive) << "made inactive";
    struct Step {
        const char *what;
        QEvent::Type type;
        Qt::FocusReason reason;
        platform::TColor colour;
    };
    // The steps build on each other. Losing focus to the box's own list must keep the active
    // colour, which shows only because the step before made the box active.
    const Step steps[] = {
        {"tabbed into", QEvent::FocusIn, Qt::TabFocusReason, active},
        {"its list opens", QEvent::FocusOut, Qt::PopupFocusReason, active},
        {"its list closes", QEvent::FocusIn, Qt::PopupFocusReason, active},
        {"clicked away", QEvent::FocusOut, Qt::MouseFocusReason, inactive},
        {"clicked into", QEvent::FocusIn, Qt::MouseFocusReason, active},
        {"its window deactivated", QEvent::FocusOut, Qt::ActiveWindowFocusReason, inactive},
    };
    for (const Step &s : steps) {
        Send(box, s.type, s.reason);
        EXPECT_EQ(box.Color(), s.colour) << s.what;
    }
}

// A scheme without the entry colours leaves the palette's colour, where
// reading the missing key as 0 would paint black under black text.
TEST(OpenCloseSelect, ASchemeWithoutEntryColoursKeepsThePalettes)
{
    EntryScheme scheme("", "");
    QWidget parent;
    TOpenCloseSelect box(&parent);
    // Taken from the box itself, since the palette's colour differs between desktops.
    const platform::TColor made = box.Color();
    Send(box, QEvent::FocusIn, Qt::TabFocusReason);
    EXPECT_EQ(box.Color(), made);
    Send(box, QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(box.Color(), made);
}
