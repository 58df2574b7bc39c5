#pragma once
// The price entry: steps by the price's tick ladder when it has one, else
// by a fixed increment; shows the value with thousands separators and up to
// six decimals. Typing and reading both use "." as the decimal separator
// (the display pattern's), whatever the system's number settings say.
#include "rv7pack/TSpinEntryBase.h"

class TSpreadTable;

namespace rv7pack {

class TPriceEntryEditM : public TSpinEntryBase
{
    Q_OBJECT
    Q_PROPERTY(double Increment MEMBER Increment)
    Q_PROPERTY(double MaxValue MEMBER MaxValue)
    Q_PROPERTY(double MinValue MEMBER MinValue)
    Q_PROPERTY(bool Negative MEMBER Negative)
    Q_PROPERTY(double Value READ GetValue WRITE SetValue)

public:
    explicit TPriceEntryEditM(QWidget *parent = nullptr);
    // Drops the ladder reference before the children go.
    ~TPriceEntryEditM() override;

    // The digits, "." and "-" of the text read as a number; 0 when they do
    // not read, or when negative without Negative.
    double GetValue() const;
    void SetValue(double value);
    // Limited to MinValue..MaxValue, unless the two are equal.
    double CheckValue(double value) const;
    // One step for Qt::Key_Up or Qt::Key_Down.
    void AdjustValue(int key);
    // The tick ladder (borrowed; nullptr for none).
    void SetSpread(const TSpreadTable *table) { m_spread = table; }
    const TSpreadTable *Spread() const { return m_spread; }

    bool IsValidChar(QChar c) const override;

    double Increment = 1.0;
    double MaxValue = 2000000000.0;
    double MinValue = -2000000000.0;
    bool Negative = false;

protected:
    void Step(bool up) override { AdjustValue(up ? Qt::Key_Up : Qt::Key_Down); }
    // Ctrl+Enter's line feed.
    bool DropsChar(QChar c) const override { return c == u'\n'; }
    void Normalise() override { SetValue(CheckValue(GetValue())); }

private:
    const TSpreadTable *m_spread = nullptr;
};

} // namespace rv7pack
