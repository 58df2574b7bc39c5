// The main menu built from the view registry, the captions of the installed
// default layouts, and the Windows menu.
#include "Source/App/TLayoutCaptions.h"
#include "Source/App/TMainMenuBuilder.h"
#include "Source/App/TWindowsMenu.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Checks how registered functions become menu items, how layout captions are parsed and looked up,
// and how the Windows menu numbers its entries. For the main menu, each row fills a registry with
// stub functions, adds the items to one menu per category, then adds separators in a second pass
// and compares the captions in order. The caption and Windows menu tests use no registry and work
// on their objects directly.
struct Reg {
    int category;
    int group;
    int index;
    const char *caption;
};

// Stub function that answers from one table row. Menu caption, title and function name are all the
// same text, so a caption read back from a menu identifies its row.
class MenuFunction : public TRv7FunctionBase
{
public:
    explicit MenuFunction(Reg reg) : m_reg(reg) {}
    QString GetFunctionName() const override { return QString::fromUtf8(m_reg.caption); }
    std::uint8_t GetFunctionCategory() const override { return std::uint8_t(m_reg.category); }
    int GetFunctionGroupIndex() const override { return m_reg.group; }
    int GetFunctionMenuItemIndex() const override { return m_reg.index; }
    QString GetMenuCaption() const override { return QString::fromUtf8(m_reg.caption); }
    QString GetTitleCaption() const override { return GetMenuCaption(); }

private:
    Reg m_reg;
};

// Flattens a menu into its texts in display order, with "-" for a separator, so position and
// grouping are compared together. Texts come back raw, with a doubled "&" still doubled.
QStringList Captions(const QMenu &menu)
{
    QStringList out;
    for (const QAction *item : menu.actions())
        out << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return out;
}

// Only the categories listed in expected have their captions compared; an item placed in another
// one is caught by the count of wired items.
struct MenuCase {
    const char *name;
    std::vector<Reg> regs;
    std::map<int, QStringList> expected; // category → items
};

TEST(MainMenuBuilderTest, PlacesRegisteredFunctions)
{
    // Items sort by group first, then by index. In "lower index goes first", C has index 9 but
    // group 0, so it leads; then come a separator and group 1 with B (2) before A (4).
    const std::vector<MenuCase> cases = {
        {"groups get one separator", {{7, 0, 0, "A"}, {7, 2, 1, "B"}}, {{7, {"A", "-", "B"}}}},
        {"first item has no separator", {{7, 2, 0, "A"}, {7, 2, 1, "B"}}, {{7, {"A", "B"}}}},
        {"equal keys keep order", {{5, 1, 3, "A"}, {5, 1, 3, "B"}, {5, 1, 3, "C"}}, {{5, {"A", "B", "C"}}}},
        {"lower index goes first", {{5, 1, 4, "A"}, {5, 1, 2, "B"}, {5, 0, 9, "C"}}, {{5, {"C", "-", "B", "A"}}}},
        {"index -1 and category 3 get none", {{7, 0, -1, "A"}, {3, 0, 0, "B"}, {0, 0, 0, "C"}, {14, 0, 0, "D"}},
         {{7, {}}, {3, {}}}},
        {"menus are per category", {{2, 0, 0, "E"}, {11, 1, 0, "H"}, {2, 0, 1, "F"}}, {{2, {"E", "F"}}, {11, {"H"}}}},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        TRv7MainControl registry;
        for (const Reg &reg : c.regs)
            registry.RegisterMenuFunction(std::uint8_t(reg.category), std::make_unique<MenuFunction>(reg));
        std::map<int, std::unique_ptr<QMenu>> menus;
        // A category without a menu name gets no menu, and the lookup callback below then returns
        // null for it.
        for (int category = 0; category <= 14; ++category)
            if (!TMainMenuBuilder::CategoryMenuName(category).isEmpty())
                menus[category] = std::make_unique<QMenu>();
        int wired = 0;
        TMainMenuBuilder::AddFunctionItems(
            registry,
            [&](int category) { return menus.count(category) ? menus[category].get() : nullptr; },
            [&](QAction *) { ++wired; });
        // Separators go in once all items are placed, because functions may be registered out of
        // menu order.
        for (auto &[category, menu] : menus)
            TMainMenuBuilder::AddGroupSeparators(registry, menu.get());
        int expectedItems = 0;
        for (const auto &[category, items] : c.expected) {
            EXPECT_EQ(menus.count(category) ? Captions(*menus[category]) : QStringList(), items) << category;
            // Separators are not wired, so they are taken out of the count: "A", "-", "B" counts
            // as 2.
            expectedItems += int(items.size() - items.count(QStringLiteral("-")));
        }
        EXPECT_EQ(wired, expectedItems);
    }
}

TEST(MainMenuBuilderTest, ItemsCarryTheRegistryIndex)
{
    TRv7MainControl registry;
    // B is registered first but belongs to the later group, so registry order and menu order
    // differ: the tags read 1, -1, 0 from top to bottom, with -1 for the separator.
    registry.RegisterMenuFunction(7, std::make_unique<MenuFunction>(Reg{7, 2, 1, "B"}));
    registry.RegisterMenuFunction(7, std::make_unique<MenuFunction>(Reg{7, 0, 0, "A"}));
    QMenu menu;
    TMainMenuBuilder::AddFunctionItems(registry, [&](int) { return &menu; }, {});
    TMainMenuBuilder::AddGroupSeparators(registry, &menu);
    // Stops the test here on a wrong size, since at() below needs three actions.
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(TMainMenuBuilder::Tag(menu.actions().at(0)), 1);
    EXPECT_EQ(TMainMenuBuilder::Tag(menu.actions().at(1)), -1);
    // A separator is a line alone: a text would show beside it.
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_TRUE(menu.actions().at(1)->text().isEmpty());
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(TMainMenuBuilder::Tag(menu.actions().at(2)), 0);
}

TEST(LayoutCaptionsTest, DecodesBeforeSplitting)
{
    // "交易" in GB18030 is BD BB D2 D7; with the "a" the field has an odd
    // byte count, and the line must still give four fields.
    QByteArray bytes;
    // The literal is split before "a" because a hex escape takes every hex digit that follows, so
    // \xD7a would be read as one value.
    bytes += "Trade,Trading,\xBD\xBB\xD2\xD7" "a,Jiao Yi\r\n";
    // Lines with three, no or five fields are dropped, which leaves a count of 1.
    bytes += "Short,only,three\n";
    bytes += "\n";
    bytes += "Five,a,b,c,d\n";
    TLayoutCaptions captions;
    captions.Parse(bytes);
    EXPECT_EQ(captions.Count(), 1);
    // The language number is not the field position: 3 reads the third field, 2 the fourth, and
    // both 1 and 0 the second. A name with no entry comes back unchanged.
    EXPECT_EQ(captions.Map(QStringLiteral("Trade"), 3), QStringLiteral("交易a"));
    EXPECT_EQ(captions.Map(QStringLiteral("Trade"), 2), QStringLiteral("Jiao Yi"));
    EXPECT_EQ(captions.Map(QStringLiteral("Trade"), 1), QStringLiteral("Trading"));
    EXPECT_EQ(captions.Map(QStringLiteral("Trade"), 0), QStringLiteral("Trading"));
    EXPECT_EQ(captions.Map(QStringLiteral("Short"), 3), QStringLiteral("Short"));
    EXPECT_EQ(captions.Map(QStringLiteral("Unknown"), 1), QStringLiteral("Unknown"));

    TLayoutCaptions missing;
    missing.Load(QStringLiteral("/nonexistent/Lang.txt"));
    EXPECT_EQ(missing.Count(), 0);
}

TEST(WindowsMenuTest, NumbersAndRenames)
{
    QMenu menu;
    TWindowsMenu windows(&menu);
    int activated = -1;
    // Add returns a handle that stays valid while the shown numbers change. The "&" is doubled
    // because Qt would take a single one as a shortcut marker.
    const int a = windows.Add(QStringLiteral("A&B"), [&] { activated = 0; });
    const int b = windows.Add(QStringLiteral("Second"), [&] { activated = 1; });
    const int c = windows.Add(QStringLiteral("Third"), [&] { activated = 2; });
    EXPECT_EQ(Captions(menu), (QStringList{"1 A&&B", "2 Second", "3 Third"}));

    windows.Remove(b);
    EXPECT_EQ(Captions(menu), (QStringList{"1 A&&B", "2 Third"}));
    windows.Rename(c, QStringLiteral("Renamed & kept"));
    EXPECT_EQ(Captions(menu), (QStringList{"1 A&&B", "2 Renamed && kept"}));
    windows.Remove(a);
    EXPECT_EQ(Captions(menu), (QStringList{"1 Renamed && kept"}));

    // The entry now shows number 1 but still runs the callback it was added with.
    windows.Item(c)->trigger();
    EXPECT_EQ(activated, 2);
    windows.CheckOnly(c);
    EXPECT_TRUE(windows.Item(c)->isChecked());
    // -1 matches no entry here, so this clears the check mark.
    windows.CheckOnly(-1);
    EXPECT_FALSE(windows.Item(c)->isChecked());
    // Removing entries does not give serials back: three were added, so the next is 3 although one
    // entry remains.
    EXPECT_EQ(windows.NextSerial(), 3);
}

} // namespace
