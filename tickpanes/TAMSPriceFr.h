#pragma once
// The quote page of one instrument: name, day figures, best bid and ask,
// up to ten depth levels with sizes and order counts or level prices, the
// spread steps around the last price, the broker queues of both sides, a
// five-line trade ticker, links to related instruments and two free text
// lines, all live from the price feed. A host window places the frame,
// gives it a symbol and handles its events; nothing in the package
// creates one. A click on a price, size or count goes to the price-click
// dispatcher.
#include "platform/Colors.h"
#include "tickpanes/AMSPriceCells.h"
#include "tickpanes/TAMSSelectList.h"
#include "tolvlib/tolvEvent.h"

#include <QFont>
#include <QFrame>
#include <array>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class TColorCombobox;
class TColorEdit;
class TcolList;
class TsubItem;
class TsubMgr;
class TStringAlignGrid;

using TAMSNotifyEvent = tolvEvent<QObject *>;                 // (Sender)
using TSymbolChgNotifyEvent = tolvEvent<QString, QString>;    // (oldsymbol, newsymbol)

class TAMSPriceFr : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TAMSPriceFr(QWidget *parent = nullptr, TAMSPriceMode mode = TAMSPriceMode::Normal);
    ~TAMSPriceFr() override;

    // --- symbol and data
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    TsubItem *item() const;
    TAMSPriceMode AMSPriceMode() const { return m_mode; }
    void setAMSPriceMode(TAMSPriceMode mode);
    QString MktListForPriceBySpread() const;
    void setMktListForPriceBySpread(const QString &commaText);
    QString MktListForPriceByField() const;
    void setMktListForPriceByField(const QString &commaText);
    // The price item's data callback.
    void processMessage(TsubItem *item);
    // Listener of the trade ticker store (TCustomNotifier, data: the store's
    // TTradeRecord): with ShowBSInTradeRecord the ticker rows show the marked
    // lines of the page's symbol. A host registers it with the page as the
    // custom value; the page takes the registration back when destroyed.
    void HandleTradeInfoUpdate(void *data, void *custom);

    // --- broker queues and clicks
    bool ShowBrokerName() const { return m_showBrokerName; }
    void setShowBrokerName(bool on);
    QString SpecialBroker() const;
    void setSpecialBroker(const QString &commaText);
    QString SpecialBrokerColor() const;
    void setSpecialBrokerColor(const QString &commaText);
    bool doubleClickCopy() const { return m_doubleClickCopy; }
    void setDoubleClickCopy(bool on);
    bool ShowBSInTradeRecord() const { return m_showBSInTradeRecord; }
    void setShowBSInTradeRecord(bool on);
    const TAMSSelectList &selectList() const { return m_select; }
    bool clickArmed() const { return m_clickArmed; }
    // A broker token as the queue shows it, and whether it marks a separator.
    static QString brokerToken(const QString &token, bool *separator = nullptr);

    // --- colours, fonts, sizing
    TColor LabelColor() const { return m_labelColor; }
    void setLabelColor(TColor c);
    TColor LabelTextColor() const { return m_labelTextColor; }
    void setLabelTextColor(TColor c);
    TColor BuyColor() const { return m_buyColor; }
    void setBuyColor(TColor c);
    TColor BuyLabelColor() const { return m_buyLabelColor; }
    void setBuyLabelColor(TColor c);
    TColor BuyTextColor() const { return m_buyTextColor; }
    void setBuyTextColor(TColor c);
    TColor SellColor() const { return m_sellColor; }
    void setSellColor(TColor c);
    TColor SellLabelColor() const { return m_sellLabelColor; }
    void setSellLabelColor(TColor c);
    TColor SellTextColor() const { return m_sellTextColor; }
    void setSellTextColor(TColor c);
    QString ColorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &section);
    QFont TextFont() const;
    void setTextFont(const QFont &font);
    bool autoSizeFont() const { return m_autoSizeFont; }
    void setAutoSizeFont(bool on) { m_autoSizeFont = on; }
    void resizeColumns();
    // The size the frame gives itself from its columns and rows.
    QSize naturalSize() const { return m_naturalSize; }

    // --- parts, for hosts and tests
    TStringAlignGrid *leftGrid() const { return m_left; }
    TStringAlignGrid *rightGrid() const { return m_right; }
    TStringAlignGrid *queueGrid() const { return m_queue; }
    TColorEdit *symbolEdit() const { return m_symbolEdit; }
    QLabel *nameLabel() const { return m_nameLabel; }
    TColorCombobox *warrantBox() const { return m_warrantBox; }
    TColorCombobox *relatedBox() const { return m_relatedBox; }
    TColorCombobox *providerBox() const { return m_providerBox; }
    QLabel *freeLabel1() const { return m_freeLabel1; }
    QLabel *freeLabel2() const { return m_freeLabel2; }
    QWidget *topPanel() const { return m_topPanel; }
    QWidget *bottomPanel() const { return m_bottomPanel; }
    QMenu *popupMenu() const { return m_menu; }
    QAction *fontAction() const { return m_fontAction; }
    QAction *detailAction() const { return m_detailAction; }
    QAction *brokerNameAction() const { return m_brokerNameAction; }
    // The detail tool window (nullptr until the "Detail" action ran).
    QWidget *detailWindow() const { return m_detailWindow; }
    // Cells of the queue grid drawn as special brokers: (row, column).
    const std::vector<QPoint> &queueState() const { return m_queueState; }

    // "Detail": the attribute list of the instrument in a tool window.
    void ShowDetail();
    // "Font...": the font dialog, preset with the text font.
    void ChooseFont();

    TAMSNotifyEvent OnUpdate;
    TAMSNotifyEvent OnSymbolChange;
    TSymbolChgNotifyEvent OnSymbolChanged;

signals:
    // The frame gave itself a new natural size (after sizing its columns).
    void naturalSizeChanged(QSize size);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildControls();
    void ApplyLayout();
    void ApplyColors();
    void ProcessQuote();
    void FillLeftGrid();
    void FillRightGrid(TAMSMarketKind kind, const QString &market);
    void FillSpreadSteps();
    void FillTicker();
    void ClearTickerRows();
    void FillLinks();
    void PlaceBoxes();
    void ClearQueue();
    void FillQueue();
    void RebuildSpecialLookup();
    void SpreadTableArrived(TsubItem *item);
    void DropSpreadItem();
    void ShowTradeLines(const QStringList &lines, const QString &symbol);
    void ShowPublishedTrades();
    void AutoSizeFont();
    void ApplyFont(const QFont &font, bool adjustStyled);
    int QueueCapacity() const;
    void CellPressed(TStringAlignGrid *grid, int col, int row);
    void CellClicked(TStringAlignGrid *grid, int col, int row, QPoint pos);
    void ChooseLinked(TColorCombobox *box, int index);
    void RetranslateMenu();
    void PlaceTopPanel();

    // controls
    QWidget *m_topPanel = nullptr;
    QWidget *m_middlePanel = nullptr;
    QWidget *m_bottomPanel = nullptr;
    TColorEdit *m_symbolEdit = nullptr;
    QLabel *m_nameLabel = nullptr;
    TColorCombobox *m_warrantBox = nullptr;
    TColorCombobox *m_relatedBox = nullptr;
    TColorCombobox *m_providerBox = nullptr;
    TStringAlignGrid *m_left = nullptr;
    TStringAlignGrid *m_right = nullptr;
    TStringAlignGrid *m_queue = nullptr;
    QLabel *m_freeLabel1 = nullptr;
    QLabel *m_freeLabel2 = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_fontAction = nullptr;
    QAction *m_detailAction = nullptr;
    QAction *m_brokerNameAction = nullptr;
    QPointer<QWidget> m_detailWindow;

    // state
    QString m_symbol;
    TsubItem *m_item = nullptr;      // owned by its manager
    QPointer<TsubMgr> m_itemMgr;     // the item goes with it
    QString m_spreadId;
    TsubItem *m_spreadItem = nullptr; // the spread table item we listen to
    QPointer<TsubMgr> m_spreadMgr;
    TAMSPriceMode m_mode = TAMSPriceMode::Normal;
    qreal m_baseFontSize = 0;
    TAMSSelectList m_select;
    bool m_clickArmed = false;
    QStringList m_bySpread;
    QStringList m_byField;
    std::vector<QPoint> m_queueState;
    QStringList m_specialBroker;      // entries, each one token or a comma list
    QStringList m_specialBrokerColor;
    QHash<QString, TColor> m_specialLookup;
    bool m_specialColorSet = false;
    QStringList m_linkItems[3];

    TColor m_labelColor;
    TColor m_labelTextColor;
    TColor m_buyColor;
    TColor m_buyLabelColor;
    TColor m_buyTextColor;
    TColor m_sellColor;
    TColor m_sellLabelColor;
    TColor m_sellTextColor;
    QString m_colorScheme;
    bool m_showBrokerName = false;
    bool m_showBSInTradeRecord = false;
    bool m_autoSizeFont = false;
    bool m_doubleClickCopy = false;
    bool m_applyingFont = false;
    bool m_statusRed = false;
    QSize m_naturalSize;
    TColor m_fontColor = platform::clWindowText;
    QFont m_leftCaptionFont;
    QFont m_leftRow6Font;
    std::array<QFont, 8> m_queueColFonts;

    std::unique_ptr<TcolList> m_warrantCols;
    std::unique_ptr<TcolList> m_cbbcCols;
    std::unique_ptr<TcolList> m_stockCols;
};
