#pragma once
// A one-line bar showing up to four attributes of one symbol beside a symbol
// box. The symbol is typed, picked from the box's list, or taken from a
// named symbol list of the price feed. Host windows place it; nothing in the
// program creates one.
#include "tickpanes/PaneItem.h"

#include <QFrame>
#include <QPointer>
#include <array>
#include <memory>

class QLabel;
class TColorCombobox;
class TsubItem;
class TsubList;
class TsubMgr;
namespace Ui {
class TpriceBr;
}

class TpriceBr : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol)
    Q_PROPERTY(QString listSymbol READ listSymbol WRITE setListSymbol)
    Q_PROPERTY(bool showSymbol READ showSymbol WRITE setShowSymbol)
    Q_PROPERTY(int pricePrecision READ pricePrecision WRITE setPricePrecision)
public:
    explicit TpriceBr(QWidget *parent = nullptr);
    ~TpriceBr() override;

    // Attribute slots 1 to 4 (last, change, turnover and 33 at first); a
    // negative slot hides its label. A change shows on the next update.
    int getAttrs(int index) const;
    void setAttrs(int index, int attr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    QString listSymbol() const { return m_listSymbol; }
    // Requests the named symbol list; once complete it fills the symbol box
    // and its first symbol becomes the bar's.
    void setListSymbol(const QString &name);
    bool showSymbol() const { return m_showSymbol; }
    void setShowSymbol(bool on);
    int pricePrecision() const { return m_pricePrecision; }
    void setPricePrecision(int precision) { m_pricePrecision = precision; }

    TColorCombobox *itemBox() const;
    QLabel *label(int index) const; // 1 to 4
    TsubItem *item() const { return m_item.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showUpdate(TsubItem *item);
    void clearLabels();
    void takeList(TsubList *list);
    void dropListCallback();

    std::unique_ptr<Ui::TpriceBr> m_ui;
    std::array<int, 4> m_attrs{3, 48, 38, 33};
    QString m_symbol;
    QString m_listSymbol;
    bool m_showSymbol = true;
    int m_pricePrecision = -1;
    PaneItem m_item;
    TsubList *m_pendingList = nullptr;
    QPointer<TsubMgr> m_pendingManager;
};
