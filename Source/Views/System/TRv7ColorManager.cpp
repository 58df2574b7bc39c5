/*
 * Copies the colours of the user's chosen scheme into the shared palette object, then has the
 * palette announce the change. The scheme's name is read afresh on each call, so a newly chosen
 * scheme takes effect at the next UpdateColor. InitializeColor alone changes the palette without
 * announcing it.
 */
#include "Source/Views/System/TRv7ColorManager.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Rv7EntryColours.h"
#include "jyxComponent/TjyxColorManager.h"

TRv7ColorManager *TRv7ColorManager::GetInstance()
{
    static TRv7ColorManager instance;
    return &instance;
}

void TRv7ColorManager::InitializeColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    TjyxColorManager *p = TjyxColorManager::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    auto color = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    // A missing key and a stored black give the same colour value, so the text has to tell whether
    // the scheme sets the key.
    auto has = [&](const char *key) { return !config->GetStrValue(scheme, QString::fromLatin1(key)).isEmpty(); };

    p->BackColor = color("BackColor");
    p->TitleFontColor = color("TitleFontColor");
    p->TitleBackColor = color("TitleBackColor");
    p->DataColor = color("DataColor");
    p->IDataColor = color("IDataColor");
    p->ButtonBackColor = color("ButtonBackColor");
    p->ButtonFontColor = color("ButtonFontColor");
    p->LabelFontColor = color("LabelFontColor");
    p->GridBackColor = color("GridBackColor");
    p->NormalInputBackColor = color("NormalInputBackColor");
    p->EntryInactiveBground = Rv7EntryBackground(scheme, QStringLiteral("coEntryInactiveBground"));
    p->BorderColor = color("coBorderColor");
    p->ArrowColor = color("coArrowColor");
    p->VertLineColor = color("coVertLineColor");
    p->HorzLineColor = color("coHorzLineColor");
    p->ActiveTabColor = color("coActiveTabColor");
    p->TabColor = color("coTabColor");
    p->CheckTickColor = color("coCheckTickColor");
    p->CheckBackColor = color("coCheckBackColor");
    p->ActiveCaptionFontColor = color("coActiveCaptionFontColor");
    p->InactiveCaptionFontColor = color("coInactiveCaptionFontColor");
    // Needs the button colours assigned above, since an embedded button without its own key takes
    // them from the palette.
    p->EmbeddedBtnBackColor = has("coEmbeddedBtnBackColor") ? color("coEmbeddedBtnBackColor") : p->ButtonBackColor;
    p->EmbeddedBtnFontColor = has("coEmbeddedBtnFontColor") ? color("coEmbeddedBtnFontColor") : p->ButtonFontColor;
    p->EntryActiveBground = Rv7EntryBackground(scheme, QStringLiteral("coEntryActiveBground"));
    // Has no key of its own and follows the inactive entry background, so it must come after that
    // assignment.
    p->InputBackColor = p->EntryInactiveBground;
    p->StatusBarColor = color("coStatusBarColor");
}

void TRv7ColorManager::UpdateColor()
{
    // The palette must be filled first, or controls would repaint in the old colours.
    InitializeColor();
    TjyxColorManager::GetInstance()->DispatchColorUpdated(this);
}
