#pragma once
// The pop-up menu of the price list: its entries and captions, the host's
// switches for them, and which entries a selected row's instrument type
// offers. The commands themselves are the list's: an entry runs the
// handler the menu was made with.
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TsubItem;

// The entries, shared by the menu and the list (TmultiPriceFr::miAddPrice).
struct TmultiPriceMenuItems {
    enum MenuItem {
        miAddPrice, miRemovePrice, miClearPrice, miRenamePriceList, miAddPage, miDelPage,
        miEnterFuture, miClickNTrade,
        miPriceDepth, miOrderDepth, miTick, miQuoteRequest, miOptions, miPlotvane, miPriceAlert,
        miProductInfo, miOptionCalculator,
        miSep1, miSep2, miSep3, miSep4,
        miFont, miEdit, miAddColumn, miChangeColumn, miRemoveColumn, miIntradayChart, miTickerChart,
        miCount
    };
};

class TmultiPriceMenu : public QObject, public TmultiPriceMenuItems
{
    Q_OBJECT
public:
    // Entries with a shortcut are also added to the host, so that their keys
    // work while the host has the focus.
    TmultiPriceMenu(QWidget *host, std::function<void(MenuItem)> run);

    QMenu *menu() const { return m_menu; }
    QAction *action(MenuItem item) const { return m_actions[item]; }
    void retranslate();

    // A host's switch: shows or hides the entry and its group's separator
    // (the last switch of a group decides); some switches are also kept for
    // the pop-up.
    void setSwitch(MenuItem item, bool on);
    bool switchedOn(MenuItem item) const { return m_switch[item]; }

    // What the host handles, for the pop-up's entries.
    struct Offers {
        bool priceDepth = false, orderDepth = false, tick = false, quoteRequest = false, options = false,
             optionCalculator = false;
    };
    // The entries' visibility for the selected row's item (nullptr: no row
    // with data) and its symbol.
    void prepare(const TsubItem *item, const QString &symbol, const Offers &offers);

    bool isEditMode() const;
    // Checks "Edit" and shows the column commands with it.
    void setEditMode(bool on);

private:
    QMenu *m_menu;
    QAction *m_actions[miCount] = {};
    bool m_switch[miCount] = {};
};
