/*
 * Fills a dialog from a request, places it and leaves it open without blocking. ShowAt calls
 * Prepare before it sizes and places the window, because the size depends on the texts.
 */
#include "Source/Views/Orders/TPopUpOrderCompletedForm.h"

#include "ui_TPopUpOrderCompletedForm.h"

#include <QGuiApplication>
#include <QScreen>

TPopUpOrderCompletedForm::TPopUpOrderCompletedForm(QWidget *owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TPopUpOrderCompletedForm>())
{
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TPopUpOrderCompletedForm::~TPopUpOrderCompletedForm() = default;

void TPopUpOrderCompletedForm::Prepare(const TOrderCompletedRequest &r)
{
    setWindowTitle(r.caption);
    ui->lblTime->setText(r.time);
    ui->RSide->setText(r.side);
    ui->RQty->setText(r.quantity);
    ui->RPrice->setText(r.price);
    ui->RFill_Qty->setText(r.fillQuantity);
    ui->RFill_Price->setText(r.fillPrice);
    ui->memTrades->setPlainText(QString(r.tradeSummary).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
    const QString color = platform::ToQColor(r.color).name();
    setStyleSheet(QStringLiteral("QDialog { background: %1; } QPlainTextEdit { background: %1; border: none; }").arg(color));
}

void TPopUpOrderCompletedForm::ShowAt(const TOrderCompletedRequest &r)
{
    Prepare(r);
    adjustSize();
    // Both coordinates must be zero or more: left 300 with top -1 still centres the window.
    if (r.left >= 0 && r.top >= 0) {
        move(r.left, r.top);
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), frameSize());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Qt deletes the dialog once it closes, so it must be created with new, and a plain pointer to
    // it is invalid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    show();
}
