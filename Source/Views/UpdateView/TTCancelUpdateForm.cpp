/*
 * Runs the small window shown while a request is pending and turns the ways of ending it into one
 * callback, OnCancel. The button, CloseWindow(), reject() and the close event meet in
 * FireCancel(). Once ApplyForce() has set m_forced, the user's own ways out are shut, while
 * CloseWindow() still works.
 */
#include "Source/Views/UpdateView/TTCancelUpdateForm.h"

#include "ui_TTCancelUpdateForm.h"

#include <QCloseEvent>

TTCancelUpdateForm::TTCancelUpdateForm(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TTCancelUpdateForm>())
{
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    move(374, 271);
    // Nothing else takes the user's input while the check waits for the
    // server (see TUpdateHttp).
    setWindowModality(Qt::ApplicationModal);
    connect(ui->Button1, &QPushButton::clicked, this, [this] { FireCancel(); });
}

TTCancelUpdateForm::~TTCancelUpdateForm() = default;

QLabel *TTCancelUpdateForm::Label1() const { return ui->Label1; }

QPushButton *TTCancelUpdateForm::Button1() const { return ui->Button1; }

void TTCancelUpdateForm::ApplyForce()
{
    m_forced = true;
    ui->Button1->hide();
    // Read first, because setWindowFlags() hides a visible window.
    const bool shown = isVisible();
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (shown)
        show();
}

void TTCancelUpdateForm::CloseWindow()
{
    hide();
    FireCancel();
}

void TTCancelUpdateForm::FireCancel()
{
    if (OnCancel)
        OnCancel(this);
}

void TTCancelUpdateForm::reject()
{
    if (m_forced)
        return;
    QDialog::reject();
    FireCancel();
}

void TTCancelUpdateForm::closeEvent(QCloseEvent *event)
{
    if (m_forced && event->spontaneous()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent() calls reject() on a visible window, so one close can run the callback
    // twice; handlers have to bear repeats.
    QDialog::closeEvent(event);
    FireCancel();
}
