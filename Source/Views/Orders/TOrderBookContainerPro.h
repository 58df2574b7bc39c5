#pragma once
// The order book container of every order book window: the container with
// a row of order-action buttons above its views. Which buttons show is
// decided again at every selection change of the shown view, from the
// actions the order actions allow for the selected order, the edition, the
// login's rights and the deployment's settings. A button runs the shown
// view's action on its selected order; the all-orders actions hand the
// view's visible orders to the order actions as one list.
//
// "ACT ALL" and "INAC ALL" never show; activate-all stays reachable by its
// shortcut key, inactivate-all has no handler. Main thread only.
#include "Source/Views/Orders/TOrderBookContainer.h"

#include <QFrame>

class TjyxButton;
namespace Ui {
class TOrderBookContainerPro;
}

class TOrderBookContainerPro : public TOrderBookContainer
{
    Q_OBJECT
public:
    // The action codes handed over with a list of orders.
    static constexpr int kActivateAll = 16;
    static constexpr int kCancelAll = 18;

    explicit TOrderBookContainerPro(QWidget *owner = nullptr);
    ~TOrderBookContainerPro() override;

    void SetReloadButton(bool flag) override;
    void SetBookUnBook(bool flag) override;
    void SetBookUnBookCaption(QObject *sender, const QString &caption) override;
    void SetOrderActionBtn(const QSet<int> &actions, const QString &orderNo) override;
    void InitializeColor() override;
    // With the flag set in the QTX edition, the buttons the login's rights
    // allow show until the first selection decides again.
    void setCheckEntitle(bool flag);

    // --- the buttons' handlers, each on the shown view
    void actCancelExecute(QObject *sender = nullptr);
    void actChangeExecute(QObject *sender = nullptr);
    void actChangeQtyExecute(QObject *sender = nullptr);
    void actActivateExecute(QObject *sender = nullptr);
    void actInactiveExecute(QObject *sender = nullptr);
    void actApproveExecute(QObject *sender = nullptr);
    void actRejectExecute(QObject *sender = nullptr);
    void actConfirmExecute(QObject *sender = nullptr);
    void actResetExecute(QObject *sender = nullptr);
    void actWorkExecute(QObject *sender = nullptr);
    void actVoidExecute(QObject *sender = nullptr);
    void bAllocateClick(QObject *sender = nullptr);
    void actPlus1SExecute(QObject *sender = nullptr);
    void actMinus1SExecute(QObject *sender = nullptr);
    void actBookUnBookExecute(QObject *sender = nullptr);
    // The shown view's visible orders, child work orders left to their
    // parent, as one list with code 16.
    void actActivateAllExecute(QObject *sender = nullptr);
    // The same with code 18, for a login holding "ORDCancelAll".
    void actCancelAllExecute(QObject *sender = nullptr);
    void actreloadExecute();

    TjyxButton *ActionButton(const char *name) const;
    // The panel above the views (the window shows or hides it).
    QFrame *ButtonPanel() const { return m_buttonPanel; }
    // The names of the buttons shown now, in panel order.
    QStringList ShownButtons() const;
    bool ButtonHiding() const override { return m_hideViewButtons; }
    bool CheckEntitle() const { return m_checkEntitle; }
    bool BookUnBookMode() const { return m_bookUnBook; }
    // The work button's dealer check ("CLIENT APP" "CustomerType").
    bool DealerCheck = false;
    // "ShowOrdActionBtnByStatus": an empty book caption hides the button.
    bool HideBookButtonWithoutCaption = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ActOnVisible(QObject *sender, int code);
    void PlaceRightButtons();

    Ui::TOrderBookContainerPro *pro;
    QFrame *m_buttonPanel = nullptr;
    bool m_hideViewButtons = true;
    bool m_checkEntitle = false;
    bool m_bookUnBook = false;
    bool m_reload = false;
};
