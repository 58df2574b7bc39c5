/*
 * Fills menus from the view registry in two passes that pass information on only through the tag
 * property of the actions. The first pass stores each function's registry index on its item and
 * reads the tags already present to find the place for the next one. The second reads them again
 * to see where the group changes. Both take a tag of 0 or more as a registry index, so the
 * registry must keep its order between them.
 */
#include "Source/App/TMainMenuBuilder.h"

#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"

#include <QAction>
#include <QMenu>

namespace {

QAction *MakeSeparator(QMenu *menu)
{
    auto *separator = new QAction(menu);
    // No text: some styles draw a separator's text beside its line.
    separator->setSeparator(true);
    separator->setProperty(TMainMenuBuilder::TagProperty, -1);
    return separator;
}

} // namespace

QString TMainMenuBuilder::CategoryMenuName(int category)
{
    switch (category) {
    case 2: return QStringLiteral("MenuEdit");
    case 4: return QStringLiteral("MenuMarket");
    case 5: return QStringLiteral("MenuOrder");
    case 6: return QStringLiteral("MenuTrade");
    case 7: return QStringLiteral("MenuAccount");
    case 8: return QStringLiteral("MenuDealer");
    case 9: return QStringLiteral("MenuTools");
    case 10: return QStringLiteral("MenuReport");
    case 11: return QStringLiteral("MenuHelp");
    case 12: return QStringLiteral("MenuLME");
    case 13: return QStringLiteral("MenuAnalystics");
    default: return {};
    }
}

int TMainMenuBuilder::Tag(const QAction *item)
{
    // An action without the property gives an invalid variant, for which toInt leaves ok false.
    // Without that test it would read as 0, the index of the first function.
    bool ok = false;
    const int tag = item ? item->property(TagProperty).toInt(&ok) : -1;
    return ok ? tag : -1;
}

QAction *TMainMenuBuilder::AddFixedItem(QMenu *menu, const QString &caption)
{
    if (caption == QStringLiteral("-")) {
        QAction *separator = MakeSeparator(menu);
        menu->addAction(separator);
        return separator;
    }
    QAction *item = menu->addAction(caption);
    item->setProperty(TagProperty, -1);
    return item;
}

void TMainMenuBuilder::AddFunctionItems(const TRv7MainControl &registry, const MenuOfCategory &menus,
                                        const WireItem &wire)
{
    const int count = registry.GetFunctionCount();
    for (int index = 0; index < count; ++index) {
        const TRv7FunctionBase *function = registry.GetFunctionByIndex(index);
        if (!function || !function->GetIsVisible())
            continue;
        QMenu *parent = menus ? menus(function->GetFunctionCategory()) : nullptr;
        const int menuIndex = function->GetFunctionMenuItemIndex();
        if (!parent || menuIndex < 0)
            continue;
        const int group = function->GetFunctionGroupIndex();
        QAction *before = nullptr;
        for (QAction *existing : parent->actions()) {
            const int tag = Tag(existing);
            if (tag < 0)
                continue;
            const TRv7FunctionBase *other = registry.GetFunctionByIndex(tag);
            if (!other)
                continue;
            const int otherGroup = other->GetFunctionGroupIndex();
            const int otherIndex = other->GetFunctionMenuItemIndex();
            // Stops at the first item that sorts strictly later. With items at group and index
            // (1,2) and (2,0), a new (1,2) goes before (2,0) and after its equal.
            if (otherGroup > group || (otherGroup == group && otherIndex >= 0 && otherIndex > menuIndex)) {
                before = existing;
                break;
            }
        }
        auto *item = new QAction(function->GetMenuCaption(), parent);
        item->setProperty(TagProperty, index);
        // A null before makes insertAction append, which covers an empty menu and a function that
        // sorts last.
        parent->insertAction(before, item);
        if (wire)
            wire(item);
    }
}

void TMainMenuBuilder::AddGroupSeparators(const TRv7MainControl &registry, QMenu *menu)
{
    if (!menu)
        return;
    int previous = 0;
    bool first = true;
    // actions() returns its own copy of the list, so the separators inserted below are not visited
    // by this loop.
    for (QAction *item : menu->actions()) {
        const int tag = Tag(item);
        const TRv7FunctionBase *function = tag >= 0 ? registry.GetFunctionByIndex(tag) : nullptr;
        if (function) {
            const int group = function->GetFunctionGroupIndex();
            // Groups 1, 1, 2 get one separator, before the 2. The menu's first action gets none
            // even when its group differs from the starting 0.
            if (group != previous && !first)
                menu->insertAction(item, MakeSeparator(menu));
            previous = group;
        }
        first = false;
    }
}
