#include "Source/Views/Market/TRv7PaneView.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CommaText.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TAMSPrice.h"
#include "tickpanes/TAMSPriceFr.h"
#include "tickpanes/TMultiPriceOptionsFrame.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TTradeInfoManager.h"
#include "tickpanes/TfutureFr.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TCustomNotifier.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

// The instrument's live item, when the feed holds it already.
const TsubItem *ItemOf(const QString &symbol)
{
    TsubMgr *mgr = TsubMgr::last();
    return mgr && !symbol.isEmpty() ? mgr->FindItem(symbol) : nullptr;
}

bool Answered(const TsubItem *item)
{
    return item && item->State != 0;
}

// An answered item that carries a bid, an ask or a last price.
bool Priced(const TsubItem *item)
{
    return Answered(item) &&
           (!item->getValue(1).trimmed().isEmpty() || !item->getValue(2).trimmed().isEmpty() ||
            !item->getValue(3).trimmed().isEmpty());
}

// "<symbol> bid <b> ask <a> last <l>", each price when the item has it.
QString PricesOf(const TsubItem *item)
{
    QString text = item->Key();
    const std::pair<int, const char *> prices[] = {{1, " bid "}, {2, " ask "}, {3, " last "}};
    for (const auto &[id, label] : prices)
        if (const QString value = item->getValue(id).trimmed(); !value.isEmpty())
            text += QLatin1String(label) + value;
    return text;
}

// The non-empty cells of a grid row, joined by blanks.
QString RowText(const TStringAlignGrid *grid, int row)
{
    QStringList cells;
    for (int col = 0; grid && row >= 0 && row < grid->rowCount() && col < grid->colCount(); ++col)
        if (const QString text = grid->cells(col, row).trimmed(); !text.isEmpty())
            cells << text;
    return cells.join(u' ');
}

// The futures exchanges of the market list, the futures exchange first; the
// stock exchange has no chains.
QStringList ChainExchanges()
{
    QString text = TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("exchangeList"));
    QStringList codes;
    for (const QString &code : platform::FromCommaText(text))
        if (!code.trimmed().isEmpty())
            codes << code.trimmed();
    if (codes.isEmpty())
        if (const QStringList *markets = TUserConfigMgr::GetInstance()->ExchangeList)
            codes = *markets;
    codes.removeAll(QStringLiteral("SEHK"));
    codes.removeAll(QStringLiteral("HKFE"));
    codes.prepend(QStringLiteral("HKFE"));
    return codes;
}

} // namespace

TRv7PaneView::TRv7PaneView(TPaneKind kind, QWidget *owner)
    : TFrameRv7Base(owner), m_kind(kind)
{
}

TRv7PaneView::~TRv7PaneView()
{
    // The panes go with the widget below; their controls no longer reach
    // this view meanwhile.
    if (m_options)
        disconnect(m_options->monthCombo(), nullptr, this, nullptr);
    if (m_futures) {
        m_futures->OnSymbolReady.Clear(this);
        m_futures->OnMonthCodeReady.Clear(this);
    }
    // The ticker store follows a symbol for as long as a page shows it.
    if (m_quote && !m_symbol.isEmpty())
        TTradeInfoManager::GetInstance()->HandleSymbolChanged(m_symbol, QString());
}

QString TRv7PaneView::GetFrameName() const
{
    switch (m_kind) {
    case TPaneKind::PriceDepth:
        return QStringLiteral("PriceDepth");
    case TPaneKind::Ticker:
        return QStringLiteral("Ticker");
    case TPaneKind::OrderDepth:
        return QStringLiteral("Order Depth");
    case TPaneKind::FuturesChain:
        return QStringLiteral("FutureEntry");
    case TPaneKind::OptionChain:
        return QStringLiteral("Options");
    }
    return QString();
}

int TRv7PaneView::GetFrameMenuItemIndex() const
{
    return 1 + int(m_kind);
}

QString TRv7PaneView::GetMenuCaption() const
{
    switch (m_kind) {
    case TPaneKind::PriceDepth:
        return tr("Price Depth");
    case TPaneKind::Ticker:
        return tr("Ticker");
    case TPaneKind::OrderDepth:
        return Rv7ResourceLabel::OrderDepth.Fetch();
    case TPaneKind::FuturesChain:
        return tr("Futures Chain");
    case TPaneKind::OptionChain:
        return tr("Option Chain");
    }
    return QString();
}

QString TRv7PaneView::Symbol() const
{
    if (m_futures) {
        QString underlyer = m_futures->underlyer();
        if (underlyer.endsWith(u'*'))
            underlyer.chop(1);
        return underlyer;
    }
    if (m_options)
        return m_options->Symbol();
    return m_symbol;
}

QString TRv7PaneView::GetTitleCaption() const
{
    const QString symbol = Symbol();
    return symbol.isEmpty() ? GetMenuCaption() : GetMenuCaption() + QStringLiteral(" - ") + symbol;
}

void TRv7PaneView::ChainShown()
{
    const QString symbol = Symbol();
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    OnCaptionReset(this, GetTitleCaption());
}

QRect TRv7PaneView::GetDefaultSize() const
{
    switch (m_kind) {
    case TPaneKind::PriceDepth:
        return {QPoint(0, 0), TpriceDepthFr::ReadableSize()};
    case TPaneKind::Ticker:
        return {0, 0, 520, 330};
    case TPaneKind::OrderDepth:
        return {QPoint(0, 0), TorderDepthFr::ReadableSize()};
    case TPaneKind::FuturesChain:
    case TPaneKind::OptionChain:
        break;
    }
    return {0, 0, 640, 360};
}

TFrameRv7Base *TRv7PaneView::Clone()
{
    auto *view = new TRv7PaneView(m_kind, nullptr);
    view->BuildPane();
    return view;
}

void TRv7PaneView::BuildPane()
{
    if (m_built)
        return;
    m_built = true;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (m_kind == TPaneKind::PriceDepth || m_kind == TPaneKind::OrderDepth) {
        // These panes have no symbol box of their own.
        m_symbolBox = new QLineEdit(this);
        m_symbolBox->setObjectName(QStringLiteral("edtSymbol"));
        m_symbolBox->setPlaceholderText(tr("Symbol"));
        connect(m_symbolBox, &QLineEdit::returnPressed, this, &TRv7PaneView::SymbolEntered);
        layout->addWidget(m_symbolBox);
    }
    switch (m_kind) {
    case TPaneKind::PriceDepth:
        m_priceDepth = new TpriceDepthFr(this);
        // The pane's font follows its height over its grid's rows: five
        // rows of levels in a window about twice as wide as high keep the
        // font within the width of a column, where three wide rows would
        // grow it past every price.
        m_priceDepth->setFrameDimension(fdVertical);
        layout->addWidget(m_priceDepth, 1);
        break;
    case TPaneKind::Ticker: {
        // The quote page in its own small window, its five-line ticker fed by
        // the trade ticker store.
        m_quote = new TAMSPrice(this);
        m_quote->setWindowFlags(Qt::Widget);
        layout->addWidget(m_quote, 1);
        TAMSPriceFr *page = m_quote->page();
        page->setShowBSInTradeRecord(true);
        TCustomNotifier::GetInstance()->RegisterCallback(
            page, [page](void *data, void *custom) { page->HandleTradeInfoUpdate(data, custom); });
        page->OnSymbolChanged.Set(this, [this](QString oldSymbol, QString newSymbol) {
            TTradeInfoManager::GetInstance()->HandleSymbolChanged(oldSymbol, newSymbol);
            m_symbol = newSymbol;
            OnCaptionReset(this, GetTitleCaption());
        });
        break;
    }
    case TPaneKind::OrderDepth:
        m_orderDepth = new TorderDepthFr(this);
        layout->addWidget(m_orderDepth, 1);
        break;
    case TPaneKind::FuturesChain:
        m_futures = new TfutureFr(this);
        layout->addWidget(m_futures, 1);
        // The pane lists nothing until it has an exchange: it offers the
        // market's and fills from the first one's first underlyer.
        m_futures->SetExchangeList(ChainExchanges());
        m_futures->OnSymbolReady.Set(this, [this](const QStringList &) { ChainShown(); });
        m_futures->OnMonthCodeReady.Set(this, [this](const TFutureMonthMap &) { ChainShown(); });
        break;
    case TPaneKind::OptionChain:
        m_options = new TMultiPriceOptionsFrame(this);
        layout->addWidget(m_options, 1);
        // The month list refills once the underlyer's options are known.
        connect(m_options->monthCombo(), &QComboBox::currentTextChanged, this, [this] { ChainShown(); });
        break;
    }
}

void TRv7PaneView::SymbolEntered()
{
    if (m_symbolBox)
        ShowSymbol(m_symbolBox->text().trimmed());
}

void TRv7PaneView::ShowSymbol(const QString &symbol, const QString &exchange, const QString &underlyer)
{
    if (!m_built)
        return;
    QString exch = exchange;
    QString under = underlyer;
    if ((m_kind == TPaneKind::FuturesChain || m_kind == TPaneKind::OptionChain) && !symbol.isEmpty()) {
        // A contract names its exchange and underlyer; an underlyer itself
        // has no exchange of its own in the feed.
        if (TsubMgr *mgr = TsubMgr::last(); mgr && (exch.isEmpty() || under.isEmpty())) {
            const TsubItem *item = mgr->FindItem(symbol);
            if (exch.isEmpty() && item)
                exch = item->getValue(20);
            if (under.isEmpty() && item)
                under = item->getValue(141).trimmed();
        }
        if (under.isEmpty())
            under = symbol.size() > 3 ? symbol.left(3) : symbol;
    }
    switch (m_kind) {
    case TPaneKind::PriceDepth:
        m_symbol = symbol;
        m_priceDepth->setSymbol(symbol);
        break;
    case TPaneKind::Ticker:
        // The page's symbol-changed event keeps m_symbol.
        m_quote->page()->setSymbol(symbol);
        break;
    case TPaneKind::OrderDepth:
        m_symbol = symbol;
        m_orderDepth->setSymbol(symbol);
        break;
    case TPaneKind::FuturesChain:
        m_symbol = under;
        if (!exch.isEmpty())
            m_futures->setExch(exch);
        m_futures->setUnderlyer(under);
        break;
    case TPaneKind::OptionChain:
        m_symbol = under;
        if (!exch.isEmpty())
            m_options->setExch(exch);
        m_options->setSymbol(under);
        break;
    }
    if (m_symbolBox)
        m_symbolBox->setText(m_symbol);
    OnCaptionReset(this, GetTitleCaption());
}

void TRv7PaneView::SetupParam(const QStringList &params)
{
    if (params.isEmpty())
        return;
    const QStringList fields = platform::FromCommaText(params.first());
    const QString symbol = platform::ValueOfName(fields, u"Symbol").trimmed();
    if (symbol.isEmpty())
        return;
    ShowSymbol(symbol, platform::ValueOfName(fields, u"Exch").trimmed(),
               platform::ValueOfName(fields, u"Underlyer").trimmed());
}

QByteArray TRv7PaneView::GetLayoutData() const
{
    if (m_futures) {
        // Exchange and underlyer list name first, then the pane's own form
        // data (which names the kind, and for options the month and side).
        if (m_futures->underlyer().isEmpty())
            return QByteArray();
        return GetBytes(QStringLiteral("%1,%2,").arg(m_futures->exch(), m_futures->underlyer()) +
                        m_futures->formData());
    }
    if (m_options)
        return m_options->Symbol().isEmpty() ? QByteArray() : GetBytes(m_options->formData());
    return m_symbol.isEmpty() ? QByteArray() : GetBytes(QStringLiteral("Symbol=") + m_symbol);
}

void TRv7PaneView::SetLayoutData(const QByteArray &bytes)
{
    const QString text = GetString(bytes);
    const QStringList fields = platform::FromCommaText(text);
    const QString symbol = platform::ValueOfName(fields, u"Symbol").trimmed();
    if (!symbol.isEmpty() || !m_built || fields.isEmpty()) {
        // A view's own "Symbol=" entry (what a chain kept before it kept its
        // pane's form data).
        if (!symbol.isEmpty())
            ShowSymbol(symbol);
        return;
    }
    if (m_futures) {
        if (!fields.value(0).trimmed().isEmpty())
            m_futures->setExch(fields.value(0).trimmed());
        m_futures->setUnderlyer(fields.value(1).trimmed());
        m_futures->setFormData(text);
    } else if (m_options) {
        m_options->setFormData(text);
    }
    ChainShown();
}

const TsubItem *TRv7PaneView::FirstPricedMember() const
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return nullptr;
    if (m_futures) {
        const TmultiPriceFr *list = m_futures->priceList();
        for (int i = 0; i < list->getCount(); ++i)
            if (const TsubItem *item = list->itemAt(i); Priced(item))
                return item;
        return nullptr;
    }
    if (m_symbol.isEmpty())
        return nullptr;
    // The chain's member list ("<underlyer>*" for the options).
    for (int i = 0; i < mgr->ListCount(); ++i) {
        const TsubList *list = mgr->ListAt(i);
        if (!list || list->State != 1 || !list->Name.startsWith(m_symbol))
            continue;
        for (const QString &member : list->Strings)
            if (const TsubItem *item = mgr->FindItem(member.trimmed()); Priced(item))
                return item;
    }
    return nullptr;
}

bool TRv7PaneView::HasData() const
{
    switch (m_kind) {
    case TPaneKind::PriceDepth:
    case TPaneKind::OrderDepth:
        return Priced(ItemOf(m_symbol));
    case TPaneKind::Ticker:
        return m_quote && Priced(m_quote->page()->item());
    case TPaneKind::FuturesChain:
    case TPaneKind::OptionChain:
        return FirstPricedMember() != nullptr;
    }
    return false;
}

QString TRv7PaneView::FirstDataText() const
{
    if (!HasData())
        return QString();
    switch (m_kind) {
    case TPaneKind::PriceDepth: {
        // The best level as the grid shows it.
        const TStringAlignGrid *grid = m_priceDepth->grid();
        return PricesOf(ItemOf(m_symbol)) + QStringLiteral("; level 1: ") + RowText(grid, 1);
    }
    case TPaneKind::Ticker: {
        const TAMSPriceFr *page = m_quote->page();
        const TStringAlignGrid *right = page->rightGrid();
        // The price row holds "BID" in its first cell; the first depth level
        // lies two rows below, the newest trade just above the price row.
        int priceRow = -1;
        for (int row = 0; row < right->rowCount() && priceRow < 0; ++row)
            if (right->cells(0, row) == QLatin1String("BID"))
                priceRow = row;
        QString text = PricesOf(page->item()) + QStringLiteral("; ") + RowText(right, priceRow) +
                       QStringLiteral("; level 1: ") + RowText(right, priceRow + 2);
        if (priceRow > 1)
            text += QStringLiteral("; newest trade: ") + RowText(right, priceRow - 1);
        return text;
    }
    case TPaneKind::OrderDepth:
        return PricesOf(ItemOf(m_symbol));
    case TPaneKind::FuturesChain:
    case TPaneKind::OptionChain:
        return PricesOf(FirstPricedMember());
    }
    return QString();
}
