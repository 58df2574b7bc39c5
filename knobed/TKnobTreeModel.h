#pragma once
// Item model of the drop-down tree: a copy of a section's choices (or the
// numbers and names generated for date and time sections), with the check
// states of a check list and the rules that keep parents and children of a
// toggled node consistent.
#include "knobed/KnobTypes.h"
#include "knobed/TKnobNodes.h"

#include <QAbstractItemModel>
#include <functional>
#include <vector>

struct TKnobImageList;

class TKnobTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    struct Options {
        int columns = 1;
        int structureColumn = 0;
        bool checkBoxes = false;
        bool colorSwatches = false;
        const TKnobImageList *images = nullptr;   // borrowed
        std::vector<TAlignment> alignments;
        QString separator = QStringLiteral(".");
    };

    TKnobTreeModel(const TKnobNodes &nodes, Options options, QObject *parent = nullptr);

    const TKnobNodes &Nodes() const { return m_nodes; }
    TKnobNode *NodeOf(const QModelIndex &index) const;
    QModelIndex IndexOf(const TKnobNode *node, int column = 0) const;

    // Check states: toggles one node and brings its family in line.
    void Toggle(TKnobNode *node);
    // Paths (comma text) of every checked node.
    QString CheckText() const;
    // Unchecks everything, then checks each node the comma text names.
    // Returns the nodes that were checked (so that the view can show them).
    std::vector<TKnobNode *> SetCheckText(const QString &text);
    // Called after every toggle.
    std::function<void()> OnToggled;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void RefreshChildren(TKnobNode *node);
    void RefreshParents(TKnobNode *node);
    void RefreshSiblings(TKnobNode *node);
    void AllChanged();

    TKnobNodes m_nodes;
    Options m_options;
};
