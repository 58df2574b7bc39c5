#pragma once
// The list or tree of choices of one section: nodes with a text, an image
// index, a data value (the RGB value of colour choices) and a check state.
// The collection owns its nodes; callers borrow node pointers, which stay
// valid until the node is removed or the collection cleared.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TKnobNodes;

// Check states of a node in the drop-down tree.
enum TKnobCheckState : int {
    kcsNone = 0, kcsUnchecked = 1, kcsChecked = 2, kcsPartly = 3, kcsOptionOn = 4, kcsOptionOff = 5,
};

class TKnobNode
{
public:
    QString Text;
    int ImageIndex = -1;
    QVariant Data;
    int StateIndex = kcsNone;

    TKnobNode *Parent() const;                           // none for a top-level node
    int Count() const { return int(m_children.size()); }
    TKnobNode *Child(int i) const;
    TKnobNode *AddChild(const QString &text);
    int Level() const;                                   // 0 for a top-level node
    int IndexInParent() const;
    TKnobNode *NextSibling() const;
    TKnobNode *PrevSibling() const;

private:
    friend class TKnobNodes;
    TKnobNode *m_parent = nullptr;    // the hidden root for top-level nodes
    bool m_isRoot = false;
    std::vector<std::unique_ptr<TKnobNode>> m_children;
};

class TKnobNodes
{
public:
    TKnobNodes();
    TKnobNodes(const TKnobNodes &other);
    TKnobNodes &operator=(const TKnobNodes &other);
    ~TKnobNodes();

    TKnobNode *Add(const QString &text);                  // a new top-level node
    TKnobNode *AddChild(TKnobNode *parent, const QString &text);
    void AddStrings(const QStringList &texts);            // top-level nodes
    void Clear();

    int RootCount() const;
    TKnobNode *Root(int i) const;
    // Every node, parents before their children, counted from 0.
    int Count() const;
    TKnobNode *NodeAt(int position) const;
    int PositionOf(const TKnobNode *node) const;          // -1 when not ours
    // Visits nodes parents first; the visitor returns false to stop.
    void ForEach(const std::function<bool(TKnobNode *)> &visit) const;

    // The node text preceded by its ancestors' texts, root first.
    static QString FullText(const TKnobNode *node, const QString &separator);
    TKnobNode *FindByPath(const QString &path, const QString &separator) const;

    // Restores texts, image indexes, data and check states of all nodes.
    QByteArray SaveToBytes() const;
    bool LoadFromBytes(const QByteArray &bytes);          // false (and unchanged) on bad data

private:
    std::unique_ptr<TKnobNode> m_root;
};
