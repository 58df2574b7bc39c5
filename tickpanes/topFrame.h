#pragma once
// One of the exchange's ranking lists (top gainers, top losers, most active)
// as a live price list: the ranking's own price item carries the ranked
// symbols in attributes 200, 201, ... and they are fed into an embedded
// price list with a column set that suits the ranking.
#include <QFrame>
#include <QPointer>
#include <QStringList>

class TColorCombobox;
class TcolList;
class TmultiPriceFr;
class TsubItem;
class TsubMgr;

class TTopPriceFr : public QFrame
{
    Q_OBJECT
public:
    explicit TTopPriceFr(QWidget *parent = nullptr);
    ~TTopPriceFr() override;

    // Selects a ranking by its subscription code; empty unsubscribes.
    void setSymbol(const QString &code);
    QString symbol() const { return m_code; }
    // The combo box's change: the code of the chosen line.
    void topChange();
    void processMessage(TsubItem *item);
    // The rows a ranking fills (attributes 200 to 219).
    static constexpr int kShownRanks = 20;

    // (Re)builds the column sets in the current language. The lists keep
    // their identity, so price lists showing one stay valid.
    static void setupDefaultColumns();
    // The column set of a key ("Up", "Down", "Volume", "Turnover").
    static TcolList *columnSet(const QString &key);

    // "code=shown text" lines, in combo box order.
    const QStringList &choices() const { return m_choices; }
    TColorCombobox *topBox() const { return m_topBox; }
    TmultiPriceFr *multiPrice() const { return m_multiPrice; }

private:
    QString codeAt(int index) const;
    QString shownTextOf(const QString &code) const;
    void chooseColumns(const QString &shownText);

    QStringList m_choices;
    QString m_code;
    TsubItem *m_item = nullptr; // borrowed from its subscription manager
    QPointer<TsubMgr> m_manager;
    TColorCombobox *m_topBox;
    TmultiPriceFr *m_multiPrice;
};
