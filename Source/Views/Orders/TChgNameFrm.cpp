/*
 * Asks for a new name and closes with OK only when it is neither empty nor too long. Execute
 * clears the result, then runs the modal loop or hands the form to the responder; both OK and
 * Enter lead to OKBtnClick. The caller reads getNewName after Execute returns true.
 */
#include "Source/Views/Orders/TChgNameFrm.h"

#include "Source/Views/Orders/TOrderFormColors.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TChgNameFrm.h"

#include <QCoreApplication>

namespace {

constexpr int kLongestName = 40;

// Shared by all dialogs and built on first use; an empty function means the modal loop is used.
TChgNameFrm::TResponder &Responder()
{
    static TChgNameFrm::TResponder responder;
    return responder;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("TChgNameFrm", text);
}

} // namespace

TChgNameFrm::TResponder TChgNameFrm::SetResponder(TResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

TChgNameFrm::TChgNameFrm(QWidget *owner) : QDialog(owner), ui(new Ui::TChgNameFrm)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TChgNameFrm"));
    for (QLabel *label : {ui->Label1, ui->Label2, ui->OldNameLbl}) {
        QFont font = label->font();
        font.setPixelSize(19);
        label->setFont(font);
    }
    connect(ui->OKBtn, &QPushButton::clicked, this, &TChgNameFrm::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TChgNameFrm::CancelBtnClick);
    connect(ui->NewNameEDT, &QLineEdit::returnPressed, this, &TChgNameFrm::OKBtnClick);
}

TChgNameFrm::~TChgNameFrm()
{
    delete ui;
}

void TChgNameFrm::setOldName(const QString &name)
{
    ui->OldNameLbl->setText(name);
}

QString TChgNameFrm::OldName() const
{
    return ui->OldNameLbl->text();
}

QString TChgNameFrm::getNewName() const
{
    return ui->NewNameEDT->text();
}

QLineEdit *TChgNameFrm::NewNameEDT() const
{
    return ui->NewNameEDT;
}

// Empties the edit, so a name typed in an earlier run does not come back.
void TChgNameFrm::Prepare()
{
    ApplyOrderFormColors(this, TOrderFormColors::FromScheme());
    ui->NewNameEDT->clear();
    if (ui->NewNameEDT->isEnabled())
        ui->NewNameEDT->setFocus();
}

void TChgNameFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Prepare();
}

bool TChgNameFrm::Execute()
{
    m_accepted = false;
    if (Responder()) {
        // No show event comes on this path, so the preparation is called directly.
        Prepare();
        Responder()(*this);
        return m_accepted;
    }
    return exec() == QDialog::Accepted;
}

void TChgNameFrm::OKBtnClick()
{
    const QString name = getNewName();
    if (name.isEmpty()) {
        RV7MessageDlg(Tr("Please enter a valid name"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    // Counts UTF-16 units: 40 pass and 41 are refused. The return leaves the dialog open with the
    // typed text.
    if (name.size() > kLongestName) {
        RV7MessageDlg(Tr("The name should be within 40 characters."), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    m_accepted = true;
    accept();
}

void TChgNameFrm::CancelBtnClick()
{
    m_accepted = false;
    reject();
}
