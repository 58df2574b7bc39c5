/*
 * Binds one symbol's feed item to four labels. A symbol reaches setSymbol from Enter in the edit
 * line, from a pick in the box or as the first entry of a symbol list; it replaces the item in
 * m_item, whose data callback is showUpdate. Lists take a path of their own: setListSymbol uses a
 * finished list at once, or leaves a completion callback that m_pendingList and m_pendingManager
 * record so that dropListCallback can withdraw it.
 */
#include "tickpanes/TpriceBr.h"

#include "jyxComponent/TColorCombobox.h"
#include "platform/NumberParse.h"
#include "tickpanes/PriceItemSource.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"
#include "ui_TpriceBr.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kLabelWidth = 80;
constexpr int kBarHeight = 24;
constexpr int kLabelPadding = 6;
const tolvHandlerKey kListKey(1);

} // namespace

TpriceBr::TpriceBr(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::TpriceBr>()), m_item(this)
{
    m_ui->setupUi(this);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFixedHeight(kBarHeight);
    for (int i = 1; i <= 4; ++i)
        label(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui->splitter->setStretchFactor(3, 1);
    m_ui->splitter->setSizes({kLabelWidth, kLabelWidth, kLabelWidth, kLabelWidth});
    TColorCombobox *box = m_ui->itemBox;
    // Enter is taken before the box sees it: the box would match the typed
    // text against its list and pick an entry instead.
    box->lineEdit()->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this](int index) { setSymbol(m_ui->itemBox->itemText(index)); });
}

TpriceBr::~TpriceBr()
{
    // The box may still report while the frame's children go.
    m_ui->itemBox->disconnect(this);
    m_ui->itemBox->lineEdit()->removeEventFilter(this);
    // A list still being waited for holds a callback that captures this frame, so it has to be
    // withdrawn before the frame is gone.
    dropListCallback();
}

bool TpriceBr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->itemBox->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            setSymbol(m_ui->itemBox->lineEdit()->text());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

TColorCombobox *TpriceBr::itemBox() const { return m_ui->itemBox; }

QLabel *TpriceBr::label(int index) const
{
    switch (index) {
    case 1:
        return m_ui->Label1;
    case 2:
        return m_ui->Label2;
    case 3:
        return m_ui->Label3;
    case 4:
        return m_ui->Label4;
    default:
        return nullptr;
    }
}

int TpriceBr::getAttrs(int index) const
{
    // An index outside 1 to 4 reads as -1, negative like a hidden slot.
    return index >= 1 && index <= 4 ? m_attrs[size_t(index - 1)] : -1;
}

void TpriceBr::setAttrs(int index, int attr)
{
    if (index >= 1 && index <= 4)
        m_attrs[size_t(index - 1)] = attr;
}

void TpriceBr::setShowSymbol(bool on)
{
    m_showSymbol = on;
    m_ui->itemBox->setVisible(on);
}

void TpriceBr::setSymbol(const QString &symbol)
{
    m_symbol = Convertsymbol(symbol.trimmed());
    TColorCombobox *box = m_ui->itemBox;
    box->setEditText(m_symbol);
    // With the whole text selected, the next symbol typed replaces this one.
    box->lineEdit()->selectAll();
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    // The old item is let go before the test for an empty symbol, so that an empty one leaves the
    // bar without an item and with blank labels.
    m_item.set(nullptr);
    clearLabels();
    if (m_symbol.isEmpty())
        return;
    m_item.set(mgr->symbolOf(m_symbol));
    m_item.listen([this](TsubItem *item) { showUpdate(item); });
    // An item that already has a state is shown now; otherwise the labels would stay blank until
    // its next data callback.
    if (TsubItem *item = m_item.get(); item && item->State != 0)
        showUpdate(item);
}

void TpriceBr::setListSymbol(const QString &name)
{
    m_listSymbol = name;
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr || name.isEmpty())
        return;
    // One request is pending at a time: withdrawing the earlier one keeps a late list from
    // replacing the entries of this one.
    dropListCallback();
    TsubList *list = mgr->listOf(name, true);
    if (list->State == 1) {
        takeList(list);
        return;
    }
    m_pendingList = list;
    m_pendingManager = mgr;
    list->AddOnComplete(this, [this](TsubList *complete) {
        dropListCallback();
        takeList(complete);
    }, kListKey);
}

void TpriceBr::dropListCallback()
{
    // m_pendingList is a plain pointer. It is used only while the QPointer shows that the manager
    // it came from still exists.
    if (m_pendingList && m_pendingManager)
        m_pendingList->DeleteOnComplete(static_cast<const void *>(static_cast<QObject *>(this)), kListKey);
    m_pendingList = nullptr;
    m_pendingManager = nullptr;
}

void TpriceBr::takeList(TsubList *list)
{
    TColorCombobox *box = m_ui->itemBox;
    box->clear();
    box->addItems(list->Strings);
    // Filling the box does not emit activated, so the first symbol is set by hand. An empty list
    // keeps the current symbol, whose text is put back because clear() also empties the edit line.
    if (list->Count() > 0)
        setSymbol(list->Strings.first());
    else
        box->setEditText(m_symbol);
}

void TpriceBr::clearLabels()
{
    for (int i = 1; i <= 4; ++i)
        label(i)->clear();
}

void TpriceBr::showUpdate(TsubItem *item)
{
    const TQuoteAttrSource source = PriceItemSource(item, m_symbol);
    for (int i = 1; i <= 4; ++i) {
        QLabel *l = label(i);
        const int attr = m_attrs[size_t(i - 1)];
        if (attr < 0) {
            l->clear();
            l->hide();
            continue;
        }
        QString text;
        try {
            text = attrMap(&source, attr, 0, false, m_pricePrecision, -1).trimmed();
        } catch (const std::exception &e) {
            // A failed conversion is logged and leaves this label's text empty; the loop goes on
            // with the other slots.
            tolvLogMsg(source.key + QStringLiteral(" Attribute Exception: ") + QString::fromUtf8(e.what()),
                       tolvLogWarning);
        }
        double number = 0;
        // The raw value decides the alignment, since the formatted text of a number need not
        // parse. Slot 4 is right-aligned either way.
        const bool numeric = platform::TryParseDouble(QStringView(item->getValue(attr)), number);
        l->setAlignment((numeric || i == 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        l->setText(text);
        // Widened to fit its text, never narrowed: a bar that jumps with
        // every update is hard to read.
        const int needed = l->fontMetrics().horizontalAdvance(text) + kLabelPadding;
        // For example, a text of 84 pixels needs 90: a label 80 wide gets a minimum of 90, and a
        // later text of 50 leaves it there.
        if (needed > std::max(l->minimumWidth(), l->width()))
            l->setMinimumWidth(needed);
        l->show();
    }
}
