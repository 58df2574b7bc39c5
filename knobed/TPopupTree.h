#pragma once
// The drop-down tree of a sectioned edit: a pop-up window listing the
// current section's choices, with check boxes for check lists and a size
// grip. It lives only while it is open.
#include "knobed/TKnobTreeModel.h"

#include <QFrame>
#include <QPointer>

class QSizeGrip;
class QTreeView;
class TISKnobEdit;

class TPopupTree : public QFrame
{
    Q_OBJECT
public:
    explicit TPopupTree(TISKnobEdit *control);
    ~TPopupTree() override;

    // Takes the choices to show; the tree owns the model.
    void SetNodes(const TKnobNodes &nodes, TKnobTreeModel::Options options);
    TKnobTreeModel *Model() const { return m_model; }
    QTreeView *View() const { return m_view; }

    void SetSizeGrip(bool on);
    bool HasSizeGrip() const { return m_grip != nullptr; }
    // Selects the first node whose text equals the text.
    void LocateItem(const QString &text);
    void SelectNode(const TKnobNode *node);
    TKnobNode *CurrentNode() const;
    int RowHeight() const;
    // Height that shows `rows` rows.
    int HeightForRows(int rows) const;

signals:
    // The current row moved to the node at this position of the choices.
    void rowSelected(int position);
    // Keys that belong to the control (Enter, Esc, Tab, Alt+Down).
    void controlKey(QKeyEvent *event);
    // The tree was hidden other than by the control closing it.
    void hidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool TreeKey(QKeyEvent *event);
    bool OnCheckIcon(const QModelIndex &index, const QPoint &pos) const;

    QPointer<TISKnobEdit> m_control;
    QTreeView *m_view;
    TKnobTreeModel *m_model = nullptr;
    QSizeGrip *m_grip = nullptr;
};
