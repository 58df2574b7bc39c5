#pragma once
// Where a broker stands in the price feed's queues: the user types a broker
// number and the pane shows the symbols in whose bid queue (left four
// columns) and ask queue (right four columns) the broker is, up to forty a
// side, ten to a column. TBrokerFm is its small host window. Host windows
// create them; nothing in the package does.
#include "platform/Colors.h"
#include "tickpanes/PaneItem.h"
#include "tolvlib/tolvEvent.h"

#include <QFont>
#include <QFrame>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TStringAlignGrid;
class TsubItem;

class TbrokerSearch : public QFrame
{
    Q_OBJECT
public:
    using TColor = platform::TColor;
    static constexpr int Places = 40; // a side

    explicit TbrokerSearch(QWidget *parent = nullptr);
    ~TbrokerSearch() override;

    // The broker number as shown ("0123"); empty for none.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &number);
    // Enter in the number edit.
    void brokerEnter();
    // The broker item's data callback.
    void processBrokerMessage(TsubItem *item);
    TsubItem *item() const { return m_item.get(); }
    QString brokerName() const;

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
    // "Font...": the font dialog on the grid's font.
    void ChooseFont();

    // After every update (Sender: the pane).
    tolvEvent<QObject *> OnUpdate;

    // Place i (0 to 39) of a side: its column and row in the grid.
    static int PlaceCol(int place, bool ask) { return place / 10 + (ask ? 4 : 0); }
    static int PlaceRow(int place) { return place % 10 + 1; }

    TStringAlignGrid *grid() const { return m_grid; }
    QLineEdit *numberEdit() const { return m_edit; }
    QLabel *brokerLabel() const { return m_label; }
    QMenu *popupMenu() const { return m_menu; }
    QAction *fontAction() const { return m_fontAction; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ApplyColors();
    void ClearPlaces();
    void FillSide(TsubItem *item, int attr, bool ask);

    QLineEdit *m_edit = nullptr;
    QLabel *m_label = nullptr;
    TStringAlignGrid *m_grid = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_fontAction = nullptr;
    QString m_symbol;
    PaneItem m_item;
    TColor m_buyColor = 0x02E9BAB4;
    TColor m_buyLabelColor = 0x02D17365;
    TColor m_buyTextColor = 0x02800000;
    TColor m_sellColor = 0x02C0BFEA;
    TColor m_sellLabelColor = 0x026866CC;
    TColor m_sellTextColor = 0x02000080;
    QString m_colorScheme;
};

// The host window of one broker search: "Broker " and the broker's name as
// its caption after every update; closing it frees it.
class TBrokerFm : public QWidget
{
    Q_OBJECT
public:
    explicit TBrokerFm(QWidget *parent = nullptr);
    ~TBrokerFm() override;

    TbrokerSearch *pane() const { return m_pane; }

private:
    TbrokerSearch *m_pane = nullptr;
};
