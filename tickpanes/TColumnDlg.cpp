#include "tickpanes/TColumnDlg.h"

#include "tickpanes/TColumnFr.h"
#include "ui_TColumnDlg.h"

TColumnDlg::TColumnDlg(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TColumnDlg>())
{
    m_ui->setupUi(this);
}

TColumnDlg::~TColumnDlg() = default;

TColumnFr *TColumnDlg::Column() const { return m_ui->Column; }

void TColumnDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QDialog::changeEvent(event);
}
