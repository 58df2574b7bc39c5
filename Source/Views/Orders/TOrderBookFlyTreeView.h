#pragma once
// The order book view: every view of an order book window is one of these,
// a flat grid of order rows or a tree grouped by user and then account. Its
// form holds the status boxes and filter bar (bottom), the row buttons
// (left) and the grid, a QTreeView over the view's own model whose special
// cells (tick boxes, buttons) a delegate draws.
//
// Here: the columns. The current column keys drive the grid's columns
// (titles in the current language, alignment, width = catalogue characters
// x the grid font's point size, the "ORDER_NO" column carrying the tree);
// the container orders and sizes them from the stored description, and
// the "Customize Column" chooser changes them.
#include "Source/Views/Orders/TOrderBookBaseView.h"

#include <QFont>
#include <QStringList>

class QAction;
class QMenu;
class QTreeView;
class TOrderBookCellDelegate;
class TOrderBookGridModel;

namespace Ui {
class TOrderBookFlyTreeView;
}

class TOrderBookFlyTreeView : public TOrderBookBaseView
{
    Q_OBJECT
public:
    explicit TOrderBookFlyTreeView(QWidget *owner = nullptr, const QStringList &groupList = QStringList());
    ~TOrderBookFlyTreeView() override;

    // --- columns
    QStringList getColumnHeader() const override;
    // "ORDER_NO" always first; the grid follows.
    void setColumnHeader(const QStringList &keys) override;
    // The current columns; the default ones when there are none yet.
    QStringList getColHead();
    void setColOrder(const QStringList &keys) override;
    int getColumnIndex(const QString &key) const override;
    QStringList getColWidth() const override;
    void setColWidth(const QStringList &widths) override;
    void initColWidth() override;
    void ResetColumnList() override;
    // Rebuilds the grid's columns from the current columns.
    void initialcolhead();
    // Comma text of titles to comma text of keys, and back.
    QString GetStandardHeadName(const QString &titles);
    QString GetResHeadName(const QString &keys);
    void ShowCustomColumnForm(QObject *sender);
    void CustomColBtnClick();
    void HandleCustomColumnEvent(TCustomColumnFormInfo *info);

    void SetOrderBookType(int type) override;
    void SetOrderBookClass(int bookClass) override;

    // --- fonts
    QFont getfont() const override { return m_dataFont; }
    void setfont(const QFont &font) override;
    void SetTitleFont(const QFont &font, platform::TColor color) override;
    QFont GetTitleFont() const override { return m_titleFont; }
    platform::TColor GetTitleFontColor() const override { return m_titleFontColor; }
    // "CLIENT APP" "ChangeHeaderFont", handed over by the container: titles
    // in "Courier" instead of "Lucida Console".
    bool ChangeHeaderFont = false;

    // --- repaint callbacks
    void UpdateDRCR(TOrderStatData *statistics) override;
    void UpdateOrderStaticData(TsubItem *item) override;

    // --- parts, for the container and tests
    QTreeView *OrderGrid() const;
    TOrderBookGridModel *GridModel() const { return m_model; }
    QMenu *PopupMenu1() const { return m_popup; }
    QAction *CustomCol() const { return m_customCol; }
    // The grid's column titles and widths in pixels, in grid order.
    QStringList GridTitles() const;
    bool IsInitialised() const { return m_initialised; }

private:
    void BuildPopupMenu();
    void ApplyTitleFont();

    Ui::TOrderBookFlyTreeView *ui;
    TOrderBookGridModel *m_model = nullptr;
    TOrderBookCellDelegate *m_delegate = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_customCol = nullptr;
    QFont m_dataFont;
    QFont m_titleFont;
    platform::TColor m_titleFontColor = platform::clWindowText;
    bool m_initialised = false;
};
