/*
 * Fills a drop-down with the headlines of a subscribed list and a memo with the lines of one
 * article. setSymbol registers a callback with the list and replays the rows it already holds;
 * both go through processNewsMessage, which filters, formats and puts new entries on top. Choosing
 * an entry runs setArticle, which looks its item up again, reads the article key and lets setNews
 * follow that article, whose updates end in processPageMessage. The list pointer counts only while
 * the QPointer to its manager is still set.
 */
#include "tickpanes/TnewsfeedFr.h"

#include "platform/DateTimeFormat.h"
#include "platform/SystemLocale.h"
#include "tickpanes/AttributeLines.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "ui_TnewsfeedFr.h"

#include <algorithm>

namespace {

const tolvHandlerKey kListKey(1);
constexpr int kArticleKeyAttr = 0;
constexpr int kHeadlineAttr = 25;
constexpr int kTimeAttr = 33;
constexpr int kLanguageAttr = 151;
constexpr int kLangChinese = 0x04;
constexpr int kSubLangSimplified = 0x02;

// The headline item of an entry is kept as its address: the item belongs to
// its list, which may let it go, so it is only used once found there again.
quintptr EntryItem(const QComboBox *box, int index)
{
    return box->itemData(index).value<quintptr>();
}

} // namespace

bool TnewsfeedFr::s_chineseHeadlines = false;

TnewsfeedFr::TnewsfeedFr(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::TnewsfeedFr>()), m_article(this)
{
    m_ui->setupUi(this);
    s_chineseHeadlines = ChineseHeadlinesFor(platform::SystemDefaultLCID());
    // Only the user's choice loads an article: a new headline selected by the
    // pane itself does not.
    connect(m_ui->newsBox, &QComboBox::activated, this, [this](int) { setArticle(); });
}

TnewsfeedFr::~TnewsfeedFr()
{
    // The box is a child widget, destroyed by the base class after this class's members are gone,
    // so its signal is cut before that.
    m_ui->newsBox->disconnect(this);
    // The callback held by the list captures this pane and must be removed before the pane goes.
    dropList();
}

bool TnewsfeedFr::ChineseHeadlinesFor(int lcid)
{
    // The low ten bits are the primary language, the bits above them the sublanguage: 0x0404 gives
    // 4 and 1, so true; 0x0804 gives 4 and 2, so false.
    return (lcid & 0x3FF) == kLangChinese && (lcid >> 10) != kSubLangSimplified;
}

QString TnewsfeedFr::ShortTime(const QString &timeText, const QDate &today)
{
    // On 5 March 2024 "05mar24 10:15 GMT" has its blanks at 7 and 13 and becomes "10:15"; on
    // another day it becomes "05mar2410:15". Text without a blank comes back unchanged.
    const qsizetype firstBlank = timeText.indexOf(u' ');
    if (firstBlank < 0)
        return timeText;
    const QString datePart = timeText.left(firstBlank);
    const qsizetype secondBlank = timeText.indexOf(u' ', firstBlank + 1);
    const QString timePart = timeText.mid(firstBlank + 1, secondBlank < 0 ? -1 : secondBlank - firstBlank - 1);
    // English month names whatever the process uses for its own dates.
    const QString todayText = platform::FormatDateTime(QStringLiteral("ddmmmyy"), today,
                                                       platform::DefaultFormatSettings());
    if (datePart.compare(todayText, Qt::CaseInsensitive) == 0)
        return timePart;
    return datePart + timePart;
}

QString TnewsfeedFr::DisplayText(const QString &headline, const QString &timeText, const QDate &today)
{
    if (timeText.isEmpty())
        return headline;
    return ShortTime(timeText, today) + u' ' + headline;
}

QComboBox *TnewsfeedFr::newsBox() const { return m_ui->newsBox; }

QPlainTextEdit *TnewsfeedFr::articleMemo() const { return m_ui->articleMemo; }

TsubListData *TnewsfeedFr::list() const { return m_listManager ? m_list : nullptr; }

void TnewsfeedFr::setClock(Clock clock) { m_clock = std::move(clock); }

QDate TnewsfeedFr::today() const { return m_clock ? m_clock() : QDate::currentDate(); }

void TnewsfeedFr::dropList()
{
    // The owner address and key must match those given to AddOnData, hence the cast through
    // QObject. Once the manager is gone its list is not touched. Entries already in the drop-down
    // stay.
    if (m_list && m_listManager)
        m_list->DeleteOnData(static_cast<const void *>(static_cast<QObject *>(this)), kListKey);
    m_list = nullptr;
    m_listManager = nullptr;
}

void TnewsfeedFr::setSymbol(const QString &name)
{
    m_symbol = name;
    dropList();
    if (name.isEmpty())
        return;
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    TsubListData *list = mgr->listDataOf(name, true);
    if (!list)
        return; // a group list holds the name
    m_list = list;
    m_listManager = mgr;
    list->AddOnData(static_cast<QObject *>(this), [this](TsubItem *row) { processNewsMessage(row); }, kListKey);
    // Each new entry goes in at the top, so the last row of the list ends up first and selected.
    for (TsubItem *row : list->Rows())
        processNewsMessage(row);
}

void TnewsfeedFr::clear() { dropList(); }

void TnewsfeedFr::processNewsMessage(TsubItem *item)
{
    if (!item)
        return;
    if (item->getValue(kLanguageAttr) == QLatin1String("CN") && !s_chineseHeadlines)
        return;
    const QString text = DisplayText(item->getValue(kHeadlineAttr), item->getValue(kTimeAttr), today());
    QComboBox *box = m_ui->newsBox;
    // Entries are told apart by their shown text, not by their item: a repeat with the same text
    // adds nothing, while a changed headline adds a second entry.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return;
    box->insertItem(0, text, QVariant::fromValue(quintptr(item)));
    box->setCurrentIndex(0);
}

TsubItem *TnewsfeedFr::headlineAt(int index) const
{
    TsubMgr *mgr = m_listManager;
    if (!mgr || index < 0 || index >= m_ui->newsBox->count())
        return nullptr;
    // The stored address is only compared, never followed; the pointer returned is the one a list
    // holds now.
    const quintptr wanted = EntryItem(m_ui->newsBox, index);
    // Entries of a list shown before stay valid while their list holds them.
    for (int i = 0; i < mgr->ListCount(); ++i) {
        TsubList *list = mgr->ListAt(i);
        if (!list->IsListData())
            continue;
        for (TsubItem *row : static_cast<TsubListData *>(list)->Rows())
            if (quintptr(row) == wanted)
                return row;
    }
    return nullptr;
}

void TnewsfeedFr::setArticle()
{
    // After clear() the old entries can still be chosen, but without a list they load nothing.
    if (!list())
        return;
    if (TsubItem *headline = headlineAt(m_ui->newsBox->currentIndex()))
        setNews(headline->getValue(kArticleKeyAttr));
}

void TnewsfeedFr::setNews(const QString &key)
{
    // The former article is let go first, so an empty key or a missing manager leaves none
    // followed. The memo keeps its text until another article is shown.
    m_article.set(nullptr);
    if (key.isEmpty())
        return;
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    m_article.set(mgr->symbolOf(key));
    m_article.listen([this](TsubItem *item) { processPageMessage(item); });
    // An article that already has data is shown now instead of at its next update.
    if (TsubItem *item = m_article.get(); item && item->State > 0)
        processPageMessage(item);
}

void TnewsfeedFr::processPageMessage(TsubItem *item)
{
    if (item)
        ShowMemoLines(*m_ui->articleMemo, AttributeLines(*item));
}
