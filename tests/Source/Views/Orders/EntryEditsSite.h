#pragma once
// What the quantity and price edit tests share: one configuration per
// program (an entry colour scheme and the ten preset captions), and a
// counter of the warning beeps.
#include "platform/SoundSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"

namespace entryedits {

inline const QByteArray kMainFile =
    "[CLIENT APP]\nConnectionMode=1\ncolor=Ocean\n"
    "[Ocean]\ncoEntryActiveBground=$0000FFFF\ncoEntryInactiveBground=$00F0F0F0\n"
    "[OEBtnCaption]\nBtn1=10K\nBtn2=1M\nBtn3=1,000\nBtn4=1,000K\nBtn5=k5\nBtn6=3\nBtn7=\nBtn8=2000000K\n"
    "Btn9=abc\nBtn10=300\n";

// Counts beeps while it lives.
class BeepCounter
{
public:
    BeepCounter() : m_saved(platform::SetBeeper([this] { ++count; })) {}
    ~BeepCounter() { platform::SetBeeper(m_saved); }
    BeepCounter(const BeepCounter &) = delete;
    BeepCounter &operator=(const BeepCounter &) = delete;
    int count = 0;

private:
    platform::Beeper m_saved;
};

} // namespace entryedits
