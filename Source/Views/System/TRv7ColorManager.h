#pragma once
// Keeps the control packages' palette (TjyxColorManager) in step with the
// user's colour scheme: the configuration section named by "Preference"
// "Color". UpdateColor copies the scheme into the palette and has the
// palette tell every registered colour control to repaint.
//
// Main thread only.
class TRv7ColorManager
{
public:
    // Made on first use; lives until the program ends.
    static TRv7ColorManager *GetInstance();

    TRv7ColorManager() = default;
    TRv7ColorManager(const TRv7ColorManager &) = delete;
    TRv7ColorManager &operator=(const TRv7ColorManager &) = delete;

    // Copies the scheme's colours into the palette (missing keys read as
    // black; the embedded buttons fall back to the button colours; the
    // hover colour stays the palette's own).
    void InitializeColor();
    // InitializeColor, then the palette's change broadcast.
    void UpdateColor();
};
