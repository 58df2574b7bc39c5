#pragma once
// One numbered information page of the stock exchange, as the price feed
// serves it under "PAGESEHK" + page number: the user types the number, the
// page's lines follow its live updates. Hosts place it (the host form TPage
// shows one); nothing in the program creates it.
#include "tickpanes/PaneItem.h"
#include "tolvlib/tolvEvent.h"

#include <QFont>
#include <QFrame>
#include <memory>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class TsubItem;
namespace Ui {
class TPageFr;
}

class TPageFr : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol)
    Q_PROPERTY(QFont TextFont READ textFont WRITE setTextFont)
    Q_PROPERTY(QString ColorScheme READ colorScheme WRITE setColorScheme)
public:
    explicit TPageFr(QWidget *parent = nullptr);
    ~TPageFr() override;

    // The page number as shown (a number of up to four digits is padded to
    // five); an empty one leaves the pane unsubscribed.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &number);
    // Shows the page item's lines, rewriting only those that changed, then
    // tells the host.
    void processPageMessage(TsubItem *item);

    QFont textFont() const;
    void setTextFont(const QFont &font);
    // A section of "tolvProfile.ini" ("DefaultColor" when empty): the pane's
    // background, the edit's and memo's background and the text colour.
    QString colorScheme() const { return m_colorScheme; }
    void setColorScheme(const QString &name);
    // "Font...": the font dialog on the memo's font.
    void chooseFont();

    // After every drawn update (sender: the pane).
    tolvEvent<QObject *> OnUpdate;

    QLineEdit *pageEdit() const;
    QPlainTextEdit *pageMemo() const;
    QAction *fontAction() const;
    TsubItem *page() const { return m_page.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TPageFr> m_ui;
    QString m_symbol;
    QString m_colorScheme;
    PaneItem m_page;
};
