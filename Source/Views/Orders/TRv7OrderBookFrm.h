#pragma once
// The order book window "Order Book": one order book container filled by
// one order book control over the order list, with the keyboard actions of
// the shortcut system, the show/hide and save-template caption buttons, the
// preference and colour events, the shared selection (automatic filters by
// account and symbol, the highlighted order) and the layout text the
// desktop saves and restores.
//
// The same window is registered a second time as "Order Book SA", the name
// a sub-account login's order ticket and restored desktops open.
//
// Main thread only.
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TOrderBookAutoFocus.h"
#include "Source/Views/TRv7OrderBookFilter.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TOrderBookControl;
class TTolvButton;
class TRv7Action;
namespace Ui {
class TRv7OrderBookFrm;
}

class TRv7OrderBookFrm : public TFrameRv7Base, public TOrderBookAutoFocus, public TRv7OrderBookFilter
{
    Q_OBJECT
public:
    // The shared-selection key of the last active order book.
    static constexpr int kActiveOrderBookKey = 10001;

    // One keyboard action: its number in the keyboard map, name, caption
    // and hint.
    struct TKeyAction
    {
        int Tag;
        const char *Name;
        const char *Caption;
        const char *Hint;
    };
    static const QList<TKeyAction> &KeyActions();

    // registeredName: "Order Book" or "Order Book SA".
    explicit TRv7OrderBookFrm(QWidget *owner = nullptr, const QString &registeredName = QStringLiteral("Order Book"));
    ~TRv7OrderBookFrm() override;

    // Reads "CLIENT APP" "NewCategoryStyle" for every order book of the run.
    static void ReadCategoryStyle();
    static void NewCategoryStyle(bool on);

    // --- identity
    QString GetFrameName() const override { return m_registeredName; }
    std::uint8_t GetFrameCategory() const override { return 5; }
    int GetFrameGroupIndex() const override;
    int GetFrameMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    QString GetRequireEntitlement() const override { return QStringLiteral("OEOrderBook"); }
    bool GetIsVisible() const override;
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsLoop() const override { return true; }
    QRect GetDefaultSize() const override { return {0, 0, 940, 450}; }
    QList<TTolvButton *> GetTolvButton() override;
    QList<TRv7Action *> GetActionList() override;
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    void ProcessActivateEvent(QObject *sender) override;
    void ProcessDeactivateEvent(QObject *sender) override;
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;
    void CustomAction(bool isDefault) override;
    void InitializeKeyActionVisible() override;

    // --- the order ticket and the main control
    void setFilterFields(const QString &field, const QString &value, int kind) override;
    bool HandleAutoFocus(const TtolvOrder &order) override;

    // --- the views' hooks
    virtual void HandleOpenPositionView(QObject *sender, const QString &account);
    virtual void HandleOpenNonFinalStatusOB(QObject *sender, const QString &account);
    // The filter text that opens the account's non-final orders.
    static QString NonFinalStatusFilter(const QString &account);

    // The settings the container's views need.
    void InitializeFrame();
    // A filter text for every view.
    void SetupFilter(const QString &text);

    // The container's expand request.
    void HandelExpandRequest(QObject *sender);
    void handleShowHideBtn();
    void handleTolvBtnClick(TTolvButton &button);
    void handleSaveRunTimeLayoutBtnClick(QObject *sender);
    // Stores a window's layout as its runtime template and says how that
    // went, from the event loop (never inside the click that asked); the
    // box is not shown once context is gone.
    static void SaveRuntimeTemplate(QObject *context, const QString &frameName, const QByteArray &data);

    TOrderBookContainerPro *Container() const;
    TOrderBookControl *Control() const { return m_control.get(); }
    TRv7Action *KeyAction(int tag) const;
    TTolvButton *ShowHideButton() const { return m_showHideBtn.get(); }
    TTolvButton *SaveLayoutButton() const { return m_saveLayoutBtn.get(); }
    bool ClientCaptionSet() const { return m_clientCaptionSet; }
    QString ClientCaption() const { return m_clientCaption; }

    // Replaces the default saving of "Save Runtime Template".
    std::function<void(QObject *)> OnSaveLayout;

private:
    void MakeKeyActions();
    void RunKey(int tag);
    void ResetCaption();
    void ApplyColors();
    void RegisterHandlers();
    void RemoveHandlers();

    std::unique_ptr<Ui::TRv7OrderBookFrm> ui;
    QString m_registeredName;
    bool m_clientCaptionSet = false;
    QString m_clientCaption;
    // The keyboard actions, owned by the frame.
    QList<TRv7Action *> actionListKeyboard;
    std::unique_ptr<TTolvButton> m_showHideBtn;
    std::unique_ptr<TTolvButton> m_saveLayoutBtn;
    QPointer<TOrderBookContainerPro> m_container;
    std::unique_ptr<TOrderBookControl> m_control;
    bool m_registered = false;
};
