/*
 * Builds a price list's pop-up menu from one table and decides which entries are visible. The
 * constructor makes an action for each table row and passes triggered commands to the host's
 * callback, so no command is carried out here. Two arrays indexed by menu item hold the state: the
 * actions, and the switches recording what the host asked for. setSwitch changes a switch and
 * shows the result at once, while prepare combines the switches with the selected row's type and
 * the caller's offers. The caller runs prepare before opening the menu, since the constructor does
 * not tie it to the menu's showing.
 */
#include "tickpanes/MultiPriceMenu.h"

#include "tolvlib/TsubItem.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

namespace {

// The context name must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup falls back to
// the source text.
QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceFrame", text); }

using Item = TmultiPriceMenuItems;

// One menu row: a null caption stands for a separator, a null shortcut for no key.
struct MenuText {
    Item::MenuItem item;
    const char *caption;
    const char *shortcut;
};

// Row order is menu order. Each separator stands right after the group that SeparatorOf assigns to
// it, so moving an entry to another group means changing both places.
const MenuText kMenu[] = {
    {Item::miAddPrice, QT_TRANSLATE_NOOP("MultiPriceFrame", "Add Price"), "Ins"},
    {Item::miRemovePrice, QT_TRANSLATE_NOOP("MultiPriceFrame", "Remove Price"), "Del"},
    {Item::miClearPrice, QT_TRANSLATE_NOOP("MultiPriceFrame", "Clear Price List"), nullptr},
    {Item::miRenamePriceList, QT_TRANSLATE_NOOP("MultiPriceFrame", "Rename Price List"), nullptr},
    {Item::miAddPage, QT_TRANSLATE_NOOP("MultiPriceFrame", "Add Page"), nullptr},
    {Item::miDelPage, QT_TRANSLATE_NOOP("MultiPriceFrame", "Delete Page"), nullptr},
    {Item::miSep1, nullptr, nullptr},
    {Item::miEnterFuture, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Enter Future"), nullptr},
    {Item::miClickNTrade, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show ClickNTrade"), nullptr},
    {Item::miSep2, nullptr, nullptr},
    {Item::miPriceDepth, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Price Depth"), nullptr},
    {Item::miOrderDepth, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Order Depth"), nullptr},
    {Item::miTick, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Ticker"), nullptr},
    {Item::miQuoteRequest, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Quote Request"), nullptr},
    {Item::miOptions, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Options"), nullptr},
    {Item::miPlotvane, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Plotvane"), "Ctrl+R"},
    {Item::miPriceAlert, QT_TRANSLATE_NOOP("MultiPriceFrame", "Price Alert"), nullptr},
    {Item::miSep3, nullptr, nullptr},
    {Item::miProductInfo, QT_TRANSLATE_NOOP("MultiPriceFrame", "Product Information"), nullptr},
    {Item::miSep4, nullptr, nullptr},
    {Item::miOptionCalculator, QT_TRANSLATE_NOOP("MultiPriceFrame", "Option Calculator"), nullptr},
    {Item::miFont, QT_TRANSLATE_NOOP("MultiPriceFrame", "Font..."), "Ctrl+F"},
    {Item::miEdit, QT_TRANSLATE_NOOP("MultiPriceFrame", "Edit"), nullptr},
    {Item::miAddColumn, QT_TRANSLATE_NOOP("MultiPriceFrame", "Add Column"), nullptr},
    {Item::miChangeColumn, QT_TRANSLATE_NOOP("MultiPriceFrame", "Change Column"), nullptr},
    {Item::miRemoveColumn, QT_TRANSLATE_NOOP("MultiPriceFrame", "Remove Column"), nullptr},
    {Item::miIntradayChart, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Intraday Chart"), nullptr},
    {Item::miTickerChart, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Ticker Chart"), nullptr},
};

// Each switch's group separator (miCount: none).
Item::MenuItem SeparatorOf(Item::MenuItem item)
{
    switch (item) {
    case Item::miAddPrice:
    case Item::miRemovePrice:
    case Item::miClearPrice:
    case Item::miRenamePriceList:
    case Item::miAddPage:
    case Item::miDelPage:
        return Item::miSep1;
    case Item::miEnterFuture:
    case Item::miClickNTrade:
        return Item::miSep2;
    case Item::miPriceDepth:
    case Item::miOrderDepth:
    case Item::miTick:
    case Item::miQuoteRequest:
    case Item::miOptions:
    case Item::miPlotvane:
    case Item::miPriceAlert:
        return Item::miSep3;
    case Item::miProductInfo:
        return Item::miSep4;
    // Entries outside these groups, such as the option calculator, font and column commands, leave
    // the separators alone.
    default:
        return Item::miCount;
    }
}

} // namespace

// The host is the Qt parent of this object and of the menu, so both are deleted with it. The
// callback is copied into each connection and must stay usable for as long as the actions can be
// triggered.
TmultiPriceMenu::TmultiPriceMenu(QWidget *host, std::function<void(MenuItem)> run)
    : QObject(host), m_menu(new QMenu(host))
{
    for (const MenuText &t : kMenu) {
        QAction *a = t.caption ? m_menu->addAction(QString()) : m_menu->addSeparator();
        m_actions[t.item] = a;
        if (t.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(t.shortcut)));
            // The key is active while the focus is in the host or its children. That works because
            // the action is also added to the host, not just to the menu.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            host->addAction(a);
        }
        if (t.caption && t.item != miIntradayChart && t.item != miTickerChart) {
            const MenuItem item = t.item;
            connect(a, &QAction::triggered, this, [run, item] { run(item); });
        }
    }
    m_actions[miEdit]->setCheckable(true);
    // The actions were created without text, so this first call gives them their captions; hosts
    // call it again after a language change.
    retranslate();
    // Entries the host has not asked for stay hidden; the list's own
    // commands show. The two chart entries run nothing in any host, so they
    // are never offered.
    for (MenuItem item : {miRenamePriceList, miAddPage, miDelPage, miEnterFuture, miClickNTrade, miSep2, miPriceDepth,
                          miOrderDepth, miTick, miQuoteRequest, miOptions, miPlotvane, miProductInfo, miSep4,
                          miOptionCalculator, miAddColumn, miChangeColumn, miRemoveColumn, miIntradayChart,
                          miTickerChart})
        m_actions[item]->setVisible(false);
    // Done after the hiding loop and through setSwitch, so that the stored switch, the entry and
    // miSep3 agree.
    setSwitch(miPriceAlert, true);
}

void TmultiPriceMenu::retranslate()
{
    for (const MenuText &t : kMenu)
        if (t.caption)
            m_actions[t.item]->setText(Tr(t.caption));
}

void TmultiPriceMenu::setSwitch(MenuItem item, bool on)
{
    m_actions[item]->setVisible(on);
    const MenuItem separator = SeparatorOf(item);
    if (separator != miCount)
        m_actions[separator]->setVisible(on);
    // Stored apart from the visibility because prepare overwrites that for each row: a ticker
    // entry hidden on one row can come back on the next only if the host's choice is remembered.
    m_switch[item] = on;
    // The price alert entry is shown and enabled together.
    if (item == miPriceAlert)
        m_actions[item]->setEnabled(on);
}

// Fits the menu to one row; a null item means no row with a price item is selected. The symbol is
// the fallback for an item that does not hold its own yet.
void TmultiPriceMenu::prepare(const TsubItem *item, const QString &symbol, const Offers &offers)
{
    if (!item) {
        // With no type to go by, these entries are hidden and the rest are left as they are.
        for (MenuItem m : {miPriceDepth, miTick, miOrderDepth, miOptionCalculator})
            m_actions[m]->setVisible(false);
        return;
    }
    const QString type = item->getValue(22);
    const bool derivative = type == u"2" || type == u"3";
    // Decided before the type test, as this entry does not depend on the type.
    m_actions[miPriceDepth]->setVisible(offers.priceDepth && m_switch[miPriceDepth]);
    // Any type other than 2 or 3, an empty one included, hides these five whatever the switches
    // say.
    if (!derivative) {
        for (MenuItem m : {miTick, miOrderDepth, miQuoteRequest, miOptions, miOptionCalculator})
            m_actions[m]->setVisible(false);
        return;
    }
    m_actions[miOrderDepth]->setVisible(offers.orderDepth && m_switch[miOrderDepth]);
    m_actions[miTick]->setVisible(offers.tick && m_switch[miTick]);
    m_actions[miQuoteRequest]->setVisible(offers.quoteRequest && m_switch[miQuoteRequest]);
    m_actions[miOptions]->setVisible(offers.options && m_switch[miOptions]);
    // The slash test below needs a symbol, so the caller's is used when the item's field is empty.
    QString shown = item->getValue(0);
    if (shown.isEmpty())
        shown = symbol;
    // All four conditions must hold: with type 3, the offer and the switch on, AB shows the
    // calculator and A/B hides it.
    m_actions[miOptionCalculator]->setVisible(type == u"3" && offers.optionCalculator &&
                                              m_switch[miOptionCalculator] && !shown.contains(u'/'));
}

// After the user picks Edit, Qt has already flipped the mark, so the host's callback reads the new
// mode here.
bool TmultiPriceMenu::isEditMode() const { return m_actions[miEdit]->isChecked(); }

// Moves the mark and the column commands together. setChecked does not send triggered, so the
// callback is not run, and the host does the rest of the mode change itself.
void TmultiPriceMenu::setEditMode(bool on)
{
    m_actions[miEdit]->setChecked(on);
    for (MenuItem m : {miAddColumn, miChangeColumn, miRemoveColumn})
        m_actions[m]->setVisible(on);
}
