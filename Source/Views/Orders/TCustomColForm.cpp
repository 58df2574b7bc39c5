/*
 * Moves column names between two list widgets and hands the result to the creator. ShowCustomForm
 * fills both lists, takes the colours from the user's configuration and then either runs the modal
 * loop or asks the responder, which all instances share. The button handlers work directly on the
 * list items, so the lists themselves hold the state, and OKbtnClick reads them back as text.
 * Reserved columns are told by a mark in the item text, so SetReservedColumn has to come before
 * the custom list is filled.
 */
#include "Source/Views/Orders/TCustomColForm.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kReservedMark = QStringLiteral("***");

// A static inside the function is built on first use, so SetResponder can be called at any time,
// even while other statics are being set up.
TCustomColForm::TResponder &Responder()
{
    static TCustomColForm::TResponder responder;
    return responder;
}

QListWidget *MakeList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // A plain click toggles one item and leaves the others selected, so several columns can move
    // at one press.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setFixedSize(180, 250);
    return list;
}

QLabel *MakeTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(13);
    label->setFont(font);
    return label;
}

} // namespace

// The old responder goes back to the caller, who can restore it with a second call; an empty one
// brings the modal loop back.
TCustomColForm::TResponder TCustomColForm::SetResponder(TResponder responder)
{
    TResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

TCustomColForm::TCustomColForm(const QString &kind, QWidget *owner)
    : QDialog(owner), m_kind(kind.isEmpty() ? QStringLiteral("Form") : kind)
{
    setWindowTitle(tr("Customize Column"));
    setObjectName(QStringLiteral("TCustomColForm"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeTitle(tr("Default Column List"), this), 0, 0);
    grid->addWidget(MakeTitle(tr("Custom Column List"), this), 0, 2);
    m_default = MakeList(this);
    m_custom = MakeList(this);
    grid->addWidget(m_default, 1, 0);
    grid->addWidget(m_custom, 1, 2);
    auto *buttons = new QVBoxLayout;
    const auto add = [&](const QString &text, void (TCustomColForm::*handler)()) {
        auto *button = new QPushButton(text, this);
        button->setFixedSize(80, 25);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    };
    // The stretch here and the one after the four buttons keep them in the middle of the lists'
    // height.
    buttons->addStretch();
    add(QStringLiteral(">>"), &TCustomColForm::LeftToRightBtnClick);
    add(QStringLiteral("<<"), &TCustomColForm::RightToLeftBtnClick);
    add(tr("Up"), &TCustomColForm::UpBtnClick);
    add(tr("Down"), &TCustomColForm::DownBtnClick);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, &TCustomColForm::OKbtnClick);
    connect(cancel, &QPushButton::clicked, this, &TCustomColForm::CancelBtnClick);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    grid->addLayout(bottom, 2, 0, 1, 3);
}

TCustomColForm::~TCustomColForm() = default;

QStringList TCustomColForm::Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Compares whole texts and heeds case, so a reserved column has to be given with its mark:
// "***Price", not "Price".
void TCustomColForm::SelectTexts(QListWidget *list, const QStringList &texts)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(texts.contains(list->item(i)->text()));
}

QString TCustomColForm::DefaultColumnList() const
{
    return platform::ToCommaText(Texts(m_default));
}

void TCustomColForm::SetDefaultColumnList(const QString &commaText)
{
    m_default->clear();
    m_default->addItems(platform::FromCommaText(commaText));
}

QString TCustomColForm::CustomColumnList() const
{
    if (!m_reserved || m_reserved->isEmpty())
        return platform::ToCommaText(Texts(m_custom));
    // The mark goes first and the blanks around the rest after it, so "***Price" is read as
    // "Price".
    QStringList items;
    for (QString text : Texts(m_custom)) {
        if (text.startsWith(kReservedMark))
            text.remove(0, kReservedMark.size());
        items << text.trimmed();
    }
    return items.join(u',');
}

void TCustomColForm::SetCustomColumnList(const QString &commaText)
{
    m_custom->clear();
    const QStringList items = platform::FromCommaText(commaText);
    if (!m_reserved || m_reserved->isEmpty()) {
        m_custom->addItems(items);
        return;
    }
    // The lookup ignores case but the item keeps its own spelling: with "price" reserved, "Price"
    // is shown as "***Price". Marks are set here once, so a reserved list given later does not
    // change items already shown.
    for (const QString &item : items) {
        const bool reserved = m_reserved->contains(item, Qt::CaseInsensitive);
        m_custom->addItem(reserved ? kReservedMark + item : item);
    }
}

void TCustomColForm::SetReservedColumn(const QString &commaText)
{
    m_reservedText = commaText;
    if (!commaText.isEmpty())
        m_reserved = platform::FromCommaText(commaText);
}

void TCustomColForm::ShowCustomForm(const QString &defaultText, const QString &customText)
{
    SetDefaultColumnList(defaultText);
    SetCustomColumnList(customText);
    updateColor();
    // The answer goes through the same handlers as the real buttons, so a test sees the event and
    // the dialog result that a user's press would give.
    if (Responder()) {
        if (Responder()(*this))
            OKbtnClick();
        else
            CancelBtnClick();
        return;
    }
    exec();
}

void TCustomColForm::LeftToRightBtnClick()
{
    // With the old selection cleared, the moved columns alone end up selected, ready for Up and
    // Down.
    m_custom->clearSelection();
    for (int i = 0; i < m_default->count();) {
        if (!m_default->item(i)->isSelected()) {
            ++i;
            continue;
        }
        // takeItem gives up ownership and addItem passes it to the other list. The next item
        // slides into row i, so i stays: with A and B selected in A, B, C, both are taken at row
        // 0.
        QListWidgetItem *item = m_default->takeItem(i);
        m_custom->addItem(item);
        item->setSelected(true);
    }
}

void TCustomColForm::RightToLeftBtnClick()
{
    m_default->clearSelection();
    for (int i = 0; i < m_custom->count();) {
        QListWidgetItem *item = m_custom->item(i);
        // A reserved column stays here even when it is selected; the others move as in
        // LeftToRightBtnClick.
        if (!item->isSelected() || item->text().startsWith(kReservedMark)) {
            ++i;
            continue;
        }
        m_custom->takeItem(i);
        m_default->addItem(item);
        item->setSelected(true);
    }
}

// Runs from the top so that a moved item lands on a row already passed and goes up one step per
// press: A, B, C, D with C and D selected becomes A, C, D, B. Taking an item out drops its
// selection, which is why it is set again.
void TCustomColForm::UpBtnClick()
{
    for (int i = 0; i < m_custom->count(); ++i) {
        if (!m_custom->item(i)->isSelected())
            continue;
        const int to = std::max(0, i - 1);
        QListWidgetItem *item = m_custom->takeItem(i);
        m_custom->insertItem(to, item);
        item->setSelected(true);
    }
}

// Runs from the bottom, so a moved item is not met again further along the loop.
void TCustomColForm::DownBtnClick()
{
    for (int i = m_custom->count() - 1; i >= 0; --i) {
        if (!m_custom->item(i)->isSelected())
            continue;
        // The count has to be read before takeItem shortens the list: for B in A, B, C it gives
        // row 2, the end of the remaining A, C. Read afterwards, it would give row 1 and B would
        // stay where it was.
        const int to = std::min(m_custom->count() - 1, i + 1);
        QListWidgetItem *item = m_custom->takeItem(i);
        m_custom->insertItem(to, item);
        item->setSelected(true);
    }
}

void TCustomColForm::OKbtnClick()
{
    if (m_fired)
        return;
    // Set before the event, so a handler or responder that presses OK again does not send the
    // result twice.
    m_fired = true;
    TCustomColumnFormInfo info;
    info.CustomColumnList = CustomColumnList();
    info.DefaultColumnList = DefaultColumnList();
    onCustomColumnEvent(&info);
    accept();
}

// Raises no event, so the creator hears nothing of what was changed in the lists.
void TCustomColForm::CancelBtnClick()
{
    reject();
}

void TCustomColForm::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    const auto colour = [&](const char *key) {
        return platform::ToQColor(config->GetColorValue(scheme, QString::fromLatin1(key)));
    };
    // Starts from the present palette, so roles not named below keep their colours; the lists
    // inherit the result from the dialog.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour("BackColor"));
    palette.setColor(QPalette::Base, colour("GridBackColor"));
    palette.setColor(QPalette::Text, colour("DataColor"));
    palette.setColor(QPalette::Highlight, colour("coSelectedBground"));
    palette.setColor(QPalette::HighlightedText, colour("coSelectedFground"));
    setPalette(palette);
}
