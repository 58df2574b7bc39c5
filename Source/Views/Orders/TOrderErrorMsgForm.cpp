/*
 * Fills the order-error window from a request and colours it. Each colour setter stores a colour
 * name and runs ApplyColors, which works from whatever is stored so far, so the setters may come
 * in any order. An empty name stands for a colour not set yet.
 */
#include "Source/Views/Orders/TOrderErrorMsgForm.h"

#include "ui_TOrderErrorMsgForm.h"

#include <QLabel>
#include <QPalette>
#include <QStringList>

TOrderErrorMsgForm::TOrderErrorMsgForm(QWidget *owner)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TOrderErrorMsgForm>())
{
    ui->setupUi(this);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TOrderErrorMsgForm::~TOrderErrorMsgForm() = default;

void TOrderErrorMsgForm::Prepare(const TOrderErrorRequest &r)
{
    ui->lblCaption->setText(r.caption);
    // The order number line is there even when the number is empty; the lines after it appear only
    // with a value.
    QStringList order{tr("Order No : ") + r.orderNo};
    if (!r.account.isEmpty())
        order << tr("Account : ") + r.account;
    if (!r.symbol.isEmpty())
        order << tr("Symbol : ") + r.symbol;
    // Side or quantity alone is enough for this line: "B", "500" and "12.5" give "B 500 @ 12.5".
    if (!r.side.isEmpty() || !r.quantity.isEmpty())
        order << r.side + QLatin1Char(' ') + r.quantity + QStringLiteral(" @ ") + r.price;
    if (!r.status.isEmpty())
        order << tr("Status : ") + r.status;
    ui->lblOrder->setText(order.join(QLatin1Char('\n')));
    ui->lblMessage->setText(r.text);
    setBgColor(r.back);
    setFontColor(r.font);
    // Only a rejected order's caption takes the caption colour.
    setCaptionColor(r.rejected ? r.captionFont : r.font);
}

void TOrderErrorMsgForm::setBgColor(platform::TColor color)
{
    m_back = platform::ToQColor(color).name();
    ApplyColors();
}

void TOrderErrorMsgForm::setCaptionColor(platform::TColor color)
{
    m_captionFont = platform::ToQColor(color).name();
    ApplyColors();
}

void TOrderErrorMsgForm::setFontColor(platform::TColor color)
{
    m_font = platform::ToQColor(color).name();
    ApplyColors();
}

void TOrderErrorMsgForm::ApplyColors()
{
    // The background through the style sheet; the texts through the labels'
    // palettes, which the sheet leaves alone.
    setStyleSheet(m_back.isEmpty() ? QString() : QStringLiteral("QDialog { background: %1; }").arg(m_back));
    for (QLabel *label : findChildren<QLabel *>()) {
        // The caption follows the text colour until it has a colour of its own.
        const QString &color = label == ui->lblCaption && !m_captionFont.isEmpty() ? m_captionFont : m_font;
        if (color.isEmpty())
            continue;
        // A copy of the label's own palette with one role changed, so its other colours stay.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(color));
        label->setPalette(palette);
    }
}
