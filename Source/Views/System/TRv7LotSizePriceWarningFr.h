#pragma once
// The editor of the lot-size and price-deviation template: per product
// group a deviation rate (percent), an absolute deviation and a largest
// number of lots, which the new-order checks and the configuration
// manager's largest order quantity read from Preference
// "LotSizePrice_Warning". The preference view creates it directly (it is
// not a registered view), hosts it in a window and frees it when closed.
//
// Stored form: entries "<group>,2,<rate>,<absolute>,<max lots>" joined by
// ";". The three numbers are kept as the user typed them (trimmed); only
// Confirm writes, and only when the text changed.
//
// Product groups come from each exchange's group list on the price feed
// (the last subscription manager made); a list still loading fills the
// editors when it completes.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "tickpanes/TcolList.h"
#include "tolvlib/TElHashList.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Ui {
class TRv7LotSizePriceWarningFr;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class TStringAlignGrid;
class TsubList;
class TsubMgr;

// One template entry; every field is text as typed.
class TMonitorItem
{
public:
    QString ProductGroup;
    QString ProductType;
    QString Action = QStringLiteral("Warning");
    QString DevRate;
    QString Absolute;
    QString MaxLots;
};

class TRv7LotSizePriceWarningFr : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7LotSizePriceWarningFr(QWidget *owner = nullptr);
    ~TRv7LotSizePriceWarningFr() override;

    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    QString GetTitleCaption() const override { return tr("Price Deviation / Max Lots"); }
    bool GetIsDialog() const override { return true; }
    QRect GetDefaultSize() const override { return {0, 0, 546, 372}; }
    void InitializeColor() override;
    // A new instance that follows font and colour changes on the event bus.
    TFrameRv7Base *Clone() override;

    // --- Form events.
    void btnAddChangeClick();
    void btnDeleteClick();
    void btnConfirmClick();
    void btnCancelClick();
    void cmbExchChange();
    // The edit checks; false when the text was refused (its message shown).
    bool eDevRateExit();
    bool eAbsoluteExit();
    bool eMaxLotsExit();
    void gGridSelectCell(int col, int row);

    // The template as it would be stored.
    QString GetTemplateString() const;
    // Entries in table order (borrowed).
    const TElHashList<TMonitorItem> &MonitorList() const { return m_monitorList; }
    // Product group -> exchange, from the exchanges' group lists.
    QString ExchangeOfGroup(const QString &group) const;

    // Both answer the one type and mapping the template knows.
    static QString GetProductType(const QString &text);
    static QString MapProductType(const QString &text);

    QComboBox *cmbExch() const;
    QComboBox *cmbProductGroup() const;
    QComboBox *cmbProductType() const;
    QComboBox *cmbAction() const;
    QLineEdit *eDevRate() const;
    QLineEdit *eAbsolute() const;
    QLineEdit *eMaxLots() const;
    QPushButton *btnAddChange() const;
    QPushButton *btnDelete() const;
    QPushButton *btnConfirm() const;
    QPushButton *btnCancel() const;
    TStringAlignGrid *gGrid() const;
    QWidget *panelForBtn() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Initialize();
    void InitializeExchList();
    void InitializePoductTypeList();
    void InitializeActionList();
    void InitializeGridColumn();
    void SetColList();
    void ResizeColumns();
    void LoadTemplateFromConfig();
    void ParserTemplateString(const QString &text);
    void ProcessMonitorListAddItem(const QString &entry);
    void SaveTmeplateFromConfig();
    void RefreshGridView();
    bool ValidateInputValues();
    bool CheckEdit(QLineEdit *edit, bool integer, const QString &invalid, const QString &negative);
    void Refuse(QWidget *focus, const QString &message);
    TMonitorItem *AddEntry(const QString &key, std::unique_ptr<TMonitorItem> item);
    void RemoveEntry(const QString &key);
    int ColumnOf(int id) const;
    // The owner our list completions are registered under.
    QObject *Owner();

    // Group lists of the price feed.
    void ProcessListProductGroups(const QString &exchange);
    void ProcessGetSymbols(const QString &exchange);
    void ProcessGetProductListComplete(TsubList *list, const QString &exchange);
    void ProcessGetSymbolsComplete(TsubList *list);
    void DropListRegistrations();

    void InitializeFrame(TRv7LotSizePriceWarningFr *frame);
    void updateFont(void *sender, void *data);
    void updateColor(void *sender, void *data);

    std::unique_ptr<Ui::TRv7LotSizePriceWarningFr> ui;
    // Owns the entries; m_monitorList orders and finds them.
    std::vector<std::unique_ptr<TMonitorItem>> m_entries;
    TElHashList<TMonitorItem> m_monitorList;
    QStringList GroupExchangeMap; // "group=exchange"
    QString CurrentExchange;
    std::unique_ptr<TcolList> ColList;
    // The feed whose lists hold our completions, and the lists' names.
    QPointer<TsubMgr> m_feed;
    QStringList m_registeredLists;
    // The list whose groups the product-group box waits for.
    QString m_pendingSymbols;
    bool m_onEventBus = false;
};
