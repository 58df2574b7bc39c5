#pragma once
// The right half of the margin simulation window: up to ten hypothetical
// prices ("Price Simulation") and up to ten hypothetical orders ("Order
// Simulation") for one account. "Simulate" turns the lines into orders and
// hands them to the margin action control, which sends the run; the
// simulated account comes back to the result view beside it. "Submit"
// places the same orders as real ones through the control. Every line is
// checked before anything leaves: the first line at fault stops the whole
// list with one error box naming it.
//
// Made only by the window; it registers no prototype. Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Orders/TOrderHook.h"
#include "tolvlib/TElHashList.h"
#include "tolvlib/tolvEvent.h"

#include <QList>
#include <QString>

#include <memory>

class QSplitter;
class QWidget;
class TAccountEdit;
class TAttrObject;
class TMarginSimList;
class TProductInfoEdit;
class TTempEdit;
class TtolvOrder;
namespace Ui {
class TRv7MargniSimFrame;
}

class TRv7MargniSimFrame : public TFrameRv7Base
{
    Q_OBJECT
public:
    using TOrderTable = TElHashList<TtolvOrder>;
    static constexpr int kMaxLines = 10;
    static constexpr int kAccountKey = 10;

    explicit TRv7MargniSimFrame(QWidget *owner = nullptr);
    ~TRv7MargniSimFrame() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Margin Sim"); }
    std::uint8_t GetFrameCategory() const override { return 5; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 15; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsVisible() const override { return false; }
    QString GetRequireEntitlement() const override { return QStringLiteral("MarginSim"); }
    QRect GetDefaultSize() const override { return {0, 0, 730, 400}; }
    QByteArray GetLayoutData() const override { return {}; }
    TFrameRv7Base *Clone() override;

    // One empty line of each kind, the control's operations bound, the
    // selected account taken. Run once.
    void InitializeView();

    // --- the buttons
    void DoSimulate();
    bool DoSubmit();
    void bClearClick();
    void AddOrderBtnClick();
    void DeleteOrderClick();
    void AddPriceSimClick();
    void DeletePriceSimClick();

    // The orders of every filled line; nullptr after the error box of the
    // first line at fault.
    std::unique_ptr<TMarginSimList> GetOrderList(bool forSubmit);
    // One line into the list; false with the reason in error.
    bool AddOrder(TMarginSimList &list, int index, bool forSubmit, TTempEdit *line, QString &error);
    bool AddPriceSim(TMarginSimList &list, int index, bool forSubmit, TProductInfoEdit *line, QString &error);
    // An LME third-month symbol becomes its base code and prompt date.
    static void Convert3Msymbol(TtolvOrder &order);

    // "CID_COPYORDER": the order fills the first line without a symbol.
    void CopyOrder(TtolvOrder *order);
    // A position row of the result view: the first empty line, else a new
    // one (the last at ten lines), takes the closing order.
    void CopySymbol(QObject *sender, TtolvOrder *order);
    // The selected account's message (attribute 10).
    void UpdateAccount(const TAttrObject *message);
    // The price lines become the account's positions, one line each.
    void SetAccountPortfolio();
    void UpdateColor();
    void UpdateFont();
    void eAccountExit();

    // --- parts, for the window and tests
    const QList<TTempEdit *> &OrderLines() const { return m_orderLines; }
    const QList<TProductInfoEdit *> &ProductLines() const { return m_productLines; }
    TTempEdit *LastLine() const { return m_lastLine; }
    const QString &Account() const { return m_account; }
    const QString &ErrorText() const { return m_errorText; }
    TAccountEdit *AccountEdit() const;
    QWidget *AccountPanel() const;
    QSplitter *Splitter() const;
    QWidget *SubmitButton() const;

    // --- events, in the order the window binds them
    TOrderHook<bool(void *, const TOrderTable &)> OnSubmit;
    TOrderHook<bool(void *, const TOrderTable &)> OnSimulate;
    tolvEvent<QObject *> OnSimulated;
    tolvEvent<QObject *> OnClear;
    tolvEvent<QObject *> OnBeforeSimulate;

private:
    TTempEdit *NewOrderLine(int number);
    TProductInfoEdit *NewPriceLine(int number);
    void FitLines(QWidget *host, int count, int lineHeight);
    void ColorOrderLine(TTempEdit *line);
    void ColorPriceLine(TProductInfoEdit *line);
    void Fail(const QString &error);

    std::unique_ptr<Ui::TRv7MargniSimFrame> ui;
    QList<TTempEdit *> m_orderLines;
    QList<TProductInfoEdit *> m_productLines;
    TTempEdit *m_lastLine = nullptr;
    QString m_account;
    QString m_errorText;
    bool m_initialised = false;
};
