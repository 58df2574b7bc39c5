// The quote page's broker queues, special brokers and price clicks.
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TAMSPriceFr.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/tolvBroker.h"
#include "platform/CommaText.h"
#include "tolvlib/TsubItem.h"

namespace {

bool IsWholeNumber(const QString &s, long long &n)
{
    bool ok = false;
    n = s.toLongLong(&ok);
    return ok && !s.isEmpty() && !s.contains(u' ');
}

QString FourDigits(long long n)
{
    return n < 0 ? u'-' + QString::number(-n).rightJustified(4, u'0') : QString::number(n).rightJustified(4, u'0');
}

} // namespace

QString TAMSPriceFr::brokerToken(const QString &token, bool *separator)
{
    bool sep = false;
    QString shown = token;
    long long n = 0;
    if (IsWholeNumber(token, n)) {
        shown = FourDigits(n);
    } else if (token.contains(u's')) {
        sep = true;
    } else if (IsWholeNumber(token.mid(1), n)) {
        shown = FourDigits(n);
        sep = true;
    }
    if (separator)
        *separator = sep;
    return shown;
}

int TAMSPriceFr::QueueCapacity() const
{
    const int capacity = m_mode == TAMSPriceMode::Enhance1 ? 60 : 40;
    return m_showBrokerName ? capacity / 2 : capacity;
}

namespace {

struct QueueCell {
    int col;
    int row;
};

QueueCell QueuePosition(bool bid, int k, int capacity, int rows, bool names)
{
    if (bid)
        return {k / rows, k % rows + 1};
    return {(capacity + rows - 1) / rows + k / rows + (names ? 2 : 0), k % rows + 1};
}

} // namespace

void TAMSPriceFr::ClearQueue()
{
    const int rows = AMSLayoutOf(m_mode).queueDataRows;
    const int capacity = QueueCapacity();
    const Qt::Alignment align = (m_showBrokerName ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    for (bool bid : {true, false}) {
        for (int k = 0; k < capacity; ++k) {
            const QueueCell cell = QueuePosition(bid, k, capacity, rows, m_showBrokerName);
            if (cell.col >= m_queue->colCount() || cell.row >= m_queue->rowCount())
                continue;
            m_queue->cellModel()->setCell(cell.row, cell.col, TmultiPriceModel::Cell());
            m_queue->setCellAlignment(cell.col, cell.row, align);
            m_queue->setCellTextColor(cell.col, cell.row, platform::ToQColor(cell.col < 4 ? m_buyTextColor : m_sellTextColor));
            m_queue->setCellFont(cell.col, cell.row, m_queueColFonts[size_t(std::min(cell.col, 7))]);
        }
    }
    m_queueState.clear();
}

void TAMSPriceFr::FillQueue()
{
    TsubItem *it = item();
    const int rows = AMSLayoutOf(m_mode).queueDataRows;
    const int capacity = QueueCapacity();
    for (bool bid : {true, false}) {
        const QStringList tokens = it->getValue(bid ? 120 : 121).split(u',');
        const QColor header = m_queue->cellColor(bid ? 0 : 4, 0);
        for (int k = 0; k < capacity && k < tokens.size(); ++k) {
            const QString token = tokens[k].trimmed();
            if (token == u"0")
                continue;
            const QueueCell cell = QueuePosition(bid, k, capacity, rows, m_showBrokerName);
            if (cell.col >= m_queue->colCount() || cell.row >= m_queue->rowCount())
                continue;
            bool separator = false;
            const QString id = brokerToken(token, &separator);
            const std::shared_ptr<const tolvBroker> broker = tolvBroker::brokerOf(id.trimmed());
            const QString name = broker ? broker->name.trimmed() : id;
            m_queue->setCells(cell.col, cell.row, m_showBrokerName ? name : id);
            m_queue->setCellHint(cell.col, cell.row, m_showBrokerName ? id : name);
            if (separator)
                m_queue->setCellColor(cell.col, cell.row, header);
            const auto special = m_specialLookup.constFind(id);
            if (special != m_specialLookup.constEnd()) {
                QFont f = m_queue->cellFont(cell.col, cell.row);
                f.setBold(true);
                m_queue->setCellFont(cell.col, cell.row, f);
                if (m_specialColorSet)
                    m_queue->setCellTextColor(cell.col, cell.row, platform::ToQColor(*special));
                m_queueState.push_back(QPoint(cell.row, cell.col));
            }
        }
    }
}

void TAMSPriceFr::setShowBrokerName(bool on)
{
    ClearQueue(); // the cells of the old arrangement
    m_showBrokerName = on;
    m_brokerNameAction->setChecked(on);
    m_queue->setColCount(on ? 6 : 8);
    ProcessQuote();
    ApplyFont(TextFont(), true);
}

QString TAMSPriceFr::SpecialBroker() const { return platform::ToCommaText(m_specialBroker); }

void TAMSPriceFr::setSpecialBroker(const QString &commaText)
{
    m_specialBroker.clear();
    for (const QString &entry : platform::FromCommaText(commaText)) {
        QStringList ids;
        for (const QString &token : entry.split(u','))
            ids << brokerToken(token.trimmed());
        m_specialBroker << ids.join(u',');
    }
    RebuildSpecialLookup();
}

QString TAMSPriceFr::SpecialBrokerColor() const { return platform::ToCommaText(m_specialBrokerColor); }

void TAMSPriceFr::setSpecialBrokerColor(const QString &commaText)
{
    m_specialBrokerColor = platform::FromCommaText(commaText);
    if (!m_specialBrokerColor.isEmpty())
        m_specialColorSet = true;
    RebuildSpecialLookup();
}

void TAMSPriceFr::RebuildSpecialLookup()
{
    if (m_specialBroker.size() != m_specialBrokerColor.size()) {
        m_specialBrokerColor.clear();
        return;
    }
    m_specialLookup.clear();
    for (qsizetype i = 0; i < m_specialBroker.size(); ++i) {
        TColor colour = 0;
        if (!platform::TryStringToColor(m_specialBrokerColor[i].trimmed(), colour))
            colour = 0;
        for (const QString &id : m_specialBroker[i].split(u','))
            m_specialLookup.insert(id, colour);
    }
}

// --- clicks -----------------------------------------------------------------

void TAMSPriceFr::setDoubleClickCopy(bool on) { m_doubleClickCopy = on; }

void TAMSPriceFr::CellPressed(TStringAlignGrid *grid, int col, int row)
{
    m_clickArmed = item() && m_select.attrOf(col, row, grid == m_right) != -1;
    // Cells that stand for no attribute cannot be selected.
    if (!m_clickArmed)
        grid->setSelectedCell(-1, -1);
}

void TAMSPriceFr::CellClicked(TStringAlignGrid *grid, int, int, QPoint pos)
{
    TsubItem *it = item();
    if (!it || !m_clickArmed)
        return;
    const QWidget *area = grid->viewport();
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= area->width() || pos.y() >= area->height())
        return;
    if (grid == m_left && pos.x() < m_left->colWidth(0))
        return;
    const QPoint cell = QPoint(grid->selectedCol(), grid->selectedRow());
    int attr = m_select.attrOf(cell.x(), cell.y(), grid == m_right);
    if (attr == -1)
        return;
    const QString market = it->getValue(20).trimmed();
    if (market == u"HKFE" || m_byField.contains(market))
        attr = TAMSSelectList::countToPrice(attr);
    defaultSelection().DispatchSelect(it, attr, false);
}
