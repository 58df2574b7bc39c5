#include "tickpanes/TPage.h"

#include "tickpanes/TPageFr.h"
#include "ui_TPage.h"

TPage::TPage(QWidget *parent) : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TPage>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_ui->pageFrame->OnUpdate.Set(this, [this](QObject *) { setWindowTitle(m_ui->pageFrame->symbol()); });
}

TPage::~TPage() = default;

TPageFr *TPage::pageFrame() const { return m_ui->pageFrame; }
