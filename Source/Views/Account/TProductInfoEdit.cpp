/*
 * Builds one row of child widgets for a simulated price and keeps it fed from two subscriptions:
 * the market's symbol list, which fills the combo box, and the price item of the chosen symbol,
 * which fills the name, bid, ask and spread tables. A change of the combo index runs SymbolChange,
 * which drops the old item before it follows the new one, and each data callback ends in
 * SymbolUpdate. Both callbacks are registered under the row's own pointer and capture it, so the
 * destructor has to withdraw both.
 */
#include "Source/Views/Account/TProductInfoEdit.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QLabel>
#include <QSignalBlocker>

namespace {

// Sets the widget at the running left edge and moves that edge on by the width plus a gap of 10:
// the number label takes 0 to 15, so the symbol box starts at 25. After the last widget the edge
// is the row's minimum width, 602.
template <class W>
W *Place(W *widget, int &left, int width)
{
    widget->setGeometry(left, 0, width, TProductInfoEdit::kHeight - 2);
    left += width + 10;
    return widget;
}

} // namespace

TProductInfoEdit::TProductInfoEdit(int number, QWidget *owner) : QWidget(owner)
{
    setFixedHeight(kHeight);
    m_language = TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
    int left = 0;
    dLabel = Place(new QLabel(this), left, 15);
    dSymbol = Place(new TColorCombobox(this), left, 100);
    dSymbol->setEditable(false);
    dNameLabel = Place(new QLabel(this), left, 70);
    dBidLabel = Place(new QLabel(this), left, 60);
    dAskLabel = Place(new QLabel(this), left, 60);
    dSimBidPrice = Place(new TPriceEntryEdit(this), left, 100);
    dSimAskPrice = Place(new TPriceEntryEdit(this), left, 100);
    dDelCheckbox = Place(new TColorCheckBox(this), left, 17);
    setMinimumWidth(left);
    connect(dSymbol, &QComboBox::currentIndexChanged, this, [this](int) { SymbolChange(); });
    SetNumber(number);
    RequestList();
}

TProductInfoEdit::~TProductInfoEdit()
{
    // The list is looked up again by name through a guarded pointer, so a manager destroyed
    // earlier is skipped.
    Unfollow();
    if (m_listManager)
        if (TsubList *list = m_listManager->FindList(m_listName))
            list->DeleteOnComplete(this);
}

QString TProductInfoEdit::MarketListName()
{
    const QString name =
        TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("QTXExchange")).trimmed();
    return name.isEmpty() ? QStringLiteral("QTX") : name;
}

void TProductInfoEdit::RequestList()
{
    TsubMgr *manager = TsubMgr::last();
    if (!manager)
        return;
    TsubList *list = manager->listOf(MarketListName(), true);
    if (!list)
        return;
    m_listManager = manager;
    // Kept for the destructor, which must find the same list even if the setting has changed
    // since.
    m_listName = list->Name.isEmpty() ? MarketListName() : list->Name;
    list->AddOnComplete(static_cast<const void *>(this), [this](TsubList *done) { SymbolListComplete(done); });
    // A list already in state 1 is taken at once; a further callback does no harm, since the merge
    // adds no symbol twice.
    if (list->State == 1)
        SymbolListComplete(list);
}

// Merges instead of replacing: with A and C in the box and B and C in the list, the box ends as A,
// B, C.
void TProductInfoEdit::SymbolListComplete(TsubList *list)
{
    if (!list)
        return;
    const QString chosen = Symbol();
    QStringList symbols;
    for (int i = 0; i < dSymbol->count(); ++i)
        symbols << dSymbol->itemText(i);
    for (const QString &symbol : std::as_const(list->Strings))
        if (!symbol.trimmed().isEmpty() && !symbols.contains(symbol.trimmed()))
            symbols << symbol.trimmed();
    symbols.sort();
    // Without the block, clear() would change the index and run SymbolChange, which drops the
    // price item of a choice that is only being restored.
    const QSignalBlocker block(dSymbol);
    dSymbol->clear();
    dSymbol->addItems(symbols);
    dSymbol->setCurrentIndex(chosen.isEmpty() ? -1 : dSymbol->findText(chosen));
}

void TProductInfoEdit::SetNumber(int number)
{
    m_number = number;
    dLabel->setText(QString::number(number));
    // Numbers count from 1: row 3 sits at (3 - 1) * 25 + 15 = 65.
    move(x(), (number - 1) * kHeight + kTopMargin);
}

void TProductInfoEdit::Reset()
{
    // Comes first, so that no later quote can refill the labels emptied below.
    Unfollow();
    {
        const QSignalBlocker block(dSymbol);
        dSymbol->setCurrentIndex(-1);
    }
    dNameLabel->clear();
    dBidLabel->clear();
    dAskLabel->clear();
    dSimBidPrice->SetSpread(nullptr);
    dSimAskPrice->SetSpread(nullptr);
    dSimBidPrice->SetValue(0);
    dSimAskPrice->SetValue(0);
    dDelCheckbox->setChecked(false);
}

QString TProductInfoEdit::Symbol() const
{
    return dSymbol->currentIndex() < 0 ? QString() : dSymbol->currentText().trimmed();
}

bool TProductInfoEdit::SelectSymbol(const QString &symbol)
{
    const int at = dSymbol->findText(symbol);
    if (at < 0)
        return false;
    // Setting the index it already has emits no signal, so the item is followed anew by a direct
    // call.
    if (at == dSymbol->currentIndex())
        SymbolChange();
    else
        dSymbol->setCurrentIndex(at);
    return true;
}

// Uses the manager remembered at subscription, not the latest one, and forgets both manager and
// symbol, so a second call does nothing.
void TProductInfoEdit::Unfollow()
{
    if (m_manager && !m_itemSymbol.isEmpty())
        if (TsubItem *item = m_manager->FindItem(m_itemSymbol))
            item->DeleteAllOnData(this);
    m_manager.clear();
    m_itemSymbol.clear();
}

void TProductInfoEdit::SymbolChange()
{
    Unfollow();
    const QString symbol = Symbol();
    TsubMgr *manager = TsubMgr::last();
    if (symbol.isEmpty() || !manager || !IsFeedKeySafe(symbol))
        return;
    TsubItem *item = manager->symbolOf(symbol);
    if (!item)
        return;
    // Both are set before the item can call back, because SymbolUpdate copies m_itemSymbol into
    // the price edits and Unfollow needs the pair.
    m_manager = manager;
    m_itemSymbol = symbol;
    item->AddOnData(static_cast<const void *>(this), [this](TsubItem *sender) { SymbolUpdate(sender); });
    if (item->State == 1 || item->State == 3)
        SymbolUpdate(item);
}

// Runs for each data callback and writes no value into the simulated prices, only their spread
// table and symbol.
void TProductInfoEdit::SymbolUpdate(TsubItem *item)
{
    if (!item)
        return;
    // The Chinese names come as the bytes of their code page (936 for the
    // simplified one, 950 for the traditional one), as the price lists read them.
    QString name;
    if (m_language == 3)
        name = DeCodeChinese(platform::FromUnicode(item->getValue(505), -1), 936);
    else if (m_language == 2)
        name = DeCodeChinese(platform::FromUnicode(item->getValue(36), -1), 950);
    else
        name = item->getValue(21);
    dNameLabel->setText(name.trimmed());
    dBidLabel->setText(platform::FormatFloat(QStringLiteral("#,##0.##"), item->getDoubleValue(1)));
    dAskLabel->setText(platform::FormatFloat(QStringLiteral("#,##0.##"), item->getDoubleValue(2)));
    TSpreadTable *table = TSpreadCollection::GetInstance()->GetSpreadTable(item->getValue(73).trimmed());
    dSimBidPrice->SetSpread(table);
    dSimAskPrice->SetSpread(table);
    dSimBidPrice->Symbol = m_itemSymbol;
    dSimAskPrice->Symbol = m_itemSymbol;
}
