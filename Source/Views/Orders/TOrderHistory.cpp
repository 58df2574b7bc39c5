#include "Source/Views/Orders/TOrderHistory.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "jyxComponent/TColorCombobox.h"

#include <QTimer>

namespace {

const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
// The drop-down follows its list at most this often.
constexpr int kTickMs = 20;

QString Preference(const char *key)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    return config ? config->GetStrValue(QStringLiteral("Preference"), QString::fromLatin1(key)) : QString();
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

THistoryFrame::THistoryFrame(QWidget *owner, const QString &comboName) : QFrame(owner)
{
    m_combo = new TColorCombobox(this);
    m_combo->setObjectName(comboName);
    QFont font(QStringLiteral("Courier"));
    font.setPixelSize(11);
    m_combo->setFont(font);
    m_combo->setMaxVisibleItems(20);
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
        lines << line.text;
    return lines;
}

int THistoryFrame::Find(const QString &key) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].key == key)
            return int(i);
    return -1;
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
    m_combo->setUpdatesEnabled(false);
    m_combo->clear();
    m_shownKeys.clear();
    QStringList texts;
    for (const Line &line : m_lines) {
        texts << line.text;
        m_shownKeys << line.key;
    }
    m_combo->addItems(texts);
    m_combo->setCurrentIndex(m_selected);
    m_combo->setUpdatesEnabled(true);
}

void THistoryFrame::Chosen(int index)
{
    if (index < 0 || index >= m_shownKeys.size())
        return;
    const QString key = m_shownKeys.at(index);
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
    m_combo->SetColor(platform::TColor(config->GetIntValue(section, QStringLiteral("NormalInputBackColor"))));
    m_combo->SetBorderColor(platform::TColor(config->GetIntValue(section, QStringLiteral("coBorderColor"))));
    m_combo->SetArrowColor(platform::TColor(config->GetIntValue(section, QStringLiteral("coArrowColor"))));
    m_combo->SetFontColor(platform::TColor(config->GetIntValue(section, FontColorKey(section))));
}

// --- orders

TOrderHistory::TOrderHistory(QWidget *owner)
    : THistoryFrame(owner, QStringLiteral("OrderHistCombo")), m_formatter(std::make_unique<TFormatter>())
{
    setObjectName(QStringLiteral("TOrderHistory"));
    resize(292, 24);
    Combo()->setGeometry(0, 0, 290, 21);
    ShowOthersOrder = IsOn(Preference("ShowOthersOrder"));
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

void TOrderHistory::sethist(TTOLVOrderBaseList *orderList)
{
    m_lines.clear();
    m_selected = -1;
    if (orderList)
        for (int i = orderList->getOrderCount() - 1; i >= 0 && int(m_lines.size()) < MaxEntries; --i) {
            TtolvOrder *order = orderList->getOrderByIndex(i);
            if (Admitted(order) && StatusAdmitted(order))
                m_lines.push_back({order->TolvOrderNo, OrderLine(order), order});
        }
    if (!m_lines.empty())
        m_selected = 0;
    Changed();
}

void TOrderHistory::appendhist(TtolvOrder *order, bool refresh)
{
    if (!Admitted(order))
        return;
    const int remembered = m_selected;
    const int found = Find(order->TolvOrderNo);
    if (found >= 0)
        m_lines.erase(m_lines.begin() + found);
    const bool wasSelected = found == remembered;
    if (!StatusAdmitted(order)) {
        if (found >= 0) {
            if (wasSelected)
                m_selected = m_lines.empty() ? -1 : 0;
            else if (remembered > found)
                m_selected = remembered - 1;
            Changed();
        }
        return;
    }
    const Line line{order->TolvOrderNo, OrderLine(order), order};
    if (!refresh)
        m_lines.insert(m_lines.begin(), line);
    else if (found >= 0)
        m_lines.insert(m_lines.begin() + found, line);
    while (int(m_lines.size()) > MaxEntries)
        m_lines.pop_back();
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
    ShowOthersOrder = IsOn(Preference("ShowOthersOrder"));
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

void TTradeHistory::sethist(TTOLVOrderBaseList *orderList)
{
    m_lines.clear();
    m_selected = -1;
    if (orderList)
        for (int i = 0; i < orderList->getTradeCount(); ++i) {
            TtolvTrade *trade = orderList->getTradeByIndex(i);
            if (Admitted(trade))
                m_lines.insert(m_lines.begin(), {trade->TradeNo, TradeLine(trade), trade});
        }
    if (!m_lines.empty())
        m_selected = 0;
    Changed();
}

void TTradeHistory::appendhist(TtolvTrade *trade, bool refresh)
{
    if (!Admitted(trade))
        return;
    const int found = Find(trade->TradeNo);
    if (found >= 0)
        m_lines.erase(m_lines.begin() + found);
    const Line line{trade->TradeNo, TradeLine(trade), trade};
    if (!refresh)
        m_lines.insert(m_lines.begin(), line);
    else if (found >= 0)
        m_lines.insert(m_lines.begin() + found, line);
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

void TApprovalOrderHistory::sethist(TTOLVOrderBaseList *orderList)
{
    if (!ApprovalHist)
        return;
    m_lines.clear();
    m_selected = -1;
    if (orderList)
        for (int i = 0; i < orderList->getOrderCount(); ++i) {
            TtolvOrder *order = orderList->getOrderByIndex(i);
            if (!order || order->Status != 5 || (!Entitled && !IsMine(order->User, order->Account)))
                continue;
            if (Find(order->TolvOrderNo) < 0)
                m_lines.push_back({order->TolvOrderNo, ApprovalLine(order), order});
        }
    if (!m_lines.empty())
        m_selected = 0;
    Changed();
}

void TApprovalOrderHistory::appendhist(TtolvOrder *order)
{
    if (!ApprovalHist || !order)
        return;
    const int found = Find(order->TolvOrderNo);
    if (order->Status != 5) {
        if (found < 0)
            return;
        m_lines.erase(m_lines.begin() + found);
        m_selected = m_lines.empty() ? -1 : 0;
        Changed();
        return;
    }
    if (!Entitled && !IsMine(order->User, order->Account))
        return;
    const Line line{order->TolvOrderNo, ApprovalLine(order), order};
    if (found < 0) {
        m_lines.insert(m_lines.begin(), line);
        m_selected = 0;
    } else {
        m_lines[size_t(found)] = line;
        m_selected = found;
    }
    Changed();
}
