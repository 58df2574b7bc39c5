#pragma once
// The integer quantity field: shows its value as "#,##0", steps to the
// neighbouring multiples of the lot size, multiplies by a thousand on K or
// space and by a million on M while the user types, and jumps to one of ten
// quantity presets ("OEBtnCaption" "Btn1" .. "Btn10", actions "1501" ..
// "1510") when the preset's keyboard shortcut is pressed. A result beyond 32
// bits is refused with a beep, never wrapped.
#include "Source/Views/Orders/TEntryEditBase.h"
#include "platform/ShortCutText.h"

#include <QHash>
#include <QMap>

#include <cstdint>
#include <optional>

class TQuantityEdit : public TEntryEditBase
{
    Q_OBJECT
    Q_PROPERTY(int Value READ GetValue WRITE SetValue)
    Q_PROPERTY(int LotSize READ LotSize WRITE SetLotSize)
    Q_PROPERTY(int MinValue MEMBER MinValue)
    Q_PROPERTY(int MaxValue MEMBER MaxValue)

public:
    static constexpr int kFirstPreset = 1501;
    static constexpr int kLastPreset = 1510;

    explicit TQuantityEdit(QWidget *owner = nullptr);
    ~TQuantityEdit() override;

    // The digits of the text as an integer; MinValue when they do not fit.
    int GetValue() const;
    // Clamped, then shown as "#,##0".
    void SetValue(int value);
    // Between MinValue and MaxValue while the two differ.
    int CheckValue(int value) const;
    int LotSize() const { return m_lotSize; }
    // Sizes of 0 or below are ignored.
    void SetLotSize(int size);
    int MinValue = 0;
    int MaxValue = 0;

    void UpClick(QObject *sender) override;
    void DownClick(QObject *sender) override;
    // Digits and control characters other than carriage return; with the
    // editor off only control characters other than backspace.
    bool IsValidChar(QChar c) const override;

    // --- Presets.
    // Reads the ten captions and "Preference" "PerSizeChecked".
    void UpdateQtyMap();
    bool PerSize() const { return m_perSize; }
    QString QtyCaption(int id) const { return m_qtyMap.value(id); }
    // The quantity of the preset ("1501" .. "1510"); the current value when
    // its caption is missing or no number, or the result does not fit.
    int GetQtyMapValue(const QString &id) const;
    // Binds (assign) or frees a preset's shortcut: a preset holds one
    // shortcut, a shortcut one preset. Ids outside 1501 .. 1510 are ignored.
    void SetShortcutMap(int id, platform::TShortCut shortCut, bool assign);
    // Every preset's shortcut from the main control's keyboard map.
    void InitialShortcutMap();
    // The preset a shortcut jumps to; 0 when none.
    int PresetOfShortCut(platform::TShortCut shortCut) const;

protected:
    bool HandleKeyDown(QKeyEvent *event) override;
    void Leave() override;
    bool ClaimsKey(const QKeyEvent *event) const override;

private:
    enum class PresetResult { None, Overflow, Value };
    PresetResult PresetQuantity(int id, std::int64_t &quantity) const;
    // The value shown becomes value; false (and a beep) when it does not fit.
    bool SetChecked(std::int64_t value);
    void UpdateShortCutKey(void *data, void *custom);
    void OrderEntryPrefChanged(void *data, void *custom);

    int m_lotSize = 1000;
    bool m_perSize = false;
    QHash<int, QString> m_qtyMap;
    bool m_hasShortcutMap = false;
    QMap<QString, int> m_shortcutMap; // shortcut text -> preset id
};
