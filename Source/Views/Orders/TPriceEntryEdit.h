#pragma once
// The price field: steps one tick along the symbol's ladder (or by
// Increment without one) from the buttons, the arrow keys and the wheel,
// shows plain prices as "#,##0.######" in the user's separators (times the
// symbol's display ratio, attribute 1504), and bond prices in the dash form
// ("99-16 1/4") or the space form ("99 1/4") when the field is in bond mode
// with a denominator. Writing over a bond text the reader cannot take tells
// the user and keeps the text for correcting.
#include "Source/Views/Orders/TEntryEditBase.h"

class TSpreadTable;

class TPriceEntryEdit : public TEntryEditBase
{
    Q_OBJECT
    Q_PROPERTY(double Value READ GetValue WRITE SetValue)
    Q_PROPERTY(bool Negative MEMBER Negative)
    Q_PROPERTY(bool AutoFillNullToZero MEMBER AutoFillNullToZero)
    Q_PROPERTY(double MinValue MEMBER MinValue)
    Q_PROPERTY(double MaxValue MEMBER MaxValue)
    Q_PROPERTY(double Increment MEMBER Increment)
    Q_PROPERTY(bool SpreadButtonVisible MEMBER SpreadButtonVisible)
    Q_PROPERTY(bool isBondFormatPrice MEMBER isBondFormatPrice)
    Q_PROPERTY(int Denominator MEMBER Denominator)
    Q_PROPERTY(QString Symbol MEMBER Symbol)

public:
    explicit TPriceEntryEdit(QWidget *owner = nullptr);
    ~TPriceEntryEdit() override;

    double GetValue() const;
    // Plain: clamped and shown; bond: shown when the text shown is a bond
    // text, else the user is told and the text stays. Not a number: ignored.
    void SetValue(double value);
    double CheckValue(double value) const;

    // Borrowed; the owner sets it whenever its symbol changes and clears it
    // before the ladder goes. With SpreadButtonVisible the buttons show
    // while a ladder is set.
    const TSpreadTable *Spread() const { return m_spread; }
    void SetSpread(const TSpreadTable *spread);
    void SetButtonVisible(bool visible);
    bool ButtonVisible() const { return m_buttonVisible; }

    // One tick (or Increment) up or down; below 0 becomes 0 unless Negative.
    void AdjustValue(bool up);
    void UpClick(QObject *sender) override;
    void DownClick(QObject *sender) override;
    // Digits, space, "-", "/", the decimal separator and control characters
    // other than carriage return; with the editor off only control
    // characters other than backspace.
    bool IsValidChar(QChar c) const override;

    // Bond texts are read and written while this is set with a denominator
    // above 0.
    bool InBondMode() const { return isBondFormatPrice && Denominator > 0; }

    bool Negative = false;
    // False: a blank field stays blank when the focus leaves.
    bool AutoFillNullToZero = true;
    double MinValue = -2000000000.0;
    double MaxValue = 2000000000.0;
    double Increment = 1.0;
    bool SpreadButtonVisible = true;
    bool isBondFormatPrice = false;
    // Ticks per unit of a bond price; 0 and -1 mean none.
    int Denominator = 0;
    // Supplies the display ratio and, in the space form, the bond text.
    QString Symbol;

protected:
    bool HandleKeyDown(QKeyEvent *event) override;
    void Leave() override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The symbol's display ratio; 0 when it has none (or one too small to
    // divide by).
    double Multiplier() const;
    void TellInvalidBondText();

    const TSpreadTable *m_spread = nullptr;
    bool m_buttonVisible = true;
    bool m_telling = false;
};
