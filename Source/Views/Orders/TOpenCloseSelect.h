#pragma once
// The open/close instruction of an order line: "Not Specify", "Open",
// "Close" and, only on an exchange that takes close-today instructions
// ("CLIENT APP" "CloseTodayMarket", and always "SHFE"), "Close Today". The
// value is the order's code: 0 not specified, 1 open, 2 close, 4 close today
// (3 is no instruction a user picks). The box is painted in the entry
// colours of the "CLIENT APP" "color" scheme: "coEntryActiveBground" while
// the user is in it (its drop-down list open included), else
// "coEntryInactiveBground". Main thread only.
#include "jyxComponent/TColorCombobox.h"

#include <QStringList>

class TOpenCloseSelect : public TColorCombobox
{
    Q_OBJECT
    Q_PROPERTY(int Value READ GetValue WRITE SetValue)
public:
    explicit TOpenCloseSelect(QWidget *owner = nullptr);
    ~TOpenCloseSelect() override;

    // Rebuilds the items for the exchange, keeping the selected place when
    // the new list still has it (else "Not Specify"). A box that is not
    // placed on a parent yet keeps its items.
    void SetExchange(const QString &exchange);

    int GetValue() const;
    // 1, 2 and 4 pick their item (4 only when the list offers it, else the
    // selection stays); anything else picks "Not Specify".
    void SetValue(int value);

    // The exchanges whose list offers "Close Today".
    const QStringList &CloseTodayMarkets() const { return m_closeTodayMarkets; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetSchemeBackground(const char *key);
    void AddOnce(const QString &text);

    QStringList m_closeTodayMarkets;
};
