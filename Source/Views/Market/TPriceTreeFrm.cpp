/*
 * Fills an exchange combo box and a symbol tree from subscribed lists and items. Choosing an
 * exchange clears the tree and subscribes its list. In the layered view this gives underlyer
 * roots, and the first expansion of a root subscribes its futures and option lists, which become
 * groups, months, sides and leaves; the single-layer view puts the symbols at the top level. Nodes
 * are found again through text keys in NodeIndex, and leaves still without data wait in
 * PendingLeaves. Both hold plain node pointers, so nodes must leave through RemoveNode or
 * ClearTree.
 */
#include "Source/Views/Market/TPriceTreeFrm.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/CodePage.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "platform/ShellSeam.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include "ui_TPriceTreeFrm.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace {

const QString kPreference = QStringLiteral("Preference");
// Holds the symbol of a node whose caption may change, such as a single-layer row later captioned
// code(name).
constexpr int kSymbolRole = Qt::UserRole + 1;
// Symbol leaves below the groups, whose caption is the symbol.
constexpr int kLeafType = QTreeWidgetItem::UserType + 1;

// The list's members in the order the comparison gives (the list is shared
// with other consumers and stays as it came).
QStringList Sorted(const QStringList &members, int (*compare)(const QStringList &, int, int))
{
    // Positions are sorted instead of strings, because the comparison takes the list and two
    // indexes. For members B, A the order 0, 1 becomes 1, 0 and the result is A, B. The sort is
    // stable, so members that compare equal keep the feed's order.
    std::vector<int> order(size_t(members.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(members, a, b) < 0; });
    QStringList out;
    out.reserve(members.size());
    for (int i : order)
        out << members.at(i);
    return out;
}

// Compares the text of field 5, so an empty field counts as not hidden. Ask only once the item has
// data; AppendLeaf and SymbolUpdate test its State first.
bool IsStatusHidden(const TsubItem *item) { return item->getValue(5) == QLatin1String("9"); }

// A symbol leaf, captioned with its symbol. The caption is the symbol it
// holds: an option list places thousands of leaves at once, and a caption
// kept in the item's column values costs each of them its own allocations.
// A caption set later is kept as any item keeps it.
class SymbolLeaf final : public QTreeWidgetItem
{
public:
    // The item type set here is what lets NodeSymbol read the caption as the symbol.
    explicit SymbolLeaf(const QString &symbol)
        : QTreeWidgetItem(kLeafType)
        , m_symbol(symbol)
    {
    }
    QVariant data(int column, int role) const override
    {
        if (m_own && column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return m_symbol;
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant &value) override
    {
        // Cleared before the base call, since that call announces the change and a reader asking
        // data() at that moment must get the new caption, not the symbol.
        if (m_own && column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            m_own = false;
        QTreeWidgetItem::setData(column, role, value);
    }
    QTreeWidgetItem *clone() const override { return new SymbolLeaf(*this); }

private:
    SymbolLeaf(const SymbolLeaf &) = default;
    QString m_symbol;
    // True until the first caption write; nothing sets it back.
    bool m_own = true;
};

// Holds the tree's painting while a list is placed.
struct TreeUpdate {
    // The former state is restored, not simply true, so a tree whose updates were already off
    // stays that way when this guard ends.
    explicit TreeUpdate(QTreeWidget *t) : tree(t), was(t->updatesEnabled()) { tree->setUpdatesEnabled(false); }
    ~TreeUpdate() { tree->setUpdatesEnabled(was); }
    QTreeWidget *tree;
    bool was;
};

} // namespace

// Indexed by the pt constants, so the order must follow theirs. The names become parts of
// NodeIndex keys and are left untranslated, which keeps keys independent of the interface
// language; the visible captions come from GenNodeTypeBySymbolType.
const QStringList &TPriceTreeFrm::SymbolTypeNames()
{
    static const QStringList names{QStringLiteral("Null"),   QStringLiteral("Underlying"),
                                   QStringLiteral("Future"), QStringLiteral("Spread"),
                                   QStringLiteral("Option"), QStringLiteral("OptionSpread")};
    return names;
}

TPriceTreeFrm::TPriceTreeFrm(QWidget *owner)
    : QFrame(owner)
    , ui(std::make_unique<Ui::TPriceTreeFrm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("PriceTreeFrm"));
    tvPriceTree = ui->tvPriceTree;
    cmbExchList = ui->cmbExchList;
    actProductInfo = ui->actProductInfo;
    pmPriceTree = new QMenu(this);
    pmPriceTree->addAction(actProductInfo);
    connect(actProductInfo, &QAction::triggered, this, [this] { actProductInfoExecute(); });
    // A scroll area reports this position in viewport coordinates, hence the mapping through the
    // viewport.
    connect(tvPriceTree, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_showProductInfo)
            pmPriceTree->popup(tvPriceTree->viewport()->mapToGlobal(at));
    });
    // The activated signal comes only from a user's choice, so the setCurrentIndex calls in
    // SetExchangeList and ProcessExchUpdate do not switch the exchange.
    connect(cmbExchList, &QComboBox::activated, this, [this](int index) { cmbExchListChange(index); });
    connect(tvPriceTree, &QTreeWidget::itemDoubleClicked, this, [this] { tvPriceTreeDblClick(); });
    // itemExpanded is sent once the node is open. A root without children could not be expanded at
    // all, which is why AppendUnderlyer gives each one a placeholder child.
    connect(tvPriceTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) { tvPriceTreeExpanding(node); });

    // Read once here; SetExchange and the expansion handler both depend on it to know which kind
    // of tree they are dealing with.
    m_singleLayer = TRv7ApplicationProfile::GetInstance()->CustomView;
    updateColor();
}

TPriceTreeFrm::~TPriceTreeFrm()
{
    // Every registration made by this frame goes with it.
    TsubMgr *mgr = m_mgr.data();
    // With the manager gone there is nothing left to unregister from.
    if (!mgr)
        return;
    for (int i = 0; i < mgr->ListCount(); ++i) {
        TsubList *list = mgr->ListAt(i);
        // The count is read once, before the calls can change it, and gives one removal call for
        // each callback the list had, since this frame may have registered more than one handler
        // there.
        for (int n = list->CallbackCount(); n > 0; --n)
            list->DeleteOnComplete(this);
    }
    for (int i = 0; i < mgr->ItemCount(); ++i)
        mgr->ItemAt(i)->DeleteAllOnData(this);
}

// Returns the current manager and remembers it in m_mgr. When there is none it returns null but
// leaves m_mgr alone, so the destructor, RemoveNode and DropPendingLeaves can still reach the last
// manager seen to take registrations back.
TsubMgr *TPriceTreeFrm::Manager()
{
    TsubMgr *mgr = TsubMgr::last();
    if (mgr)
        m_mgr = mgr;
    return mgr;
}

void TPriceTreeFrm::updateColor()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));
    // Without a scheme name there is no section to read colours from, so the present colours stay.
    if (scheme.isEmpty())
        return;
    // Palettes need a QColor, so the configured value is converted here; the combo box setters
    // below take the configured value directly.
    auto colour = [&](const char *key) { return platform::ToQColor(config->GetColorValue(scheme, QLatin1String(key))); };
    QPalette frame = palette();
    frame.setColor(QPalette::Window, colour("BackColor"));
    setPalette(frame);
    setAutoFillBackground(true);
    QPalette tree = tvPriceTree->palette();
    tree.setColor(QPalette::Base, colour("GridBackColor"));
    tree.setColor(QPalette::Text, colour("DataColor"));
    tvPriceTree->setPalette(tree);
    cmbExchList->SetColor(config->GetColorValue(scheme, QStringLiteral("NormalInputBackColor")));
    cmbExchList->SetFontColor(config->GetColorValue(scheme, QStringLiteral("DataColor")));
    cmbExchList->SetBorderColor(config->GetColorValue(scheme, QStringLiteral("coBorderColor")));
    cmbExchList->SetArrowColor(config->GetColorValue(scheme, QStringLiteral("coArrowColor")));
}

void TPriceTreeFrm::SetIsShowProductInfoMenu(bool on)
{
    // The flag is tested by the context menu and by actProductInfoExecute, so it must change
    // together with the action's own state.
    m_showProductInfo = on;
    actProductInfo->setVisible(on);
    actProductInfo->setEnabled(on);
}

QString TPriceTreeFrm::NameByLanguage(const TsubItem *item)
{
    // Language 3 reads field 505 with code page 936 (Simplified Chinese), 2 reads field 36 with
    // 950 (Traditional Chinese), anything else field 21 undecoded. The trim after decoding removes
    // blanks that show only then. An empty result means no name, and the callers then leave the
    // caption as it is.
    switch (TUserConfigMgr::GetInstance()->GetIntValue(kPreference, QStringLiteral("Language"))) {
    case 3:
        return DeCodeChinese(platform::FromUnicode(item->getValue(505).trimmed()), 936).trimmed();
    case 2:
        return DeCodeChinese(platform::FromUnicode(item->getValue(36).trimmed()), 950).trimmed();
    default:
        return item->getValue(21).trimmed();
    }
}

QString TPriceTreeFrm::GenNodeTypeBySymbolType(int type)
{
    // These texts are for display only. A type without a caption gives an empty string, which
    // GroupNode takes as a refusal to make a group.
    switch (type) {
    case ptUnderlying:
        return tr("Underlying");
    case ptFuture:
        return tr("Futures");
    case ptSpread:
        return tr("Future Spread");
    case ptOption:
        return tr("Options");
    case ptOptionSpread:
        return tr("Option Spread");
    default:
        return QString();
    }
}

QString TPriceTreeFrm::MapNodeCallPutString(const QString &text)
{
    // Any other text gives an empty string, and AppendOptionSymbol skips records whose side has no
    // text.
    if (text.compare(QLatin1String("CALL"), Qt::CaseInsensitive) == 0)
        return tr("Call");
    if (text.compare(QLatin1String("PUT"), Qt::CaseInsensitive) == 0)
        return tr("Put");
    return QString();
}

QString TPriceTreeFrm::NodeSymbol(const QTreeWidgetItem *node)
{
    if (!node)
        return QString();
    // Nodes other than leaves answer from kSymbolRole, which AddNode fills only when given a
    // symbol. A group, month or side node therefore yields an empty string.
    return node->type() == kLeafType ? node->text(0) : node->data(0, kSymbolRole).toString();
}

QString TPriceTreeFrm::GetNodeUnderlyer(const QTreeWidgetItem *node) const
{
    if (!node)
        return QString();
    // Any node of a branch gives the same answer, since the climb ends at the root. A root
    // captioned ABC(Some name) gives ABC; one still waiting for its name has no bracket and is
    // taken whole.
    while (node->parent())
        node = node->parent();
    const QString caption = node->text(0).trimmed();
    const qsizetype open = caption.indexOf(u'(');
    return open < 0 ? caption : caption.left(open);
}

void TPriceTreeFrm::ReFreshNodeList()
{
    // Points each root's key at the node now in the tree. Keys of groups, months and sides are not
    // touched.
    for (int i = 0; i < tvPriceTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tvPriceTree->topLevelItem(i);
        const QString u = GetNodeUnderlyer(root);
        NodeIndex.remove(u);
        NodeIndex.insert(u, root);
    }
}

// --- registrations ---------------------------------------------------------------

void TPriceTreeFrm::RemoveCompletion(const QString &name, void (TPriceTreeFrm::*method)(TsubList *))
{
    TsubMgr *mgr = Manager();
    // The empty name covers SetExchange being called before any exchange was chosen.
    if (!mgr || name.isEmpty())
        return;
    // Looked up without subscribing: a list being dropped is never asked again.
    if (TsubList *list = mgr->FindList(name))
        list->DeleteOnComplete(this, tolvHandlerKey::Of(method));
}

// Runs the method at once when the list is already complete, otherwise registers it under the key
// the method later uses to remove itself. Because it may run inside this call, a caller must have
// its own state ready first: SetExchange sets m_currentExchange and empties its lists before
// coming here.
void TPriceTreeFrm::AddCompletion(TsubList *list, void (TPriceTreeFrm::*method)(TsubList *))
{
    if (list->State == 1) {
        (this->*method)(list);
        return;
    }
    list->DeleteOnComplete(this, tolvHandlerKey::Of(method));
    list->AddOnComplete(static_cast<QObject *>(this), [this, method](TsubList *l) { (this->*method)(l); },
                        tolvHandlerKey::Of(method));
}

// --- exchanges ---------------------------------------------------------------------

void TPriceTreeFrm::SetExchangeList(const QString &text)
{
    // The old codes are the only record of which items may still call ProcessExchUpdate, so those
    // registrations go before the codes are replaced.
    TsubMgr *mgr = Manager();
    if (mgr)
        for (const QString &code : std::as_const(ExchangeCodes))
            if (TsubItem *item = mgr->FindItem(code))
                item->DeleteOnData(this, &TPriceTreeFrm::ProcessExchUpdate);
    ExchangeCodes.clear();
    cmbExchList->clear();
    cmbExchList->setCurrentIndex(-1);
    ExchangeCodes = platform::FromCommaText(text);
    cmbExchList->addItems(ExchangeCodes);
    // A combo box selects its first row when rows are added to an empty one; this leaves it with
    // no choice shown.
    cmbExchList->setCurrentIndex(-1);
    if (!mgr)
        return;
    for (const QString &code : std::as_const(ExchangeCodes)) {
        // The first empty code ends the name requests; codes after it keep their plain row in the
        // combo box.
        if (code.isEmpty())
            break;
        TsubItem *item = mgr->symbolOf(code);
        if (item->State == 1)
            ProcessExchUpdate(item);
        else
            item->AddOnData(this, &TPriceTreeFrm::ProcessExchUpdate);
    }
}

void TPriceTreeFrm::ProcessExchUpdate(TsubItem *item)
{
    if (!item)
        return;
    // The handler removes itself and registers again only when the item brought an error or no
    // data, so one good answer ends the wait.
    item->DeleteOnData(this, &TPriceTreeFrm::ProcessExchUpdate);
    if (item->ErrorCode < 0 || item->State == 0) {
        item->AddOnData(this, &TPriceTreeFrm::ProcessExchUpdate);
        return;
    }
    // Combo box rows and ExchangeCodes share their indexes, so the code's position is also its
    // row. A code no longer in the list is ignored.
    const qsizetype n = ExchangeCodes.indexOf(item->Key());
    if (n < 0)
        return;
    // Kept and set again below so that renaming a row does not move the user's choice, including
    // the case of no choice (-1).
    const int selected = cmbExchList->currentIndex();
    const QString name = NameByLanguage(item);
    if (!name.isEmpty())
        cmbExchList->setItemText(int(n), QStringLiteral("%1(%2)").arg(item->Key(), name));
    cmbExchList->setCurrentIndex(selected);
}

void TPriceTreeFrm::cmbExchListChange(int index)
{
    // The code is taken by row and not from the row's text, which may read code(name) by now. The
    // range test also drops -1.
    if (index >= 0 && index < ExchangeCodes.size())
        SetExchange(ExchangeCodes.at(index));
}

// --- the tree -------------------------------------------------------------------------

void TPriceTreeFrm::DropPendingLeaves()
{
    // The keys are the only record of which items may call SymbolUpdate, so the handlers are
    // removed before the map is cleared. FindItem only looks up, so no item is subscribed just to
    // be dropped.
    if (TsubMgr *mgr = m_mgr.data())
        for (auto it = PendingLeaves.cbegin(); it != PendingLeaves.cend(); ++it)
            if (TsubItem *item = mgr->FindItem(it.key()))
                item->DeleteOnData(this, &TPriceTreeFrm::SymbolUpdate);
    PendingLeaves.clear();
}

void TPriceTreeFrm::ClearTree()
{
    // The leaves waiting for their first data go with the tree.
    DropPendingLeaves();
    // Emptied before the nodes are deleted, so no key leads to a dead node.
    NodeIndex.clear();
    tvPriceTree->clear();
}

QTreeWidgetItem *TPriceTreeFrm::AddNode(QTreeWidgetItem *parent, const QString &caption, const QString &key,
                                        const QString &symbol)
{
    // Filled before it joins the tree, so the tree's model hears of it once.
    auto *node = new QTreeWidgetItem(QStringList{caption});
    // The role is set only for nodes that stand for a symbol; its absence is what makes NodeSymbol
    // return an empty string for groups.
    if (!symbol.isEmpty())
        node->setData(0, kSymbolRole, symbol);
    if (parent)
        parent->addChild(node);
    else
        tvPriceTree->addTopLevelItem(node);
    // A node without a key cannot be found through NodeIndex later.
    if (!key.isEmpty())
        NodeIndex.insert(key, node);
    return node;
}

// Deletes a node with its whole branch. The branch is collected first, then each entry of
// NodeIndex and PendingLeaves that points into it is dropped, and only then are the nodes deleted;
// otherwise later lookups would return dead pointers.
void TPriceTreeFrm::RemoveNode(QTreeWidgetItem *node)
{
    QSet<QTreeWidgetItem *> gone;
    std::vector<QTreeWidgetItem *> walk{node};
    while (!walk.empty()) {
        QTreeWidgetItem *n = walk.back();
        walk.pop_back();
        gone.insert(n);
        for (int i = 0; i < n->childCount(); ++i)
            walk.push_back(n->child(i));
    }
    // Nodes do not know their keys, so the whole index is searched by value; the cost grows with
    // the index, not with the branch.
    for (auto it = NodeIndex.begin(); it != NodeIndex.end();)
        it = gone.contains(it.value()) ? NodeIndex.erase(it) : std::next(it);
    for (auto it = PendingLeaves.begin(); it != PendingLeaves.end();) {
        if (gone.contains(it.value())) {
            // The item's handler goes with its entry, as the leaf it would decide about is about
            // to be deleted.
            if (TsubMgr *mgr = m_mgr.data())
                if (TsubItem *item = mgr->FindItem(it.key()))
                    item->DeleteOnData(this, &TPriceTreeFrm::SymbolUpdate);
            it = PendingLeaves.erase(it);
        } else {
            ++it;
        }
    }
    // The destructor takes the node out of its parent or tree and deletes its children too.
    delete node;
}

// Returns false for an empty code or without a manager. True means the list was asked for, not
// that the tree is filled; that may happen within the call or later.
bool TPriceTreeFrm::SetExchange(const QString &code)
{
    TsubMgr *mgr = Manager();
    if (code.isEmpty() || !mgr)
        return false;
    // Choosing the current exchange again keeps the tree and does not reload it.
    if (code == m_currentExchange)
        return true;
    ClearTree();
    if (m_singleLayer) {
        // Must come before the assignment below, while m_currentExchange still names the list
        // being left.
        RemoveCompletion(m_currentExchange, &TPriceTreeFrm::processSingLayer);
        m_currentExchange = code;
        for (const QString &symbol : std::as_const(SingleLayerSymbols)) {
            if (symbol.isEmpty())
                break;
            if (TsubItem *item = mgr->FindItem(symbol))
                item->DeleteOnData(this, &TPriceTreeFrm::processSymbolUpdate);
        }
        SingleLayerSymbols.clear();
        // Comes last because a complete list is processed at once, and processSingLayer checks the
        // new m_currentExchange and skips symbols still in SingleLayerSymbols.
        AddCompletion(mgr->listOf(code, true), &TPriceTreeFrm::processSingLayer);
        return true;
    }
    RemoveCompletion(m_currentExchange, &TPriceTreeFrm::ProcessUnderlyList);
    // Each underlyer of the old exchange may have three registrations: its name item, its futures
    // list (ABC) and its option list (ABC*). Removing them keeps late answers from reaching the
    // new tree.
    for (const QString &u : std::as_const(UnderlyerList)) {
        if (u.isEmpty())
            break;
        if (TsubItem *item = mgr->FindItem(GetUnderlySymbol(u)))
            item->DeleteOnData(this, &TPriceTreeFrm::ProcessUnderlyUpdate);
        RemoveCompletion(u, &TPriceTreeFrm::ProcessFutureSymList);
        RemoveCompletion(u + u'*', &TPriceTreeFrm::ProcessOptionSymList);
    }
    UnderlyerList.clear();
    // Cleared so that a root met again after a return to its exchange subscribes its lists on
    // expansion once more.
    ExpandedUnderlyers.clear();
    m_currentExchange = code;
    AddCompletion(mgr->listOf(code, true), &TPriceTreeFrm::ProcessUnderlyList);
    return true;
}

QStringList TPriceTreeFrm::ExchangeMembers(const TsubList &list) const
{
    // The futures exchange keeps the feed's order; any other is sorted by text.
    const QStringList members = m_currentExchange == QLatin1String("HKFE")
                                    ? list.Strings
                                    : Sorted(list.Strings, StringListCompareByStr);
    tolvLogMsg(QStringLiteral("====Start process underlyer list:%1 ").arg(list.Name), tolvLogInfo);
    return members;
}

void TPriceTreeFrm::ProcessUnderlyList(TsubList *list)
{
    if (!list)
        return;
    // A list that is not the current exchange's adds nothing, but is still unregistered at the
    // end.
    if (list->Name == m_currentExchange) {
        const QStringList members = ExchangeMembers(*list);
        {
            const TreeUpdate update(tvPriceTree);
            for (const QString &u : members)
                AppendUnderlyer(u);
        }
        tolvLogMsg(QStringLiteral("====End process underlyer list:%1").arg(list->Name), tolvLogInfo);
    }
    list->DeleteOnComplete(this, tolvHandlerKey::Of(&TPriceTreeFrm::ProcessUnderlyList));
}

void TPriceTreeFrm::AppendUnderlyer(const QString &u)
{
    // An underlyer the list names twice gets one root.
    if (u.isEmpty() || UnderlyerList.contains(u))
        return;
    QTreeWidgetItem *root = AddNode(nullptr, u, u);
    // Recorded, like the root's key, before the item is asked: ProcessUnderlyUpdate may run right
    // below and renames the root only if it finds both.
    UnderlyerList << u;
    if (TsubMgr *mgr = Manager()) {
        TsubItem *item = mgr->symbolOf(GetUnderlySymbol(u));
        if (item->State == 1)
            ProcessUnderlyUpdate(item);
        else
            item->AddOnData(this, &TPriceTreeFrm::ProcessUnderlyUpdate);
    }
    // This placeholder group with the underlyer itself as a leaf makes the root expandable before
    // its lists are subscribed. tvPriceTreeExpanding removes it by the same key.
    QTreeWidgetItem *holder =
        AddNode(root, GenNodeTypeBySymbolType(ptUnderlying), u + u'_' + SymbolTypeNames().at(ptUnderlying));
    AddLeaf(holder, u);
}

void TPriceTreeFrm::ProcessUnderlyUpdate(TsubItem *item)
{
    if (!item)
        return;
    // Taken off first and put back only after an error or an answer without data, as in
    // ProcessExchUpdate.
    item->DeleteOnData(this, &TPriceTreeFrm::ProcessUnderlyUpdate);
    if (item->ErrorCode < 0 || item->State == 0) {
        item->AddOnData(this, &TPriceTreeFrm::ProcessUnderlyUpdate);
        return;
    }
    // Relies on GetUnderlySymbol putting four characters before the underlyer: from the key
    // wxyzABC this takes ABC.
    const QString u = item->Key().mid(4);
    QTreeWidgetItem *root = NodeIndex.value(u);
    const QString name = NameByLanguage(item);
    // The tests cover data that comes when the underlyer is no longer shown, and a missing name,
    // which leaves the plain code as caption.
    if (UnderlyerList.contains(u) && root && !name.isEmpty())
        root->setText(0, QStringLiteral("%1(%2)").arg(u, name));
}

void TPriceTreeFrm::tvPriceTreeExpanding(QTreeWidgetItem *node)
{
    // The owner's callback hears of every expanded node, before the tests below that limit the
    // subscription to roots.
    if (OnNodeExpanding)
        OnNodeExpanding(node);
    if (tvPriceTree->currentItem() != node)
        tvPriceTree->setCurrentItem(node);
    // Only a root of the layered tree stands for an underlyer; inner nodes were filled together
    // with their branch.
    if (node->parent() || m_singleLayer)
        return;
    const QString u = GetNodeUnderlyer(node);
    if (u.isEmpty() || ExpandedUnderlyers.contains(u))
        return;
    // Recorded before SetUnderlyer, which can fill the tree at once; if that expands the root and
    // brings control back here, the lists are not subscribed a second time.
    ExpandedUnderlyers << u;
    tolvLogMsg(QStringLiteral("====Start subscribe underlyer symbols:%1 ").arg(u), tolvLogInfo);
    SetUnderlyer(u);
    // Removed after SetUnderlyer, so groups from lists already complete are in place before the
    // placeholder goes.
    if (QTreeWidgetItem *holder = NodeIndex.value(u + u'_' + SymbolTypeNames().at(ptUnderlying)))
        RemoveNode(holder);
}

bool TPriceTreeFrm::SetUnderlyer(const QString &code)
{
    TsubMgr *mgr = Manager();
    if (code.isEmpty() || !mgr)
        return false;
    RemoveCompletion(code, &TPriceTreeFrm::ProcessFutureSymList);
    RemoveCompletion(code + u'*', &TPriceTreeFrm::ProcessOptionSymList);
    // Either list may be processed inside its call or complete later, in any order. Groups are
    // appended as they come, so that order decides whether futures or options stand first under
    // the root.
    AddCompletion(mgr->listOf(code, true), &TPriceTreeFrm::ProcessFutureSymList);
    AddCompletion(mgr->listOf(code + u'*', true), &TPriceTreeFrm::ProcessOptionSymList);
    return true;
}

QTreeWidgetItem *TPriceTreeFrm::NewNode(const QString &caption, const QString &key)
{
    // The node has no parent yet although its key is already in NodeIndex. The caller must add it
    // to a parent, or clearing the tree would not delete it.
    auto *node = new QTreeWidgetItem(QStringList{caption});
    NodeIndex.insert(key, node);
    return node;
}

// Finds the underlyer's group of that type or makes a detached one. When made comes back true, the
// caller must fill the group and pass it to JoinGroup; an existing group is already in the tree.
QTreeWidgetItem *TPriceTreeFrm::GroupNode(const QString &u, int type, bool &made)
{
    made = false;
    const QString key = u + u'_' + SymbolTypeNames().value(type);
    if (QTreeWidgetItem *found = NodeIndex.value(key))
        return found;
    QTreeWidgetItem *root = NodeIndex.value(u);
    const QString caption = GenNodeTypeBySymbolType(type);
    // An underlyer without a root, or a type without a caption, makes nothing and leaves the index
    // unchanged.
    if (!root || caption.isEmpty())
        return nullptr;
    made = true;
    return NewNode(caption, key);
}

void TPriceTreeFrm::JoinGroup(const QString &u, QTreeWidgetItem *group)
{
    // No null test is needed: GroupNode made this group only after finding the root under the same
    // key.
    QTreeWidgetItem *root = NodeIndex.value(u);
    root->addChild(group);
    // A count of 1 means the placeholder is already gone and the lists came after the expansion,
    // so the root is opened to show its first group. With the placeholder still there the count is
    // 2 and the root is left as it is.
    if (root->childCount() == 1)
        root->setExpanded(true);
}

void TPriceTreeFrm::ProcessFutureSymList(TsubList *list)
{
    if (!list)
        return;
    const QString u = list->Name;
    QStringList members = list->Strings;
    // An exchange in NoSortExchList keeps the feed's order, even if SortByStrExchList names it
    // too. Of the others, those in SortByStrExchList are sorted as text and the rest by
    // StringListCompare.
    if (!NoSortExchList.contains(m_currentExchange))
        members = Sorted(members, SortByStrExchList.contains(m_currentExchange) ? StringListCompareByStr
                                                                                : StringListCompare);
    tolvLogMsg(QStringLiteral("====start process future list:%1 ").arg(u), tolvLogInfo);
    if (!u.isEmpty()) {
        // A symbol containing ComboSplit is a spread: with "/" as separator, A1 is a future and
        // A1/A2 a spread. An empty separator is tested first because every string contains the
        // empty one, which would turn all futures into spreads.
        QStringList futures, spreads;
        for (const QString &m : std::as_const(members)) {
            if (m.isEmpty())
                continue;
            (!ComboSplit.isEmpty() && m.contains(ComboSplit) ? spreads : futures) << m;
        }
        const TreeUpdate update(tvPriceTree);
        // Futures go first, so their group stands above the spreads when both are new.
        if (!futures.isEmpty())
            AppendFutureSymbol(u, futures, ptFuture);
        if (!spreads.isEmpty())
            AppendFutureSymbol(u, spreads, ptSpread);
    }
    list->DeleteOnComplete(this, tolvHandlerKey::Of(&TPriceTreeFrm::ProcessFutureSymList));
    tolvLogMsg(QStringLiteral("====End process future list:%1 ").arg(u), tolvLogInfo);
}

void TPriceTreeFrm::AppendFutureSymbol(const QString &u, const QStringList &symbols, int type)
{
    // A list whose underlyer has no root adds nothing.
    if (u.isEmpty() || symbols.isEmpty() || !NodeIndex.value(u))
        return;
    // A new group is filled before it joins the tree, so the tree's model
    // hears of it once rather than of every symbol.
    bool made = false;
    QTreeWidgetItem *group = GroupNode(u, type, made);
    if (!group)
        return;
    AppendSymbol(group, symbols);
    if (made)
        JoinGroup(u, group);
}

void TPriceTreeFrm::AppendSymbol(QTreeWidgetItem *parent, const QStringList &symbols)
{
    TsubMgr *mgr = Manager();
    if (!mgr)
        return;
    // Room is made as if each symbol had to wait for data, so the hash does not grow step by step
    // during a long list.
    PendingLeaves.reserve(PendingLeaves.size() + symbols.size());
    for (const QString &symbol : symbols)
        AppendLeaf(parent, symbol, mgr);
}

void TPriceTreeFrm::AppendLeaf(QTreeWidgetItem *parent, const QString &symbol, TsubMgr *mgr)
{
    if (symbol.isEmpty())
        return;
    TsubItem *item = mgr->symbolOf(symbol);
    // With data present, the hidden test is made at once and a hidden symbol gets no leaf. Without
    // data the leaf is shown first and SymbolUpdate decides later.
    if (item->State != 0) {
        if (!IsStatusHidden(item))
            AddLeaf(parent, symbol);
        return;
    }
    // One lookup finds the symbol's slot, whether it was pending or not.
    QTreeWidgetItem *&pending = PendingLeaves[symbol];
    // The symbol already waits with another leaf; its handler is dropped so that one registration
    // remains, and the slot then holds the newer leaf.
    if (pending)
        item->DeleteOnData(this, &TPriceTreeFrm::SymbolUpdate);
    pending = AddLeaf(parent, symbol);
    // Registered as the member handler would be, with a handler small enough
    // to be held without an allocation of its own.
    item->AddOnData(static_cast<QObject *>(this), [this](TsubItem *updated) { SymbolUpdate(updated); },
                    tolvHandlerKey::Of(&TPriceTreeFrm::SymbolUpdate));
}

QTreeWidgetItem *TPriceTreeFrm::AddLeaf(QTreeWidgetItem *parent, const QString &symbol)
{
    // A leaf's caption is its symbol for good: its kind says so, and no
    // second value is stored on it.
    auto *leaf = new SymbolLeaf(symbol);
    // Leaves get no NodeIndex key; one is reached by its symbol only through PendingLeaves, while
    // it waits.
    parent->addChild(leaf);
    return leaf;
}

void TPriceTreeFrm::SymbolUpdate(TsubItem *item)
{
    if (!item)
        return;
    item->DeleteOnData(this, &TPriceTreeFrm::SymbolUpdate);
    // Taken out of the map before a possible RemoveNode, which then finds no entry for it. The
    // result is null when no leaf waits for the symbol.
    QTreeWidgetItem *leaf = PendingLeaves.take(item->Key());
    // The leaf is decided on this one update: a hidden symbol loses it, otherwise it stays and is
    // not watched further.
    if (leaf && item->State != 0 && IsStatusHidden(item))
        RemoveNode(leaf);
}

void TPriceTreeFrm::ProcessOptionSymList(TsubList *list)
{
    if (!list)
        return;
    // The list is named after the underlyer with a star, so ABC* gives ABC; a name without a star
    // is used whole.
    const qsizetype star = list->Name.indexOf(u'*');
    const QString u = star < 0 ? list->Name : list->Name.left(star);
    tolvLogMsg(QStringLiteral("====Start process option list:%1 ").arg(u), tolvLogInfo);
    if (!u.isEmpty()) {
        OptionIndex index;
        index.seen.reserve(list->Strings.size());
        // Taken once, so that one list is read against the same year throughout.
        index.thisYear = QDate::currentDate().year();
        QStringList spreads;
        // A one-character separator can be searched for as a character, which is cheaper over
        // thousands of symbols; an empty one means no spreads.
        const bool oneCharSplit = ComboSplit.size() == 1;
        for (const QString &symbol : std::as_const(list->Strings)) {
            if (symbol.isEmpty())
                continue;
            const bool spread = oneCharSplit ? symbol.contains(ComboSplit.front())
                                             : !ComboSplit.isEmpty() && symbol.contains(ComboSplit);
            if (spread)
                spreads << symbol;
            else
                BuildOptionIndex(u, symbol, index);
        }
        const TreeUpdate update(tvPriceTree);
        PendingLeaves.reserve(PendingLeaves.size() + index.seen.size());
        // Months stand in the order in which the list first names them, not by date: a list
        // starting with June and then naming March gives June first.
        for (const std::vector<TOptionData> &series : index.months)
            AppendOptionSymbol(u, series);
        if (!spreads.isEmpty())
            AppendFutureSymbol(u, spreads, ptOptionSpread);
    }
    list->DeleteOnComplete(this, tolvHandlerKey::Of(&TPriceTreeFrm::ProcessOptionSymList));
    tolvLogMsg(QStringLiteral("====End process option list:%1").arg(u), tolvLogInfo);
}

void TPriceTreeFrm::BuildOptionIndex(const QString &u, const QString &symbol, OptionIndex &index) const
{
    bool isCall = false;
    int year = 0, month = 0;
    double strike = 0;
    ProcessGetOptionSymbol(u, symbol, isCall, year, month, strike, index.thisYear);
    // The year was set to 0 above, and one still 0 marks a symbol that was not read as an option;
    // it is left out.
    if (year == 0)
        return;
    // Inserted and tested in one lookup.
    const qsizetype seenBefore = index.seen.size();
    // A set does not grow when given a member it already has, so an unchanged size means a
    // duplicate, which is skipped.
    index.seen.insert(symbol);
    if (index.seen.size() == seenBefore)
        return;
    // A list gives a month's series one after another: the month of the
    // series before is tried first; a month is found by year and month as
    // one number.
    const int key = year * 100 + month;
    // March 2025 gives the key 202503. Only a change of month costs a hash lookup.
    if (key != index.lastKey) {
        auto found = index.monthOf.constFind(key);
        if (found == index.monthOf.constEnd()) {
            // The size before emplace_back is the index the new entry will get: with two months
            // present, 2 is stored and the third entry follows. The two lines must keep this
            // order.
            found = index.monthOf.insert(key, index.months.size());
            index.months.emplace_back();
        }
        index.lastKey = key;
        // An index is kept and not a pointer, because adding a month can move the vector's
        // elements.
        index.lastMonth = *found;
    }
    // Static, so the records share two strings instead of each allocating its own.
    static const QString call = QStringLiteral("CALL");
    static const QString put = QStringLiteral("PUT");
    TOptionData data;
    data.symbol = symbol;
    data.callPut = isCall ? call : put;
    data.year = year;
    data.month = month;
    data.strike = strike;
    index.months[index.lastMonth].push_back(std::move(data));
}

void TPriceTreeFrm::AppendOptionSymbol(const QString &u, const std::vector<TOptionData> &month)
{
    TsubMgr *mgr = Manager();
    if (!mgr || u.isEmpty() || month.empty() || !NodeIndex.value(u))
        return;
    // The records share one year and month, so the first speaks for them. Year 2025, month 3 and
    // the separator "-" give 2025-03; the zero padding keeps the texts equally long.
    const QString m =
        QString::asprintf("%4.4d%s%2.2d", month.front().year, qUtf8Printable(YMSplit), month.front().month);
    // The keys grow level by level, for example ABC_Option, ABC_Option_2025-03 and
    // ABC_Option_2025-03_C for its calls.
    const QString optionKey = u + u'_' + SymbolTypeNames().at(ptOption);
    const QString monthKey = optionKey + u'_' + m;
    // New group, month and side nodes are filled before they join the tree,
    // so the tree's model hears of each once rather than of every series.
    QTreeWidgetItem *group = nullptr;
    bool groupMade = false;
    QTreeWidgetItem *monthNode = NodeIndex.value(monthKey);
    const bool monthMade = !monthNode;
    if (monthMade) {
        // The group is needed only for a new month, as an existing one already hangs in its group.
        // A refusal here returns before any node has been made.
        group = GroupNode(u, ptOption, groupMade);
        if (!group)
            return;
        monthNode = NewNode(m, monthKey);
    }
    std::vector<QTreeWidgetItem *> newSides;
    // The string-table texts and the month's two side nodes, found once; a
    // side's node is the call node when its text is the call text.
    const QString sideTexts[2] = {MapNodeCallPutString(QStringLiteral("CALL")),
                                  MapNodeCallPutString(QStringLiteral("PUT"))};
    const bool sideIsCall[2] = {true, sideTexts[1].compare(sideTexts[0], Qt::CaseInsensitive) == 0};
    QTreeWidgetItem *sideNodes[2] = {nullptr, nullptr};
    for (const TOptionData &data : month) {
        // The records' own "CALL" and "PUT" are told apart at once.
        const int sideIndex = data.callPut == QLatin1String("CALL")                                     ? 0
                              : data.callPut == QLatin1String("PUT")                                    ? 1
                              : data.callPut.compare(QLatin1String("CALL"), Qt::CaseInsensitive) == 0 ? 0
                              : data.callPut.compare(QLatin1String("PUT"), Qt::CaseInsensitive) == 0  ? 1
                                                                                                       : -1;
        if (sideIndex < 0 || sideTexts[sideIndex].isEmpty() || data.symbol.isEmpty())
            continue;
        const QString &side = sideTexts[sideIndex];
        const bool isCall = sideIsCall[sideIndex];
        // A reference into the array, so a node found or made below is kept there and the next
        // record of that side needs no lookup.
        QTreeWidgetItem *&sideNode = sideNodes[isCall ? 0 : 1];
        if (!sideNode) {
            const QString sideKey = monthKey + (isCall ? QStringLiteral("_C") : QStringLiteral("_P"));
            sideNode = NodeIndex.value(sideKey);
            if (!sideNode) {
                sideNode = NewNode(side, sideKey);
                newSides.push_back(sideNode);
            }
        }
        AppendLeaf(sideNode, data.symbol, mgr);
    }
    // Joined from the bottom up: sides to the month, month to the group, group to the root. When
    // all are new, only the last step touches the tree.
    for (QTreeWidgetItem *sideNode : newSides)
        monthNode->addChild(sideNode);
    if (monthMade)
        group->addChild(monthNode);
    if (groupMade)
        JoinGroup(u, group);
}

// --- single layer -------------------------------------------------------------------

void TPriceTreeFrm::processSingLayer(TsubList *list)
{
    if (!list)
        return;
    if (list->Name == m_currentExchange) {
        const QStringList members = ExchangeMembers(*list);
        {
            const TreeUpdate update(tvPriceTree);
            for (const QString &symbol : members) {
                // SetExchange empties SingleLayerSymbols, so this skips only repeats within the
                // current exchange.
                if (symbol.isEmpty() || SingleLayerSymbols.contains(symbol))
                    continue;
                SingleLayerSymbols << symbol;
                // The symbol serves as caption, key and stored symbol. The caption may change to
                // code(name); the other two stay, so processSymbolUpdate and NodeSymbol keep
                // working.
                AddNode(nullptr, symbol, symbol, symbol);
                TsubMgr *mgr = Manager();
                if (!mgr)
                    continue;
                TsubItem *item = mgr->SymbolOfStatic(symbol);
                // Any state but 0 counts as answered here, and the name is then set without
                // registering.
                if (item->State != 0)
                    processSymbolUpdate(item);
                else
                    item->AddOnData(this, &TPriceTreeFrm::processSymbolUpdate);
            }
        }
        tolvLogMsg(QStringLiteral("====End process underlyer list:%1").arg(list->Name), tolvLogInfo);
    }
    list->DeleteOnComplete(this, tolvHandlerKey::Of(&TPriceTreeFrm::processSingLayer));
}

void TPriceTreeFrm::processSymbolUpdate(TsubItem *item)
{
    if (!item)
        return;
    // Runs once per registration and does not register again, even when the item brings no name;
    // the row then keeps its plain symbol.
    item->DeleteOnData(this, &TPriceTreeFrm::processSymbolUpdate);
    const QString name = NameByLanguage(item);
    QTreeWidgetItem *node = NodeIndex.value(item->Key());
    if (node && !name.isEmpty())
        node->setText(0, QStringLiteral("%1(%2)").arg(item->Key(), name));
}

// --- user actions ------------------------------------------------------------------

void TPriceTreeFrm::tvPriceTreeDblClick()
{
    // Both callbacks are optional. The first needs a current node, while the second gets the tree
    // whether or not one is selected.
    if (OnDblClickPrcTree && tvPriceTree->currentItem())
        OnDblClickPrcTree(tvPriceTree->currentItem());
    if (OnDblClickCopySym)
        OnDblClickCopySym(tvPriceTree);
}

void TPriceTreeFrm::actProductInfoExecute()
{
    // Tested again here so that the switch holds however the action is started, not just for the
    // menu.
    if (!m_showProductInfo)
        return;
    const QString symbol = NodeSymbol(tvPriceTree->currentItem());
    const QString base =
        TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("ProductInfoURL")).trimmed();
    if (symbol.isEmpty() || base.isEmpty())
        return;
    // The symbol is encoded so that its special characters stay part of the value: A/B becomes
    // A%2FB and adds no path step.
    const QUrl url(base + QString::fromLatin1(QUrl::toPercentEncoding(symbol)));
    // Only http and https addresses go on to the shell, which would open other schemes, such as
    // file, with whatever program handles them.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    platform::ShellOpen(url);
}

QString TPriceTreeFrm::ExchangeList() const
{
    // Gives back the plain codes in the comma text form SetExchangeList reads, without the names
    // shown in the combo box.
    return platform::ToCommaText(ExchangeCodes);
}
