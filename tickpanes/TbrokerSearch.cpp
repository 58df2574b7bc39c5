/*
 * Looks up a typed broker number and lists that broker's queue places in a grid. Enter in the edit
 * leads to setSymbol, which normalizes the number, shows the broker's name and listens to the feed
 * item "BID_" plus the number. That item's updates go through processBrokerMessage to FillSide,
 * once for each side, and then fire OnUpdate, which the host window uses to refresh its caption.
 * Fonts and colors take a separate path: their setters end in ApplyColors, which colors whole
 * columns by side.
 */
#include "tickpanes/TbrokerSearch.h"

#include "platform/CodePage.h"
#include "platform/FontSeam.h"
#include "platform/IniFile.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/tolvBroker.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvPriceText.h"
#include "tickpanes/PriceListColorScheme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Four columns for each side, and one fixed heading row above ten rows of places; PlaceCol and
// PlaceRow count on this layout.
constexpr int kTbrokerSearchCols = 8;
constexpr int kRows = 11;

} // namespace

TbrokerSearch::TbrokerSearch(QWidget *parent) : QFrame(parent), m_item(this)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(4);
    m_edit = new QLineEdit(this);
    m_edit->setMaxLength(8);
    m_edit->setFixedWidth(80);
    // The edit's key presses pass through eventFilter, which picks out Enter.
    m_edit->installEventFilter(this);
    m_label = new QLabel(this);
    top->addWidget(m_edit);
    top->addWidget(m_label, 1);
    outer->addLayout(top);

    m_grid = new TStringAlignGrid(this);
    m_grid->setColCount(kTbrokerSearchCols);
    m_grid->setRowCount(kRows);
    m_grid->setFixedRows(1);
    m_grid->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    outer->addWidget(m_grid, 1);

    m_menu = new QMenu(this);
    m_fontAction = m_menu->addAction(tr("Font..."));
    connect(m_fontAction, &QAction::triggered, this, &TbrokerSearch::ChooseFont);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_grid->viewport()->mapToGlobal(pos)); });

    // Also sets the row height and column width and applies the default colors, so it has to come
    // after the grid is made.
    setTextFont(font());
}

// Lets go of the item while the grid and label still exist, since its callback writes to the grid.
// The child widgets die later, in the base class destructor, so m_edit can still be used here.
TbrokerSearch::~TbrokerSearch()
{
    m_item.set(nullptr);
    m_edit->removeEventFilter(this);
}

bool TbrokerSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            brokerEnter();
            // Enter is used up here and does not reach the edit; other keys pass on.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TbrokerSearch::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_fontAction->setText(tr("Font..."));
    QFrame::changeEvent(event);
}

void TbrokerSearch::brokerEnter() { setSymbol(m_edit->text()); }

QString TbrokerSearch::brokerName() const { return m_label->text(); }

void TbrokerSearch::setSymbol(const QString &number)
{
    // The feed pads short numbers to five digits; brokers go by four.
    QString s = Convertsymbol(number.trimmed());
    // Only one zero goes: "00123" becomes "0123", so the four-digit form keeps its own leading
    // zero.
    if (s.startsWith(u'0'))
        s.remove(0, 1);
    m_symbol = s;
    m_edit->setText(s);
    // Drops the former broker's item before the new one is looked up.
    m_item.set(nullptr);
    if (!s.isEmpty()) {
        const std::shared_ptr<const tolvBroker> broker = tolvBroker::brokerOf(s);
        m_label->setText(broker ? broker->name : QString());
        // A known broker is followed under the number in its own entry, an unknown one under the
        // number as typed and normalized.
        const QString code = broker ? broker->number : s;
        if (TsubMgr *mgr = TsubMgr::last()) {
            m_item.set(mgr->symbolOf(QStringLiteral("BID_") + code));
            m_item.listen([this](TsubItem *item) { processBrokerMessage(item); });
            TsubItem *item = m_item.get();
            // An item that already has data fills the grid at once, without waiting for an update.
            // Otherwise the cells are cleared, so that the former broker's places do not stand
            // under the new number.
            if (item && (item->State == 1 || item->State == 3))
                processBrokerMessage(item);
            else
                ClearPlaces();
        }
    }
    // The next number typed replaces this one.
    m_edit->selectAll();
}

// Starts at row 1 to leave the heading row alone.
void TbrokerSearch::ClearPlaces()
{
    for (int c = 0; c < kTbrokerSearchCols; ++c)
        for (int r = 1; r < kRows; ++r)
            m_grid->setCells(c, r, QString());
}

// Writes one side from a comma-separated list, going down each column in turn: place 13 lands in
// row 4 of column 1 for bids, or of column 5 for asks. All forty cells are written, so a shorter
// list blanks what a longer one left behind.
void TbrokerSearch::FillSide(TsubItem *item, int attr, bool ask)
{
    LineParser parser(platform::FromUnicode(item->getValue(attr), -1), false, ",");
    QByteArray token;
    bool more = true;
    for (int place = 0; place < Places; ++place) {
        QString text;
        // Once the parser runs out, more stays false and Next is not called again.
        if (more && (more = parser.Next(token))) {
            token = token.trimmed();
            // A "0" entry keeps its place in the queue but shows as a blank cell.
            if (token != "0")
                text = platform::ToUnicode(token, -1);
        }
        m_grid->setCells(PlaceCol(place, ask), PlaceRow(place), text);
    }
}

void TbrokerSearch::processBrokerMessage(TsubItem *item)
{
    if (!item)
        return;
    FillSide(item, 120, false);
    FillSide(item, 121, true);
    // Fired after both sides are written, so a handler finds the grid complete.
    OnUpdate(this);
}

QFont TbrokerSearch::TextFont() const { return m_grid->font(); }

void TbrokerSearch::setTextFont(const QFont &font)
{
    setFont(font);
    m_grid->setFont(font);
    m_grid->fitRowHeightToFont();
    // Columns are six capital M wide in the new font. The parameter hides the font() method, hence
    // this->font().
    m_grid->setDefaultColWidth(QFontMetrics(this->font()).horizontalAdvance(QStringLiteral("MMMMMM")));
    ApplyColors();
}

void TbrokerSearch::ChooseFont()
{
    platform::FontRequest request;
    request.font = m_grid->font();
    request.parent = this;
    // The request carries the chosen font back; when the call returns false, the current font
    // stays.
    if (platform::ShowFontRequest(request))
        setTextFont(request.font);
}

void TbrokerSearch::ApplyColors()
{
    for (int c = 0; c < kTbrokerSearchCols; ++c) {
        // The same split at column 4 as in PlaceCol. Row 0 gets its own label color over the
        // column's.
        const bool ask = c >= 4;
        m_grid->setColColor(c, platform::ToQColor(ask ? m_sellColor : m_buyColor));
        m_grid->setColTextColor(c, platform::ToQColor(ask ? m_sellTextColor : m_buyTextColor));
        m_grid->setCellColor(c, 0, platform::ToQColor(ask ? m_sellLabelColor : m_buyLabelColor));
    }
}

void TbrokerSearch::setColorScheme(const QString &section)
{
    // The name is kept even when the section cannot be opened; the colors then stay as they were.
    m_colorScheme = section;
    const TColorSchemeSection scheme(section);
    if (!scheme.opened())
        return;
    scheme.read("coBuyColorBground", m_buyColor);
    scheme.read("coBuyColorFground", m_buyTextColor);
    scheme.read("coBuyColorLabel", m_buyLabelColor);
    scheme.read("coSellColorBground", m_sellColor);
    scheme.read("coSellColorFground", m_sellTextColor);
    scheme.read("coSellColorLabel", m_sellLabelColor);
    ApplyColors();
}

// Each setter recolors the whole grid, so a change shows at once.
#define BROKER_SEARCH_COLOR_SETTER(setter, member)                                                                    \
    void TbrokerSearch::setter(TColor c)                                                                               \
    {                                                                                                                  \
        member = c;                                                                                                    \
        ApplyColors();                                                                                                 \
    }
BROKER_SEARCH_COLOR_SETTER(setBuyColor, m_buyColor)
BROKER_SEARCH_COLOR_SETTER(setBuyLabelColor, m_buyLabelColor)
BROKER_SEARCH_COLOR_SETTER(setBuyTextColor, m_buyTextColor)
BROKER_SEARCH_COLOR_SETTER(setSellColor, m_sellColor)
BROKER_SEARCH_COLOR_SETTER(setSellLabelColor, m_sellLabelColor)
BROKER_SEARCH_COLOR_SETTER(setSellTextColor, m_sellTextColor)
#undef BROKER_SEARCH_COLOR_SETTER

TBrokerFm::TBrokerFm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(540, 240);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pane = new TbrokerSearch(this);
    layout->addWidget(m_pane);
    setWindowTitle(tr("Broker "));
    // setSymbol sets the label before it processes data, so the name read here belongs to the
    // current broker.
    m_pane->OnUpdate.Set(static_cast<QObject *>(this),
                         [this](QObject *) { setWindowTitle(tr("Broker ") + m_pane->brokerName()); });
}

TBrokerFm::~TBrokerFm() = default;
