#pragma once
// The one palette of interface colours. The main program writes the fields
// directly and then calls DispatchColorUpdated; every colour-aware control of
// the package listens on ECID_COLOR_UPDATED and copies the fields it uses.
// The palette never reads settings, validates or repaints anything itself.
#include "jyxComponent/TjyxChangeNotifier.h"
#include "platform/Colors.h"

#include <QString>

inline const QString ECID_COLOR_UPDATED = QStringLiteral("ECID_COLOR_UPDATED");

class TjyxColorManager;

// What a colour broadcast hands its listeners.
struct TjyxColorUpdate
{
    const TjyxColorManager *Palette = nullptr;
    void *Sender = nullptr; // whoever asked for the broadcast, may be null
};

class TjyxColorManager : public TjyxChangeNotifier
{
public:
    using TColor = platform::TColor;

    // Created on first use; lives for the rest of the process, because
    // controls may still unregister while the program shuts down.
    static TjyxColorManager *GetInstance();

    // The broadcast channel, typed. Untyped listeners of ECID_COLOR_UPDATED
    // get the sender as data.
    static const platform::NotifyChannel<TjyxColorUpdate> &ColorUpdated();

    // Fires ECID_COLOR_UPDATED; every listener has run when this returns.
    // The fields are not touched.
    void DispatchColorUpdated(void *sender);

    // Declaration order is the order the main program knows them in.
    TColor BackColor = 0;
    TColor TitleFontColor = 0;
    TColor TitleBackColor = 0;
    TColor DataColor = 0;
    TColor IDataColor = 0;
    TColor ButtonBackColor = platform::clBtnFace;
    TColor ButtonFontColor = 0;
    TColor LabelFontColor = 0;
    TColor GridBackColor = 0;
    TColor NormalInputBackColor = 0;
    TColor EntryInactiveBground = 0;
    TColor BorderColor = 0;
    TColor ArrowColor = 0;
    TColor VertLineColor = 0;
    TColor HorzLineColor = 0;
    TColor ActiveTabColor = 0;
    TColor TabColor = 0;
    TColor CheckTickColor = 0;
    TColor CheckBackColor = 0;
    TColor ActiveCaptionFontColor = 0;
    TColor InactiveCaptionFontColor = 0;
    TColor EmbeddedBtnBackColor = 0;
    TColor EmbeddedBtnFontColor = 0;
    TColor EntryActiveBground = 0;
    TColor InputBackColor = 0;
    TColor StatusBarColor = 0;
    TColor HoverColor = 0x00279FE0;

private:
    TjyxColorManager() = default;
};
