/*
 * Asks for a final yes or no around an embedded TUCFrame and ends its modal loop with
 * platform::mrYes or platform::mrNo.
 */
#include "Source/Views/UpdateView/TUCForm.h"

#include "Source/Views/UpdateView/TUCFrame.h"
#include "platform/MessageSeam.h"
#include "ui_TUCForm.h"

TUCForm::TUCForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TUCForm>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_frame = new TUCFrame(ui->frameHost);
    ui->layoutFrame->addWidget(m_frame);
    connect(ui->btnContinue, &QPushButton::clicked, this, [this] { done(platform::mrYes); });
    connect(ui->btnCancel, &QPushButton::clicked, this, [this] { done(platform::mrNo); });
}

TUCForm::~TUCForm() = default;

QPushButton *TUCForm::btnContinue() const { return ui->btnContinue; }

QPushButton *TUCForm::btnCancel() const { return ui->btnCancel; }

void TUCForm::ApplyForce()
{
    m_forced = true;
    ui->btnCancel->hide();
    // Changing the flags hides a window already on screen, so this belongs before the window is
    // shown.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TUCForm::reject()
{
    // Escape arrives here; answering mrNo makes it equal to the Cancel button.
    if (!m_forced)
        done(platform::mrNo);
}
