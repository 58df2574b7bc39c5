/*
 * Gathers the texts shown by live widgets and menus, then judges which of them still read English.
 * Each text passes through one normalising and de-duplicating step, and the translation sources
 * are normalised the same way, so the two can be compared as whole strings. Menus and dialogs that
 * block their caller are read from a timer that runs inside their own event loop and then closes
 * them. The walk goes from the main window and desktop to the menu items, disclosure pages, file
 * dialogs and message boxes. Judging comes last, so a single failure can list everything found.
 */
#include "tests/Source/App/language/ShownTexts.h"

#include "Source/App/TFormMain.h"
#include "Source/App/TMainMenuBuilder.h"
#include "Source/App/TMainMenuTexts.h"
#include "Source/Views/System/TAnnouncementForm.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/FileNameSeam.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"
#include "tickpanes/TStringAlignGrid.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeView>
#include <QXmlStreamReader>

#include <algorithm>

namespace languagetest {

// For example, "Save && &Exit\tCtrl+S" becomes "Save & Exit". Texts that are compared with each
// other must both have passed through here.
QString Readable(const QString &text)
{
    QString shown = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    // A menu item's shortcut is not a text of its own.
    if (const qsizetype tab = shown.indexOf(u'\t'); tab >= 0)
        shown.truncate(tab);
    // Doubled ampersands are parked as character 1 first. Removing single ones straight away would
    // also delete the literal ampersand that "&&" stands for.
    shown.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    shown.remove(u'&');
    shown.replace(QChar(1), u'&');
    // Qt's placeholder for the modified mark in a window title, which is not shown as these
    // characters.
    shown.remove(QLatin1String("[*]"));
    // Line breaks and runs of spaces become one space, so a wrapped label still equals its
    // one-line source.
    return shown.simplified();
}

namespace {

// The class name comes from the meta-object, so a subclass without Q_OBJECT reports its nearest
// base that has one and may count as Qt's own.
bool QtsOwnClass(const QWidget *widget)
{
    return QByteArray(widget->metaObject()->className()).startsWith('Q');
}

QString Named(const QWidget *widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return name;
}

// Reads column heads only, not the data cells, whose contents are not a matter of translation.
void HeadsOf(ShownTexts &texts, const QAbstractItemView *view, const QString &where)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // This grid keeps its heads as ordinary cells in the fixed rows, so they are read from there,
    // column index first, and the model's header data is left alone.
    if (const auto *grid = qobject_cast<const TStringAlignGrid *>(view)) {
        for (int row = 0; row < grid->fixedRows(); ++row)
            for (int col = 0; col < grid->colCount(); ++col)
                if (!grid->isColumnHidden(col))
                    texts.Add(where + QStringLiteral(" column head"), grid->cells(col, row));
        return;
    }
    // Stays null for a view that is neither table nor tree. The visibility checks are then skipped
    // and the model's header data is read for each column.
    const QHeaderView *header = nullptr;
    if (const auto *table = qobject_cast<const QTableView *>(view))
        header = table->horizontalHeader();
    else if (const auto *tree = qobject_cast<const QTreeView *>(view))
        header = tree->header();
    if (header && !header->isVisible())
        return;
    for (int col = 0; col < model->columnCount(); ++col) {
        if (header && header->isSectionHidden(col))
            continue;
        // A model that sets no heads gives Qt's default, the column number. Such a text has no
        // letters, so the judge lets it pass.
        texts.Add(where + QStringLiteral(" column head"), model->headerData(col, Qt::Horizontal).toString());
    }
}

} // namespace

// The single entry to the list: empty texts are dropped, and a text is kept once for each place it
// was read in.
void ShownTexts::Add(const QString &where, const QString &text)
{
    const QString shown = Readable(text);
    if (shown.isEmpty())
        return;
    // The null character keeps place and text apart, so "ab" with "c" and "a" with "bc" give
    // different keys.
    const QString key = where + QChar(0) + shown;
    if (m_seen.contains(key))
        return;
    m_seen.insert(key);
    m_texts.append({where, shown});
}

// Only what is visible at this moment is read, so the pages behind an unselected tab are left out
// while the tab's own caption is read.
void ShownTexts::Widget(QWidget *root, const QString &where)
{
    if (!root || !root->isVisible())
        return;
    // findChildren leaves out the root itself, so it is put in front to have its own title and
    // text read.
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        if (!widget->isVisible())
            continue;
        const QString at = where + QStringLiteral(" / ") + Named(widget);
        // Titles are filed under the window's place, not the widget's. Dock widgets are included
        // because they show a title even while docked and not windows of their own.
        if (widget->isWindow() || qobject_cast<QDockWidget *>(widget))
            Add(where + QStringLiteral(" title"), widget->windowTitle());
        // The first matching branch wins. Check boxes, radio buttons and tool buttons are all
        // abstract buttons and are read here. Header views are kept out of the item view branch,
        // since the view that owns them has its heads read already.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            Add(at, button->text());
        else if (auto *label = qobject_cast<QLabel *>(widget))
            Add(at, label->text());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            Add(at, group->title());
        else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    Add(at + QStringLiteral(" tab"), tabs->tabText(i));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget);
                   view && !qobject_cast<QHeaderView *>(widget))
            HeadsOf(*this, view, at);
        else if (auto *bar = qobject_cast<QMenuBar *>(widget)) {
            for (QAction *action : bar->actions()) {
                if (!action->isVisible())
                    continue;
                Add(at, action->text());
                // The path grows with the menu, as in "Main window > File", so a reported text can
                // be found again.
                if (action->menu())
                    Menu(action->menu(), where + QStringLiteral(" > ") + Readable(action->text()));
            }
        }
        // With this policy Qt builds the context menu from the widget's own actions, so they can
        // be read without opening it. ContextMenus skips such widgets.
        if (widget->contextMenuPolicy() == Qt::ActionsContextMenu)
            for (QAction *action : widget->actions())
                if (action->isVisible() && !action->isSeparator())
                    Add(at + QStringLiteral(" context menu"), action->text());
    }
}

// Calls itself for sub-menus. A menu that was already open stays open, and one opened here is
// hidden again.
void ShownTexts::Menu(QMenu *menu, const QString &where)
{
    if (!menu)
        return;
    // A menu fills itself as it is about to show.
    const bool shown = menu->isVisible();
    if (!shown) {
        // popup returns at once, where exec would block, and showing the menu emits aboutToShow,
        // on which a menu may fill itself.
        menu->popup(QPoint(10, 10));
        QCoreApplication::processEvents();
    }
    // The list is taken after the menu has been shown, because its items may have been replaced
    // while it filled.
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        Add(where, action->text());
        // The comparison stops endless recursion if an action leads back to the menu it sits in.
        if (QMenu *sub = action->menu(); sub && sub != menu)
            Menu(sub, where + QStringLiteral(" > ") + Readable(action->text()));
    }
    if (!shown)
        menu->hide();
}

// Hiding a menu or rejecting a dialog ends the event loop it runs, which lets the blocked action
// in WhileRunning return.
void ShownTexts::ReadPopupsAndModals(const QString &where)
{
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        Menu(menu, where + QStringLiteral(" context menu"));
        menu->hide();
    }
    // One modal window is handled per call. When another lies beneath it, a later tick reads that
    // one.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        const QString title = Readable(modal->windowTitle());
        // An untitled dialog is named by its object name or class instead, so its texts can still
        // be placed.
        Widget(modal, where + QStringLiteral(" > ") + (title.isEmpty() ? Named(modal) : title));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

// An action that opens a modal dialog or runs a menu with exec does not return until that closes.
// The timer fires inside the nested loop, reads what is shown and closes it, so without the timer
// the walk would hang.
void ShownTexts::WhileRunning(const QString &where, const std::function<void()> &action)
{
    QTimer probe;
    probe.setInterval(30);
    int ticks = 0;
    // With a 30 ms interval, every second tick reads, so about 60 ms pass between readings.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // A box or dialog is read once it has been laid out and shown.
        if (++ticks % 2 == 0)
            ReadPopupsAndModals(where);
    });
    probe.start();
    action();
    probe.stop();
    // Catches what the action left open without blocking, such as a menu shown with popup, and
    // what opened just before the timer stopped.
    ReadPopupsAndModals(where);
}

void ShownTexts::ContextMenus(QWidget *root, const QString &where)
{
    if (!root || !root->isVisible())
        return;
    // Guarded pointers, because a menu's handler may delete widgets further along the list.
    QList<QPointer<QWidget>> widgets{root};
    for (QWidget *child : root->findChildren<QWidget *>())
        widgets << child;
    for (const QPointer<QWidget> &widget : std::as_const(widgets)) {
        if (!widget || !widget->isVisible())
            continue;
        const QPoint middle = widget->rect().center();
        switch (widget->contextMenuPolicy()) {
        case Qt::CustomContextMenu:
            // Emitting the signal runs the connected handler directly, with the position in the
            // widget's own coordinates.
            WhileRunning(where, [&] { emit widget->customContextMenuRequested(middle); });
            break;
        case Qt::DefaultContextMenu: {
            // Qt's own widgets offer Qt's menus (an edit's), read as any;
            // but only where the program's own widget or view asks it.
            const QWidget *parent = widget->parentWidget();
            // A widget of Qt's class is asked only if its parent is an item view of the program's.
            // That covers the plain viewport inside a program's grid, through which the grid gets
            // its context menu events.
            if (QtsOwnClass(widget) && !(parent && !QtsOwnClass(parent) && qobject_cast<QAbstractItemView *>(widget->parentWidget())))
                break;
            WhileRunning(where, [&] {
                // sendEvent returns only after the event is handled, so the event can live on the
                // stack.
                QContextMenuEvent event(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
                QCoreApplication::sendEvent(widget, &event);
            });
            break;
        }
        default:
            break;
        }
    }
}

// Remembers, in normalised form, each English source whose translation is filled in and differs
// from it.
EnglishJudge::EnglishJudge(int language)
{
    const QString name = language == 2 ? QStringLiteral("ZHH") : QStringLiteral("CHS");
    const QStringList files{
        QStringLiteral(ZORVAL_SOURCE_DIR "/Source/Core/i18n/rv7_%1.ts").arg(name),
        QStringLiteral(ZORVAL_SOURCE_DIR "/tickpanes/i18n/tickpanes_%1.ts").arg(name),
        QStringLiteral(ZORVAL_SOURCE_DIR "/tolvPlotvane/i18n/tolvPlotvane_%1.ts").arg(name),
    };
    for (const QString &path : files) {
        QFile file(path);
        // A file that does not open is passed over here. ExpectChinese checks the number of
        // sources, so missing translations do not go by as a pass.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString source;
        // readNextStartElement also returns false at a closing tag, so a false result moves on and
        // only the end of the document ends the loop.
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                // Held until the translation element of the same message follows it.
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString translation = xml.readElementText();
                // Sources left untranslated or translated by themselves stay out, so a code that
                // is alike in both languages is not reported by this route.
                if (!translation.isEmpty() && translation != source)
                    m_translated.insert(Readable(source));
            }
        }
    }
}

// Compared with the whole normalised text, so a longer text that merely contains one of these is
// still judged.
const QStringList &EnglishJudge::KeptEnglish()
{
    // The totals window's fixed short captions, kept English on purpose.
    static const QStringList kept{
        QStringLiteral("Ls"),
        QStringLiteral("Ss"),
        QStringLiteral("net s"),
        QStringLiteral("Turnover s"),
        QStringLiteral("Turnover $"),
    };
    return kept;
}

// The exemptions come first, then the exact match with a translated source, then the search for
// words. The exact match also finds sources in capitals only, which the word search would let
// pass.
QString EnglishJudge::Why(const QString &text) const
{
    if (text.isEmpty() || KeptEnglish().contains(text))
        return QString();
    // Codes shown as they are: a feed's name and address in the status bar,
    // a web address.
    static const QRegularExpression kept(QStringLiteral("^([A-Za-z]*DDS - \\S+|[a-z]+:\\S*)$"));
    if (kept.match(text).hasMatch())
        return QString();
    if (m_translated.contains(text))
        return QStringLiteral("the English source of a translated text");
    // A word with a small letter: codes, symbols and accounts are capitals
    // and digits. Names stay: the program's and the broker's brands, a
    // name written in one piece ("SupportUploader"), a file's path or name.
    static const QStringList brands{QStringLiteral("Velmora")};
    // Splits at white space and at Chinese and full-width punctuation, so a file name before a
    // full-width comma does not exempt the words after it.
    static const QRegularExpression piece(QStringLiteral("[^\\s\\x{3000}-\\x{303f}\\x{ff00}-\\x{ffef}]+"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"));
    static const QRegularExpression name(QStringLiteral("[a-z][A-Z]|[/\\\\._-]"));
    for (auto pieces = piece.globalMatch(text); pieces.hasNext();) {
        const QString token = pieces.next().captured();
        if (name.match(token).hasMatch())
            continue;
        for (auto it = word.globalMatch(token); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A single letter is not enough: "5s" passes, while "Qty 5" is reported for "Qty".
            // "OK" has no small letter and is not a word here.
            if (m.capturedLength() >= 2 && !brands.contains(m.captured()))
                return QStringLiteral("English words");
        }
    }
    return QString();
}

// Needs the desktop loaded and the wanted language active, since it reads the live widgets and
// looks items up by their translated text.
void WalkMainWindow(TFormMain &form, ShownTexts &texts)
{
    // The main window with its menus and the installed desktop's views.
    texts.Widget(&form, QStringLiteral("Main window"));
    texts.ContextMenus(&form, QStringLiteral("Main window"));
    for (TFormChild *window : TFormChild::ScreenOrder()) {
        // A window without a view has no frame name to file its texts under.
        if (!window->View())
            continue;
        const QString name = QStringLiteral("Desktop's ") + window->View()->GetFrameName();
        texts.Widget(window->HostWindow(), name);
        texts.ContextMenus(window->HostWindow(), name);
    }

    // Every item of the menus that opens a view, a page or a dialog of the
    // program's (the password change, the update check), as a click on it
    // does, and the items that start a program of their own (the
    // calculator, the support upload: none is found here, and the box says
    // so). Not the items that change the desk (layouts, keyboard, docking)
    // or end the session.
    struct Item {
        QPointer<QAction> action;
        QString name;
    };
    // The items are gathered before any is triggered, because triggering one may rebuild the
    // menus. The guarded pointer then tells which actions are gone.
    QList<Item> items;
    const QStringList programs{MainMenuText::Calculator.Fetch(), MainMenuText::SupportUpload.Fetch()};
    // A std::function, because the lambda has to call itself for sub-menus.
    const std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (!action->isVisible() || !action->isEnabled() || action->isSeparator())
                continue;
            if (action->menu()) {
                collect(action->menu());
                continue;
            }
            bool ok = false;
            // An action without the property leaves ok false, so the 0 that toInt then returns is
            // not taken for function number 0.
            const int tag = action->property(TMainMenuBuilder::TagProperty).toInt(&ok);
            const TRv7FunctionBase *function =
                ok && tag >= 0 ? TRv7MainControl::GetInstance()->GetFunctionByIndex(tag) : nullptr;
            if (function || programs.contains(action->text())) {
                const TFrameRv7Base *frame = function ? function->GetFunctionFrame() : nullptr;
                items.append({action, frame ? frame->GetFrameName() : Readable(action->text())});
            }
        }
    };
    for (QAction *top : form.menuBar()->actions())
        if (top->isVisible() && top->menu())
            collect(top->menu());
    // Without a lower bound, a change that left the menus empty would make the walk pass with
    // nothing opened.
    EXPECT_GE(items.size(), 10);
    // The disclosure pages show as a user meets them, not answered at once.
    const TAnnouncementForm::Responder answered = TAnnouncementForm::SetResponder({});
    for (const Item &item : std::as_const(items)) {
        if (!item.action)
            continue;
        // Windows open before the click are noted, so only those the item itself brought up are
        // read and closed.
        const QList<TFormChild *> before = TFormChild::ScreenOrder();
        texts.WhileRunning(item.name, [&] { item.action->trigger(); });
        // Gives windows that open through queued events time to appear before the lists are
        // compared.
        testsupport::Pump(100);
        QList<QPointer<TFormChild>> opened;
        for (TFormChild *window : TFormChild::ScreenOrder())
            if (!before.contains(window) && window->View())
                opened << window;
        for (const QPointer<TFormChild> &window : std::as_const(opened)) {
            if (!window || !window->View())
                continue;
            texts.Widget(window->HostWindow(), item.name);
            texts.ContextMenus(window->HostWindow(), item.name);
        }
        // Closed before the next item, so that a view another item opens counts as new and windows
        // do not pile up.
        for (const QPointer<TFormChild> &window : std::as_const(opened))
            if (window && window->View())
                window->View()->Close();
        testsupport::Pump(50);
    }
    // The start's pages, to be agreed to or declined.
    for (const bool disclaimer : {false, true})
        texts.WhileRunning(QStringLiteral("Start's disclosure page"),
                           [&] { TAnnouncementForm::Show(nullptr, true, disclaimer, false); });
    // Puts back the responder that was in force before the walk.
    TAnnouncementForm::SetResponder(answered);

    // The Desktop menu's file dialogs, as Qt draws them.
    {
        // With no responder for this scope the real dialogs are drawn. WhileRunning then rejects
        // each one, so no file is chosen.
        platform::ScopedFileNameResponder real(nullptr);
        for (const char *item : {"Save Desktop", "Load Desktop"}) {
            // The item is looked up by its text in the current language, and both sides are
            // normalised because the menu text may carry a mnemonic.
            const QString shown = QCoreApplication::translate("MainMenuText", item);
            QAction *found = nullptr;
            for (QAction *action : form.findChildren<QAction *>())
                if (languagetest::Readable(action->text()) == languagetest::Readable(shown) && action->isVisible())
                    found = action;
            ASSERT_NE(found, nullptr) << item;
            texts.WhileRunning(QString::fromLatin1(item), [&] { found->trigger(); });
        }
    }

    // The program's boxes as Qt draws them: each kind of buttons the
    // program asks, and an input box.
    {
        // The test's own responder answers OK without drawing anything. It is set aside for this
        // scope so that Qt's buttons appear and can be read.
        platform::ScopedMessageResponder real(nullptr);
        const struct {
            int buttons;
            bool input;
        } kinds[] = {{platform::mbOK, false},
                     {platform::mbYes | platform::mbNo, false},
                     {platform::mbOK | platform::mbCancel, false},
                     {platform::mbYes | platform::mbNo | platform::mbCancel, false},
                     {platform::mbOK, true}};
        for (const auto &kind : kinds) {
            platform::MessageRequest request;
            // Caption and text are Chinese already, so an English text reported from these boxes
            // comes from what the box itself adds, such as its buttons.
            request.caption = QStringLiteral("\u63d0\u793a");
            request.text = QStringLiteral("\u6587\u5b57");
            request.buttons = kind.buttons;
            request.isInput = kind.input;
            texts.WhileRunning(QStringLiteral("Box"), [&] { platform::ShowMessageRequest(request); });
        }
    }

}

// The place comes first in each line, so sorting groups the findings by window.
QStringList EnglishTexts(const QList<ShownText> &texts, const EnglishJudge &judge)
{
    QStringList lines;
    for (const ShownText &shown : texts)
        if (const QString why = judge.Why(shown.text); !why.isEmpty())
            lines << QStringLiteral("%1: \u00ab%2\u00bb (%3)").arg(shown.where, shown.text, why);
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

void ExpectChinese(const ShownTexts &texts, int language, const QString &screens)
{
    const EnglishJudge judge(language);
    // Every text read, for a look by eye: ZORVAL_SHOWN_TEXTS=<file>.
    if (const QString dump = qEnvironmentVariable("ZORVAL_SHOWN_TEXTS"); !dump.isEmpty()) {
        // Appended, so the runs for several languages and modes gather in one file, told apart by
        // the screens name. It is written before the checks below and so is there when they fail.
        QFile file(dump);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            for (const ShownText &shown : texts.Texts())
                file.write((screens + QStringLiteral(" | ") + shown.where + QStringLiteral(" | ") + shown.text + u'\n').toUtf8());
    }
    // With too few sources the exact match would find little and English could pass unnoticed, so
    // this ends the check at once.
    ASSERT_GT(judge.SourceCount(), 1000) << "the translations were read";
    // Guards against an empty pass: a walk that read almost nothing would otherwise find no
    // English and succeed.
    EXPECT_GT(texts.Texts().size(), 300) << "the walk read the screens";
    const QStringList english = EnglishTexts(texts.Texts(), judge);
    EXPECT_TRUE(english.isEmpty()) << english.size() << " English text(s) in " << screens.toStdString() << ":\n"
                                   << english.join(u'\n').toStdString();
}

} // namespace languagetest
