/*
 * Fills the two column lists, moves titles between them and within the sort list, and reports the
 * outcome as comma text. ShowCustomForm sets up the controls, remembers the mode and direction it
 * was given, and then runs the modal loop or asks the responder, whose answer goes through the
 * same OK and Cancel handlers as the buttons. The list widgets themselves hold the state: the row
 * order in SortListBox is the order of the sort columns, so the move handlers shift the items and
 * the texts are read back only when asked for.
 */
#include "Source/Views/Orders/MultiSortForm.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "ui_MultiSortForm.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// A static local, built on first use and shared by all dialogs. While it holds a function,
// ShowCustomForm opens no modal loop.
TMultiSortView::TResponder &Responder()
{
    static TMultiSortView::TResponder responder;
    return responder;
}

QString ItemsText(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return platform::ToCommaText(items);
}

// Clears first, so a second fill replaces the titles; an empty text leaves the list empty.
void Fill(QListWidget *list, const QString &commaText)
{
    list->clear();
    if (!commaText.isEmpty())
        list->addItems(platform::FromCommaText(commaText));
}

} // namespace

// Returns the earlier responder so that the caller can put it back. The moved-from function is
// overwritten at once, so its unspecified state is not used.
TMultiSortView::TResponder TMultiSortView::SetResponder(TResponder responder)
{
    TResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

TMultiSortView::TMultiSortView(QWidget *owner) : QDialog(owner), ui(new Ui::TMultiSortView)
{
    ui->setupUi(this);
    setFixedWidth(472);
    connect(ui->Left2RightBtn, &QPushButton::clicked, this, &TMultiSortView::Left2RightBtnClick);
    connect(ui->Right2LeftBtn, &QPushButton::clicked, this, &TMultiSortView::Right2LeftBtnClick);
    connect(ui->UpBtn, &QPushButton::clicked, this, &TMultiSortView::UpBtnClick);
    connect(ui->DownBtn, &QPushButton::clicked, this, &TMultiSortView::DownBtnClick);
    connect(ui->OkBtn, &QPushButton::clicked, this, &TMultiSortView::OkBtnClick);
    connect(ui->CancBtn, &QPushButton::clicked, this, &TMultiSortView::CancBtnClick);
    connect(ui->RBtnQuickSort, &QRadioButton::clicked, this, &TMultiSortView::RBtnQuickSortClick);
    connect(ui->RBtnMultiSort, &QRadioButton::clicked, this, &TMultiSortView::RBtnMultiSortClick);
}

TMultiSortView::~TMultiSortView()
{
    // Frees only the struct of pointers; the widgets it names are children of the dialog and go
    // with it.
    delete ui;
}

QListWidget *TMultiSortView::HeadListBox() const
{
    return ui->HeadListBox;
}

QListWidget *TMultiSortView::SortListBox() const
{
    return ui->SortListBox;
}

bool TMultiSortView::IsMultiSort() const
{
    return ui->RBtnMultiSort->isChecked();
}

void TMultiSortView::SetMultiSort(bool multi)
{
    if (multi) {
        ui->RBtnMultiSort->setChecked(true);
        // setChecked does not raise clicked, the signal the handler is connected to, so the panel
        // has to be switched by a direct call.
        RBtnMultiSortClick();
    } else {
        ui->RBtnQuickSort->setChecked(true);
        RBtnQuickSortClick();
    }
}

int TMultiSortView::Direction() const
{
    return ui->cbAscDsc->currentIndex();
}

void TMultiSortView::SetDirection(int index)
{
    ui->cbAscDsc->setCurrentIndex(index);
}

void TMultiSortView::ShowCustomForm(bool multi, bool ascending, const QString &headList, const QString &sortList)
{
    ui->RBtnQuickSort->setChecked(!multi);
    ui->RBtnMultiSort->setChecked(multi);
    // Kept apart from the controls, so that ResetMultiSort can restore the mode and direction
    // whatever was clicked since.
    m_savedMulti = multi;
    setContainerPanel(multi);
    ui->cbAscDsc->setCurrentIndex(ascending ? 0 : 1);
    m_savedAscending = ascending;
    m_ascending = ascending;
    setHeadList(headList);
    Fill(ui->SortListBox, sortList);
    updateColor();
    if (Responder()) {
        // Goes through the button handlers, so OnSortCase is raised, or the saved state restored,
        // as when a button is clicked.
        if (Responder()(*this))
            OkBtnClick();
        else
            CancBtnClick();
        return;
    }
    exec();
}

void TMultiSortView::setHeadList(const QString &commaText)
{
    Fill(ui->HeadListBox, commaText);
}

QString TMultiSortView::getSortList() const
{
    return ItemsText(ui->SortListBox);
}

QString TMultiSortView::getHeadList() const
{
    return ItemsText(ui->HeadListBox);
}

// The height is fixed, so it has to change together with the panel: 435 pixels with the lists, 100
// without.
void TMultiSortView::setContainerPanel(bool multi)
{
    ui->pnlMultiSort->setVisible(multi);
    setFixedHeight(multi ? 435 : 100);
}

void TMultiSortView::RBtnQuickSortClick()
{
    setContainerPanel(false);
}

void TMultiSortView::RBtnMultiSortClick()
{
    setContainerPanel(true);
}

// The index moves on only past unselected rows, because takeItem pulls the next row into the freed
// place. With A, B, C offered and A and C selected, A goes at i = 0, B is then at 0 and is passed
// over, and C goes at i = 1.
void TMultiSortView::Left2RightBtnClick()
{
    QListWidget *from = ui->HeadListBox;
    QListWidget *to = ui->SortListBox;
    for (int i = 0; i < from->count();) {
        if (!from->item(i)->isSelected()) {
            ++i;
            continue;
        }
        // Clears the mark on the row added before, so of several titles moved together only the
        // last stays selected.
        if (to->count() > 0)
            to->item(to->count() - 1)->setSelected(false);
        QListWidgetItem *item = from->takeItem(i);
        to->addItem(item);
        item->setSelected(true);
    }
}

void TMultiSortView::Right2LeftBtnClick()
{
    QListWidget *from = ui->SortListBox;
    QListWidget *to = ui->HeadListBox;
    for (int i = 0; i < from->count();) {
        if (!from->item(i)->isSelected()) {
            ++i;
            continue;
        }
        // takeItem ends the list's ownership and addItem gives the item to the other list.
        // Selection is kept by the list, not the item, so it is set again after the move.
        QListWidgetItem *item = from->takeItem(i);
        to->addItem(item);
        item->setSelected(true);
    }
}

// Goes from the top down, so a row that has moved up lies behind the index and is not met twice.
// With A, B, C, D and C and D selected, C goes to 1 (A, C, B, D) and then D to 2 (A, C, D, B).
void TMultiSortView::UpBtnClick()
{
    QListWidget *list = ui->SortListBox;
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->isSelected())
            continue;
        const int to = std::max(0, i - 1);
        QListWidgetItem *item = list->takeItem(i);
        list->insertItem(to, item);
        item->setSelected(true);
    }
}

// Goes from the bottom up for the same reason: a row moved down must not be met again. The target
// is worked out before takeItem shortens the list, so its highest value, count - 1, means the end
// of the list after the take.
void TMultiSortView::DownBtnClick()
{
    QListWidget *list = ui->SortListBox;
    for (int i = list->count() - 1; i >= 0; --i) {
        if (!list->item(i)->isSelected())
            continue;
        const int to = std::min(list->count() - 1, i + 1);
        QListWidgetItem *item = list->takeItem(i);
        list->insertItem(to, item);
        item->setSelected(true);
    }
}

void TMultiSortView::OkBtnClick()
{
    // Both fields are set before OnSortCase is raised, so a handler that asks the form sees the
    // final answer.
    m_confirmed = true;
    m_ascending = ui->cbAscDsc->currentIndex() == 0;
    OnSortCase(ui->RBtnMultiSort->isChecked(), m_ascending, getSortList(), getHeadList());
    accept();
}

void TMultiSortView::ResetMultiSort()
{
    ui->RBtnQuickSort->setChecked(!m_savedMulti);
    ui->RBtnMultiSort->setChecked(m_savedMulti);
    setContainerPanel(m_savedMulti);
    ui->cbAscDsc->setCurrentIndex(m_savedAscending ? 0 : 1);
    m_ascending = m_savedAscending;
}

void TMultiSortView::CancBtnClick()
{
    ResetMultiSort();
    reject();
}

void TMultiSortView::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // With no configuration the present colours stay. Below, each palette is copied, changed in a
    // few roles and set back, which leaves its other roles alone.
    if (!config)
        return;
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    const auto colour = [&](const char *key) {
        return platform::ToQColor(config->GetColorValue(scheme, QString::fromLatin1(key)));
    };
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour("BackColor"));
    setPalette(palette);
    for (QListWidget *list : {ui->HeadListBox, ui->SortListBox}) {
        QPalette p = list->palette();
        p.setColor(QPalette::Base, colour("GridBackColor"));
        p.setColor(QPalette::Text, colour("DataColor"));
        list->setPalette(p);
    }
    QPalette direction = ui->cbAscDsc->palette();
    direction.setColor(QPalette::Base, colour("coEntryInactiveBground"));
    direction.setColor(QPalette::Text, colour("DataColor"));
    direction.setColor(QPalette::ButtonText, colour("DataColor"));
    ui->cbAscDsc->setPalette(direction);
    for (QPushButton *button : {ui->OkBtn, ui->CancBtn, ui->Left2RightBtn, ui->Right2LeftBtn, ui->UpBtn, ui->DownBtn}) {
        QPalette p = button->palette();
        p.setColor(QPalette::ButtonText, colour("ButtonFontColor"));
        p.setColor(QPalette::Button, colour("ButtonBackColor"));
        button->setPalette(p);
    }
    for (QWidget *label : std::initializer_list<QWidget *>{ui->lbHeadList, ui->lbSortList, ui->RBtnMultiSort,
                                                           ui->RBtnQuickSort}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour("LabelFontColor"));
        label->setPalette(p);
    }
}
