#include "knobed/TKnobNodes.h"

#include "knobed/KnobStoredValue.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 kNodesMagic = 0x4B4E4F44;   // "KNOD"
constexpr quint16 kNodesVersion = 1;
constexpr int kMaxDepth = 256;

void CopyChildren(const TKnobNode &from, TKnobNode &to)
{
    for (int i = 0; i < from.Count(); ++i) {
        const TKnobNode *src = from.Child(i);
        TKnobNode *dst = to.AddChild(src->Text);
        dst->ImageIndex = src->ImageIndex;
        dst->Data = src->Data;
        dst->StateIndex = src->StateIndex;
        CopyChildren(*src, *dst);
    }
}

bool Visit(const TKnobNode &node, const std::function<bool(TKnobNode *)> &visit)
{
    for (int i = 0; i < node.Count(); ++i) {
        TKnobNode *child = node.Child(i);
        if (!visit(child) || !Visit(*child, visit))
            return false;
    }
    return true;
}

void WriteChildren(QDataStream &out, const TKnobNode &node)
{
    out << qint32(node.Count());
    for (int i = 0; i < node.Count(); ++i) {
        const TKnobNode *c = node.Child(i);
        out << c->Text << qint32(c->ImageIndex) << c->Data << qint32(c->StateIndex);
        WriteChildren(out, *c);
    }
}

bool ReadChildren(QDataStream &in, TKnobNode &node, int depth)
{
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || depth > kMaxDepth)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        QString text;
        qint32 image = -1, state = 0;
        QVariant data;
        in >> text >> image;
        if (in.status() != QDataStream::Ok || !knobstore::ReadStoredValue(in, data))
            return false;
        in >> state;
        if (in.status() != QDataStream::Ok)
            return false;
        TKnobNode *c = node.AddChild(text);
        c->ImageIndex = image;
        c->Data = data;
        c->StateIndex = state;
        if (!ReadChildren(in, *c, depth + 1))
            return false;
    }
    return true;
}

} // namespace

TKnobNode *TKnobNode::Parent() const { return m_parent && !m_parent->m_isRoot ? m_parent : nullptr; }

TKnobNode *TKnobNode::Child(int i) const
{
    return i >= 0 && i < Count() ? m_children[size_t(i)].get() : nullptr;
}

TKnobNode *TKnobNode::AddChild(const QString &text)
{
    auto node = std::make_unique<TKnobNode>();
    node->Text = text;
    node->m_parent = this;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

int TKnobNode::Level() const
{
    int level = 0;
    for (const TKnobNode *p = Parent(); p; p = p->Parent())
        ++level;
    return level;
}

int TKnobNode::IndexInParent() const
{
    if (!m_parent)
        return -1;
    for (int i = 0; i < m_parent->Count(); ++i)
        if (m_parent->m_children[size_t(i)].get() == this)
            return i;
    return -1;
}

TKnobNode *TKnobNode::NextSibling() const { return m_parent ? m_parent->Child(IndexInParent() + 1) : nullptr; }
TKnobNode *TKnobNode::PrevSibling() const { return m_parent ? m_parent->Child(IndexInParent() - 1) : nullptr; }

TKnobNodes::TKnobNodes() : m_root(std::make_unique<TKnobNode>()) { m_root->m_isRoot = true; }

TKnobNodes::TKnobNodes(const TKnobNodes &other) : TKnobNodes() { CopyChildren(*other.m_root, *m_root); }

TKnobNodes &TKnobNodes::operator=(const TKnobNodes &other)
{
    if (this != &other) {
        Clear();
        CopyChildren(*other.m_root, *m_root);
    }
    return *this;
}

TKnobNodes::~TKnobNodes() = default;

TKnobNode *TKnobNodes::Add(const QString &text)
{
    return m_root->AddChild(text);
}

TKnobNode *TKnobNodes::AddChild(TKnobNode *parent, const QString &text)
{
    return parent ? parent->AddChild(text) : Add(text);
}

void TKnobNodes::AddStrings(const QStringList &texts)
{
    for (const QString &t : texts)
        Add(t);
}

void TKnobNodes::Clear() { m_root->m_children.clear(); }

int TKnobNodes::RootCount() const { return m_root->Count(); }
TKnobNode *TKnobNodes::Root(int i) const { return m_root->Child(i); }

int TKnobNodes::Count() const
{
    int n = 0;
    ForEach([&n](TKnobNode *) { ++n; return true; });
    return n;
}

TKnobNode *TKnobNodes::NodeAt(int position) const
{
    TKnobNode *found = nullptr;
    int n = 0;
    if (position < 0)
        return nullptr;
    ForEach([&](TKnobNode *node) {
        if (n++ == position) {
            found = node;
            return false;
        }
        return true;
    });
    return found;
}

int TKnobNodes::PositionOf(const TKnobNode *node) const
{
    int n = 0, found = -1;
    ForEach([&](TKnobNode *candidate) {
        if (candidate == node) {
            found = n;
            return false;
        }
        ++n;
        return true;
    });
    return found;
}

void TKnobNodes::ForEach(const std::function<bool(TKnobNode *)> &visit) const { Visit(*m_root, visit); }

QString TKnobNodes::FullText(const TKnobNode *node, const QString &separator)
{
    if (!node)
        return {};
    QString text = node->Text;
    for (const TKnobNode *p = node->Parent(); p; p = p->Parent())
        text = p->Text + separator + text;
    return text;
}

TKnobNode *TKnobNodes::FindByPath(const QString &path, const QString &separator) const
{
    TKnobNode *found = nullptr;
    ForEach([&](TKnobNode *node) {
        if (FullText(node, separator) == path) {
            found = node;
            return false;
        }
        return true;
    });
    return found;
}

QByteArray TKnobNodes::SaveToBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kNodesMagic << kNodesVersion;
    WriteChildren(out, *m_root);
    return bytes;
}

bool TKnobNodes::LoadFromBytes(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kNodesMagic || version != kNodesVersion)
        return false;
    TKnobNodes loaded;
    if (!ReadChildren(in, *loaded.m_root, 0))
        return false;
    *this = loaded;
    return true;
}
