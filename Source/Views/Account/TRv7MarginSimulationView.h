#pragma once
// The "Margin Simulation" view: the simulated account on the left, the
// hypothetical prices and orders on the right. The window wires the two
// halves together and keeps them on the selected account: when another
// account is selected both move to it and the result goes back to the real
// values. Its menu place depends on "CLIENT APP" "NewCategoryStyle", read
// once. Layout keys: "AccountInfo" (the result view's own layout) and
// "Splitter" (the left half's width). Main thread only.
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/TFrameRv7Base.h"

#include <memory>

class QSplitter;
class TRv7MargniSimFrame;
class TRv7MarginSimulationInfoView;
namespace Ui {
class TRv7MarginSimulationView;
}

class TRv7MarginSimulationView : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7MarginSimulationView(QWidget *owner = nullptr);
    ~TRv7MarginSimulationView() override;

    // "NewCategoryStyle" as read the first time a view asked.
    static bool NewCategoryStyle();
    // Where the menus list the view under either style.
    struct MenuPlace {
        std::uint8_t Category;
        int Index;
        QString Caption;
    };
    static MenuPlace MenuPlaceOf(bool newCategoryStyle);

    QString GetFrameName() const override { return QStringLiteral("Margin Simulation"); }
    std::uint8_t GetFrameCategory() const override { return MenuPlaceOf(NewCategoryStyle()).Category; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return MenuPlaceOf(NewCategoryStyle()).Index; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return false; }
    QString GetRequireEntitlement() const override { return QStringLiteral("MarginSim"); }
    bool GetIsVisible() const override;
    QRect GetDefaultSize() const override { return {0, 0, 1000, 550}; }
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // The two halves, built and wired.
    void InitializeUI();
    void UpdateColor();
    void UpdateAccount(const TSelectionChange &change);

    TRv7MarginSimulationInfoView *InfoView() const { return m_info; }
    TRv7MargniSimFrame *OrderList() const { return m_orders; }
    QSplitter *Splitter() const;
    QWidget *AccountInfoPanel() const;

private:
    std::unique_ptr<Ui::TRv7MarginSimulationView> ui;
    TRv7MarginSimulationInfoView *m_info = nullptr;
    TRv7MargniSimFrame *m_orders = nullptr;
    bool m_registered = false;
};
