/*
 * Totals the fills of a list of orders by side and shows them as eight figures in a small window
 * that stays on top. A refresh asks m_provider for the orders, converts each amount by its
 * currency's ratio and passes four sums to SetGridValue, which derives the net and turnover
 * figures. Ratio updates and a changed precision lead to a refresh, while a colour update only
 * restyles the controls. Those callbacks are registered under this object and removed again in the
 * destructor. Column edges are dragged through an event filter, and the buttons and window size
 * follow the column widths.
 */
#include "Source/Views/Orders/TTFilledShare.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/Colors.h"
#include "tickpanes/TStringAlignGrid.h"
#include "ui_TTFilledShare.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>

#include <cmath>

namespace {

const QString kColorUpdate = QStringLiteral("CID_COLORUPDATE");
const QString kDataPrecision = QStringLiteral("CID_DATAPRECISION");
// One width for each grid column; the constructor reads eight of them, so this array, the captions
// and the column count must change together.
constexpr int kWidths[] = {100, 100, 105, 105, 100, 100, 105, 105};

} // namespace

TTFilledShare::TTFilledShare(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), ui(new Ui::TTFilledShare),
      m_formatter(std::make_unique<TFormatter>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TTFilledShare"));
    // Raised above the others without taking the focus from the book.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    TStringAlignGrid *grid = ui->FilledShareGrid;
    grid->setColCount(8);
    grid->setRowCount(2);
    grid->setFixedRows(1);
    grid->setDefaultRowHeight(18);
    grid->setShowGrid(true);
    grid->setFocusPolicy(Qt::NoFocus);
    QFont bold = grid->font();
    bold.setBold(true);
    grid->setFont(bold);
    for (int i = 0; i < 8; ++i)
        grid->setColWidth(i, kWidths[i]);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const char *captions[] = {"Ls", "Ss", "net s", "Turnover s", "L$", "S$", "net $", "Turnover $"};
    for (int i = 0; i < 8; ++i)
        grid->setCells(i, 0, QString::fromLatin1(captions[i]));
    for (TjyxButton *button : {ui->btnRefresh, ui->btnClose}) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(ui->btnRefresh, &QPushButton::clicked, this, &TTFilledShare::btnRefreshClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &TTFilledShare::btnCloseClick);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { changecol(); });
    // Without tracking, Qt reports moves only while a button is held, and the cursor could not
    // change when it passes over a column edge.
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
    m_amountPrecision = ReadAmountPrecision();
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RegisterChannelizedCallback(kColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
    events->RegisterChannelizedCallback(kDataPrecision, [this](void *, void *) { updateDataPrecision(); }, this, this);
    TCurrencyProcessor::GetInstance()->RegisterRatioUpdate(this, [this](void *, void *) { RefreshFilledShare(); }, this);
    updateColor();
    changecol();
    // Comes after changecol, which sets the window's width, so that rect() already has the final
    // size when the centre is worked out.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TTFilledShare::~TTFilledShare()
{
    // The callbacks go before the ui is deleted, because their handlers use the grid and the
    // buttons.
    TRv7EventMgr *events = TRv7EventMgr::GetInstance();
    events->RemoveChannelizedCallback(kColorUpdate, this);
    events->RemoveChannelizedCallback(kDataPrecision, this);
    TCurrencyProcessor::GetInstance()->RemoveRatioUpdate(this);
    delete ui;
}

TStringAlignGrid *TTFilledShare::Grid() const
{
    return ui->FilledShareGrid;
}

TjyxButton *TTFilledShare::RefreshButton() const
{
    return ui->btnRefresh;
}

TjyxButton *TTFilledShare::CloseButton() const
{
    return ui->btnClose;
}

QStringList TTFilledShare::Figures() const
{
    QStringList figures;
    for (int i = 0; i < 8; ++i)
        figures << ui->FilledShareGrid->cells(i, 1);
    return figures;
}

int TTFilledShare::ReadAmountPrecision()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    bool ok = false;
    const int precision =
        config ? config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("AmountPrecision")).trimmed().toInt(&ok) : 0;
    // The ok flag keeps a configured 0 apart from text that is no number. "0" gives 0 decimals;
    // missing, unreadable or negative values give 2.
    return ok && precision >= 0 ? precision : 2;
}

void TTFilledShare::RefreshFilledShare()
{
    // Until a provider is set the figures stay as they are, and the refresh is not counted.
    if (!m_provider)
        return;
    ++m_refreshes;
    QList<TtolvOrder *> orders;
    m_provider(orders, true);
    qint64 buyQty = 0, sellQty = 0;
    double buyAmount = 0, sellAmount = 0;
    TCurrencyProcessor *currencies = TCurrencyProcessor::GetInstance();
    for (const TtolvOrder *order : std::as_const(orders)) {
        if (!order)
            continue;
        const qint64 q = order->FillQty;
        const double p = order->getAveragePrice();
        const TCurrencyData *currency = currencies->GetCurrencys(order->Currency);
        // A currency without data counts at a ratio of 1. With data, 200 filled at 5 and a ratio
        // of 7.8 add 7800 to the amount.
        const double r = currency ? currency->Ratio : 1.0;
        // Side 0 is a buy, and every other value is added to the sells.
        if (order->Side == 0) {
            buyQty += q;
            buyAmount += r * double(q) * p;
        } else {
            sellQty += q;
            sellAmount += r * double(q) * p;
        }
    }
    SetGridValue(sellQty, buyQty, sellAmount, buyAmount);
}

// Quantities show buys as positive and sells as negative; amounts follow the money, so buys are
// negative. Buying 300 for 3000 and selling 100 for 1100 gives, before formatting, 300, -100, 200
// and 400 for the quantities, then -3000, 1100, -1900 and 4100 for the amounts.
void TTFilledShare::SetGridValue(qint64 sellQty, qint64 buyQty, double sellAmount, double buyAmount)
{
    TStringAlignGrid *grid = ui->FilledShareGrid;
    const auto quantity = [this](qint64 value) { return m_formatter->IntegerFormat(value); };
    const auto amount = [this](double value) {
        return m_formatter->FloatFormat(m_amountPrecision, false, (long double)value).trimmed();
    };
    const qint64 net = buyQty - sellQty;
    grid->setCells(0, 1, u'+' + quantity(buyQty));
    grid->setCells(1, 1, quantity(sellQty > 0 ? -sellQty : sellQty));
    grid->setCells(2, 1, net == 0 ? QStringLiteral("0") : quantity(net));
    grid->setCells(3, 1, quantity(std::llabs(buyQty) + std::llabs(sellQty)));
    // Negated only when above zero, so that an empty total does not reach the formatter as a
    // negative zero.
    grid->setCells(4, 1, amount(buyAmount > 0 ? -buyAmount : buyAmount));
    grid->setCells(5, 1, amount(sellAmount));
    grid->setCells(6, 1, amount(sellAmount - buyAmount));
    grid->setCells(7, 1, amount(std::fabs(buyAmount) + std::fabs(sellAmount)));
}

void TTFilledShare::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!config)
        return;
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // A key that is blank in the scheme leaves that colour as it stands, so each colour below is
    // tested before it is applied.
    const auto has = [&](const char *key) {
        return !config->GetStrValue(scheme, QString::fromLatin1(key)).trimmed().isEmpty();
    };
    const auto colour = [&](const char *key) { return platform::ToQColor(config->GetColorValue(scheme, QString::fromLatin1(key))); };
    TStringAlignGrid *grid = ui->FilledShareGrid;
    if (has("BackColor")) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colour("BackColor"));
        setPalette(palette);
        setAutoFillBackground(true);
    }
    for (TjyxButton *button : {ui->btnRefresh, ui->btnClose}) {
        if (has("ButtonBackColor"))
            button->SetColor(config->GetColorValue(scheme, QStringLiteral("ButtonBackColor")));
        if (has("ButtonFontColor"))
            button->SetFontColor(config->GetColorValue(scheme, QStringLiteral("ButtonFontColor")));
    }
    QPalette palette = grid->palette();
    if (has("GridBackColor"))
        palette.setColor(QPalette::Base, colour("GridBackColor"));
    if (has("DataColor"))
        palette.setColor(QPalette::Text, colour("DataColor"));
    grid->setPalette(palette);
    if (has("TitleBackColor") || has("TitleFontColor"))
        grid->setFixedColor(has("TitleBackColor") ? colour("TitleBackColor") : QColor(),
                            has("TitleFontColor") ? colour("TitleFontColor") : QColor());
    if (has("coHorzLineColor") || has("coVertLineColor")) {
        // The style sheet has one colour for all grid lines; the horizontal one wins when both are
        // configured.
        const QColor line = has("coHorzLineColor") ? colour("coHorzLineColor") : colour("coVertLineColor");
        grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(line.name()));
    }
}

void TTFilledShare::updateDataPrecision()
{
    const int precision = ReadAmountPrecision();
    // Refreshing asks the provider for the orders again, so it is skipped when the number of
    // decimals has not changed.
    if (precision == m_amountPrecision)
        return;
    m_amountPrecision = precision;
    RefreshFilledShare();
}

// Finds the column whose right edge lies within 3 pixels of x, or -1. An edge at 100 is caught
// from 97 to 103, and where edges lie close together the leftmost column wins.
int TTFilledShare::EdgeAt(int x) const
{
    const TStringAlignGrid *grid = ui->FilledShareGrid;
    for (int i = 0; i < grid->colCount(); ++i) {
        const int right = grid->columnViewportPosition(i) + grid->colWidth(i);
        if (std::abs(x - right) <= 3)
            return i;
    }
    return -1;
}

bool TTFilledShare::eventFilter(QObject *watched, QEvent *event)
{
    TStringAlignGrid *grid = ui->FilledShareGrid;
    if (watched != grid->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Any button but the left one resets the drag. A press on an edge is consumed, so the grid
        // does not treat it as a click on a cell.
        m_dragColumn = mouse->button() == Qt::LeftButton ? EdgeAt(int(mouse->position().x())) : -1;
        if (m_dragColumn >= 0)
            return true;
        break;
    }
    case QEvent::MouseMove: {
        const int x = int(static_cast<QMouseEvent *>(event)->position().x());
        if (m_dragColumn >= 0) {
            // The width is measured from the column's left edge and held at zero when the mouse
            // goes past it.
            grid->setColWidth(m_dragColumn, std::max(0, x - grid->columnViewportPosition(m_dragColumn)));
            return true;
        }
        grid->viewport()->setCursor(EdgeAt(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragColumn >= 0) {
            m_dragColumn = -1;
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Lines up the buttons to the right of the columns and sizes the grid and window to fit, keeping
// the height. The starting widths add up to 820, which puts the buttons at 828 and makes the grid
// 904 and the window 916 wide.
void TTFilledShare::changecol()
{
    TStringAlignGrid *grid = ui->FilledShareGrid;
    int sum = 0;
    for (int i = 0; i < grid->colCount(); ++i)
        if (grid->colWidth(i) > 0)
            sum += grid->colWidth(i);
    ui->btnRefresh->move(sum + 8, 0);
    ui->btnClose->move(sum + 8, 20);
    const int left = ui->btnClose->x();
    grid->resize(left + 76, height());
    resize(left + 88, height());
}
