#pragma once
// The news pane: the headlines of one news list of the price feed in a
// drop-down, newest first, and the chosen article below it. Hosts place it
// (the host form Tnewsfeed shows one); nothing in the program creates it.
#include "tickpanes/PaneItem.h"

#include <QDate>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QPlainTextEdit;
class TsubItem;
class TsubListData;
class TsubMgr;
namespace Ui {
class TnewsfeedFr;
}

class TnewsfeedFr : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol)
public:
    // Today's date, for the headline times.
    using Clock = std::function<QDate()>;

    explicit TnewsfeedFr(QWidget *parent = nullptr);
    ~TnewsfeedFr() override;

    // The news list's name. Its headlines received so far are listed at once,
    // later ones as they come; an empty name leaves the pane unsubscribed.
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &name);
    // Lists one headline item (attribute 25 the headline, 33 its time, 151
    // its language, 0 the key of its article).
    void processNewsMessage(TsubItem *item);
    // Loads the article of the chosen headline.
    void setArticle();
    // Follows the article item of that key (empty: none).
    void setNews(const QString &key);
    // Shows the article item's lines.
    void processPageMessage(TsubItem *item);
    // Stops following the news list.
    void clear();

    // The clock the headline times are compared with (empty: the system's).
    void setClock(Clock clock);

    // Whether headlines in Chinese ("CN") are listed: set from the system
    // locale whenever a pane is created, for every pane of the process.
    static bool ChineseHeadlines() { return s_chineseHeadlines; }
    // The switch for a Windows locale id: a Chinese locale other than
    // simplified Chinese.
    static bool ChineseHeadlinesFor(int lcid);

    // A headline's time as listed: "ddmmmyy hh:nn[ rest]" keeps only the time
    // on the given day, else the date glued to the time; the rest is dropped.
    static QString ShortTime(const QString &timeText, const QDate &today);
    // The drop-down text of a headline.
    static QString DisplayText(const QString &headline, const QString &timeText, const QDate &today);

    QComboBox *newsBox() const;
    QPlainTextEdit *articleMemo() const;
    TsubListData *list() const;
    TsubItem *article() const { return m_article.get(); }
    // The headline item of a drop-down entry, while its list still holds it.
    TsubItem *headlineAt(int index) const;

private:
    void dropList();
    QDate today() const;

    static bool s_chineseHeadlines;

    std::unique_ptr<Ui::TnewsfeedFr> m_ui;
    QString m_symbol;
    TsubListData *m_list = nullptr; // borrowed from its subscription manager
    QPointer<TsubMgr> m_listManager;
    PaneItem m_article;
    Clock m_clock;
};
