#include "jyxComponent/TColorRadioGroup.h"

#include "jyxComponent/TjyxColorManager.h"
#include "jyxComponent/jyxPaint.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

TColorGroupButton::TColorGroupButton(TColorCustomRadioGroup *group, int index)
    : TColorRadioButton(group), m_group(group), m_index(index)
{
    // Exclusivity is the group's business (it may also uncheck everything).
    setAutoExclusive(false);
    hide();
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) { m_group->ButtonToggled(m_index, checked); });
}

void TColorGroupButton::nextCheckState()
{
    if (!isChecked())
        setChecked(true);
}

void TColorGroupButton::keyPressEvent(QKeyEvent *event)
{
    if (m_group->ButtonKeyPress(event))
        return;
    TColorRadioButton::keyPressEvent(event);
}

TColorCustomRadioGroup::TColorCustomRadioGroup(QWidget *owner) : QGroupBox(owner) {}

void TColorCustomRadioGroup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back = palette().color(backgroundRole());
    p.fillRect(rect(), back);
    p.setFont(font());
    const QFontMetrics metrics = p.fontMetrics();
    const int h = metrics.size(Qt::TextSingleLine, QStringLiteral("0")).height();
    const int top = h / 2 - 1;
    jyx::FrameRect(p, QRect(0, top, width(), height() - top),
                   jyx::PaintColor(TjyxColorManager::GetInstance()->BorderColor, this));
    if (!title().isEmpty()) {
        const int captionWidth = metrics.horizontalAdvance(QString(title()).remove(QLatin1Char('&')));
        const QRect area(8, 0, captionWidth + 2, h);
        p.fillRect(area, back);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip, title());
    }
}

TColorCustomRadioGroup::~TColorCustomRadioGroup()
{
    // The buttons are children and go with the group; make sure none of them
    // reports back while that happens.
    m_updating = true;
}

TColorGroupButton *TColorCustomRadioGroup::Buttons(int index) const
{
    return (index >= 0 && index < ButtonCount()) ? m_buttons[size_t(index)] : nullptr;
}

void TColorCustomRadioGroup::SetItems(const QStringList &items)
{
    m_items = items;
    if (m_itemIndex >= m_items.size())
        m_itemIndex = int(m_items.size()) - 1;
    UpdateButtons();
}

void TColorCustomRadioGroup::SetItemIndex(int index)
{
    index = std::clamp(index, -1, int(m_items.size()) - 1);
    if (index == m_itemIndex)
        return;
    m_updating = true;
    if (TColorGroupButton *old = Buttons(m_itemIndex))
        old->setChecked(false);
    m_itemIndex = index;
    if (TColorGroupButton *now = Buttons(m_itemIndex))
        now->setChecked(true);
    m_updating = false;
}

void TColorCustomRadioGroup::SetColumns(int columns)
{
    columns = std::clamp(columns, 1, 16);
    if (columns == m_columns)
        return;
    m_columns = columns;
    ArrangeButtons();
}

void TColorCustomRadioGroup::SetWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    for (TColorGroupButton *button : m_buttons)
        button->SetWordWrap(on);
}

void TColorCustomRadioGroup::UpdateCustomColor(TColor border, TColor boxBack, TColor fontColor)
{
    UpdateButtons();
    for (TColorGroupButton *button : m_buttons) {
        button->SetBorderColor(border);
        button->SetBoxBackColor(boxBack);
        button->SetFontColor(fontColor);
    }
}

void TColorCustomRadioGroup::UpdateButtons()
{
    m_updating = true;
    while (ButtonCount() > m_items.size()) {
        delete m_buttons.back();
        m_buttons.pop_back();
    }
    while (ButtonCount() < m_items.size()) {
        auto *button = new TColorGroupButton(this, ButtonCount());
        button->SetWordWrap(m_wordWrap);
        button->setEnabled(isEnabled());
        m_buttons.push_back(button);
    }
    for (int i = 0; i < ButtonCount(); ++i) {
        m_buttons[size_t(i)]->setText(m_items[i]);
        m_buttons[size_t(i)]->setChecked(i == m_itemIndex);
    }
    m_updating = false;
    ArrangeButtons();
}

void TColorCustomRadioGroup::ArrangeButtons()
{
    if (m_buttons.empty())
        return;
    const int count = ButtonCount();
    const int rows = (count + m_columns - 1) / m_columns;
    const int columnWidth = (width() - 10) / m_columns;
    const int textHeight = QFontMetrics(font()).height();
    const int usable = height() - textHeight - 5;
    const int rowHeight = usable / rows;
    const int firstTop = (usable % rows) / 2 + textHeight + 1;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < count; ++i) {
        int x = (i / rows) * columnWidth + 8;
        if (rightToLeft)
            x = width() - x - columnWidth;
        m_buttons[size_t(i)]->setGeometry(x, (i % rows) * rowHeight + firstTop, std::max(0, columnWidth),
                                          std::max(0, rowHeight));
    }
    for (TColorGroupButton *button : m_buttons)
        button->show();
}

void TColorCustomRadioGroup::ButtonToggled(int index, bool checked)
{
    if (m_updating || !checked)
        return;
    m_updating = true;
    for (TColorGroupButton *button : m_buttons)
        if (button->Index() != index)
            button->setChecked(false);
    m_itemIndex = index;
    m_updating = false;
    emit OnChange();
    emit OnClick();
}

bool TColorCustomRadioGroup::ButtonKeyPress(QKeyEvent *event)
{
    event->ignore();
    emit OnKeyPress(event);
    return event->isAccepted();
}

void TColorCustomRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TColorCustomRadioGroup::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    ArrangeButtons();
}

void TColorCustomRadioGroup::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ArrangeButtons();
}
