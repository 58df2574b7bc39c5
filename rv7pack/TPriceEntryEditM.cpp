/*
 * Keeps the price as the inner edit's text and converts on each use: reading filters and parses
 * the text, writing clamps the number and formats it. A step reads the text, moves by the ladder
 * or by Increment, and writes the result back, so no separate copy of the value can drift from
 * what is shown.
 */
#include "rv7pack/TPriceEntryEditM.h"

#include "Source/Core/Prices/TSpreadTable.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include <QLineEdit>

namespace rv7pack {

namespace {
const QString kPattern = QStringLiteral("#,##0.######");
// What a number the edit holds may be written with: a value past 18 integer
// digits is written in the exponent form ("1E20"), which must read back.
const QString kNumberChars = QStringLiteral("0123456789.-+Ee");
} // namespace

TPriceEntryEditM::TPriceEntryEditM(QWidget *parent) : TSpinEntryBase(parent) {}

TPriceEntryEditM::~TPriceEntryEditM()
{
    m_spread = nullptr;
}

double TPriceEntryEditM::GetValue() const
{
    QString kept;
    for (const QChar c : Edit()->text())
        if (kNumberChars.contains(c))
            kept += c;
    bool ok = false;
    const double value = kept.toDouble(&ok);
    if (!ok || (value < 0 && !Negative))
        return 0;
    return value;
}

void TPriceEntryEditM::SetValue(double value)
{
    Edit()->setText(platform::FormatFloat(kPattern, CheckValue(value), platform::DefaultFormatSettings()));
}

double TPriceEntryEditM::CheckValue(double value) const
{
    if (MaxValue == MinValue)
        return value;
    if (value < MinValue)
        return MinValue;
    if (value > MaxValue)
        return MaxValue;
    return value;
}

void TPriceEntryEditM::AdjustValue(int key)
{
    double value = GetValue();
    if (key == Qt::Key_Up)
        value = m_spread ? m_spread->GetNextPrice(value, 1) : value + Increment;
    else if (key == Qt::Key_Down)
        value = m_spread ? m_spread->GetNextPrice(value, -1) : value - Increment;
    else
        return;
    // Without Negative, a step down from 0.5 by 1 stops at 0. SetValue clamps afterwards, so a
    // MinValue above 0 still wins.
    if (value < 0 && !Negative)
        value = 0;
    SetValue(value);
}

bool TPriceEntryEditM::IsValidChar(QChar c) const
{
    const bool control = c.category() == QChar::Other_Control;
    if (!EditorEnabled)
        return control && c != u'\b';
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || (control && c != u'\r');
}

} // namespace rv7pack
