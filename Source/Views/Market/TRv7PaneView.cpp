#include "Source/Views/Market/TRv7PaneView.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CommaText.h"
#include "tickpanes/TAMSPrice.h"
#include "tickpanes/TAMSPriceFr.h"
#include "tickpanes/TMultiPriceOptionsFrame.h"
#include "tickpanes/TTradeInfoManager.h"
#include "tickpanes/TfutureFr.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TCustomNotifier.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QLineEdit>
#include <QVBoxLayout>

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

} // namespace

TRv7PaneView::TRv7PaneView(TPaneKind kind, QWidget *owner)
    : TFrameRv7Base(owner), m_kind(kind)
{
}

TRv7PaneView::~TRv7PaneView()
{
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

QString TRv7PaneView::GetTitleCaption() const
{
    return m_symbol.isEmpty() ? GetMenuCaption() : GetMenuCaption() + QStringLiteral(" - ") + m_symbol;
}

QRect TRv7PaneView::GetDefaultSize() const
{
    switch (m_kind) {
    case TPaneKind::PriceDepth:
        return {0, 0, 420, 200};
    case TPaneKind::Ticker:
        return {0, 0, 520, 330};
    case TPaneKind::OrderDepth:
        return {0, 0, 360, 320};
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
        break;
    case TPaneKind::OptionChain:
        m_options = new TMultiPriceOptionsFrame(this);
        layout->addWidget(m_options, 1);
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
    return m_symbol.isEmpty() ? QByteArray() : GetBytes(QStringLiteral("Symbol=") + m_symbol);
}

void TRv7PaneView::SetLayoutData(const QByteArray &bytes)
{
    const QString symbol = platform::ValueOfName(platform::FromCommaText(GetString(bytes)), u"Symbol").trimmed();
    if (!symbol.isEmpty())
        ShowSymbol(symbol);
}

bool TRv7PaneView::HasData() const
{
    switch (m_kind) {
    case TPaneKind::PriceDepth:
    case TPaneKind::OrderDepth:
        return Answered(ItemOf(m_symbol));
    case TPaneKind::Ticker:
        return m_quote && Answered(m_quote->page()->item());
    case TPaneKind::FuturesChain:
    case TPaneKind::OptionChain: {
        TsubMgr *mgr = TsubMgr::last();
        if (!mgr || m_symbol.isEmpty())
            return false;
        // The chain's member list has come (the option chain asks "<underlyer>*").
        for (int i = 0; i < mgr->ListCount(); ++i) {
            const TsubList *list = mgr->ListAt(i);
            if (list && list->State == 1 && list->Name.startsWith(m_symbol))
                return true;
        }
        return false;
    }
    }
    return false;
}
