#pragma once
// Places the view registry's functions on the main window's top-level menus:
// each visible function under the menu of its category, ordered by group and
// then menu index (equal keys keep the registration order), with one
// separator between groups. Items carry the registry index in their "tag"
// property; separators and fixed items carry -1.
//
// Main thread only.
#include <QString>

#include <functional>

class QAction;
class QMenu;
class TRv7MainControl;

class TMainMenuBuilder
{
public:
    // The property every item carries.
    static constexpr const char *TagProperty = "tag";

    // The top-level menu of a category: 2 Edit, 4 Market, 5 Order, 6 Trades,
    // 7 Account, 8 Dealing, 9 Tools, 10 Report, 11 Help, 12 LME,
    // 13 Analystics; nullptr for any other category.
    using MenuOfCategory = std::function<QMenu *(int category)>;
    // Wires a new function item's click.
    using WireItem = std::function<void(QAction *item)>;

    // The object name of the menu of a category ("MenuEdit" ...); empty when
    // the category has no menu.
    static QString CategoryMenuName(int category);

    // Steps 2 and 3 of a rebuild: the function items, then the separators.
    static void AddFunctionItems(const TRv7MainControl &registry, const MenuOfCategory &menus, const WireItem &wire);
    static void AddGroupSeparators(const TRv7MainControl &registry, QMenu *menu);

    // -1 when the action carries no tag.
    static int Tag(const QAction *item);
    // A fixed item (tag -1) appended to the menu; a separator for "-".
    static QAction *AddFixedItem(QMenu *menu, const QString &caption);
};
