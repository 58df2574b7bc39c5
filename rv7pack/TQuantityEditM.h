#pragma once
// The quantity entry: steps to the neighbouring multiples of the lot size;
// shows the value with thousands separators. The space bar and K multiply
// the value by a thousand, M by a million; Backspace right behind a ","
// steps over it.
#include "rv7pack/TSpinEntryBase.h"

namespace rv7pack {

class TQuantityEditM : public TSpinEntryBase
{
    Q_OBJECT
    Q_PROPERTY(int Increment MEMBER Increment)
    Q_PROPERTY(int MaxValue MEMBER MaxValue)
    Q_PROPERTY(int MinValue MEMBER MinValue)
    Q_PROPERTY(int LotSize READ LotSize WRITE SetLotSize)
    Q_PROPERTY(int Value READ GetValue WRITE SetIntValue)

public:
    explicit TQuantityEditM(QWidget *parent = nullptr);

    // The text's digits read as an integer; MinValue when they do not read
    // (too many of them).
    int GetValue() const;
    void SetValue(qint64 value);
    void SetIntValue(int value) { SetValue(value); }
    qint64 CheckValue(qint64 value) const;
    int LotSize() const { return m_lotSize; }
    // Sizes below 1 are ignored.
    void SetLotSize(int size);

    bool IsValidChar(QChar c) const override;

    // Kept for the form descriptions; stepping goes by the lot size.
    int Increment = 1;
    int MaxValue = 0;
    int MinValue = 0;

protected:
    void Step(bool up) override;
    void KeyDownExtra(int key) override;
    void Normalise() override { SetValue(CheckValue(GetValue())); }

private:
    int m_lotSize = 1000;
};

} // namespace rv7pack
