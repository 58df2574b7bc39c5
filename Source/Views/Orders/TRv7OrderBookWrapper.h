#pragma once
// A ready-made order book: a view of its own name hosting one clone of the
// registered "Order Book" window, whose container it gives a book type or
// class. Its layout is the hosted window's; its caption, template and
// expanded copies go by its own name.
//
// A wrapper that finds no registered "Order Book" stays empty. Main thread
// only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>

class TRv7OrderBookFrm;

class TRv7OrderBookWrapper : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7OrderBookWrapper(QWidget *owner = nullptr);
    ~TRv7OrderBookWrapper() override;

    QList<TTolvButton *> GetTolvButton() override;
    std::uint8_t GetFrameCategory() const override { return 5; }
    int GetFrameGroupIndex() const override { return 2; }
    QString GetTitleCaption() const override;
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 940, 450}; }
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    QString GetRequireEntitlement() const override { return QStringLiteral("OEOrderBook"); }
    bool GetIsVisible() const override;
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;

    void handleSaveRunTimeLayoutBtnClick(QObject *sender);
    void HandelExpandRequest(QObject *sender);
    // The hosted order book; nullptr while there is none.
    TRv7OrderBookFrm *Hosted() const { return m_hosted; }

protected:
    // A new, empty wrapper of the same kind.
    virtual TRv7OrderBookWrapper *NewWrapper() const = 0;
    // The hosted window's book type or class (and panel).
    virtual void SetupHosted(TRv7OrderBookFrm &hosted) = 0;

private:
    void InitialUI();

    QPointer<TRv7OrderBookFrm> m_hosted;
};
