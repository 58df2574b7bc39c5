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
        if (!index.isValid() || index.row() >= int(m_frame->m_shown.size()))
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_frame->LineOf(m_frame->m_shown[size_t(index.row())].record);
        return {};
    }
    void Reset(const std::function<void()> &change)
    {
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
    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(11);
    m_combo->setFont(font);
    m_combo->setMaxVisibleItems(20);
    m_model = new THistoryModel(this);
    m_combo->setModel(m_model);
    m_tick = new QTimer(this);
    m_tick->setSingleShot(true);
    m_tick->setInterval(kTickMs);
    connect(m_tick, &QTimer::timeout, this, &THistoryFrame::Sync);
    // A choice of the user only; a position set from code raises nothing.
    connect(m_combo, &QComboBox::activated, this, &THistoryFrame::Chosen);
}

THistoryFrame::~THistoryFrame() = default;

QStringList THistoryFrame::Lines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_lines.size()));
    for (const Line &line : m_lines)
        lines << LineOf(line.record);
    return lines;
}

THistoryFrame::TLines::iterator THistoryFrame::Find(const QString &key)
{
    const auto at = m_index.constFind(key);
    return at == m_index.cend() ? m_lines.end() : *at;
}

int THistoryFrame::PositionOf(TLines::const_iterator line) const
{
    return int(std::distance(m_lines.cbegin(), line));
}

bool THistoryFrame::Holds(const QString &key) const
{
    return m_index.contains(key) ||
           std::any_of(m_shown.cbegin(), m_shown.cend(), [&](const Line &line) { return line.key == key; });
}

void THistoryFrame::PushFront(const Line &line)
{
    m_lines.push_front(line);
    m_index.insert(line.key, m_lines.begin());
}

void THistoryFrame::PushBack(const Line &line)
{
    m_lines.push_back(line);
    m_index.insert(line.key, std::prev(m_lines.end()));
}

void THistoryFrame::MoveToFront(TLines::iterator line)
{
    // The node itself moves: the index still points at it.
    m_lines.splice(m_lines.begin(), m_lines, line);
}

void THistoryFrame::Erase(TLines::iterator line)
{
    m_index.remove(line->key);
    m_lines.erase(line);
}

void THistoryFrame::Clear()
{
    m_lines.clear();
    m_index.clear();
    m_selected = -1;
}

void THistoryFrame::Changed()
{
    if (!m_tick->isActive())
        m_tick->start();
}

void THistoryFrame::Sync()
{
    m_tick->stop();
    ++m_syncs;
    const QSignalBlocker block(m_combo);
    m_model->Reset([this] { m_shown.assign(m_lines.begin(), m_lines.end()); });
    m_combo->setCurrentIndex(m_selected);
}

void THistoryFrame::Chosen(int index)
{
    if (index < 0 || index >= int(m_shown.size()))
        return;
    const QString key = m_shown[size_t(index)].key;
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
    const bool fund = order->OrderFlags3 & 1;
    return OrderBookClass == 1 ? fund : !fund;
}

bool TOrderHistory::StatusAdmitted(TtolvOrder *order) const
{
    if (OrderBookType == 1)
        return order->Status == 3 || (order->Status == 4 && order->FillQty >= 1);
    if (OrderBookType == 2)
        return order->Status == 1 || order->Status == 2;
    return true;
}

QString TOrderHistory::OrderLine(TtolvOrder *order) const
{
    const bool fillPrice = OrderBookType == 1 || (OrderBookClass == 0 && order->Status == 3);
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(SideText(order->Side), Cut(order->Symbol, 10), Cut(m_formatter->FormatVolume(order->Quantity), 5),
             Cut(m_formatter->OrderFormat(order, fillPrice ? QStringLiteral("RFill_Price") : QStringLiteral("RPrice")), 8),
             order->GetDisplayStatusMessage(OpenEndShowComp).leftJustified(8));
}

QString TOrderHistory::LineOf(void *record) const
{
    return OrderLine(static_cast<TtolvOrder *>(record));
}

void TOrderHistory::sethist(TTOLVOrderBaseList *orderList)
{
    Clear();
    if (orderList)
        for (int i = orderList->getOrderCount() - 1; i >= 0 && int(m_lines.size()) < MaxEntries; --i) {
            TtolvOrder *order = orderList->getOrderByIndex(i);
            if (Admitted(order) && StatusAdmitted(order))
                PushBack({order->TolvOrderNo, order});
        }
    if (!m_lines.empty())
        m_selected = 0;
    // At once: what the drop-down showed may name records that are gone.
    Sync();
}

void TOrderHistory::appendhist(TtolvOrder *order, bool refresh)
{
    if (!Admitted(order))
        return;
    const auto found = Find(order->TolvOrderNo);
    const bool listed = found != m_lines.end();
    if (!StatusAdmitted(order)) {
        if (listed) {
            const int remembered = m_selected;
            const int at = PositionOf(found);
            Erase(found);
            if (at == remembered)
                m_selected = m_lines.empty() ? -1 : 0;
            else if (remembered > at)
                m_selected = remembered - 1;
            Changed();
        }
        return;
    }
    if (listed) {
        found->record = order;
        if (!refresh)
            MoveToFront(found);
    } else if (!refresh) {
        PushFront({order->TolvOrderNo, order});
    }
    while (int(m_lines.size()) > MaxEntries)
        Erase(std::prev(m_lines.end()));
    m_selected = m_lines.empty() ? -1 : 0;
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
    return trade->BrokerID.isEmpty() ? head : head + trade->BrokerID;
}

QString TTradeHistory::LineOf(void *record) const
{
    return TradeLine(static_cast<TtolvTrade *>(record));
}

void TTradeHistory::sethist(TTOLVOrderBaseList *orderList)
{
    Clear();
    if (orderList)
        for (int i = 0; i < orderList->getTradeCount(); ++i) {
            TtolvTrade *trade = orderList->getTradeByIndex(i);
            if (Admitted(trade))
                PushFront({trade->TradeNo, trade});
        }
    if (!m_lines.empty())
        m_selected = 0;
    Sync();
}

void TTradeHistory::appendhist(TtolvTrade *trade, bool refresh)
{
    if (!Admitted(trade))
        return;
    // A listed trade moves to the front (or stays, refreshed).
    if (const auto found = Find(trade->TradeNo); found != m_lines.end()) {
        found->record = trade;
        if (!refresh)
            MoveToFront(found);
    } else if (!refresh) {
        PushFront({trade->TradeNo, trade});
    }
    m_selected = m_lines.empty() ? -1 : 0;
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

void TApprovalOrderHistory::sethist(TTOLVOrderBaseList *orderList)
{
    if (!ApprovalHist)
        return;
    Clear();
    if (orderList)
        for (int i = 0; i < orderList->getOrderCount(); ++i) {
            TtolvOrder *order = orderList->getOrderByIndex(i);
            if (!order || order->Status != 5 || (!Entitled && !IsMine(order->User, order->Account)))
                continue;
            if (Find(order->TolvOrderNo) == m_lines.end())
                PushBack({order->TolvOrderNo, order});
        }
    if (!m_lines.empty())
        m_selected = 0;
    Sync();
}

void TApprovalOrderHistory::appendhist(TtolvOrder *order)
{
    if (!ApprovalHist || !order)
        return;
    const auto found = Find(order->TolvOrderNo);
    if (order->Status != 5) {
        if (found == m_lines.end())
            return;
        Erase(found);
        m_selected = m_lines.empty() ? -1 : 0;
        Changed();
        return;
    }
    if (!Entitled && !IsMine(order->User, order->Account))
        return;
    if (found == m_lines.end()) {
        PushFront({order->TolvOrderNo, order});
        m_selected = 0;
    } else {
        found->record = order;
        m_selected = PositionOf(found);
    }
    Changed();
}
