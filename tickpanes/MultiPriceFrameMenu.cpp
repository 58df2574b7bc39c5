// The pop-up menu of the price list: its entries, their switches, the
// visibility rules by instrument type, and the commands.
#include "tickpanes/MultiPriceFrame.h"

#include "platform/FontSeam.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>

namespace {

// Looks text up in the MultiPriceFrame translation context, the one the QT_TRANSLATE_NOOP marks
// below also name. The two must match, or the captions are not found in the translations.
QString Tr(const char *text) { return QCoreApplication::translate("MultiPriceFrame", text); }

// A Yes/No question with its own caption; true for Yes.
bool Confirm(const QString &caption, const QString &text)
{
    platform::MessageRequest r;
    r.caption = caption;
    r.text = text;
    r.type = platform::MsgDlgType::Confirmation;
    r.buttons = platform::mbYes | platform::mbNo;
    // Any answer other than Yes gives false, so a caller changes the list on an explicit Yes
    // alone.
    return RV7DoMessageDlgPosHelp(r, 0, -1, -1, QString()) == platform::mrYes;
}

// One row of the menu table. A null caption makes the entry a separator and a null shortcut leaves
// it without a key. The caption stays in its source language here, because the language can change
// while the menu exists.
struct MenuText {
    TmultiPriceFr::MenuItem item;
    const char *caption;
    const char *shortcut;
};

// The order of the rows is the order on screen, since buildMenu appends them one by one. An item
// that the other methods look up in m_actions needs a row here, because they use the pointer
// without testing it.
const MenuText kMenu[] = {
    {TmultiPriceFr::miAddPrice, QT_TRANSLATE_NOOP("MultiPriceFrame", "Add Price"), "Ins"},
    {TmultiPriceFr::miRemovePrice, QT_TRANSLATE_NOOP("MultiPriceFrame", "Remove Price"), "Del"},
    {TmultiPriceFr::miClearPrice, QT_TRANSLATE_NOOP("MultiPriceFrame", "Clear Price List"), nullptr},
    {TmultiPriceFr::miRenamePriceList, QT_TRANSLATE_NOOP("MultiPriceFrame", "Rename Price List"), nullptr},
    {TmultiPriceFr::miAddPage, QT_TRANSLATE_NOOP("MultiPriceFrame", "Add Page"), nullptr},
    {TmultiPriceFr::miDelPage, QT_TRANSLATE_NOOP("MultiPriceFrame", "Delete Page"), nullptr},
    {TmultiPriceFr::miSep1, nullptr, nullptr},
    {TmultiPriceFr::miEnterFuture, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Enter Future"), nullptr},
    {TmultiPriceFr::miClickNTrade, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show ClickNTrade"), nullptr},
    {TmultiPriceFr::miSep2, nullptr, nullptr},
    {TmultiPriceFr::miPriceDepth, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Price Depth"), nullptr},
    {TmultiPriceFr::miOrderDepth, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Order Depth"), nullptr},
    {TmultiPriceFr::miTick, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Ticker"), nullptr},
    {TmultiPriceFr::miQuoteRequest, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Quote Request"), nullptr},
    {TmultiPriceFr::miOptions, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Options"), nullptr},
    {TmultiPriceFr::miPlotvane, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Plotvane"), "Ctrl+R"},
    {TmultiPriceFr::miPriceAlert, QT_TRANSLATE_NOOP("MultiPriceFrame", "Price Alert"), nullptr},
    {TmultiPriceFr::miSep3, nullptr, nullptr},
    {TmultiPriceFr::miProductInfo, QT_TRANSLATE_NOOP("MultiPriceFrame", "Product Information"), nullptr},
    {TmultiPriceFr::miSep4, nullptr, nullptr},
    {TmultiPriceFr::miOptionCalculator, QT_TRANSLATE_NOOP("MultiPriceFrame", "Option Calculator"), nullptr},
    {TmultiPriceFr::miFont, QT_TRANSLATE_NOOP("MultiPriceFrame", "Font..."), "Ctrl+F"},
    {TmultiPriceFr::miEdit, QT_TRANSLATE_NOOP("MultiPriceFrame", "Edit"), nullptr},
    {TmultiPriceFr::miAddColumn, QT_TRANSLATE_NOOP("MultiPriceFrame", "Add Column"), nullptr},
    {TmultiPriceFr::miChangeColumn, QT_TRANSLATE_NOOP("MultiPriceFrame", "Change Column"), nullptr},
    {TmultiPriceFr::miRemoveColumn, QT_TRANSLATE_NOOP("MultiPriceFrame", "Remove Column"), nullptr},
    {TmultiPriceFr::miIntradayChart, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Intraday Chart"), nullptr},
    {TmultiPriceFr::miTickerChart, QT_TRANSLATE_NOOP("MultiPriceFrame", "Show Ticker Chart"), nullptr},
};

} // namespace

// Turns kMenu into actions and files them in m_actions under their item. It has to run before the
// switches, retranslateMenu, preparePopup or the edit mode methods, which dereference those
// actions.
void TmultiPriceFr::buildMenu()
{
    for (const MenuText &t : kMenu) {
        // Actions start with an empty text; retranslateMenu fills it in below, so captions are set
        // in one place.
        QAction *a = t.caption ? m_menu->addAction(QString()) : m_menu->addSeparator();
        m_actions[t.item] = a;
        if (t.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(t.shortcut)));
            // With this context the key works while the focus is in the frame or one of its
            // children. Qt needs the action on the frame itself for that, hence addAction below;
            // Del then works without opening the menu.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        if (t.caption && t.item != miIntradayChart && t.item != miTickerChart) {
            const MenuItem item = t.item;
            connect(a, &QAction::triggered, this, [this, item] { runMenu(item); });
        }
    }
    // Qt flips the mark of a checkable action before it sends triggered, and runMenu depends on
    // this to read the new mode.
    m_actions[miEdit]->setCheckable(true);
    retranslateMenu();
    // Entries the host has not asked for stay hidden; the list's own
    // commands show.
    for (MenuItem item : {miRenamePriceList, miAddPage, miDelPage, miEnterFuture, miClickNTrade, miSep2, miPriceDepth,
                          miOrderDepth, miTick, miQuoteRequest, miOptions, miPlotvane, miProductInfo, miSep4,
                          miOptionCalculator, miAddColumn, miChangeColumn, miRemoveColumn})
        m_actions[item]->setVisible(false);
    // Using the setter keeps the entry's visibility, its enabled state and miSep3 in step from the
    // start.
    SetPriceAlertMenu(true);
    // The type rules depend on the current row, so they are worked out again whenever the menu is
    // about to open.
    connect(m_menu, &QMenu::aboutToShow, this, &TmultiPriceFr::preparePopup);
}

// Sets the captions again from the table. Separators have no caption and are skipped, as
// translating a null text makes no sense.
void TmultiPriceFr::retranslateMenu()
{
    for (const MenuText &t : kMenu)
        if (t.caption)
            m_actions[t.item]->setText(Tr(t.caption));
}

void TmultiPriceFr::changeEvent(QEvent *event)
{
    // Qt sends LanguageChange when a translator is installed or removed; without this the menu
    // would keep its old captions. The event still goes on to QFrame, like any other.
    if (event->type() == QEvent::LanguageChange)
        retranslateMenu();
    QFrame::changeEvent(event);
}

void TmultiPriceFr::showGridMenu(const QPoint &globalPos, bool overHeader)
{
    // Noted before the menu opens because popup returns at once; chooseFont reads it later to tell
    // the header font from the cell font.
    m_lastMouseOnHeader = overHeader;
    m_menu->popup(globalPos);
}

// Shared body of the switches. Passing miCount as separator means there is none to change, and a
// null flag means the choice is not stored. The separator takes the same state as the entry, so
// within a group it follows the latest call.
void TmultiPriceFr::setMenuSwitch(MenuItem item, MenuItem separator, bool on, bool *flag)
{
    m_actions[item]->setVisible(on);
    if (separator != miCount)
        m_actions[separator]->setVisible(on);
    if (flag)
        *flag = on;
}

void TmultiPriceFr::SetAddPriceMenu(bool on) { setMenuSwitch(miAddPrice, miSep1, on, nullptr); }
void TmultiPriceFr::SetRemovePriceMenu(bool on) { setMenuSwitch(miRemovePrice, miSep1, on, nullptr); }
void TmultiPriceFr::SetClearPriceMenu(bool on) { setMenuSwitch(miClearPrice, miSep1, on, nullptr); }
void TmultiPriceFr::SetRenamePriceListMenu(bool on) { setMenuSwitch(miRenamePriceList, miSep1, on, nullptr); }
void TmultiPriceFr::SetAddPageMenu(bool on) { setMenuSwitch(miAddPage, miSep1, on, &m_addPageSwitch); }
void TmultiPriceFr::SetDelPageMenu(bool on) { setMenuSwitch(miDelPage, miSep1, on, &m_delPageSwitch); }
void TmultiPriceFr::SetEnterFutureMenu(bool on) { setMenuSwitch(miEnterFuture, miSep2, on, nullptr); }
void TmultiPriceFr::SetClickNTradeMenu(bool on) { setMenuSwitch(miClickNTrade, miSep2, on, nullptr); }
// The switches that preparePopup consults store a flag, because it overwrites the visibility set
// here. With SetTickMenu(true) the ticker entry is still hidden on a row of another type, and the
// flag lets it return on a row of type 2 or 3.
void TmultiPriceFr::SetPriceDepthMenu(bool on) { setMenuSwitch(miPriceDepth, miSep3, on, &m_priceDepthSwitch); }
void TmultiPriceFr::SetOrderDepthMenu(bool on) { setMenuSwitch(miOrderDepth, miSep3, on, &m_orderDepthSwitch); }
void TmultiPriceFr::SetTickMenu(bool on) { setMenuSwitch(miTick, miSep3, on, &m_tickSwitch); }
void TmultiPriceFr::SetQuoteRequestMenu(bool on)
{
    setMenuSwitch(miQuoteRequest, miSep3, on, &m_quoteRequestSwitch);
}
void TmultiPriceFr::SetOptionsMenu(bool on) { setMenuSwitch(miOptions, miSep3, on, &m_optionsSwitch); }
// No flag is needed: preparePopup does not touch this entry, so the visibility set here stays.
void TmultiPriceFr::SetPlotvaneMenu(bool on) { setMenuSwitch(miPlotvane, miSep3, on, nullptr); }
void TmultiPriceFr::SetPriceAlertMenu(bool on)
{
    setMenuSwitch(miPriceAlert, miSep3, on, nullptr);
    m_actions[miPriceAlert]->setEnabled(on);
}
void TmultiPriceFr::SetProductInfoMenu(bool on) { setMenuSwitch(miProductInfo, miSep4, on, nullptr); }
void TmultiPriceFr::SetOptionCalculatorMenu(bool on)
{
    // The calculator has no separator of its own to show or hide, hence miCount.
    setMenuSwitch(miOptionCalculator, miCount, on, &m_optionCalculatorSwitch);
}

// Narrows the entries to what suits the current row. An entry handled here needs both a handler on
// its event and the host's switch, so a command that nobody listens to is not offered.
void TmultiPriceFr::preparePopup()
{
    const int row = m_grid->currentIndex().row();
    TsubItem *item = itemAt(row);
    // Without an item there is no type to judge by: these four entries are hidden and the others
    // keep the state they had.
    if (!item) {
        for (MenuItem m : {miPriceDepth, miTick, miOrderDepth, miOptionCalculator})
            m_actions[m]->setVisible(false);
        return;
    }
    const QString type = item->getValue(22);
    // The type is compared as text, so an empty or unknown value counts as not derivative.
    const bool derivative = type == u"2" || type == u"3";
    // Set before the type test because price depth is offered for every type. A row of type 1 can
    // thus show price depth while the five entries below are hidden.
    m_actions[miPriceDepth]->setVisible(OnMenuShowPriceDepth.Assigned() && m_priceDepthSwitch);
    if (!derivative) {
        for (MenuItem m : {miTick, miOrderDepth, miQuoteRequest, miOptions, miOptionCalculator})
            m_actions[m]->setVisible(false);
        return;
    }
    m_actions[miOrderDepth]->setVisible(OnMenuShowOrderDepth.Assigned() && m_orderDepthSwitch);
    m_actions[miTick]->setVisible(OnMenuShowTick.Assigned() && m_tickSwitch);
    m_actions[miQuoteRequest]->setVisible(OnMenuShowQuoteRequest.Assigned() && m_quoteRequestSwitch);
    m_actions[miOptions]->setVisible(OnMenuShowOptions.Assigned() && m_optionsSwitch);
    // The item's own symbol comes first; if that field is still empty, the symbol held by the row
    // is used for the slash test.
    QString symbol = item->getValue(0);
    if (symbol.isEmpty())
        symbol = getSymbol(row);
    // The calculator needs type 3 and a symbol without a slash: type 3 with A/B hides it, and so
    // does type 2 with any symbol.
    m_actions[miOptionCalculator]->setVisible(type == u"3" && OnMenuShowOptCalculator.Assigned() &&
                                              m_optionCalculatorSwitch && !symbol.contains(u'/'));
}

// The check mark is itself the edit mode state, so there is no second flag to keep in step.
bool TmultiPriceFr::isEditMode() const { return m_actions[miEdit]->isChecked(); }

void TmultiPriceFr::setEditMode(bool on)
{
    // setChecked sends toggled but not triggered, so this does not lead back into runMenu, and
    // hosts may call the method directly.
    m_actions[miEdit]->setChecked(on);
    for (MenuItem m : {miAddColumn, miChangeColumn, miRemoveColumn})
        m_actions[m]->setVisible(on);
    m_grid->setHeaderEditable(on);
    if (!on)
        setFixedFont(model()->headerFont);
    // Sent on every call, even when the mode was already the one asked for.
    OnEditModeChange(this, on);
}

void TmultiPriceFr::runMenu(MenuItem item)
{
    // Read before the command runs, so the handlers get the symbol that was selected when it
    // started.
    const QString selected = GetSelectedSymbol();
    switch (item) {
    case miAddPrice: {
        QString text;
        // Cancelling or entering nothing leaves the list as it is and sends no event.
        if (RV7InputQuery(Tr("Input Product"), Tr("Symbol"), text) && !text.isEmpty()) {
            text = text.toUpper();
            // The row count includes the header row while symbol indexes start at 0 with the first
            // data row, so minus 2 gives the last data row: 11 grid rows hold indexes 0 to 9, and
            // the text goes to 9.
            setSymbol(getRowCount() - 2, text);
            OnSymbolChanged(this, text);
        }
        break;
    }
    case miRemovePrice: {
        if (Confirm(Tr("Remove Product"), Tr("Confirm to remove price from list"))) {
            const int row = m_grid->currentIndex().row();
            // Row is -1 when no cell is current. An empty symbol is what takes the price off the
            // row.
            if (row >= 0)
                setSymbol(row, QString());
            OnSymbolChanged(this, QString());
        }
        break;
    }
    case miClearPrice: {
        if (Confirm(Tr("Clear Price List"), Tr("Are you really want to clear price list"))) {
            clear();
            // A hidden or disabled list does not ask for the focus.
            if (isVisible() && isEnabled())
                setFocus();
            OnSymbolChanged(this, QString());
        }
        break;
    }
    // Unlike the commands below, this one sends neither a sender nor a symbol, so its handler must
    // not use the sender.
    case miRenamePriceList: OnMenuRenamePriceList(nullptr, QString()); break;
    case miAddPage: OnAddPageEvent(this); break;
    case miDelPage: OnDelPageEvent(this); break;
    case miEnterFuture: OnMenuShowEnterFuture(this, selected); break;
    case miClickNTrade: OnMenuShowClickNTrade(this, selected); break;
    case miPriceDepth: OnMenuShowPriceDepth(this, selected); break;
    case miOrderDepth: OnMenuShowOrderDepth(this, selected); break;
    case miTick: OnMenuShowTick(this, selected); break;
    case miQuoteRequest: OnMenuShowQuoteRequest(this, selected); break;
    case miOptions: OnMenuShowOptions(this, selected); break;
    case miPlotvane: OnMenuShowPlotvane(this, selected); break;
    case miPriceAlert: OnMenuShowPriceAlert(this, selected); break;
    case miProductInfo: OnMenuShowProductInfo(this, selected); break;
    case miOptionCalculator: OnMenuShowOptCalculator(this, selected); break;
    case miFont: chooseFont(); break;
    // The mark already holds the new state here, whether the entry was ticked or unticked.
    case miEdit: setEditMode(m_actions[miEdit]->isChecked()); break;
    case miAddColumn: addColumn(); break;
    case miChangeColumn: changeColumn(); break;
    case miRemoveColumn: removeColumn(); break;
    // Separators and the chart entries have no command and end here.
    default: break;
    }
}

void TmultiPriceFr::chooseFont()
{
    platform::FontRequest request;
    // Taken once, so the font offered and the font replaced belong to the same part of the grid
    // even if the flag changes while the dialog is open.
    const bool header = m_lastMouseOnHeader;
    request.font = header ? getFixedFont() : getTextFont();
    request.parent = this;
    // On cancel both fonts stay as they were. On OK the request carries the chosen font back, and
    // a change of the cell font alone is announced to the host.
    if (!platform::ShowFontRequest(request))
        return;
    if (header) {
        setFixedFont(request.font);
    } else {
        setTextFont(request.font);
        OnTextFontChanged(this);
    }
}
