#pragma once
// The product browser: an exchange combo above a tree of the exchange's
// underlyers and, below each, its futures, future spreads, options (by
// expiry month, then call and put) and option spreads, all built from the
// price feed's group lists and named from its items. In single-layer mode
// the tree holds the exchange's symbols alone.
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "tickpanes/TOptionData.h"

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TColorCombobox;
class TsubItem;
class TsubList;
class TsubMgr;
namespace Ui {
class TPriceTreeFrm;
}

class TPriceTreeFrm : public QFrame
{
    Q_OBJECT
public:
    // Product types of the group nodes (index into SymbolTypeNames).
    enum { ptNull = 0, ptUnderlying = 1, ptFuture = 2, ptSpread = 3, ptOption = 4, ptOptionSpread = 5 };
    static const QStringList &SymbolTypeNames();

    explicit TPriceTreeFrm(QWidget *owner = nullptr);
    ~TPriceTreeFrm() override;

    QString ExchangeList() const;
    void SetExchangeList(const QString &text);
    bool SetExchange(const QString &code);
    bool SetUnderlyer(const QString &code);

    QString GetNodeUnderlyer(const QTreeWidgetItem *node) const;
    static QString GetUnderlySymbol(const QString &code) { return QStringLiteral("SER_") + code; }
    static QString GenNodeTypeBySymbolType(int type);
    static QString MapNodeCallPutString(const QString &text);
    void ReFreshNodeList();
    void updateColor();

    bool IsShowProductInfoMenu() const { return m_showProductInfo; }
    void SetIsShowProductInfoMenu(bool on);

    // The name of an item in the user's language ("Language" of
    // "Preference"), trimmed; empty when it has none.
    static QString NameByLanguage(const TsubItem *item);

    // Events for the host.
    std::function<void(QTreeWidgetItem *)> OnDblClickPrcTree;
    std::function<void(QObject *)> OnDblClickCopySym;
    std::function<void(QTreeWidgetItem *)> OnNodeExpanding;

    QString ComboSplit = QStringLiteral("/");
    QString YMSplit = QStringLiteral("-");
    QStringList NoSortExchList;
    QStringList SortByStrExchList;

    QString CurrentExchange() const { return m_currentExchange; }
    bool IsSingleLayer() const { return m_singleLayer; }
    void SetSingleLayer(bool on) { m_singleLayer = on; }

    // The node indexed under a key (nullptr when none).
    QTreeWidgetItem *FindNode(const QString &key) const { return NodeIndex.value(key); }
    QStringList NodeKeys() const { return NodeIndex.keys(); }
    // The symbol a leaf stands for (empty for group nodes).
    static QString NodeSymbol(const QTreeWidgetItem *node);

    QTreeWidget *tvPriceTree = nullptr;
    TColorCombobox *cmbExchList = nullptr;
    QAction *actProductInfo = nullptr;
    QMenu *pmPriceTree = nullptr;

    // Opens the product information page of the selected symbol leaf.
    void actProductInfoExecute();

private:
    TsubMgr *Manager();
    void cmbExchListChange(int index);
    void tvPriceTreeDblClick();
    void tvPriceTreeExpanding(QTreeWidgetItem *node);
    void ClearTree();

    void ProcessExchUpdate(TsubItem *item);
    void ProcessUnderlyUpdate(TsubItem *item);
    void processSymbolUpdate(TsubItem *item);
    void SymbolUpdate(TsubItem *item);
    // The members of the chosen exchange's list, in the order the tree shows them.
    QStringList ExchangeMembers(const TsubList &list) const;
    void ProcessUnderlyList(TsubList *list);
    void processSingLayer(TsubList *list);
    void ProcessFutureSymList(TsubList *list);
    void ProcessOptionSymList(TsubList *list);

    void AppendUnderlyer(const QString &u);
    void AppendFutureSymbol(const QString &u, const QStringList &symbols, int type);
    void AppendSymbol(QTreeWidgetItem *parent, const QStringList &symbols);
    void AppendLeaf(QTreeWidgetItem *parent, const QString &symbol, TsubMgr *mgr);
    QTreeWidgetItem *AddLeaf(QTreeWidgetItem *parent, const QString &symbol);
    void AppendOptionSymbol(const QString &u, const std::vector<TOptionData> &month);
    // One option list's series by expiry month, the months in the order
    // first met and each month's series in the feed's order.
    struct OptionIndex {
        std::vector<std::vector<TOptionData>> months;
        QHash<int, size_t> monthOf; // year * 100 + month -> months
        int lastKey = -1;
        size_t lastMonth = 0;
        // A series belongs to one month, so one set finds the repeats of all.
        QSet<QString> seen;
        // The year digits are read against this year, looked up once per list.
        int thisYear = 0;
    };
    // Files one option symbol of U's list under its month; a symbol with no
    // year, or one already filed, changes nothing.
    void BuildOptionIndex(const QString &u, const QString &symbol, OptionIndex &index) const;
    // The group node of the type under U's root; a missing one is made
    // outside the tree (made set) and joins it with JoinGroup once filled.
    QTreeWidgetItem *GroupNode(const QString &u, int type, bool &made);
    void JoinGroup(const QString &u, QTreeWidgetItem *group);
    // A node outside the tree, indexed under the key.
    QTreeWidgetItem *NewNode(const QString &caption, const QString &key);
    QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, const QString &caption, const QString &key,
                             const QString &symbol = QString());
    void RemoveNode(QTreeWidgetItem *node);
    void RemoveCompletion(const QString &name, void (TPriceTreeFrm::*method)(TsubList *));
    void AddCompletion(TsubList *list, void (TPriceTreeFrm::*method)(TsubList *));
    void DropPendingLeaves();

    std::unique_ptr<Ui::TPriceTreeFrm> ui;
    QPointer<TsubMgr> m_mgr;
    QString m_currentExchange;
    QStringList ExchangeCodes;
    QStringList UnderlyerList;
    QStringList ExpandedUnderlyers;
    QStringList SingleLayerSymbols;
    QHash<QString, QTreeWidgetItem *> NodeIndex;
    QHash<QString, QTreeWidgetItem *> PendingLeaves;
    bool m_singleLayer = false;
    bool m_showProductInfo = false;
};
