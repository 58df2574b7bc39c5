#include "jyxComponent/TColorCombobox.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QLineEdit>
#include <QEvent>
#include <QPainter>
#include <QStyle>

TColorCombobox::TColorCombobox(QWidget *owner) : QComboBox(owner)
{
    TjyxColorManager::GetInstance()->Listen(TjyxColorManager::ColorUpdated(), this, &TColorCombobox::UpdateColor);
    UpdateColor(TjyxColorUpdate{TjyxColorManager::GetInstance(), nullptr});
}

TColorCombobox::~TColorCombobox()
{
    TjyxColorManager::GetInstance()->RemoveChannelizedCallback(ECID_COLOR_UPDATED, this);
}

void TColorCombobox::UpdateColor(const TjyxColorUpdate &change)
{
    const TjyxColorManager *palette = change.Palette;
    SetBorderColor(palette->BorderColor);
    SetArrowColor(palette->ArrowColor);
    SetButtonColor(palette->EmbeddedBtnBackColor);
    SetColor(palette->InputBackColor);
    SetFontColor(palette->DataColor);
    update();
}

void TColorCombobox::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    m_ctl3D = false;
    update();
}

void TColorCombobox::SetArrowColor(TColor color)
{
    if (color == m_arrowColor)
        return;
    m_arrowColor = color;
    update();
}

void TColorCombobox::SetButtonColor(TColor color)
{
    if (color == m_buttonColor)
        return;
    m_buttonColor = color;
    update();
}

void TColorCombobox::SetColor(TColor color)
{
    m_color = color;
    jyx::SetRoleColor(this, QPalette::Base, color);
    update();
}

void TColorCombobox::SetFontColor(TColor color)
{
    m_fontColor = color;
    jyx::SetRoleColor(this, QPalette::Text, color);
    update();
}

QRect TColorCombobox::ButtonRect() const
{
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int left = width() - thumb - 2;
    const int right = width() - 1;
    return QRect(left, 1, right - left, height() - 2);
}

void TColorCombobox::PlaceEditor()
{
    if (QLineEdit *editor = lineEdit()) {
        editor->setFrame(false);
        editor->setGeometry(QRect(3, 1, std::max(0, ButtonRect().left() - 3), std::max(0, height() - 2)));
    }
}

void TColorCombobox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    PlaceEditor();
}

void TColorCombobox::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    PlaceEditor();
}

void TColorCombobox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        PlaceEditor();
}

void TColorCombobox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect client = rect();
    p.fillRect(client, jyx::PaintColor(m_color, this));
    jyx::FrameRect(p, client, jyx::PaintColor(m_borderColor, this));

    const QString shown = currentIndex() >= 0 ? itemText(currentIndex()) : currentText();
    if (!lineEdit() && (currentIndex() >= 0 || !shown.isEmpty())) {
        p.setFont(font());
        p.setPen(isEnabled() ? jyx::PaintColor(m_fontColor, this) : QColor(172, 168, 153));
        const int textHeight = p.fontMetrics().height();
        const QRect textRect(3, client.top() + (client.height() - textHeight) / 2 - 1, client.width(), textHeight);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, shown);
    }

    const QRect button = ButtonRect();
    p.fillRect(button, jyx::PaintColor(m_buttonColor, this));
    const int l = button.left(), t = button.top(), w = button.width(), h = button.height();
    const int r = l + w, b = t + h;
    const QColor arrow = jyx::PaintColor(m_arrowColor, this);
    jyx::FillPolygon(p,
                     QPolygon() << QPoint(l + w / 4, t + h / 4) << QPoint(r - w / 4, t + h / 4)
                                << QPoint(l + w / 2, b - h / 4),
                     arrow);
}
