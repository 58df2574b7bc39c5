/*
 * Keeps three drop-down histories, of orders, trades and orders waiting for approval, on one
 * shared frame. The frame holds a live list of borrowed record pointers, found by key through a
 * hash index, and a second list, m_shown, which the drop-down reads. The sethist methods rebuild
 * the live list and call Sync at once; the appendhist methods change single lines and call
 * Changed, which lets a timer run Sync shortly after. Text is made only when a row is asked for,
 * so a record must stay alive while either list names it.
 */
#include "Source/Views/Orders/TOrderHistory.h"
#include "Source/Views/Orders/TOrderBookViewSettings.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "jyxComponent/TColorCombobox.h"

#include <QAbstractListModel>
#include <QTimer>

#include <algorithm>

namespace {

const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
// The drop-down follows its list at most this often.
constexpr int kTickMs = 20;

QString OrderHistoryPreference(const char *key)
{
    return TOrderBookViewSettings::PreferenceValue(key);
}

bool IsOn(const QString &value)
{
    // An empty value counts as off.
    return value.startsWith(u'Y', Qt::CaseInsensitive);
}

bool IsMine(const QString &user, const QString &account)
{
    return TUserProfile::GetInstance()->isMine(user, account);
}

QString SideText(int side)
{
    return side == 0 ? QStringLiteral("B") : side == 1 ? QStringLiteral("S") : QString();
}

// "%-n.ns": exactly n characters, cut or padded.
QString Cut(const QString &text, int n)
{
    return text.leftJustified(n, u' ', true);
}

// "$"-hexadecimal or decimal; nullopt for anything else.
std::optional<int> ReadInt(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    // "$1F" reads as 31 and "12" as 12, while a colour name such as "clWindow" gives nullopt.
    const int value = t.startsWith(u'$') ? t.mid(1).toInt(&ok, 16) : t.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// --- the shared frame

// The drop-down's rows: the entries of the last tick, formatted when shown.
class THistoryModel : public QAbstractListModel
{
public:
    explicit THistoryModel(THistoryFrame *frame) : QAbstractListModel(frame), m_frame(frame) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_frame->m_shown.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows are checked against m_shown, not the live list, which may already be longer or
        // shorter.
        if (!index.isValid() || index.row() >= int(m_frame->m_shown.size()))
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_frame->LineOf(m_frame->m_shown[size_t(index.row())]);
        return {};
    }
    void Reset(const std::function<void()> &change)
    {
        // The change runs inside the reset, so a view does not read m_shown while it is being
        // refilled.
        beginResetModel();
        change();
        endResetModel();
    }

private:
    THistoryFrame *m_frame;
};

THistoryFrame::THistoryFrame(QWidget *owner, const QString &comboName) : QFrame(owner)
{
    m_combo = new TColorCombobox(this);
    m_combo->setObjectName(comboName);
    // A fixed-pitch font, so that the padded columns of the lines stand under each other.
    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(11);
    m_combo->setFont(font);
    m_combo->setMaxVisibleItems(20);
    m_model = new THistoryModel(this);
    m_combo->setModel(m_model);
    m_tick = new QTimer(this);
    // One shot per burst: Changed starts it again when the next change comes.
    m_tick->setSingleShot(true);
    m_tick->setInterval(kTickMs);
    connect(m_tick, &QTimer::timeout, this, &THistoryFrame::Sync);
    // A choice of the user only; a position set from code raises nothing.
    connect(m_combo, &QComboBox::activated, this, &THistoryFrame::Chosen);
}

THistoryFrame::~THistoryFrame() = default;

QStringList THistoryFrame::Lines() const
{
    // Taken from the live list, so it can be ahead of the drop-down until the next Sync.
    QStringList lines;
    lines.reserve(qsizetype(m_live));
    for (const Line &line : m_lines)
        if (line.record)
            lines << LineOf(line.record);
    return lines;
}

THistoryFrame::Line::Line(const TKey &key, void *what) : record(what), hash(key.Hash), size(uint32_t(key.Text.size()))
{
    // The characters are copied either way, into the line itself when they fit, so the line's key
    // does not hang on the record's text.
    if (size <= kInline)
        std::copy(key.Text.utf16(), key.Text.utf16() + size, chars);
    else
        longKey = key.Text.toString();
}

THistoryFrame::TLine THistoryFrame::Find(const TKey &key, const void *record) const
{
    return m_index.Find(key.Hash, [&](TLine at) {
        const Line &line = m_lines[size_t(at - m_base)];
        return (record && line.record == record) || line.Key() == key.Text;
    });
}

int THistoryFrame::PositionOf(TLine line) const
{
    // Emptied places do not count: with places filled, empty, filled, the third has position 1.
    // This is the row it takes in the drop-down, and finding it walks the list.
    const auto end = m_lines.cbegin() + (line - m_base);
    return int(std::count_if(m_lines.cbegin(), end, [](const Line &l) { return l.record != nullptr; }));
}

bool THistoryFrame::Holds(const void *record) const
{
    // A line taken off the live list still counts until the next Sync, because the drop-down may
    // yet format it. KeyOf reads the record, so it must still be alive when this is asked.
    return (record && Find(KeyOf(record), record) != kNone) ||
           std::find(m_shown.cbegin(), m_shown.cend(), record) != m_shown.cend();
}

void THistoryFrame::PushFront(const TKey &key, void *record)
{
    // Must come before the new line goes in, or the look-up by key could find the new line instead
    // of the older one.
    Forget(key);
    m_lines.emplace_front(key, record);
    --m_base;
    ++m_live;
    m_index.Insert(key.Hash, m_base);
}

void THistoryFrame::PushBack(const TKey &key, void *record)
{
    Forget(key);
    m_lines.emplace_back(key, record);
    ++m_live;
    // The last place after the insertion: with m_base at -2 and five places, the new line is
    // number 2.
    m_index.Insert(key.Hash, m_base + TLine(m_lines.size()) - 1);
}

void THistoryFrame::Forget(const TKey &key)
{
    // A key goes in once: a line pushed again for a listed key leaves the
    // older line as an empty place.
    if (const TLine listed = Find(key); listed != kNone) {
        Line &was = LineAt(listed);
        m_index.Remove(was.hash, listed);
        was = Line();
        --m_live;
    }
}

void THistoryFrame::MoveToFront(TLine line)
{
    if (line == m_base)
        return;
    Line &was = LineAt(line);
    // The old place stays behind empty rather than being closed, so the numbers of the other lines
    // in the index hold.
    Line moved = std::exchange(was, Line());
    m_lines.push_front(std::move(moved));
    --m_base;
    m_index.Move(m_lines.front().hash, line, m_base);
    TrimEnds();
    // May renumber every line, so a line number taken before MoveToFront or Erase must not be used
    // after it.
    CloseUp();
}

void THistoryFrame::Erase(TLine line)
{
    Line &was = LineAt(line);
    // The index entry goes first, since it is found by the hash that the next step wipes.
    m_index.Remove(was.hash, line);
    was = Line();
    --m_live;
    TrimEnds();
    CloseUp();
}

void THistoryFrame::EraseOldest()
{
    // Makes the last place a filled one, so the erase below takes a real line and the count stays
    // right.
    TrimEnds();
    if (!m_lines.empty())
        Erase(m_base + TLine(m_lines.size()) - 1);
}

void THistoryFrame::TrimEnds()
{
    while (!m_lines.empty() && !m_lines.back().record)
        m_lines.pop_back();
    while (!m_lines.empty() && !m_lines.front().record) {
        m_lines.pop_front();
        // Dropping a place in front raises the base, so the remaining lines keep their numbers;
        // dropping one at the back needs no such step.
        ++m_base;
    }
}

void THistoryFrame::CloseUp()
{
    // Each closing-up follows at least as many moves or drops as it keeps
    // lines, so a line costs the same however long the list grows.
    if (m_lines.size() <= 2 * m_live + 64)
        return;
    std::deque<Line> kept;
    for (Line &line : m_lines)
        if (line.record)
            kept.push_back(std::move(line));
    m_lines = std::move(kept);
    // Numbering starts again at 0, so the whole index is built anew from the hashes kept in the
    // lines.
    m_base = 0;
    m_index.Clear();
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_index.Insert(m_lines[i].hash, TLine(i));
}

void THistoryFrame::Clear()
{
    m_lines.clear();
    m_index.Clear();
    m_base = 0;
    m_live = 0;
    // The rows in m_shown are left alone here; a caller whose old records may be gone has to call
    // Sync before the drop-down is drawn again.
    m_selected = -1;
}

void THistoryFrame::Changed()
{
    // A running timer is not restarted, as a steady flow of changes would otherwise put the
    // refresh off for good.
    if (!m_tick->isActive())
        m_tick->start();
}

void THistoryFrame::Sync()
{
    // This run covers what the pending tick was for.
    m_tick->stop();
    ++m_syncs;
    // The reset and the new position would otherwise raise the combo's index signals as if the
    // choice had changed.
    const QSignalBlocker block(m_combo);
    m_model->Reset([this] {
        m_shown.clear();
        m_shown.reserve(m_live);
        for (const Line &line : m_lines)
            if (line.record)
                m_shown.push_back(line.record);
    });
    // Comes after the reset, which drops the combo's current row. m_selected counts filled lines
    // only, so it fits the rows of m_shown.
    m_combo->setCurrentIndex(m_selected);
}

void THistoryFrame::Chosen(int index)
{
    if (index < 0 || index >= int(m_shown.size()))
        return;
    // The row is looked up in what the user saw, even if the live list has moved since. The key is
    // copied, as KeyOf returns a reference into the record and the handler may change that record.
    const QString key = KeyOf(m_shown[size_t(index)]);
    OnHistorySelect(key);
}

QString THistoryFrame::FontColorKey(const QString &) const
{
    return QStringLiteral("DataColor");
}

void THistoryFrame::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!config)
        return;
    const QString section = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    if (section.isEmpty())
        return;
    // Read as colours, so that a scheme's colour names ("clWindow") show as
    // those colours rather than as black; a key the scheme does not set
    // leaves the control's own colour.
    const QString keys[] = {QStringLiteral("NormalInputBackColor"), QStringLiteral("coBorderColor"),
                            QStringLiteral("coArrowColor"), FontColorKey(section)};
    // Each setter takes the key at the same place in the list above, so both lists must keep the
    // same order and length.
    void (TColorCombobox::*const setters[])(platform::TColor) = {&TColorCombobox::SetColor, &TColorCombobox::SetBorderColor,
                                                                 &TColorCombobox::SetArrowColor, &TColorCombobox::SetFontColor};
    for (int i = 0; i < 4; ++i)
        if (!config->GetStrValue(section, keys[i]).trimmed().isEmpty())
            (m_combo->*setters[i])(config->GetColorValue(section, keys[i]));
}

// --- orders

TOrderHistory::TOrderHistory(QWidget *owner)
    : THistoryFrame(owner, QStringLiteral("OrderHistCombo")), m_formatter(std::make_unique<TFormatter>())
{
    setObjectName(QStringLiteral("TOrderHistory"));
    resize(292, 24);
    Combo()->setGeometry(0, 0, 290, 21);
    ShowOthersOrder = IsOn(OrderHistoryPreference("ShowOthersOrder"));
}

TOrderHistory::~TOrderHistory() = default;

bool TOrderHistory::Admitted(TtolvOrder *order) const
{
    if (!order)
        return false;
    if (!ShowOthersOrder && !IsMine(order->User, order->Account))
        return false;
    if (order->Grouped)
        return false;
    // Only the lowest bit counts: a value of 5 has it set, 4 does not. Class 1 lists just the
    // orders with the bit, every other class just those without.
    const bool fund = order->OrderFlags3 & 1;
    return OrderBookClass == 1 ? fund : !fund;
}

bool TOrderHistory::StatusAdmitted(TtolvOrder *order) const
{
    // For type 1, an order of status 4 needs at least one filled: FillQty 0 keeps it out, 1 lets
    // it in.
    if (OrderBookType == 1)
        return order->Status == 3 || (order->Status == 4 && order->FillQty >= 1);
    if (OrderBookType == 2)
        return order->Status == 1 || order->Status == 2;
    return true;
}

QString TOrderHistory::OrderLine(TtolvOrder *order) const
{
    const bool fillPrice = OrderBookType == 1 || (OrderBookClass == 0 && order->Status == 3);
    // All the values go in at once, so a percent sign inside a symbol is not taken for a place
    // marker. The status is padded but not cut; being last, a long one shifts no column.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(SideText(order->Side), Cut(order->Symbol, 10), Cut(m_formatter->FormatVolume(order->Quantity), 5),
             Cut(m_formatter->OrderFormat(order, fillPrice ? QStringLiteral("RFill_Price") : QStringLiteral("RPrice")), 8),
             order->GetDisplayStatusMessage(OpenEndShowComp).leftJustified(8));
}

QString TOrderHistory::LineOf(void *record) const
{
    return OrderLine(static_cast<TtolvOrder *>(record));
}

const QString &TOrderHistory::KeyOf(const void *record) const
{
    return static_cast<const TtolvOrder *>(record)->TolvOrderNo;
}

void TOrderHistory::sethist(TTOLVOrderBaseList *orderList)
{
    Clear();
    // Walks from the last order back and adds behind, so the last order comes first in the
    // drop-down and the walk can stop as soon as MaxEntries lines are in.
    if (orderList)
        for (int i = orderList->getOrderCount() - 1; i >= 0 && Count() < MaxEntries; --i) {
            TtolvOrder *order = orderList->getOrderByIndex(i);
            if (Admitted(order) && StatusAdmitted(order))
                PushBack(order->TolvOrderNo, order);
        }
    if (!IsEmpty())
        m_selected = 0;
    // At once: what the drop-down showed may name records that are gone.
    Sync();
}

void TOrderHistory::appendhist(TtolvOrder *order, bool refresh)
{
    if (!Admitted(order))
        return;
    const TKey key(order->TolvOrderNo);
    const TLine found = Find(key, order);
    const bool listed = found != kNone;
    if (!StatusAdmitted(order)) {
        if (listed) {
            const int remembered = m_selected;
            // Taken before the erase, which may renumber the lines.
            const int at = PositionOf(found);
            Erase(found);
            // The choice stays on the same order: with row 4 chosen, removing row 2 makes it row
            // 3, and removing row 6 changes nothing. If the chosen row itself goes, the first row
            // takes over.
            if (at == remembered)
                m_selected = IsEmpty() ? -1 : 0;
            else if (remembered > at)
                m_selected = remembered - 1;
            Changed();
        }
        return;
    }
    if (listed) {
        // The record may be a new object under the same number, so the pointer is replaced, and
        // before the move, after which the line number no longer holds.
        LineAt(found).record = order;
        if (!refresh)
            MoveToFront(found);
    } else if (!refresh) {
        // A refresh brings in no order that is not listed yet, nor does it move a listed one.
        PushFront(key, order);
    }
    while (Count() > MaxEntries)
        EraseOldest();
    m_selected = IsEmpty() ? -1 : 0;
    Changed();
}

// --- trades

TTradeHistory::TTradeHistory(QWidget *owner)
    : THistoryFrame(owner, QStringLiteral("TradeHistCombo")), m_formatter(std::make_unique<TFormatter>())
{
    setObjectName(QStringLiteral("TTradeHistory"));
    resize(280, 22);
    Combo()->setGeometry(0, 0, 280, 21);
    ShowOthersOrder = IsOn(OrderHistoryPreference("ShowOthersOrder"));
}

TTradeHistory::~TTradeHistory() = default;

bool TTradeHistory::Admitted(TtolvTrade *trade) const
{
    return trade && (ShowOthersOrder || IsMine(trade->User, trade->Account));
}

QString TTradeHistory::TradeLine(TtolvTrade *trade) const
{
    const QString head = QStringLiteral("%1 %2 %3 %4 ")
                             .arg(SideText(trade->Side), Cut(trade->Symbol, 10),
                                  Cut(m_formatter->FormatVolume(trade->FillQty), 5),
                                  Cut(m_formatter->OrderFormat(trade, QStringLiteral("RFill_Price")), 8));
    // The broker is left uncut, as nothing follows it.
    return trade->BrokerID.isEmpty() ? head : head + trade->BrokerID;
}

QString TTradeHistory::LineOf(void *record) const
{
    return TradeLine(static_cast<TtolvTrade *>(record));
}

const QString &TTradeHistory::KeyOf(const void *record) const
{
    return static_cast<const TtolvTrade *>(record)->TradeNo;
}

void TTradeHistory::sethist(TTOLVOrderBaseList *orderList)
{
    Clear();
    if (orderList)
        for (int i = 0; i < orderList->getTradeCount(); ++i) {
            // Walks forward and adds in front, so the last trade ends up first. If a trade number
            // comes twice, the later record stays. Unlike the orders, trades are not held to a
            // number of entries here.
            TtolvTrade *trade = orderList->getTradeByIndex(i);
            if (Admitted(trade))
                PushFront(trade->TradeNo, trade);
        }
    if (!IsEmpty())
        m_selected = 0;
    Sync();
}

void TTradeHistory::appendhist(TtolvTrade *trade, bool refresh)
{
    if (!Admitted(trade))
        return;
    // A listed trade moves to the front (or stays, refreshed).
    const TKey key(trade->TradeNo);
    if (const TLine found = Find(key, trade); found != kNone) {
        LineAt(found).record = trade;
        if (!refresh)
            MoveToFront(found);
    } else if (!refresh) {
        PushFront(key, trade);
    }
    m_selected = IsEmpty() ? -1 : 0;
    Changed();
}

// --- orders waiting for approval

TApprovalOrderHistory::TApprovalOrderHistory(QWidget *owner)
    : THistoryFrame(owner, QStringLiteral("ApprovalOrderCombo"))
{
    setObjectName(QStringLiteral("TApprovalOrderHistory"));
    resize(301, 24);
    Combo()->setGeometry(0, 0, 297, 21);
    Entitled = CheckEntitle();
    updateColor();
    // The callback holds this object's pointer, so the destructor has to take it off the bus.
    if (TRv7EventMgr *bus = TRv7EventMgr::GetInstance())
        bus->RegisterChannelizedCallback(kColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
}

TApprovalOrderHistory::~TApprovalOrderHistory()
{
    if (TRv7EventMgr *bus = TRv7EventMgr::GetInstance())
        bus->RemoveChannelizedCallback(kColorUpdate, this);
}

QString TApprovalOrderHistory::FontColorKey(const QString &section) const
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString inac = config ? config->GetStrValue(section, QStringLiteral("coStatusOrdInac")) : QString();
    // The scheme's own colour for these orders is used only when written as a number, such as
    // "$0000FF" or "255"; a colour name or an empty value falls back to the data colour.
    return ReadInt(inac) ? QStringLiteral("coStatusOrdInac") : QStringLiteral("DataColor");
}

QString TApprovalOrderHistory::ApprovalLine(TtolvOrder *order)
{
    return QStringLiteral("%1,%2,%3").arg(order->User, order->TolvOrderNo, u' ' + order->Remark);
}

QString TApprovalOrderHistory::LineOf(void *record) const
{
    return ApprovalLine(static_cast<TtolvOrder *>(record));
}

const QString &TApprovalOrderHistory::KeyOf(const void *record) const
{
    return static_cast<const TtolvOrder *>(record)->TolvOrderNo;
}

void TApprovalOrderHistory::sethist(TTOLVOrderBaseList *orderList)
{
    // While switched off, the list is left as it stands rather than emptied.
    if (!ApprovalHist)
        return;
    Clear();
    if (orderList)
        for (int i = 0; i < orderList->getOrderCount(); ++i) {
            TtolvOrder *order = orderList->getOrderByIndex(i);
            if (!order || order->Status != 5 || (!Entitled && !IsMine(order->User, order->Account)))
                continue;
            // The first record of a number stays; PushBack alone would drop it in favour of the
            // later one.
            if (Find(order->TolvOrderNo) == kNone)
                PushBack(order->TolvOrderNo, order);
        }
    if (!IsEmpty())
        m_selected = 0;
    Sync();
}

void TApprovalOrderHistory::appendhist(TtolvOrder *order)
{
    if (!ApprovalHist || !order)
        return;
    const TKey key(order->TolvOrderNo);
    const TLine found = Find(key, order);
    // Tested before the ownership check, so an order that has left status 5 goes from the list
    // whoever it belongs to.
    if (order->Status != 5) {
        if (found == kNone)
            return;
        Erase(found);
        m_selected = IsEmpty() ? -1 : 0;
        Changed();
        return;
    }
    if (!Entitled && !IsMine(order->User, order->Account))
        return;
    if (found == kNone) {
        PushFront(key, order);
        m_selected = 0;
    } else {
        LineAt(found).record = order;
        // A listed order keeps its place and becomes the chosen row. The line number is turned
        // into a row, since the two differ once there are empty places or a base other than 0.
        m_selected = PositionOf(found);
    }
    Changed();
}
