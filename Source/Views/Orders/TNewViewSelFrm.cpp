/*
 * Asks the user to pick one row of a list and tells the caller whether the choice was confirmed.
 * Execute either hands the dialog to an installed responder or runs the modal loop, and both paths
 * go through Prepare, so row 0 is current before anyone answers. The buttons, a double click and
 * Enter end in OKBtnClick or CancelBtnClick, after which the caller reads the row or its text.
 */
#include "Source/Views/Orders/TNewViewSelFrm.h"

#include "Source/Views/Orders/TOrderFormColors.h"
#include "ui_TNewViewSelFrm.h"

#include <QKeyEvent>

namespace {

TNewViewSelFrm::TResponder &Responder()
{
    static TNewViewSelFrm::TResponder responder;
    return responder;
}

} // namespace

// Returns the responder that was installed before, so a test can put it back; an empty one brings
// the modal loop back.
TNewViewSelFrm::TResponder TNewViewSelFrm::SetResponder(TResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

TNewViewSelFrm::TNewViewSelFrm(QWidget *owner) : QDialog(owner), ui(new Ui::TNewViewSelFrm)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TNewViewSelFrm"));
    connect(ui->OKBtn, &QPushButton::clicked, this, &TNewViewSelFrm::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TNewViewSelFrm::CancelBtnClick);
    connect(ui->ListBox1, &QListWidget::itemDoubleClicked, this, &TNewViewSelFrm::OKBtnClick);
    ui->ListBox1->installEventFilter(this);
}

TNewViewSelFrm::~TNewViewSelFrm()
{
    delete ui;
}

QListWidget *TNewViewSelFrm::ListBox1() const
{
    return ui->ListBox1;
}

int TNewViewSelFrm::returnSelectedIndex() const
{
    return ui->ListBox1->currentRow();
}

QString TNewViewSelFrm::SelectedText() const
{
    // With no current row the item is null and the text empty, while returnSelectedIndex gives -1.
    const QListWidgetItem *item = ui->ListBox1->currentItem();
    return item ? item->text() : QString();
}

void TNewViewSelFrm::Prepare()
{
    ApplyOrderFormColors(this, TOrderFormColors::FromScheme());
    ui->ListBox1->setCurrentRow(0);
}

void TNewViewSelFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Prepare();
}

bool TNewViewSelFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKBtnClick();
            // The key counts as handled, so neither the list nor the dialog acts on it a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TNewViewSelFrm::Execute()
{
    // Cleared first, so a responder that returns without pressing OK counts as a cancel.
    m_accepted = false;
    if (Responder()) {
        Prepare();
        Responder()(*this);
        return m_accepted;
    }
    return exec() == QDialog::Accepted;
}

void TNewViewSelFrm::OKBtnClick()
{
    m_accepted = true;
    accept();
}

void TNewViewSelFrm::CancelBtnClick()
{
    m_accepted = false;
    reject();
}
