#pragma once
// The symbol entry of order entry, the order-book filter and the margin
// simulation: an upper-case combo box whose list offers the market symbols
// the program knows (the shared market symbol list), or, once an exchange is
// set, that exchange's symbols as "name - symbol" (bare symbols until their
// names arrive; a name replaces its symbol's entry in place and keeps the
// selection). Leaving the field pads an all-digit code to five digits,
// passes it through the symbol conversion and pads again.
// Main thread only.
#include "jyxComponent/TColorCombobox.h"
#include "tolvlib/tolvEvent.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class TsubItem;
class TsubList;
class TsubMgr;

class TSymbolHistoryEdit : public TColorCombobox
{
    Q_OBJECT
public:
    explicit TSymbolHistoryEdit(QWidget *owner = nullptr);
    ~TSymbolHistoryEdit() override;

    bool HistoryEnabled() const { return m_historyEnabled; }
    bool AcceptSymbolList() const { return m_acceptSymbolList; }
    const QString &SymbolExchange() const { return m_exchange; }
    // The exchange's plain symbols, sorted; entry i of the box shows the
    // symbol at i.
    const QStringList &ExchangeSymbols() const { return m_exchangeSymbols; }

    // With an exchange, the selected entry's symbol (the text when none is
    // selected); else the text.
    QString getSymbolText() const;
    // getSymbolText, five-digit padded when numeric.
    QString getsym() const;
    // An integer text left-padded with "0" to five characters; any other
    // text unchanged.
    static QString IsValidSymbol(const QString &text);
    void SetSymbolText(const QString &symbol);
    void SetSymbolExchange(const QString &exchange);
    void SetIsAcceptSymbolList(bool on);
    // Off: a plain field without the drop-down button.
    void SetHistoryEnable(bool on);
    void setScrollDropDownCnt(int rows);
    // The product's name in the client's language; empty before its data.
    static QString GetSymbolName(const TsubItem *item);

    void SymbolListUpdate(void *data, void *custom);
    void processSymbolList(TsubList *list);
    void ProductInfoUpdate(TsubItem *item);
    // What leaving the field does: normalise the symbol.
    void DoExit();

    void showPopup() override;

    tolvEvent<QObject *> OnEnter;
    tolvEvent<QObject *> OnExit;
    tolvEvent<QObject *, int> OnKeyDown;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SetBackground(const char *schemeKey);
    void CopyHistory();
    void DropExchangeRegistrations();
    void PlaceSimpleEditor();

    bool m_historyEnabled = true;
    bool m_acceptSymbolList = true;
    bool m_shownOnce = false;
    QString m_exchange;
    QStringList m_exchangeSymbols;
    QPointer<TsubMgr> m_manager;
    TsubList *m_exchangeList = nullptr;
};
