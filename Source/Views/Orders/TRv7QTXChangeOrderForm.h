#pragma once
// The window in which the user amends one live order or linked stop group.
// It hosts its own clone of the order entry window "QTXEntry", which fills
// itself from the order; the clone's Open and Close buttons and the form's
// submit action (tag 1400, also reached from the main window's "Submit
// Change Order" key while the form is the active one) hand an amended copy
// to the order actions. The opener shows it modally or free-standing.
//
// The form keeps its own copy of the order it was given and, at each
// submit, takes the stored order of that number when the store still has
// it. A modal form closes only once the amendment went out: a refused or
// declined amendment keeps the user's edits on screen.
//
// Main thread only.
#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class TRv7QTXChangeOrderForm;
}
class TRv7Action;
class TRv7QTXEntryFrm;
class TtolvOrder;

class TRv7QTXChangeOrderForm : public QDialog
{
    Q_OBJECT
public:
    // The shared selection pointer of the active form's submit action.
    static constexpr int kSubmitPointer = 11000;

    explicit TRv7QTXChangeOrderForm(QWidget *owner = nullptr);
    ~TRv7QTXChangeOrderForm() override;

    // Set by the opener before the form is shown: shown modally.
    bool Modal = false;

    // Caption "Change Order(<number>)"; false without a hosted window or
    // when it cannot take the order.
    bool CopyChangeOrder(const TtolvOrder &order);
    // Sends the amendment; true when the order actions sent it.
    bool HandleChangeOrder(QObject *sender);
    bool HandleSubmitChangeOrder();

    void FormShow();
    void FormActivate();
    void FormDeactivate();

    TRv7QTXEntryFrm *EntryFrame() const { return m_entry; }
    TRv7Action *SubmitAction() const { return keySubmitChangeAction; }
    QString OrderNumber() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate();
    void DropSharedAction();

    std::unique_ptr<Ui::TRv7QTXChangeOrderForm> ui;
    TRv7Action *keySubmitChangeAction = nullptr;
    QPointer<TRv7QTXEntryFrm> m_entry;
    std::unique_ptr<TtolvOrder> m_order;
};
