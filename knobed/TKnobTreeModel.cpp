#include "knobed/TKnobTreeModel.h"
#include "platform/CommaText.h"

#include "knobed/KnobColors.h"
#include "knobed/KnobText.h"
#include "knobed/TISKnobSections.h"

#include <QPainter>
#include <QPixmap>

namespace {

bool IsCheckable(int state) { return state >= kcsUnchecked && state <= kcsPartly; }

void ForChildren(TKnobNode *node, const std::function<void(TKnobNode *)> &f)
{
    for (int i = 0; i < node->Count(); ++i)
        f(node->Child(i));
}

} // namespace

TKnobTreeModel::TKnobTreeModel(const TKnobNodes &nodes, Options options, QObject *parent)
    : QAbstractItemModel(parent), m_nodes(nodes), m_options(std::move(options))
{
}

TKnobNode *TKnobTreeModel::NodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<TKnobNode *>(index.internalPointer()) : nullptr;
}

QModelIndex TKnobTreeModel::IndexOf(const TKnobNode *node, int column) const
{
    if (!node)
        return {};
    return createIndex(node->IndexInParent(), column, const_cast<TKnobNode *>(node));
}

QModelIndex TKnobTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    TKnobNode *node = parent.isValid() ? NodeOf(parent)->Child(row) : m_nodes.Root(row);
    return node ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex TKnobTreeModel::parent(const QModelIndex &child) const
{
    TKnobNode *node = NodeOf(child);
    return node && node->Parent() ? IndexOf(node->Parent()) : QModelIndex();
}

int TKnobTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return parent.isValid() ? NodeOf(parent)->Count() : m_nodes.RootCount();
}

int TKnobTreeModel::columnCount(const QModelIndex &) const { return std::max(1, m_options.columns); }

QVariant TKnobTreeModel::data(const QModelIndex &index, int role) const
{
    TKnobNode *node = NodeOf(index);
    if (!node)
        return {};
    const bool structure = index.column() == std::clamp(m_options.structureColumn, 0, columnCount() - 1);
    switch (role) {
    case Qt::DisplayRole:
        return structure ? node->Text : QVariant();
    case Qt::CheckStateRole:
        if (!structure || !m_options.checkBoxes || node->StateIndex == kcsNone)
            return {};
        switch (node->StateIndex) {
        case kcsChecked: case kcsOptionOn: return Qt::Checked;
        case kcsPartly: return Qt::PartiallyChecked;
        default: return Qt::Unchecked;
        }
    case Qt::DecorationRole:
        if (!structure)
            return {};
        if (m_options.colorSwatches) {
            QColor color;
            if (node->Data.canConvert<QColor>() && node->Data.value<QColor>().isValid())
                color = node->Data.value<QColor>();
            knobcolors::TColor named = 0;
            if (!color.isValid() && knobcolors::TryStringToColor(node->Text, named))
                color = knobcolors::ToQColor(named);
            if (!color.isValid())
                return {};
            QPixmap swatch(12, 12);
            swatch.fill(Qt::black);
            QPainter p(&swatch);
            p.fillRect(1, 1, 10, 10, color);
            return swatch;
        }
        if (m_options.images && node->ImageIndex >= 0 && node->ImageIndex < m_options.images->Count())
            return m_options.images->Images[node->ImageIndex];
        return {};
    case Qt::TextAlignmentRole: {
        const size_t c = size_t(index.column());
        const TAlignment a = c < m_options.alignments.size() ? m_options.alignments[c] : taLeftJustify;
        const Qt::Alignment h = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        return int(h | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

bool TKnobTreeModel::setData(const QModelIndex &index, const QVariant &, int role)
{
    TKnobNode *node = NodeOf(index);
    if (role != Qt::CheckStateRole || !node || !m_options.checkBoxes || node->StateIndex == kcsNone)
        return false;
    Toggle(node);
    return true;
}

Qt::ItemFlags TKnobTreeModel::flags(const QModelIndex &index) const
{
    TKnobNode *node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_options.checkBoxes && node->StateIndex != kcsNone)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TKnobTreeModel::RefreshChildren(TKnobNode *node)
{
    if (node->StateIndex == kcsUnchecked || node->StateIndex == kcsChecked) {
        ForChildren(node, [&](TKnobNode *c) {
            if (c->StateIndex < kcsOptionOn && c->StateIndex != kcsNone) {
                c->StateIndex = node->StateIndex;
                RefreshChildren(c);
            }
        });
    } else if (node->StateIndex == kcsOptionOff) {
        ForChildren(node, [&](TKnobNode *c) {
            if (c->StateIndex == kcsOptionOn) {
                c->StateIndex = kcsOptionOff;
                RefreshChildren(c);
            }
        });
    }
}

void TKnobTreeModel::RefreshSiblings(TKnobNode *node)
{
    // One option of a group is on at a time.
    TKnobNode *parent = node->Parent();
    const int count = parent ? parent->Count() : m_nodes.RootCount();
    for (int i = 0; i < count; ++i) {
        TKnobNode *s = parent ? parent->Child(i) : m_nodes.Root(i);
        if (s != node && s->StateIndex == kcsOptionOn) {
            s->StateIndex = kcsOptionOff;
            RefreshChildren(s);
        }
    }
}

void TKnobTreeModel::RefreshParents(TKnobNode *node)
{
    for (TKnobNode *p = node->Parent(); p; p = p->Parent()) {
        if (IsCheckable(p->StateIndex)) {
            bool anyPartly = false, anyOn = false, anyOff = false, allOn = true;
            ForChildren(p, [&](TKnobNode *c) {
                anyPartly |= c->StateIndex == kcsPartly;
                anyOn |= c->StateIndex == kcsChecked;
                anyOff |= c->StateIndex == kcsUnchecked;
                allOn &= c->StateIndex == kcsChecked;
            });
            p->StateIndex = (anyPartly || (anyOn && anyOff)) ? kcsPartly : (allOn && p->Count() > 0) ? kcsChecked : kcsUnchecked;
        } else if (p->StateIndex == kcsOptionOff) {
            bool childOn = false;
            ForChildren(p, [&](TKnobNode *c) { childOn |= c->StateIndex == kcsOptionOn; });
            if (childOn) {
                p->StateIndex = kcsOptionOn;
                RefreshSiblings(p);
            }
        }
    }
}

void TKnobTreeModel::Toggle(TKnobNode *node)
{
    if (!node)
        return;
    switch (node->StateIndex) {
    case kcsOptionOn: node->StateIndex = kcsOptionOff; break;
    case kcsOptionOff: node->StateIndex = kcsOptionOn; break;
    case kcsUnchecked: case kcsPartly: node->StateIndex = kcsChecked; break;
    case kcsChecked: node->StateIndex = kcsUnchecked; break;
    default: return;
    }
    if (node->StateIndex == kcsOptionOn)
        RefreshSiblings(node);
    RefreshChildren(node);
    RefreshParents(node);
    AllChanged();
    if (OnToggled)
        OnToggled();
}

void TKnobTreeModel::AllChanged()
{
    // The rules may touch any node; repaint them all.
    m_nodes.ForEach([this](TKnobNode *n) {
        const QModelIndex i = IndexOf(n);
        emit dataChanged(i, i.siblingAtColumn(columnCount() - 1));
        return true;
    });
}

QString TKnobTreeModel::CheckText() const
{
    QStringList paths;
    m_nodes.ForEach([&](TKnobNode *n) {
        if (n->StateIndex == kcsChecked)
            paths << TKnobNodes::FullText(n, m_options.separator);
        return true;
    });
    return platform::ToCommaText(paths);
}

std::vector<TKnobNode *> TKnobTreeModel::SetCheckText(const QString &text)
{
    m_nodes.ForEach([](TKnobNode *n) {
        n->StateIndex = kcsUnchecked;
        return true;
    });
    std::vector<TKnobNode *> checked;
    for (const QString &path : platform::FromCommaText(text)) {
        TKnobNode *n = m_nodes.FindByPath(path, m_options.separator);
        if (!n)
            continue;
        n->StateIndex = kcsChecked;
        RefreshChildren(n);
        RefreshParents(n);
        checked.push_back(n);
    }
    AllChanged();
    return checked;
}
