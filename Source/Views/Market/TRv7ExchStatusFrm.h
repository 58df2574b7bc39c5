#pragma once
// "Exchange Status": the trading state of every exchange, and of every
// sub-market, that the exchange-status item "EXCH_STATUS" reports (attribute
// 20 the exchange, 5 the state code, 75 the sub-market), one row each,
// sorted by name when a row is added; later reports change only the state
// text. "DisplayStatusExchange" ("CLIENT APP", comma text) limits the
// exchanges. The grid font is kept in the layout data.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QString>
#include <QStringList>

#include <memory>

class QMenu;
class QTableWidget;
class TExchStatusFeed;
class TsubItem;
namespace Ui {
class TRv7ExchStatusFrm;
}

class TRv7ExchStatusFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7ExchStatusFrm(QWidget *owner = nullptr);
    ~TRv7ExchStatusFrm() override;

    // "CLIENT APP" "NewCategoryStyle", read on the first call (or again when
    // asked to).
    static bool NewCategoryStyle(bool reread = false);

    QString GetFrameName() const override { return QStringLiteral("Exchange Status"); }
    std::uint8_t GetFrameCategory() const override { return NewCategoryStyle() ? 9 : 4; }
    int GetFrameGroupIndex() const override { return NewCategoryStyle() ? 2 : 3; }
    int GetFrameMenuItemIndex() const override { return NewCategoryStyle() ? 5 : 12; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QString GetRequireEntitlement() const override { return QString(); }
    bool GetIsVisible() const override { return true; }
    QRect GetDefaultSize() const override { return {0, 0, 240, 260}; }
    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    TFrameRv7Base *Clone() override;

    // The text of a state code (attribute 5); empty for any other text.
    static QString StatusText(const QString &code);
    // "QTX" and "BANK" (any case) as their texts, any other name as it is.
    static QString DisplayName(const QString &name);

    // --- Handlers.
    void HandleUpdate(TsubItem *item);
    void ShowStatus(const QString &exchange, const QString &subMarket, const QString &text);
    void Font1Click();
    void setTextFont(const QFont &font);
    void updateColor();
    void updateFont();

    // --- For tests.
    const QStringList &StatusList() const { return m_statusList; }
    QTableWidget *Grid() const;
    // Column 0 and 1 of each row, as "name|text".
    QStringList Rows() const;
    TsubItem *StatusItem() const;

private:
    void SetCell(int row, int col, const QString &text);
    void FitNames();

    std::unique_ptr<Ui::TRv7ExchStatusFrm> ui;
    QMenu *m_menu = nullptr;
    std::unique_ptr<TExchStatusFeed> m_feed;
    QStringList m_statusList;
    QStringList m_statusExchanges;
    bool m_usable = false;
};
