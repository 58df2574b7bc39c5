/*
 * Keeps a whole-number quantity as the inner edit's text, parsing its digits on reading and
 * clamping and formatting on writing. Lot steps and the multiplier keys both work on the parsed
 * number and go back through SetValue.
 */
#include "rv7pack/TQuantityEditM.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <QLineEdit>

namespace rv7pack {

namespace {
const QString kQuantityEditMPattern = QStringLiteral("#,##0.######");
} // namespace

TQuantityEditM::TQuantityEditM(QWidget *parent) : TSpinEntryBase(parent) {}

int TQuantityEditM::GetValue() const
{
    // The leading "0" makes an empty text read as 0 instead of failing in toInt.
    QString digits = QStringLiteral("0");
    for (const QChar c : Edit()->text())
        if (c >= u'0' && c <= u'9')
            digits += c;
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : MinValue;
}

void TQuantityEditM::SetValue(qint64 value)
{
    Edit()->setText(platform::FormatFloat(kQuantityEditMPattern, double(CheckValue(value)), platform::DefaultFormatSettings()));
}

qint64 TQuantityEditM::CheckValue(qint64 value) const
{
    if (MaxValue == MinValue)
        return value;
    return qBound(qint64(MinValue), value, qint64(MaxValue));
}

void TQuantityEditM::SetLotSize(int size)
{
    if (size > 0)
        m_lotSize = size;
}

void TQuantityEditM::Step(bool up)
{
    const qint64 value = GetValue();
    const qint64 lot = m_lotSize;
    qint64 next;
    // With a lot of 1000, 1500 steps up to 2000 or down to 1000, and 2000 steps up to 3000 or down
    // to 1000.
    if (up)
        next = value % lot != 0 ? (value / lot + 1) * lot : value + lot;
    else if (value < 1)
        next = 0;
    else
        next = value % lot != 0 ? (value / lot) * lot : value - lot;
    SetValue(next);
}

void TQuantityEditM::KeyDownExtra(int key)
{
    QLineEdit *edit = Edit();
    if (key == Qt::Key_Backspace) {
        const int caret = edit->cursorPosition();
        // In "1,234" with the caret at 2, the caret moves to 1; the Backspace then goes on to the
        // edit and deletes the "1" rather than the separator.
        if (caret >= 2 && edit->text().at(caret - 1) == u',')
            edit->setCursorPosition(caret - 1);
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_K || key == Qt::Key_M) {
        // 64-bit arithmetic is needed: even the largest int times a million fits, where an int
        // would overflow.
        qint64 value = qint64(GetValue()) * 1000;
        if (key == Qt::Key_M)
            value *= 1000;
        SetValue(value);
        edit->end(false);
    }
}

bool TQuantityEditM::IsValidChar(QChar c) const
{
    const bool control = c.category() == QChar::Other_Control;
    if (!EditorEnabled)
        return control && c != u'\b';
    return (c >= u'0' && c <= u'9') || (control && c != u'\r');
}

} // namespace rv7pack
