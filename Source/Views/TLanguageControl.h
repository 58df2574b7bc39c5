#pragma once
// Switches the running program to another language: the price-frames
// package's texts, the chart package's, the main program's own texts, Qt's
// own texts and the code page the broker file is decoded with. Languages: 1 English, 2 traditional Chinese,
// 3 simplified Chinese (the "Preference" value "Language").
//
// Main thread only.
#include "tickpanes/TPropertySetting.h"

#include <QString>

class TLanguageControl
{
public:
    // Made on the first call; lives until the program ends.
    static TLanguageControl *GetInstance();

    TLanguageControl();
    TLanguageControl(const TLanguageControl &) = delete;
    TLanguageControl &operator=(const TLanguageControl &) = delete;

    // Switches the packages, then the main program (locale 2057, 3076 or
    // 2052) and sets BrokerCodePage to 0, 950 or 936. When the main
    // program's texts were loaded, open windows re-read theirs: all of them,
    // or with allForms false only those whose object name begins with
    // "FormMain". A language other than 1..3, texts that cannot be found or
    // any error on the way are logged and answered false: the windows then
    // keep the texts they show.
    bool ChangeLanguage(int language, bool allForms);

    // The locale whose texts a language loads; 0 for an unknown language.
    static int LocaleOfLanguage(int language);

    // The main program's texts.
    TResourceModule CommonSetting;
    // Qt's own texts (standard buttons, file and input dialogs), switched
    // with the program's.
    platform::TQtTexts QtTexts;
    // The price-frames package's switch.
    TPropertySetting PaneSetting;
};
