#pragma once
// A view that hosts an order entry window of its own, cloned from the
// registered "QTXEntry", and hands the window's size, layout data, caption
// buttons and size requests through. The member hedge entry and the
// position adjustment are such views; each sets its window up for its task.
//
// Without a registered "QTXEntry" the host stays empty.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>

class TRv7QTXEntryFrm;

class TRv7EntryHost : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7EntryHost(QWidget *owner = nullptr);
    ~TRv7EntryHost() override;

    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    QList<TTolvButton *> GetTolvButton() override;

    // The inner window; nullptr in the prototype or without "QTXEntry".
    TRv7QTXEntryFrm *Entry() const { return m_entry; }

protected:
    // Clones "QTXEntry" into this view, filling it; the clone, or nullptr
    // when there is none.
    TRv7QTXEntryFrm *HostEntry();

private:
    void ResizeUI(TFrameRv7Base *sender, const QRect &rect);

    QPointer<TRv7QTXEntryFrm> m_entry;
};
