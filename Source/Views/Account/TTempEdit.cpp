/*
 * Lays out one order line and keeps its price, quantity and open/close fields in step with the
 * price item of its symbol. Leaving the symbol field or pressing Enter in it ends in dSymbolExit,
 * which drops the old item, follows the new one and lets SymbolUpdate copy exchange, lot size,
 * tick ladder and bond format. A ladder that is not there yet is awaited through TSpreadCollection
 * and set by SpreadTableUpdate. Unfollow undoes both kinds of registration.
 */
#include "Source/Views/Account/TTempEdit.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TOpenCloseSelect.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorCombobox.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

template <class W>
W *Place(W *widget, int &left, int width)
{
    // left moves on by the width plus a gap of 10: the label takes 0 to 15, the symbol starts at
    // 25 and the side box at 25 + 100 + 10 = 135.
    widget->setGeometry(left, 0, width, TTempEdit::kHeight - 2);
    left += width + 10;
    return widget;
}

} // namespace

TTempEdit::TTempEdit(int number, QWidget *owner) : QWidget(owner)
{
    setFixedHeight(kHeight);
    int left = 0;
    dLabel = Place(new QLabel(this), left, 15);
    dSymbol = Place(new TSymbolHistoryEdit(this), left, kColumnWidths[0]);
    dSymbol->setObjectName(QStringLiteral("dSymbol"));
    dBorSBox = Place(new TColorCombobox(this), left, kColumnWidths[1]);
    dBorSBox->addItems({tr("Buy"), tr("Sell")});
    dBorSBox->setCurrentIndex(-1);
    dPrice = Place(new TPriceEntryEdit(this), left, kColumnWidths[2]);
    dPrice->SpreadButtonVisible = true;
    dQuantity = Place(new TQuantityEdit(this), left, kColumnWidths[3]);
    dQuantity->SetLotSize(1);
    dOpenCloseSelect = Place(new TOpenCloseSelect(this), left, kColumnWidths[4]);
    dStatus = Place(new TColorCombobox(this), left, kColumnWidths[5]);
    dStatus->addItems({tr("Pend"), tr("Comp")});
    dStatus->setCurrentIndex(0);
    dDelCheckbox = Place(new TColorCheckBox(this), left, 17);
    setMinimumWidth(left);
    dSymbol->OnExit.Set(this, [this](QObject *) { dSymbolExit(); });
    // Enter does not move the focus, so DoExit is called here; it raises OnExit, which runs
    // dSymbolExit.
    dSymbol->OnKeyDown.Set(this, [this](QObject *, int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            dSymbol->DoExit();
    });
    SetNumber(number);
}

TTempEdit::~TTempEdit()
{
    Unfollow();
    TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
}

void TTempEdit::SetNumber(int number)
{
    m_number = number;
    dLabel->setText(QString::number(number));
    move(x(), (number - 1) * kHeight + kTopMargin);
}

void TTempEdit::Reset()
{
    // Comes first so that no later item or ladder callback refills the fields cleared below.
    Unfollow();
    dSymbol->SetSymbolText(QString());
    dBorSBox->setCurrentIndex(-1);
    dQuantity->setText(QString());
    dPrice->setText(QString());
    dPrice->SetSpread(nullptr);
    dPrice->Symbol.clear();
    dPrice->isBondFormatPrice = false;
    dOpenCloseSelect->SetValue(0);
    dStatus->setCurrentIndex(-1);
    dDelCheckbox->setChecked(false);
}

QString TTempEdit::GetValidSymbol(const QString &text)
{
    return TSymbolHistoryEdit::IsValidSymbol(text);
}

QString TTempEdit::Symbol() const
{
    return dSymbol->getsym().trimmed();
}

TsubItem *TTempEdit::Item() const
{
    // Looked up by symbol each time, so no item pointer is kept that could outlive its manager.
    return m_manager && !m_itemSymbol.isEmpty() ? m_manager->FindItem(m_itemSymbol) : nullptr;
}

void TTempEdit::Unfollow()
{
    // Item() needs m_manager and m_itemSymbol, so the callbacks are removed before these are
    // cleared.
    if (TsubItem *item = Item())
        item->DeleteAllOnData(this);
    m_manager.clear();
    m_itemSymbol.clear();
    if (!m_waitingSpread.isEmpty()) {
        TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
        m_waitingSpread.clear();
    }
}

void TTempEdit::dSymbolExit()
{
    QString symbol = dSymbol->getsym().trimmed();
    if (symbol.isEmpty()) {
        Unfollow();
        dPrice->Symbol.clear();
        dPrice->SetSpread(nullptr);
        dPrice->isBondFormatPrice = false;
        dQuantity->SetLotSize(1);
        return;
    }
    Unfollow();
    // getsym pads before the blanks are trimmed: " 5" arrives here as "5" and only now becomes
    // "00005".
    symbol = GetValidSymbol(symbol);
    symbol = TConvertSymbolMgr::SymbolMapCtrl()->GetSymbol(symbol);
    dSymbol->SetSymbolText(symbol);
    TsubMgr *manager = TsubMgr::last();
    if (!manager || !IsFeedKeySafe(symbol))
        return;
    TsubItem *item = manager->symbolOf(symbol);
    if (!item)
        return;
    // Stored before the callback is added, because SymbolUpdate reads m_itemSymbol and Unfollow
    // finds the item through both.
    m_manager = manager;
    m_itemSymbol = symbol;
    item->AddOnData(static_cast<const void *>(this), [this](TsubItem *sender) { SymbolUpdate(sender); });
    if (item->State == 1 || item->State == 3)
        SymbolUpdate(item);
}

void TTempEdit::SymbolUpdate(TsubItem *item)
{
    if (!item)
        return;
    dPrice->Symbol = m_itemSymbol.isEmpty() ? Symbol() : m_itemSymbol;
    dOpenCloseSelect->SetExchange(item->getValue(20));
    bool ok = false;
    const int lot = item->getValue(24).trimmed().toInt(&ok);
    // An empty, non-numeric, zero or negative lot counts as 1.
    dQuantity->SetLotSize(ok && lot > 0 ? lot : 1);
    const QString ladder = item->getValue(73).trimmed();
    TSpreadTable *table = TSpreadCollection::GetInstance()->GetSpreadTable(ladder);
    dPrice->SetSpread(table);
    // Data updates pass here repeatedly, so the wait is registered once per ladder; a different
    // missing ladder replaces the former wait.
    if (!table && !ladder.isEmpty() && m_waitingSpread != ladder) {
        TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
        m_waitingSpread = ladder;
        TSpreadCollection::GetInstance()->RegisterSpreadCallBack(
            this, [this](void *data, void *custom) { SpreadTableUpdate(data, custom); }, this);
    }
    const int denominator = item->getValue(1500).trimmed().toInt(&ok);
    // Bond format depends on field 1500 being an integer. A preference of -1 keeps the item's
    // denominator, so 32 stays 32; a preference of 64 replaces it.
    dPrice->isBondFormatPrice = ok;
    if (ok) {
        const int preferred =
            TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"), QStringLiteral("BondPriceDenominator"));
        dPrice->Denominator = preferred == -1 ? denominator : preferred;
    }
}

void TTempEdit::SpreadTableUpdate(void *, void *)
{
    // One answer is enough: the ladder asked for is looked up again.
    const QString ladder = m_waitingSpread;
    TSpreadCollection::GetInstance()->RemoveSpreadCallBack(this);
    // If the table is still missing, the emptied m_waitingSpread lets the next SymbolUpdate
    // register again.
    m_waitingSpread.clear();
    if (TSpreadTable *table = TSpreadCollection::GetInstance()->GetSpreadTable(ladder))
        dPrice->SetSpread(table);
}
