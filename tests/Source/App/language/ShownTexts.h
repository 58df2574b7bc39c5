#pragma once
// What a Chinese dealer reads on the screens, gathered and judged: the texts
// of windows (titles, buttons, labels, check boxes, group titles, tabs,
// column heads, menus and actions), their context menus and the boxes and
// dialogs they open; and, for each, whether it is still English: the English
// source of a text the translations hold in that language, or a text with
// English words that is not among the few kept English by design.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;
class TFormMain;

namespace languagetest {

struct ShownText {
    QString where; // the window or menu it was read in, and the kind of text
    QString text;
};

// The texts as a dealer reads them: mnemonics and shortcuts dropped, rich
// text as plain text, trimmed.
QString Readable(const QString &text);

class ShownTexts
{
public:
    // The visible texts of the widget and of everything visible in it.
    void Widget(QWidget *root, const QString &where);
    // The menu's items and those of its sub-menus, as they are once the menu
    // has been asked to show (menus fill themselves as they show).
    void Menu(QMenu *menu, const QString &where);
    // Asks every visible widget in root for its context menu (as a right
    // click in its middle would) and reads each menu that shows; a menu
    // that runs a loop of its own is read and closed from that loop, as is
    // any box or dialog it opens.
    void ContextMenus(QWidget *root, const QString &where);
    // Runs action; every modal box or dialog that shows meanwhile is read,
    // then closed (rejected).
    void WhileRunning(const QString &where, const std::function<void()> &action);

    void Add(const QString &where, const QString &text);
    const QList<ShownText> &Texts() const { return m_texts; }

private:
    void ReadPopupsAndModals(const QString &where);

    QList<ShownText> m_texts;
    QSet<QString> m_seen;
    int m_modalDepth = 0;
};

// The translations of one language (2 traditional, 3 simplified Chinese) as
// the source tree holds them: which English sources have a translation that
// differs from them.
class EnglishJudge
{
public:
    explicit EnglishJudge(int language);
    // Why the text reads English ("" when it does not).
    QString Why(const QString &text) const;
    int SourceCount() const { return int(m_translated.size()); }

    // Texts kept English by design, each a whole text as it is read.
    static const QStringList &KeptEnglish();

private:
    QSet<QString> m_translated;
};

// Reads the main window with its menus and the desktop's views; every view
// its menus offer, opened as its menu item opens it (and the box its opening
// asks), with the view's context menus; the Desktop menu's file dialogs and
// the program's boxes as Qt draws them (each kind of buttons the program
// asks, and an input box).
void WalkMainWindow(TFormMain &form, ShownTexts &texts);

// One line per English text ("<where>: <text> (<why>)"), sorted, one each.
QStringList EnglishTexts(const QList<ShownText> &texts, const EnglishJudge &judge);

// Fails, listing them all, when any of the texts read English in the
// language (2 traditional, 3 simplified Chinese).
void ExpectChinese(const ShownTexts &texts, int language, const QString &screens);

} // namespace languagetest
