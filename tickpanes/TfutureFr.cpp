/*
 * Shows the contracts of one underlyer in a price list, chosen through an exchange, a kind, an
 * underlyer and, for options, a month and a side. Choosing an exchange asks for its list, which
 * fills the underlyer combo; the chosen underlyer then asks for its own list, whose members become
 * rows according to the kind. A list that is already complete is handled at once, otherwise a
 * handler registered under a key does the same work later. The kind has to be set before the
 * underlyer, because it decides the list's name, the column layout and how members are read. While
 * code fills the combos, m_settingUp keeps their handlers quiet.
 */
#include "tickpanes/TfutureFr.h"

#include "platform/CommaText.h"
#include "platform/IniFile.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvPriceText.h"
#include "tickpanes/PriceListColorScheme.h"
#include "tickpanes/TPropertySetting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// Both completion handlers are registered for the same pane, so the key is what lets one be
// removed without the other.
constexpr quintptr kExchListKey = 1;
constexpr quintptr kUnderlyerListKey = 2;
constexpr int kTopHeight = 24;
constexpr int kGap = 2;
constexpr int kKindBoxWidth = 260;
constexpr int kKindBoxWideWidth = 340;

// Chops one trailing star: "ABC*" gives "ABC". The starred form names an underlyer's list for the
// option kinds, while the combo holds the bare names.
QString WithoutStar(const QString &name) { return name.endsWith(u'*') ? name.chopped(1) : name; }

// The value of the first name=value entry of that name; nothing when absent.
std::optional<QString> ValueOf(const QStringList &entries, const QString &name)
{
    // The "=" is part of the prefix, so looking for "Exch" does not match an entry "Exchange=X". A
    // further "=" stays in the value.
    const QString prefix = name + u'=';
    for (const QString &e : entries)
        if (e.startsWith(prefix, Qt::CaseInsensitive))
            return e.mid(prefix.size());
    return std::nullopt;
}

// Name and value are encoded together as one element, the form in which ValueOf finds them after
// FromCommaText.
QString Entry(const QString &name, const QString &value) { return platform::ToCommaText({name + u'=' + value}); }

} // namespace

// Shared by all panes. A QPointer turns null when its widget is destroyed, after which depth panes
// float again.
QPointer<QWidget> TfutureFr::priceDepthDockSite;
QPointer<QWidget> TfutureFr::orderDepthDockSite;

TfutureFr::TfutureFr(QWidget *parent)
    : QFrame(parent), m_futureCols(std::make_unique<TcolList>()), m_optionCols(std::make_unique<TcolList>()),
      m_spreadItem(this)
{
    setWindowTitle(tr("Futures/Options"));
    m_top = new QWidget(this);
    m_top->setFixedHeight(kTopHeight);

    m_exchCombo = new QComboBox(m_top);
    m_exchCombo->setFixedWidth(70);
    m_exchCombo->hide();
    connect(m_exchCombo, &QComboBox::activated, this, [this](int index) {
        if (m_settingUp || index < 0)
            return;
        // The remembered month belongs to the previous choice. Clear has to run before setExch,
        // which may fill the rows within the call when the lists are already complete.
        m_rememberedMonth.clear();
        Clear();
        setExch(m_exchCombo->itemText(index));
    });

    m_kindBox = new QWidget(m_top);
    auto *kinds = new QHBoxLayout(m_kindBox);
    kinds->setContentsMargins(2, 0, 2, 0);
    const QString captions[4] = {tr("Futures"), tr("Options"), tr("Future Spread"), tr("Option Spread")};
    for (int k = 0; k < 4; ++k) {
        m_kindButtons[k] = new QRadioButton(captions[k], m_kindBox);
        kinds->addWidget(m_kindButtons[k]);
        // clicked is emitted for the user's clicks and not by setChecked, so checkKind can move
        // the selection without starting a reload.
        connect(m_kindButtons[k], &QRadioButton::clicked, this, [this, k] { kindClicked(k); });
    }
    m_kindButtons[kOptionSpreads]->hide();
    m_kindButtons[kFutures]->setChecked(true);
    m_kindBox->setFixedHeight(kTopHeight);
    fitKindBox();

    m_underlyerCombo = new QComboBox(m_top);
    m_underlyerCombo->setEditable(true);
    // Typed text must not become an item: finding a name in this combo is how the pane decides
    // that the exchange has that underlyer.
    m_underlyerCombo->setInsertPolicy(QComboBox::NoInsert);
    m_underlyerCombo->setFixedWidth(90);
    connect(m_underlyerCombo, &QComboBox::activated, this, [this] {
        if (!m_settingUp)
            underlyerChosen();
    });
    connect(m_underlyerCombo->lineEdit(), &QLineEdit::returnPressed, this, &TfutureFr::underlyerEntered);

    m_monthCombo = new QComboBox(m_top);
    m_monthCombo->setFixedWidth(90);
    connect(m_monthCombo, &QComboBox::activated, this, [this] {
        if (!m_settingUp)
            monthChosen();
    });
    m_sideCombo = new QComboBox(m_top);
    m_sideCombo->addItems({QStringLiteral("Call"), QStringLiteral("Put"), QStringLiteral("ALL")});
    m_sideCombo->setFixedWidth(60);
    connect(m_sideCombo, &QComboBox::activated, this, [this] {
        if (!m_settingUp)
            sideChosen();
    });
    showMonthChoice(false);

    // Created before the layouts, because the futures layout is built from the list's
    // ShowUpDownTick.
    m_list = new TmultiPriceFr(this);
    BuildFutureLayout(*m_futureCols, m_list->ShowUpDownTick);
    BuildOptionLayout(*m_optionCols);
    m_list->setColList(m_futureCols.get());
    // The layouts are built once: a language switch relabels them, and the
    // list shows the new captions when it shows one of them.
    TPropertySetting::AddOnLanguageChanged(this, [this] {
        RetranslateLayout(*m_futureCols);
        RetranslateLayout(*m_optionCols);
        if (TcolList *shown = m_list->getColList(); shown == m_futureCols.get() || shown == m_optionCols.get())
            m_list->setColList(shown);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(m_list, 1);

    // The pane's entries go first in the list's own menu.
    QMenu *menu = m_list->popupMenu();
    m_priceDepthAction = new QAction(tr("Show Price Depth"), this);
    m_orderDepthAction = new QAction(tr("Show Order Depth"), this);
    m_treeViewAction = new QAction(tr("Show TreeView"), this);
    m_treeViewAction->setVisible(false);
    m_treeViewAction->setEnabled(false);
    // With an empty menu first is nullptr, and insertActions then appends.
    QAction *first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    menu->insertActions(first, {m_priceDepthAction, m_orderDepthAction, m_treeViewAction});
    connect(m_priceDepthAction, &QAction::triggered, this, [this] { ShowPriceDepth(); });
    connect(m_orderDepthAction, &QAction::triggered, this, [this] { ShowOrderDepth(); });
    connect(m_treeViewAction, &QAction::triggered, this, [this] { OnShowTreeView(this); });
    m_list->OnDblClickGridEvent.Set(this, [this](QObject *, QString, int) { ShowPriceDepth(); });

    SetUI(false);
}

// Handlers are removed first, so that no completion or language change reaches a pane being torn
// down. The price list is a child widget that the base class deletes after the members, hence
// after the column layouts, are gone.
TfutureFr::~TfutureFr()
{
    TPropertySetting::DeleteOnLanguageChanged(this);
    dropList(m_exchList, kExchListKey);
    dropList(m_underlyerList, kUnderlyerListKey);
    m_spreadItem.set(nullptr);
    Clear();
    m_settingUp = true;
    m_underlyerCombo->clear();
    // The list shows one of the layouts owned here: it lets go of it first.
    m_list->setColList(nullptr);
}

QMenu *TfutureFr::popupMenu() const { return m_list->popupMenu(); }

// Cancels a pending completion handler. With nothing pending the hold is empty and this merely
// resets it, so callers need not check. The cast through QObject fixes which base's address
// becomes the void pointer, as a QWidget has two bases.
void TfutureFr::dropList(ListHold &hold, quintptr key)
{
    if (hold.list && hold.manager)
        hold.list->DeleteOnComplete(static_cast<const void *>(static_cast<QObject *>(this)), tolvHandlerKey(key));
    hold = ListHold();
}

// --- exchange and underlyer

void TfutureFr::setExch(const QString &exchange)
{
    // A name missing from the exchange combo is replaced by the combo's first item: with "A" and
    // "B" listed, asking for "C" selects "A". When the combo is empty, the name is used as given.
    m_settingUp = true;
    m_underlyerCombo->clear();
    m_settingUp = false;
    m_underlyer.clear();
    dropList(m_exchList, kExchListKey);
    QString chosen = exchange;
    int index = m_exchCombo->findText(exchange);
    if (index < 0 && m_exchCombo->count() > 0) {
        index = 0;
        chosen = m_exchCombo->itemText(0);
    }
    if (index >= 0) {
        m_settingUp = true;
        m_exchCombo->setCurrentIndex(index);
        m_settingUp = false;
    }
    m_exch = chosen;
    showMonthChoice(false);
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr || chosen.isEmpty())
        return;
    TsubList *list = mgr->listOf(chosen, true);
    // State 1 counts as complete, so the members are used right away; otherwise the same function
    // runs from the handler.
    if (list->State == 1) {
        exchListComplete(list);
        return;
    }
    m_exchList = {list, mgr};
    list->AddOnComplete(this, [this](TsubList *complete) { exchListComplete(complete); },
                        tolvHandlerKey(kExchListKey));
}

void TfutureFr::exchListComplete(TsubList *list)
{
    dropList(m_exchList, kExchListKey);
    // A list that is not the current exchange's is ignored.
    if (list->Name != m_exch)
        return;
    // Sorting works on a copy: OnUnderlyerReady below still passes the names in the list's own
    // order.
    QStringList members = list->Strings;
    // Only the futures exchange's underlyers are shown in order.
    if (m_exch == QLatin1String("HKFE"))
        members.sort(Qt::CaseInsensitive);
    m_settingUp = true;
    m_underlyerCombo->clear();
    m_underlyerCombo->addItems(members);
    // setExch emptied m_underlyer, so a name here was set while the list was pending, as
    // setFormData can do. It is selected if listed; otherwise the first member is.
    const QString current = WithoutStar(m_underlyer);
    int index = current.isEmpty() ? -1 : m_underlyerCombo->findText(current);
    if (index < 0 && m_underlyerCombo->count() > 0)
        index = 0;
    m_underlyerCombo->setCurrentIndex(index);
    m_settingUp = false;
    reapplyUnderlyer();
    OnUnderlyerReady(list->Strings);
}

// Loads the underlyer in the combo anew for the checked kind; choosing a kind or an underlyer ends
// up here. "ABC" requests "ABC" for the two futures kinds and "ABC*" for the two option kinds.
// Text that is empty or not among the combo's items leaves the rows as they are.
void TfutureFr::reapplyUnderlyer()
{
    const QString text = m_underlyerCombo->currentText().trimmed();
    if (text.isEmpty())
        return;
    const int kind = TypeIndex();
    showMonthChoice(kind == kOptions);
    if (m_underlyerCombo->findText(text) < 0)
        return;
    const bool options = kind == kOptions || kind == kOptionSpreads;
    switchLayout(options);
    setUnderlyer(options ? text + u'*' : text);
}

void TfutureFr::switchLayout(bool options)
{
    // A list the host gave the price list stays: only the pane's own two
    // layouts swap.
    TcolList *shown = m_list->getColList();
    if (options && shown == m_futureCols.get())
        m_list->setColList(m_optionCols.get());
    else if (!options && shown == m_optionCols.get())
        m_list->setColList(m_futureCols.get());
}

// Makes the name, with its star if any, the current underlyer and requests its list. An empty name
// clears the rows and the edit field and requests nothing. Without a subscription manager nothing
// changes, not even the stored name.
void TfutureFr::setUnderlyer(const QString &name)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    dropList(m_underlyerList, kUnderlyerListKey);
    m_underlyer = name;
    TsubList *list = name.isEmpty() ? nullptr : mgr->listOf(name, true);
    // The old contracts go before the new list is handled, since a complete list fills the rows
    // further down in this same call.
    Clear();
    m_settingUp = true;
    if (name.isEmpty()) {
        m_underlyerCombo->setCurrentIndex(-1);
        m_underlyerCombo->clearEditText();
        m_settingUp = false;
        return;
    }
    const QString text = WithoutStar(name);
    const int index = m_underlyerCombo->findText(text);
    if (index >= 0)
        m_underlyerCombo->setCurrentIndex(index);
    m_underlyerCombo->setEditText(text);
    m_settingUp = false;
    // The exchange's members may still be on their way. The name stays in m_underlyer, and
    // exchListComplete selects it from there once they arrive.
    if (index < 0)
        return;
    if (list->State == 1) {
        underlyerListComplete(list);
        return;
    }
    m_underlyerList = {list, mgr};
    list->AddOnComplete(this, [this](TsubList *complete) { underlyerListComplete(complete); },
                        tolvHandlerKey(kUnderlyerListKey));
}

// The text as shown, without a star and possibly typed but not yet applied; m_underlyer holds the
// name last requested.
QString TfutureFr::symbol() const { return m_underlyerCombo->currentText(); }

void TfutureFr::setSymbol(const QString &symbol)
{
    const int index = m_underlyerCombo->findText(symbol);
    if (index >= 0) {
        m_settingUp = true;
        m_underlyerCombo->setCurrentIndex(index);
        m_settingUp = false;
    }
    // While the combo is shown, this moves its selection and leaves the rows alone. They are
    // reloaded when the combo was hidden explicitly, as setTogglePanelVisible(false) does.
    if (m_underlyerCombo->isHidden())
        reapplyUnderlyer();
}

void TfutureFr::underlyerChosen()
{
    m_rememberedMonth.clear();
    reapplyUnderlyer();
}

// Looks a stock up in lines of the form "underlyer=stock,...": for "ABC=0005,x" the stock "0005"
// gives "ABC". A value without a comma is compared whole, because left(-1) returns the full
// string. The first match wins, and no match gives an empty string.
QString TfutureFr::underlyerOfStock(const QString &stock) const
{
    for (const QString &line : m_optionsMapString) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString value = line.mid(eq + 1);
        const QString mapped = value.left(value.indexOf(u',')).trimmed();
        if (!mapped.isEmpty() && mapped.compare(stock, Qt::CaseInsensitive) == 0)
            return line.left(eq).trimmed();
    }
    return QString();
}

// Return was pressed in the edit field. The text is converted first, and if the result maps to a
// listed underlyer, that one replaces what was typed. Otherwise the typed text stays and
// reapplyUnderlyer decides whether it is a listed name.
void TfutureFr::underlyerEntered()
{
    const QString converted =
        TConvertSymbolMgr::SymbolMapCtrl()->GetSymbol(Convertsymbol(m_underlyerCombo->currentText().trimmed()));
    const QString mapped = underlyerOfStock(converted);
    if (!mapped.isEmpty()) {
        const int index = m_underlyerCombo->findText(mapped);
        if (index >= 0) {
            m_settingUp = true;
            m_underlyerCombo->setCurrentIndex(index);
            m_settingUp = false;
        }
    }
    reapplyUnderlyer();
}

void TfutureFr::setOptionsMapString(const QStringList &lines) { m_optionsMapString = lines; }

// --- the underlyer's contracts

void TfutureFr::underlyerListComplete(TsubList *list)
{
    dropList(m_underlyerList, kUnderlyerListKey);
    // The comparison includes the star, so a futures list does not pass for the options list of
    // the same underlyer.
    if (list->Name != m_underlyer)
        return;
    SortChainMembers(list->Strings, m_exch, NoSortExchList, SortByStrExchList);
    const QStringList members = list->Strings;

    // The first contract's spread table gives the prices' decimals.
    m_spreadItem.set(nullptr);
    // The first non-empty member is the one asked, and the break ends the loop there. Until its
    // data arrives, prices keep the precision they had.
    for (const QString &m : members) {
        if (m.isEmpty())
            continue;
        if (TsubMgr *mgr = TsubMgr::last()) {
            TsubItem *item = mgr->SymbolOfStatic(m);
            if (item->State != 0) {
                takePrecision(item);
            } else {
                m_spreadItem.set(item);
                m_spreadItem.listen([this](TsubItem *arrived) {
                    m_spreadItem.set(nullptr);
                    takePrecision(arrived);
                });
            }
        }
        break;
    }

    switch (TypeIndex()) {
    case kFutures:
        SplitChainMembers(members, ComboSplit, m_futures, m_spreads);
        putRows(members);
        OnSymbolReady(m_futures);
        break;
    case kFutureSpreads:
        SplitChainMembers(members, ComboSplit, m_futures, m_spreads);
        putRows(m_spreads);
        OnSymbolReady(m_spreads);
        break;
    case kOptions: {
        // Clear emptied m_months and the combo together, and the months returned here are added to
        // the combo so that the two stay in step.
        const QStringList added =
            AddOptionMonths(m_months, members, m_underlyerCombo->currentText().trimmed(), ComboSplit, YMSplit);
        m_settingUp = true;
        m_monthCombo->addItems(added);
        // A month remembered from form data is used once and leaves the side as it was set.
        // Without one, or when it is not listed, the choice falls back to Call and the first
        // month.
        const int remembered = m_rememberedMonth.isEmpty() ? -1 : m_monthCombo->findText(m_rememberedMonth);
        if (remembered >= 0) {
            m_monthCombo->setCurrentIndex(remembered);
            m_rememberedMonth.clear();
        } else {
            m_sideCombo->setCurrentIndex(0);
            m_monthCombo->setCurrentIndex(m_monthCombo->count() > 0 ? 0 : -1);
        }
        m_settingUp = false;
        showMonth();
        OnMonthCodeReady(m_months);
        break;
    }
    case kOptionSpreads:
        m_optionSpreads.clear();
        // An empty separator has to be excluded, because contains() is true for an empty string
        // and would let all members through.
        if (!ComboSplit.isEmpty())
            for (const QString &m : members)
                if (m.contains(ComboSplit))
                    m_optionSpreads.append(m);
        putRows(m_optionSpreads);
        OnSymbolReady(m_optionSpreads);
        break;
    }
}

void TfutureFr::takePrecision(TsubItem *item)
{
    // Without the callback the previous m_spreadPrecision stays. A negative value means none is
    // known: 3 gives three decimals, -1 gives IniPrecision.
    if (OnGetPrecisionBySpread)
        m_spreadPrecision = OnGetPrecisionBySpread(item->getValue(73));
    m_list->PricePrecision = m_spreadPrecision >= 0 ? m_spreadPrecision : IniPrecision;
    m_list->refreshAll();
}

// Writes from row 0 and does not remove rows beyond the last symbol, so the list must have been
// cleared before: setUnderlyer does it through Clear, showMonth by itself.
void TfutureFr::putRows(const QStringList &symbols)
{
    for (int n = 0; n < symbols.size(); ++n)
        m_list->setSymbol(n, symbols.at(n));
}

void TfutureFr::showMonth()
{
    m_list->clear();
    // When the month is not found, the rows stay empty and OnOptionSymReady still fires, with an
    // empty list.
    const TFutureMonth *month = FindFutureMonth(m_months, m_monthCombo->currentText());
    QStringList symbols;
    if (month) {
        const int side = m_sideCombo->currentIndex();
        // The side follows the combo's order: 0 Call, 1 Put, 2 ALL. A record marked neither CALL
        // nor PUT appears under ALL alone.
        for (const auto &[symbol, record] : month->options) {
            if (side == 2 || (side == 0 && record.callPut == QLatin1String("CALL")) ||
                (side == 1 && record.callPut == QLatin1String("PUT")))
                symbols.append(symbol);
        }
    }
    putRows(symbols);
    OnOptionSymReady(symbols);
}

void TfutureFr::monthChosen() { showMonth(); }

void TfutureFr::sideChosen()
{
    // setFormData depends on this early return: while the months are still pending, the remembered
    // month survives for underlyerListComplete to use.
    if (m_monthCombo->count() == 0)
        return;
    m_rememberedMonth.clear();
    showMonth();
}

// Empties rows, months and the contract lists, but leaves the exchange, the underlyer and any
// pending request alone. It resets m_settingUp to false, so a caller that needs the guard sets it
// afterwards.
void TfutureFr::Clear()
{
    m_settingUp = true;
    m_monthCombo->clear();
    m_settingUp = false;
    m_list->clear();
    m_months.clear();
    m_futures.clear();
    m_spreads.clear();
    m_optionSpreads.clear();
}

// --- kinds

int TfutureFr::TypeIndex() const
{
    // The button's index is the kind's value, here as in checkKind and kindClicked.
    for (int k = 0; k < 4; ++k)
        if (m_kindButtons[k]->isChecked())
            return k;
    return kFutures;
}

void TfutureFr::checkKind(int kind)
{
    m_kindButtons[std::clamp(kind, 0, 3)]->setChecked(true);
}

void TfutureFr::setTypeIndex(int kind)
{
    if (kind < 0 || kind > 3)
        return;
    // Reloads when the kind really changes. A click on the button already checked goes straight to
    // kindClicked and does reload.
    const bool wasChecked = m_kindButtons[kind]->isChecked();
    checkKind(kind);
    if (!wasChecked)
        kindClicked(kind);
}

void TfutureFr::kindClicked(int kind)
{
    checkKind(kind);
    m_rememberedMonth.clear();
    reapplyUnderlyer();
}

// This and the next two setters act on true alone: a kind is left by choosing another. Unlike a
// click they keep the remembered month, and they reload even if the kind was already checked.
void TfutureFr::setFutureStatus(bool on)
{
    if (!on)
        return;
    checkKind(kFutures);
    reapplyUnderlyer();
}

void TfutureFr::setOptionStatus(bool on)
{
    if (!on)
        return;
    checkKind(kOptions);
    reapplyUnderlyer();
}

void TfutureFr::setSpreadStatus(bool on)
{
    if (!on)
        return;
    checkKind(kFutureSpreads);
    reapplyUnderlyer();
}

// --- the top strip

void TfutureFr::showMonthChoice(bool on)
{
    m_monthChoiceOn = on;
    applyMonthChoice();
}

// The month and side combos show when all three flags are on. Each setter stores its own flag and
// comes here, so the setters may be called in any order.
void TfutureFr::applyMonthChoice()
{
    const bool shown = m_monthChoiceOn && m_togglePanelVisible && m_optionSelection;
    m_monthCombo->setVisible(shown);
    m_sideCombo->setVisible(shown);
}

void TfutureFr::setTogglePanelVisible(bool on)
{
    m_togglePanelVisible = on;
    m_underlyerCombo->setVisible(on);
    m_kindBox->setVisible(on);
    m_exchCombo->setVisible(on && m_exchListMode);
    applyMonthChoice();
}

void TfutureFr::setOptionSelection(bool on)
{
    m_optionSelection = on;
    applyMonthChoice();
}

void TfutureFr::setPopUpTreeView(bool on)
{
    m_popUpTreeView = on;
    m_treeViewAction->setVisible(on);
    m_treeViewAction->setEnabled(on);
}

void TfutureFr::setIsShownOptionSpread(bool on)
{
    m_showOptionSpread = on;
    m_kindButtons[kOptionSpreads]->setVisible(on);
    // The box gets its new width before the strip is laid out, because the combos after it are
    // placed by that width.
    fitKindBox();
    layTop();
}

void TfutureFr::fitKindBox()
{
    // Wider where the captions' font needs it.
    const int wanted = m_showOptionSpread ? kKindBoxWideWidth : kKindBoxWidth;
    m_kindBox->setFixedWidth(std::max(wanted, m_kindBox->layout()->sizeHint().width()));
}

void TfutureFr::setOptionsExtraColumn(bool on)
{
    const bool appended = m_optionsExtraColumn;
    m_optionsExtraColumn = on;
    if (!on || appended)
        return;
    AppendGreekColumns(*m_futureCols);
    AppendGreekColumns(*m_optionCols);
    m_list->setColList(m_futureCols.get());
}

void TfutureFr::SetExchangeList(const QStringList &exchanges)
{
    m_exchListMode = false;
    if (exchanges.isEmpty())
        return;
    m_settingUp = true;
    m_exchCombo->clear();
    m_exchCombo->addItems(exchanges);
    m_exchCombo->setCurrentIndex(0);
    m_settingUp = false;
    m_exchCombo->show();
    m_rememberedMonth.clear();
    Clear();
    // Comes after Clear, since a list that is already complete fills the rows inside this call.
    setExch(exchanges.first());
    SetUI(true);
}

// Places the strip by hand from left to right. With the exchange first and a kind box of 260, the
// widgets start at 0, 72, 334, 426 and 518. Hidden month and side combos keep their places, so
// showing them moves nothing.
void TfutureFr::SetUI(bool exchangeFirst)
{
    m_exchListMode = exchangeFirst;
    QList<QWidget *> order;
    if (exchangeFirst)
        order = {m_exchCombo, m_kindBox, m_underlyerCombo, m_monthCombo, m_sideCombo};
    else
        order = {m_underlyerCombo, m_kindBox, m_monthCombo, m_sideCombo};
    m_exchCombo->setVisible(exchangeFirst && m_togglePanelVisible);
    int x = 0;
    for (QWidget *w : order) {
        w->move(x, 0);
        w->resize(w->width(), kTopHeight);
        x += w->width() + kGap;
    }
}

void TfutureFr::layTop() { SetUI(m_exchListMode); }

void TfutureFr::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layTop();
}

// --- looks and pass-through properties

void TfutureFr::setColorScheme(const QString &section)
{
    m_colorScheme = section;
    if (const TColorSchemeSection scheme(section); scheme.exists()) {
        auto apply = [&](const char *key, QWidget *widget, QPalette::ColorRole role) {
            platform::TColor colour = 0;
            // A key the scheme does not have leaves that widget's palette untouched.
            if (!scheme.read(key, colour))
                return;
            QPalette p = widget->palette();
            p.setColor(role, platform::ToQColor(colour));
            widget->setPalette(p);
            widget->setAutoFillBackground(true);
        };
        apply("coUIBground", this, QPalette::Window);
        apply("coBground", m_underlyerCombo, QPalette::Base);
    }
    // Passed on even when the section does not exist; only the pane's own two colours depend on
    // that check.
    m_list->setColorScheme(section);
}

bool TfutureFr::doubleClickCopy() const { return m_list->GetVelmoraCopy(); }
void TfutureFr::setDoubleClickCopy(bool on) { m_list->SetVelmoraCopy(on); }
bool TfutureFr::LoadColWidth() const { return m_list->LoadColWidth; }
void TfutureFr::setLoadColWidth(bool on) { m_list->LoadColWidth = on; }

// --- form data

QString TfutureFr::formData() const
{
    QStringList lines{m_list->getFormData()};
    if (!m_exch.isEmpty())
        lines << Entry(QStringLiteral("Exch"), m_exch);
    if (!m_underlyer.isEmpty())
        lines << Entry(QStringLiteral("Underlyer"), m_underlyer);
    const int kind = TypeIndex();
    // Written for all kinds, so that reading the text back need not infer the kind from a star.
    lines << Entry(QStringLiteral("Type"), QString::number(kind));
    if (kind == kOptions) {
        lines << Entry(QStringLiteral("MonthCode"), m_monthCombo->currentText());
        lines << Entry(QStringLiteral("Side"), QString::number(m_sideCombo->currentIndex()));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void TfutureFr::setFormData(const QString &text)
{
    m_list->setFormData(text);
    const QStringList entries = platform::FromCommaText(text);

    // The kind decides how the underlyer's list is read, so it is in place
    // before the underlyer (whose list may already be complete).
    int kind = -1;
    if (const auto type = ValueOf(entries, QStringLiteral("Type"))) {
        bool ok = false;
        const int n = type->trimmed().toInt(&ok);
        if (ok && n >= 0 && n <= 3)
            kind = n;
    } else if (entries.size() >= 2) {
        // Text without a Type entry: the second entry is taken as the underlyer, so "X,ABC*" means
        // options and "X,ABC" futures. A Type that is present but invalid, such as 7, does not
        // come here and keeps the current kind.
        kind = entries.at(1).endsWith(u'*') ? kOptions : kFutures;
    }
    if (kind >= 0) {
        checkKind(kind);
        switchLayout(kind == kOptions || kind == kOptionSpreads);
    }

    // The exchange precedes the underlyer because setExch clears it. If the exchange's list is
    // pending, setUnderlyer just records the name for exchListComplete.
    if (const auto exch = ValueOf(entries, QStringLiteral("Exch")))
        setExch(*exch);
    if (const auto underlyer = ValueOf(entries, QStringLiteral("Underlyer")))
        setUnderlyer(*underlyer);

    const QString monthCode = ValueOf(entries, QStringLiteral("MonthCode")).value_or(QString());
    // If the months are already loaded, the code is selected here; if not, it waits in
    // m_rememberedMonth until underlyerListComplete has filled the combo.
    if (monthCode.size() == 7) {
        m_rememberedMonth = monthCode;
        const int index = m_monthCombo->findText(monthCode);
        if (index >= 0) {
            m_settingUp = true;
            m_monthCombo->setCurrentIndex(index);
            m_settingUp = false;
        }
    }
    if (const auto side = ValueOf(entries, QStringLiteral("Side"))) {
        bool ok = false;
        const int n = side->trimmed().toInt(&ok);
        // Text that is not a number, or an index outside the combo such as -1, leaves the side
        // unchanged.
        if (ok && n >= 0 && n < m_sideCombo->count()) {
            m_settingUp = true;
            m_sideCombo->setCurrentIndex(n);
            m_settingUp = false;
        }
    }
    // The combos were set without showing anything; this call fills the rows from both, provided
    // the months are there.
    if (!monthCode.isEmpty())
        sideChosen();
}

// --- depth panes

QWidget *TfutureFr::depthOwner() { return parentWidget() ? parentWidget() : this; }

// Docks the pane in the site, or floats it as a tool window of the owner when the site is null;
// the size applies to floating alone. setParent hides a widget, so both branches end with show().
// The connection has the pane as its context, so it ends if the pane is deleted before the owner.
void TfutureFr::placeDepth(QWidget *pane, QWidget *site, QSize floatingSize)
{
    QWidget *owner = depthOwner();
    if (site) {
        pane->setParent(site);
        if (QLayout *layout = site->layout())
            layout->addWidget(pane);
        else
            pane->setGeometry(site->rect());
        // Docked, the site holds the pane; it still goes with its owner.
        if (owner != site)
            connect(owner, &QObject::destroyed, pane, [pane] { delete pane; });
        pane->show();
        return;
    }
    pane->setParent(owner, Qt::Tool);
    pane->resize(floatingSize);
    pane->move(100, 100);
    pane->show();
}

// Opens a price depth pane for the selected row, or returns nullptr when no symbol is selected.
// The pane belongs to its parent widget, so the caller borrows the pointer.
TpriceDepthFr *TfutureFr::ShowPriceDepth()
{
    const QString symbol = m_list->GetSelectedSymbol();
    if (symbol.isEmpty())
        return nullptr;
    auto *pane = new TpriceDepthFr(depthOwner());
    pane->setSymbol(symbol);
    pane->setTextFont(m_list->getTextFont());
    pane->setColorScheme(m_list->getColorScheme());
    pane->IniPrecision = IniPrecision;
    pane->doubleClickCopy = doubleClickCopy();
    pane->setTickerVisible(prcDepthTickerVisible);
    // Set after the colour scheme, so that the price list's current colours have the last word.
    pane->setBuyTextColor(m_list->getBidColumnColor());
    pane->setSellTextColor(m_list->getAskColumnColor());
    const QPalette p = m_list->grid()->palette();
    pane->grid()->setSelectedColors(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
    if (!priceDepthDockSite) {
        // A window of its own, laid out as the price depth window of the
        // menus: the pane's grid has not been laid out yet, so its own
        // measure would give a window too small to read, and three wide
        // rows would grow the font past the prices.
        pane->setFrameDimension(fdVertical);
    }
    TStringAlignGrid *grid = pane->grid();
    const int tickerHeight = pane->tickerVisible() ? pane->gridTicker()->verticalHeader()->length() : 0;
    const QSize size(grid->horizontalHeader()->length() + 2,
                     grid->verticalHeader()->length() + tickerHeight + 10);
    // expandedTo takes the larger width and the larger height separately: 200x500 against 300x400
    // gives 300x500.
    placeDepth(pane, priceDepthDockSite, size.expandedTo(TpriceDepthFr::ReadableSize()));
    return pane;
}

TorderDepthFr *TfutureFr::ShowOrderDepth()
{
    const QString symbol = m_list->GetSelectedSymbol();
    if (symbol.isEmpty())
        return nullptr;
    // Parented to this pane rather than to depthOwner(); placeDepth changes the parent to the site
    // when it docks.
    auto *pane = new TorderDepthFr(this);
    pane->setSymbol(symbol);
    pane->setColorScheme(m_list->getColorScheme());
    pane->doubleClickCopy = doubleClickCopy();
    pane->setBuyTextColor(m_list->getBidColumnColor());
    pane->setSellTextColor(m_list->getAskColumnColor());
    pane->setAlternateColor(m_list->getAlternateColor());
    const QPalette p = m_list->grid()->palette();
    pane->grid()->setSelectedColors(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
    if (orderDepthDockSite) {
        placeDepth(pane, orderDepthDockSite, pane->size());
    } else {
        // Floating, it stays the pane's child window, never smaller than
        // the order depth window of the menus.
        const QSize own = pane->size().expandedTo(TorderDepthFr::ReadableSize());
        pane->setParent(this, Qt::Tool);
        pane->resize(own);
        pane->move(100, 100);
        pane->show();
    }
    return pane;
}
