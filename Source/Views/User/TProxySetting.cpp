/*
 * Shows the tunnel driver's proxy host and port and writes them back on OK. The constructor fills
 * the boxes once from the shared driver, and btnOKClick checks both entries before it changes the
 * driver. Cancelling leaves the driver as it was.
 */
#include "Source/Views/User/TProxySetting.h"

#include "Source/Links/ThtcDriver.h"
#include "platform/IniFile.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TProxySetting.h"

#include <QApplication>
#include <QRegularExpressionValidator>

TProxySetting::TProxySetting(QWidget *owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TProxySetting>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(361, 103);
    // Keeps typing to digits; an empty box also matches, which is why btnOKClick tests for it.
    ui->eProxyPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(ui->btnOK, &QPushButton::clicked, this, &TProxySetting::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TProxySetting::btnCancelClick);
    FormShow();
}

TProxySetting::~TProxySetting() = default;

void TProxySetting::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed on each show, so the dialog follows a main window that has moved since.
    PlaceOverMainWindow();
}

void TProxySetting::PlaceOverMainWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->inherits("TFormMain"))
            continue;
        move(top->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        return;
    }
}

void TProxySetting::FormShow()
{
    ThtcDriver &driver = htcDriver();
    // The driver holds the host as local 8-bit text; btnOKClick converts it back the same way.
    ui->eProxyHost->setText(QString::fromLocal8Bit(driver.ProxyHost));
    ui->eProxyPort->setText(QString::number(driver.ProxyPort));
}

void TProxySetting::btnOKClick()
{
    const QString host = ui->eProxyHost->text().trimmed();
    if (host.isEmpty()) {
        RV7MessageDlg(tr("The proxy host can't be null!"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    const QString port = ui->eProxyPort->text().trimmed();
    if (port.isEmpty()) {
        RV7MessageDlg(tr("The proxy port can't be null!"), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    // Reached only when both boxes are filled, so a refused entry leaves the driver untouched and
    // the dialog open.
    ThtcDriver &driver = htcDriver();
    driver.ProxyHost = host.toLocal8Bit();
    int number = 0;
    if (platform::ParseDelphiInt(port, number))
        driver.ProxyPort = number;
    done(platform::mrOk);
}

void TProxySetting::btnCancelClick()
{
    done(platform::mrCancel);
}

void TProxySetting::reject()
{
    // Esc and the title bar's close button arrive here and so end with mrCancel too.
    // btnCancelClick calls done(), not reject(), which would come back here without end.
    btnCancelClick();
}

void TProxySetting::SetHostText(const QString &text) { ui->eProxyHost->setText(text); }
void TProxySetting::SetPortText(const QString &text) { ui->eProxyPort->setText(text); }
QString TProxySetting::HostText() const { return ui->eProxyHost->text(); }
QString TProxySetting::PortText() const { return ui->eProxyPort->text(); }
