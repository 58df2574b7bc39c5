#include "Source/Views/Orders/TTOLVDlgbox.h"

#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Orders/TOrderFormColors.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TTOLVDlgbox.h"

#include <QApplication>
#include <QScreen>

TTOLVDlgbox::TTOLVDlgbox(QWidget *owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TTOLVDlgbox>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyOrderFormColors(this, TOrderFormColors::FromScheme());
    connect(ui->btnOK, &QPushButton::clicked, this, &TTOLVDlgbox::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TTOLVDlgbox::reject);
    connect(ui->edtPassword, &QLineEdit::returnPressed, this, &TTOLVDlgbox::btnOKClick);
    ui->passwordRow->setVisible(false);
    ui->lblKind->setVisible(false);
}

TTOLVDlgbox::~TTOLVDlgbox() = default;

void TTOLVDlgbox::Prepare(const TWarningBoxRequest &request)
{
    if (!request.caption.isEmpty())
        setWindowTitle(request.caption);
    ui->memo->setPlainText(request.text);
    if (request.hasColor) {
        const QString css = QStringLiteral("QPlainTextEdit { background: %1; }").arg(platform::ToQColor(request.color).name());
        ui->memo->setStyleSheet(css);
        ui->lblKind->setStyleSheet(QStringLiteral("QLabel { background: %1; font-weight: bold; }")
                                       .arg(platform::ToQColor(request.color).name()));
    }
    ui->lblKind->setText(request.extraText);
    ui->lblKind->setVisible(!request.extraText.isEmpty());
    ui->passwordRow->setVisible(request.passwordRow);
    m_focusOk = request.mode == platform::mrOk || request.mode == platform::mrYes;
    ui->btnOK->setDefault(m_focusOk);
    ui->btnCancel->setDefault(!m_focusOk);
    (m_focusOk ? ui->btnOK : ui->btnCancel)->setFocus();
    if (request.passwordRow)
        ui->edtPassword->setFocus();
    m_left = request.left;
    m_top = request.top;
    adjustSize();
    // Placed before the window exists: Qt then takes the point as the
    // frame's top-left, which is what the box reports back when it closes.
    // A move after showing would place the inside there while the window
    // manager has not framed it yet, and the stored place would climb by
    // the frame's size at every opening.
    Place();
}

bool TTOLVDlgbox::PasswordRowShown() const
{
    return !ui->passwordRow->isHidden();
}

bool TTOLVDlgbox::PassWordChecking()
{
    if (!PasswordRowShown())
        return true;
    const QString typed = ui->edtPassword->text();
    if (typed.isEmpty()) {
        RV7MessageDlg(tr("Please enter the trading password."), TMsgDlgType::Warning, platform::mbOK, 0);
        ui->edtPassword->setFocus();
        return false;
    }
    if (typed != TRv7BaseSessionModel::GetInstance()->GetPassword()) {
        RV7MessageDlg(tr("The password is not correct"), TMsgDlgType::Warning, platform::mbOK, 0);
        ui->edtPassword->clear();
        ui->edtPassword->setFocus();
        return false;
    }
    return true;
}

void TTOLVDlgbox::btnOKClick()
{
    if (PassWordChecking())
        done(platform::mrOk);
}

void TTOLVDlgbox::reject()
{
    done(platform::mrCancel);
}

void TTOLVDlgbox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_shown = true;
}

void TTOLVDlgbox::Place()
{
    if (m_left > 0 && m_top > 0) {
        m_placedAt = QPoint(m_left, m_top);
        move(m_placedAt);
        return;
    }
    // Centred over the main window, or on the screen while the main window
    // is maximised or not there.
    QRect area;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != this && top->inherits("TFormMain") && top->isVisible() && !top->isMaximized())
            area = top->frameGeometry();
    if (area.isNull())
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    m_placedAt = area.center() - QPoint(width() / 2, height() / 2);
    move(m_placedAt);
}

std::optional<QPoint> TTOLVDlgbox::MovedTo() const
{
    // A window manager that ignores where the frame was asked for puts the
    // inside there instead: that box was not moved either.
    if (!m_shown || pos() == m_placedAt || geometry().topLeft() == m_placedAt)
        return std::nullopt;
    return pos();
}
