#include "Source/Views/User/TChangePwdForm.h"

#include "platform/MessageSeam.h"

#include <QVBoxLayout>

TChangePwdForm::TChangePwdForm(QWidget *owner, bool atLogin)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("ChangePwdForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    m_view = new TRv7ChangePwdFrm(this, atLogin);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setWindowTitle(m_view->GetTitleCaption());
    setFixedSize(m_view->size());
}

TChangePwdForm::~TChangePwdForm() = default;

void TChangePwdForm::reject()
{
    done(platform::mrCancel);
}
