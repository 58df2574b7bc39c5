/*
 * Places a combo box inside a line edit as a child widget and keeps its geometry and the text
 * margin in step with size, width and visibility. Changes to these lead to PlaceCombo, and a font
 * change raises the minimum height.
 */
#include "rv7pack/TComboEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QResizeEvent>

namespace rv7pack {

namespace {
// The border height the edit's layout counts with (one pixel).
constexpr int kBorderHeight = 1;
} // namespace

TComboEdit::TComboEdit(QWidget *parent) : QLineEdit(parent), m_combo(new QComboBox(this))
{
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_combo->hide();
    connect(m_combo, &QComboBox::activated, this, [this] { ButtonClickHandler(this); });
    setMinimumHeight(GetMinHeight());
    PlaceCombo();
}

TComboEdit::~TComboEdit() = default;

void TComboEdit::setComboVisible(bool visible)
{
    m_comboVisible = visible;
    m_combo->setVisible(visible);
    PlaceCombo();
}

void TComboEdit::SetComboWidth(int width)
{
    m_comboWidth = width;
    PlaceCombo();
}

void TComboEdit::ButtonClickHandler(QObject *sender)
{
    Q_UNUSED(sender);
    OnButtonClick(this);
}

int TComboEdit::GetMinHeight() const
{
    const int own = QFontMetrics(font()).height();
    const int system = QFontMetrics(QApplication::font()).height();
    // With an edit font 16 high and a system font 20 high this is 4 + 16 + 4 + 2 = 26.
    return 4 * kBorderHeight + own + qMin(own, system) / 4 + 2;
}

void TComboEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TComboEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setMinimumHeight(GetMinHeight());
}

void TComboEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int minHeight = GetMinHeight();
    if (height() < minHeight) {
        // This resize brings another resizeEvent, which places the list at the final height.
        resize(width(), minHeight);
        return;
    }
    PlaceCombo();
}

void TComboEdit::PlaceCombo()
{
    // With an edit 200 wide and a list width of 20, the list starts at 178 and is 21 wide, and the
    // text margin is 23.
    m_combo->setGeometry(width() - m_comboWidth - 2, 0, m_comboWidth + 1, qMax(1, height() - 3));
    // The text ends where the list begins.
    setTextMargins(0, 0, m_comboVisible ? m_combo->width() + 2 : 0, 0);
}

} // namespace rv7pack
