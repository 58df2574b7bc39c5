#include "knobed/TPopupTree.h"

#include "knobed/TISAlignedEdit.h"
#include "knobed/TISKnobEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QVBoxLayout>

TPopupTree::TPopupTree(TISKnobEdit *control) : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_control(control), m_view(new QTreeView(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setLayoutDirection(control->layoutDirection());
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMinimumSize(1, 1);    // the tree is sized by its rows, not by the view's wish
    m_view->setHeaderHidden(true);
    m_view->setUniformRowHeights(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setItemsExpandable(true);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    setFocusProxy(m_view);
}

TPopupTree::~TPopupTree() = default;

void TPopupTree::SetNodes(const TKnobNodes &nodes, TKnobTreeModel::Options options)
{
    auto *old = m_model;
    m_model = new TKnobTreeModel(nodes, std::move(options), this);
    m_view->setModel(m_model);
    delete old;
    m_view->expandAll();
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (m_control && current.isValid())
            emit rowSelected(m_model->Nodes().PositionOf(m_model->NodeOf(current)));
    });
}

void TPopupTree::SetSizeGrip(bool on)
{
    if (on && !m_grip) {
        m_grip = new QSizeGrip(this);
        m_grip->show();
    } else if (!on && m_grip) {
        delete m_grip;
        m_grip = nullptr;
    }
    const int side = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    layout()->setContentsMargins(1, 1, 1, m_grip ? side + 1 : 1);
}

void TPopupTree::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_grip) {
        const int side = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        m_grip->setGeometry(width() - 1 - side, height() - 1 - side, side, side);
        m_grip->raise();
    }
}

int TPopupTree::RowHeight() const
{
    const int text = m_view->fontMetrics().height();
    const int measured = m_model && m_model->rowCount() > 0 ? m_view->sizeHintForRow(0) : 0;
    return std::max(text, measured);
}

int TPopupTree::HeightForRows(int rows) const
{
    int h = std::max(rows, 1) * RowHeight() + 4;
    if (m_grip)
        h += style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    return h;
}

void TPopupTree::LocateItem(const QString &text)
{
    if (!m_model)
        return;
    TKnobNode *found = nullptr;
    m_model->Nodes().ForEach([&](TKnobNode *n) {
        if (n->Text == text) {
            found = n;
            return false;
        }
        return true;
    });
    SelectNode(found);
}

void TPopupTree::SelectNode(const TKnobNode *node)
{
    if (!m_model || !node)
        return;
    const QModelIndex index = m_model->IndexOf(node);
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

TKnobNode *TPopupTree::CurrentNode() const { return m_model ? m_model->NodeOf(m_view->currentIndex()) : nullptr; }

bool TPopupTree::OnCheckIcon(const QModelIndex &index, const QPoint &pos) const
{
    if (!index.isValid() || !(m_model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    QStyleOptionViewItem opt;
    opt.initFrom(m_view);
    opt.rect = m_view->visualRect(index);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.index = index;
    const QRect check = m_view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, m_view);
    return check.contains(pos);
}

bool TPopupTree::TreeKey(QKeyEvent *event)
{
    if (!m_control)
        return true;
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_Up && alt) {
        m_control->CloseUp(true);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab
        || key == Qt::Key_Backtab || (key == Qt::Key_Down && alt)) {
        emit controlKey(event);
        return true;
    }
    if (key == Qt::Key_Insert || key == Qt::Key_Space) {
        if (m_model && (key == Qt::Key_Insert || m_model->flags(m_view->currentIndex()) & Qt::ItemIsUserCheckable)) {
            m_model->Toggle(CurrentNode());
            return true;
        }
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        return false;    // the view moves its current row
    if (event->modifiers() & Qt::KeypadModifier) {
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Plus || key == Qt::Key_Minus)
            return false;
    }
    if (key == Qt::Key_Plus || key == Qt::Key_Minus)
        return true;
    // Typing carries on in the section's editor while the tree is open.
    if (TISAlignedEdit *editor = m_control->CurrentEditor()) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(), ushort(event->count()));
        QCoreApplication::sendEvent(editor, &copy);
    }
    return true;
}

bool TPopupTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return TreeKey(static_cast<QKeyEvent *>(event));
    if (watched == m_view->viewport() && m_model) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPoint pos = me->position().toPoint();
            const QModelIndex index = m_view->indexAt(pos);
            if (me->button() == Qt::LeftButton && OnCheckIcon(index, pos)) {
                m_model->Toggle(m_model->NodeOf(index));
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            const QPoint pos = me->position().toPoint();
            const QModelIndex index = m_view->indexAt(pos);
            if (me->button() == Qt::LeftButton && index.isValid() && OnCheckIcon(index, pos))
                return true;    // the press toggled it already
            if (me->button() == Qt::LeftButton && index.isValid() && m_control) {
                QMetaObject::invokeMethod(m_control, [control = m_control] { if (control) control->CloseUp(true); },
                                          Qt::QueuedConnection);
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TPopupTree::mousePressEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()) || !m_control) {
        QFrame::mousePressEvent(event);
        return;
    }
    // A press outside closes the tree. On the control's own button or on
    // the painted editor that opened it, it closes accepting, as pressing
    // them again means "take this".
    const QPoint local = m_control->mapFromGlobal(event->globalPosition().toPoint());
    TISAlignedEdit *editor = m_control->CurrentEditor();
    const bool onButton = m_control->ButtonRect().contains(local);
    const bool onEditor = editor && editor->OwnerDrawn() && editor->geometry().contains(local);
    if (onButton || onEditor)
        setAttribute(Qt::WA_NoMouseReplay);
    m_control->CloseUp(onButton || onEditor);
}

void TPopupTree::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // Qt closes a pop-up by itself when the user clicks elsewhere or the
    // window loses the focus: that is a cancel.
    if (m_control)
        emit hidden();
}
