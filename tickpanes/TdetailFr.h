#pragma once
// A small frame listing chosen attributes of one price item, one per row:
// the column's caption on the left, the formatted value on the right, kept
// current while the item updates. Hosts open it in a tool window.
#include "tickpanes/PaneItem.h"

#include <QFrame>
#include <functional>
#include <memory>

class TcolList;
class TStringAlignGrid;
class TsubItem;
namespace Ui {
class TdetailFr;
}

class TdetailFr : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool autoUpdate READ autoUpdate WRITE setAutoUpdate)
public:
    // The text of one attribute of the item with the column's decimals.
    using Formatter = std::function<QString(TsubItem *item, int attr, int precision)>;

    explicit TdetailFr(QWidget *parent = nullptr);
    ~TdetailFr() override;

    // The list is borrowed and must outlive the frame (or be replaced first).
    void setColList(TcolList *list);
    TcolList *colList() const { return m_colList; }
    // The item is borrowed from its subscription manager; nullptr for none.
    void setData(TsubItem *item);
    TsubItem *data() const { return m_item.get(); }
    bool autoUpdate() const { return m_autoUpdate; }
    void setAutoUpdate(bool on);
    // Captions stay; the values are formatted anew from the item.
    void refreshData();
    // Replaces the price list's formatter (empty: back to it).
    void setFormatter(Formatter formatter);

    TStringAlignGrid *grid() const;

private:
    void processMessage(TsubItem *item);

    std::unique_ptr<Ui::TdetailFr> m_ui;
    TcolList *m_colList = nullptr;
    PaneItem m_item;
    bool m_autoUpdate = true;
    Formatter m_formatter;
};
