#pragma once
// A view that shows one ready-made market-data pane of tickpanes as a window
// of the desktop: the price depth ("PriceDepth"), the quote page with its
// trade ticker ("Ticker", in the quote page's own small window), the order
// depth ("Order Depth"), the futures chain ("FutureEntry") and the option
// chain ("Options"). The market price window opens them with "Symbol=" (the
// order depth with "Exch=" and "Underlyer=" too); the Market menu opens them
// empty, and the symbol box on top (or the pane's own picker) takes one.
// The pane subscribes its data itself; the view keeps the symbol in its
// layout data, so a restored desktop shows the same instrument. The chains
// keep what their pane shows instead: the futures chain its exchange,
// underlyer, kind (and for options the month and side), the option chain its
// underlyer, exchange and month, each with the price list's own form data.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QString>

class QLineEdit;
class TAMSPrice;
class TMultiPriceOptionsFrame;
class TfutureFr;
class TorderDepthFr;
class TpriceDepthFr;
class TsubItem;

class TRv7PaneView : public TFrameRv7Base
{
    Q_OBJECT
public:
    enum class TPaneKind { PriceDepth, Ticker, OrderDepth, FuturesChain, OptionChain };

    explicit TRv7PaneView(TPaneKind kind, QWidget *owner = nullptr);
    ~TRv7PaneView() override;

    // The registered names, in registration order.
    static constexpr TPaneKind Kinds[] = {TPaneKind::PriceDepth, TPaneKind::Ticker, TPaneKind::OrderDepth,
                                           TPaneKind::FuturesChain, TPaneKind::OptionChain};

    TPaneKind Kind() const { return m_kind; }
    QString GetFrameName() const override;
    std::uint8_t GetFrameCategory() const override { return 4; }
    int GetFrameGroupIndex() const override { return 6; }
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    QString GetRequireEntitlement() const override { return QString(); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override;
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;

    // The instrument shown (the underlyer for the chains, as the pane's own
    // picker left it); empty for none.
    QString Symbol() const;
    // Shows the instrument (for the chains: the underlyer of the contract,
    // on the contract's exchange).
    void ShowSymbol(const QString &symbol, const QString &exchange = QString(), const QString &underlyer = QString());
    // True once the pane shows its first prices: its instrument's bid, ask
    // or last (for the chains, those of a listed contract).
    bool HasData() const;
    // What the pane shows of its first data, prices first ("HSIZ6 bid 20012
    // ask 20014 ..."); empty before it has any.
    QString FirstDataText() const;

    TpriceDepthFr *PriceDepth() const { return m_priceDepth; }
    TAMSPrice *QuoteWindow() const { return m_quote; }
    TorderDepthFr *OrderDepth() const { return m_orderDepth; }
    TfutureFr *FuturesChain() const { return m_futures; }
    TMultiPriceOptionsFrame *OptionChain() const { return m_options; }

private:
    void BuildPane();
    void SymbolEntered();
    // The chain's title follows the underlyer its pane shows.
    void ChainShown();
    // The first listed contract of the chain that has a price; none before.
    const TsubItem *FirstPricedMember() const;

    TPaneKind m_kind;
    QString m_symbol;
    // The panes and the box are the view's children.
    QLineEdit *m_symbolBox = nullptr;
    TpriceDepthFr *m_priceDepth = nullptr;
    TAMSPrice *m_quote = nullptr;
    TorderDepthFr *m_orderDepth = nullptr;
    TfutureFr *m_futures = nullptr;
    TMultiPriceOptionsFrame *m_options = nullptr;
    bool m_built = false;
};
