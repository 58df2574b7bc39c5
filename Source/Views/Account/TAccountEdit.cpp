/*
 * A line edit for an account, a member or a group of accounts, with a browse button, a search list
 * and a check on leaving. Keys and pastes raise m_typed while they change the text, so Change
 * searches only for what the user entered and ignores text set by code. Losing the focus queues
 * DoExit, which resolves the dot shorthands, checks the text, fills in the default account and
 * finally calls OnExit; a confirmed browse takes the same way. IsUserList is tested before
 * IsAcctGroupList, both for the check and for the choice of dialog.
 */
#include "Source/Views/Account/TAccountEdit.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/Account/TAccountBrowseOpeners.h"
#include "Source/Views/TFormChild.h"
#include "jyxComponent/TjyxButton.h"
#include "jyxComponent/TjyxColorManager.h"
#include "platform/CommaText.h"
#include "platform/MessageSeam.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>

namespace {

const QString kClientApp = QStringLiteral("CLIENT APP");
const QString kFormShown = QStringLiteral("CID_FORMSHOWN");

bool DefaultAccountEnabled()
{
    return TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                          QStringLiteral("EnableDefaultAccount"));
}

QString DefaultAccount()
{
    // Without an installed profile this is empty, so setting it as text leaves the field empty.
    return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->DummyAccount.trimmed() : QString();
}

// The account is known, its user one the login may access, and its type one
// the field takes.
bool AccountUsable(const QString &id, bool anyType)
{
    TAccountModel *model = TAccountModel::GetInstance();
    const TAccount *account = model ? model->GetAccountInfo(id) : nullptr;
    if (!account || !TUserProfile::IsInstalled())
        return false;
    return TUserProfile::GetInstance()->isAccessableUser(account->UserId) && (anyType || account->AcctType == 0);
}

} // namespace

TAccountEdit::TAccountEdit(QWidget *owner)
    : QLineEdit(owner)
    , m_index(this)
{
    setFrame(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    m_button = new TjyxButton(this);
    m_button->setObjectName(QStringLiteral("BrowseButton"));
    m_button->setText(QStringLiteral("..."));
    QFont bold = m_button->font();
    bold.setBold(true);
    m_button->setFont(bold);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->SetMouseHoverColorOn(false);
    m_button->SetDrawFocusRectOn(false);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->resize(kButtonSize, kButtonSize);
    connect(m_button, &QPushButton::clicked, this, [this] { DoBrowseClick(); });
    // Keeps the text from running under the button, including the 2 pixels resizeEvent leaves to
    // its right.
    setTextMargins(0, 0, kButtonSize + 2, 0);

    EnsureList();

    // Comes before the connection, so this clearing does not reach Change.
    clear();
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    m_searchCount = ReadAccountSearchCount();
    SetBackground("coEntryInactiveBground");

    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    palette->Listen(TjyxColorManager::ColorUpdated(), this, &TAccountEdit::UpdateColor);
    // Takes the present colours at once instead of waiting for the next palette change.
    UpdateColor(TjyxColorUpdate{palette, nullptr});
    // Meant for one call only: UpdateDefaultAccount removes the registration the first time it
    // runs.
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        kFormShown, [this](void *, void *) { UpdateDefaultAccount(); }, this, this);
    m_formShownRegistered = true;
    setMinimumHeight(MinimumEditHeight());
}

TAccountEdit::~TAccountEdit()
{
    // The flag is already down when UpdateDefaultAccount has removed the registration itself.
    if (m_formShownRegistered)
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, this);
    TjyxColorManager::GetInstance()->Remove(TjyxColorManager::ColorUpdated(), this);
    // The list may sit in the window rather than under the edit.
    delete m_list.data();
}

int TAccountEdit::ReadAccountSearchCount()
{
    const QString value =
        TRv7ApplicationProfile::GetInstance()->getValue(kClientApp, QStringLiteral("AccountSearchCount")).trimmed();
    if (value.isEmpty())
        return 5;
    bool ok = false;
    const int n = value.toInt(&ok);
    // Text that is no number and numbers outside 1 to 50 fall back to 5: "50" gives 50, "51" gives
    // 5.
    return ok && n >= 1 && n <= 50 ? n : 5;
}

void TAccountEdit::SetBackground(const char *schemeKey)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kClientApp, QStringLiteral("color"));
    // A scheme without the colour keeps what the palette gave.
    if (scheme.isEmpty() || config->GetStrValue(scheme, QString::fromLatin1(schemeKey)).isEmpty())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Base, platform::ToQColor(config->GetColorValue(scheme, QString::fromLatin1(schemeKey))));
    setPalette(p);
}

void TAccountEdit::UpdateColor(const TjyxColorUpdate &change)
{
    if (!change.Palette)
        return;
    const TjyxColorManager &c = *change.Palette;
    // A palette whose entry background is its text colour would hide the
    // text: one not loaded yet (all black until the colour manager reads the
    // scheme) or a scheme without "coEntryInactiveBground", which reads as
    // black. The edit keeps its background (and the button its face) then.
    QPalette p = palette();
    if (c.InputBackColor != c.DataColor)
        p.setColor(QPalette::Base, platform::ToQColor(c.InputBackColor));
    p.setColor(QPalette::Text, platform::ToQColor(c.DataColor));
    setPalette(p);
    m_borderColor = c.BorderColor;
    if (c.EmbeddedBtnBackColor != c.EmbeddedBtnFontColor) {
        m_button->SetColor(c.EmbeddedBtnBackColor);
        m_button->SetFontColor(c.EmbeddedBtnFontColor);
    }
    // The border colour is not part of the widget's palette but drawn by paintEvent, so a repaint
    // is asked for.
    update();
}

void TAccountEdit::SetBorderColor(TColor color)
{
    // The line edit's own frame stays off, because paintEvent draws the border.
    setFrame(false);
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TAccountEdit::SaveAccountId()
{
    LastAccountId = text().trimmed();
}

void TAccountEdit::SaveAccountId(const QString &accountId)
{
    LastAccountId = accountId.trimmed();
}

int TAccountEdit::MinimumEditHeight() const
{
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    const int fontHeight = fontMetrics().height();
    // With both heights 16 this is 4 + 16 / 4 + 16 + 2 = 26; the quarter is an integer division.
    return 4 * 1 + std::min(systemHeight, fontHeight) / 4 + fontHeight + 2;
}

void TAccountEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int minimum = MinimumEditHeight();
    if (height() < minimum) {
        // The corrected size brings another resize event, and that one places the button.
        resize(width(), minimum);
        return;
    }
    m_button->setGeometry(width() - kButtonSize - 2, 2, kButtonSize, std::max(kButtonSize, height() - 5));
}

void TAccountEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // Painted after the base class so that the border lies on top. The outline of a rectangle
    // reaches one pixel beyond its width and height, hence the -1: a field 100 wide is outlined
    // from 0 to 99.
    QPainter painter(this);
    painter.setPen(platform::ToQColor(m_borderColor));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TAccountEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    SetBackground("coEntryActiveBground");
    // Selects the old code so that the next typed character replaces it.
    selectAll();
    OnEnter(this);
}

void TAccountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The window losing the activation (a message box, another program) is
    // no leaving of the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    SetBackground("coEntryInactiveBground");
    // The list must be hidden before the queued DoExit runs, since DoExit returns at once while
    // the list is shown.
    HideSearhBox();
    // After the focus change has finished: the check may show a box and take
    // the focus back. A field whose window went away is not checked.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible())
                DoExit();
        },
        Qt::QueuedConnection);
}

void TAccountEdit::hideEvent(QHideEvent *event)
{
    HideSearhBox();
    QLineEdit::hideEvent(event);
}

void TAccountEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Listeners hear of the key before it is handled, including keys the search list then takes
    // for itself.
    OnKeyDown(this, key);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // An open list takes the arrows, Escape and Enter. Enter only closes it, as moving through the
    // list has already put the code into the field; a second Enter reaches the handling further
    // down.
    if (SearchListShown() && m_list->count() > 0) {
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            MoveInList(key == Qt::Key_Down ? 1 : -1);
            event->accept();
            return;
        }
        if (key == Qt::Key_Escape || enter) {
            HideSearhBox();
            event->accept();
            return;
        }
    }
    // Taken from the base class, whose own paste would insert the text without upper-casing it and
    // without raising m_typed.
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        Cut();
        event->accept();
        return;
    }
    if (enter) {
        HideSearhBox();
        // A lone dot is acted on at once, without waiting for the focus to leave. Enter is
        // accepted here in any case and does not reach the base class.
        if (text().trimmed() == QLatin1String("."))
            DoExit();
        event->accept();
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        HideSearhBox();
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys without text and those held with Ctrl, Alt or Meta go on with m_typed down, so a text
    // change they cause starts no search.
    if (typed.isEmpty() || command) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // textChanged is emitted inside the base class call, so the flag needs to be up only around
    // it. It is lowered afterwards as well, because a key that changes nothing never reaches
    // Change.
    m_typed = true;
    QKeyEvent upper(event->type(), key, event->modifiers(), typed.toUpper(), event->isAutoRepeat(),
                    ushort(event->count()));
    QLineEdit::keyPressEvent(&upper);
    // Qt looks at the original event to decide whether the parent gets the key, so the copy's
    // answer is carried over.
    event->setAccepted(upper.isAccepted());
    m_typed = false;
}

void TAccountEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The standard entries are wired to the line edit's own slots, which would bypass Paste and
    // Cut here. They are found by object name because their captions are translated.
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TAccountEdit::Paste);
            action->setEnabled(action->isEnabled() && EditingAllowed());
        } else if (action->objectName() == QLatin1String("edit-cut")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TAccountEdit::Cut);
            action->setEnabled(action->isEnabled() && EditingAllowed());
        }
    }
    // popup returns while the menu is still open, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TAccountEdit::Paste()
{
    if (!EditingAllowed())
        return;
    m_typed = true;
    insert(QGuiApplication::clipboard()->text().toUpper());
    m_typed = false;
}

void TAccountEdit::Cut()
{
    if (EditingAllowed())
        QLineEdit::cut();
}

void TAccountEdit::Change()
{
    if (IsUserList || !m_typed || !TAccountModel::GetInstance())
        return;
    // Lowered at once, so one key or paste gives at most one search.
    m_typed = false;
    const QString wanted = text().trimmed();
    if (wanted.isEmpty()) {
        HideSearhBox();
        return;
    }
    const QStringList items = m_index.Matches(wanted, m_searchCount);
    if (items.isEmpty()) {
        HideSearhBox();
        return;
    }
    ShowSearchList(items);
}

void TAccountEdit::EnsureList()
{
    if (m_list)
        return;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("SearchList"));
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->hide();
    connect(m_list, &QListWidget::itemClicked, this, &TAccountEdit::ListItemClicked);
}

void TAccountEdit::ShowSearchList(const QStringList &items)
{
    // An edit without a parent has no surrounding window to carry the list, so it shows none.
    QWidget *host = parentWidget() ? window() : nullptr;
    if (!host)
        return;
    // The list lives in the window the edit was in when it last showed; a
    // window closed since took it along.
    EnsureList();
    // The list is a child of the window, not of the edit, so that it can extend below the edit's
    // own area. setParent hides a widget, which the show below undoes.
    if (m_list->parentWidget() != host)
        m_list->setParent(host);
    m_list->clear();
    m_list->addItems(items);
    // No row is current at first, so the first Down takes the top row and the first Up the last.
    m_list->setCurrentRow(-1);
    // A hint of 0 or less falls back to the font's height. Five rows of 18 with a frame width of 1
    // make the list 5 * 18 + 2 = 92 high.
    const int row = m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height() + 2;
    const int frame = 2 * m_list->frameWidth();
    const QPoint at = mapTo(host, QPoint(0, height()));
    m_list->setGeometry(at.x(), at.y(), width(), int(items.size()) * row + frame);
    m_list->show();
    m_list->raise();
}

void TAccountEdit::MoveInList(int step)
{
    const int n = m_list->count();
    const int current = m_list->currentRow();
    // Wraps at both ends. With three rows, Down from row 2 gives (2 + 1 + 3) % 3 = 0 and Up from
    // row 0 gives (0 - 1 + 3) % 3 = 2; adding n keeps the remainder from going negative. The list
    // must not be empty, which keyPressEvent checks first.
    const int next = current < 0 ? (step > 0 ? 0 : n - 1) : (current + step + n) % n;
    m_list->setCurrentRow(next);
    // m_typed is down here, so the new text starts no search and the list stays as it is.
    setText(m_list->item(next)->text());
    end(false);
}

void TAccountEdit::ListItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    setText(item->text());
    if (isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus)
        setFocus();
    // Follows setFocus because gaining the focus selects the whole text; this puts the cursor at
    // the end with nothing selected.
    end(false);
    HideSearhBox();
}

void TAccountEdit::HideSearhBox()
{
    if (m_list)
        m_list->hide();
}

bool TAccountEdit::SearchListShown() const
{
    // Asks for the list's own hidden state, so a list in a window that is not on screen still
    // counts as shown.
    return m_list && !m_list->isHidden();
}

QStringList TAccountEdit::SearchItems() const
{
    QStringList items;
    if (SearchListShown())
        for (int i = 0; i < m_list->count(); ++i)
            items << m_list->item(i)->text();
    return items;
}

bool TAccountEdit::ValidateAccountId() const
{
    const QString wanted = text().trimmed();
    if (IsUserList) {
        TUserProfileList *users = TUserProfileList::GetInstance();
        if (!users->GetIsExistUserProfile(wanted))
            return false;
        const TUserProfile *profile = users->GetUserProfile(wanted);
        // Only a profile whose user id is also its member id passes as a member.
        return profile && profile->UserId == profile->MemberId;
    }
    if (IsAcctGroupList) {
        // Every named account must pass; empty pieces, as in "A1,,B2", are skipped.
        bool valid = true;
        for (const QString &item : platform::FromCommaText(wanted)) {
            if (item.isEmpty())
                continue;
            TAccountModel *model = TAccountModel::GetInstance();
            if (!model || !model->GetAccountInfo(item))
                return false;
            valid = valid && AccountUsable(item, IsShowAllAccount);
        }
        return valid;
    }
    return AccountUsable(wanted, IsShowAllAccount);
}

void TAccountEdit::DoBrowseClick()
{
    const TAccountBrowseRequest request{this, ViewingUser, IsShowAllAccount, ShowUserIDAsMemberAcctID};
    const TAccountBrowseOpeners &openers = AccountBrowseOpeners();
    // A copy: the dialog's own code may install other openers meanwhile.
    const TAccountBrowseOpener open =
        IsUserList ? openers.MemberExplorer : IsAcctGroupList ? openers.AccountGroup : openers.Explorer;
    const TAccountBrowseResult result = open ? open(request) : TAccountBrowseResult{};
    // Called after a cancelled dialog too, and before a chosen text is put in.
    OnBrowse(this);
    if (result.ModalResult != platform::mrOk)
        return;
    setText(result.Text);
    // The chosen text goes through the same check as typed text.
    DoExit();
}

void TAccountEdit::DefaultAccountInto()
{
    setText(DefaultAccount());
}

void TAccountEdit::DoExit()
{
    // While the list is open the user is still choosing, so nothing is checked or announced.
    if (SearchListShown())
        return;
    const QString typed = text();
    bool markedForClearing = false;
    if (typed == QLatin1String(".")) {
        clear();
        // Read after the clearing, so a cancelled browse leaves the text equal to it and the exit
        // goes on with an empty field.
        const QString before = text();
        DoBrowseClick();
        // A choice was taken and checked by the browse itself.
        if (text() != before)
            return;
    } else if (typed == QLatin1String("..")) {
        // The restored id passes through the check below like a typed one.
        setText(LastAccountId);
    } else if (typed == QLatin1String("...")) {
        markedForClearing = true;
    }
    // Without NeedToForceClear three dots are ordinary text and are checked as an account.
    const bool clearing = markedForClearing && NeedToForceClear;
    if (ValidateOnExit && !text().isEmpty() && !clearing && !ValidateAccountId()) {
        // While the desktop loads only the box is left out; the focus still returns and OnExit is
        // still not called.
        if (!TRv7ApplicationProfile::GetInstance()->DesktopLoading) {
            platform::MessageRequest box;
            box.caption = tr("System Alert");
            box.text = IsUserList ? tr("Member Invalid.") : tr("Account Invalid.");
            box.type = platform::MsgDlgType::Error;
            box.buttons = platform::mbOK;
            box.parent = this;
            platform::ShowMessageRequest(box);
        }
        if (isEnabled() && isVisible())
            setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!IsUserList && SupportDefaultAccount && text().isEmpty() && DefaultAccountEnabled())
        DefaultAccountInto();
    // Comes after the default account step: the text is still "..." there, so no default is filled
    // in and the field ends up empty.
    if (clearing)
        clear();
    OnExit(this);
}

void TAccountEdit::UpdateDefaultAccount()
{
    // Removed before the conditions are tested, so the first form shown uses up the registration
    // even when nothing is filled in.
    if (m_formShownRegistered) {
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kFormShown, this);
        m_formShownRegistered = false;
    }
    if (!isEnabled() || !isVisible() || !SupportDefaultAccount || !DefaultAccountEnabled() || !text().isEmpty())
        return;
    setText(DefaultAccount());
    // Only an edit somewhere inside a TFormChild runs the exit steps, so that OnExit announces the
    // default account; elsewhere just the text is set.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<TFormChild *>(up)) {
            DoExit();
            return;
        }
}
