/*
 * Gives a view its default answers, its colours and fonts from the user's settings, and the
 * plumbing between its window's events and its host. A view that overrides nothing is a visible,
 * sizable, single-instance view without actions, buttons or a size of its own. Activation runs
 * from the host through ProcessActivateEvent to InitializeShortcut, which announces the view's
 * actions through OnRegisterShortcut; closing withdraws them the same way. The view holds no
 * pointer to its host here: requests such as closing leave as events. An override of the activate,
 * deactivate or close handler has to call the base one, or the Active flag and the shortcuts go
 * stale.
 */
#include "Source/Views/TFrameRv7Base.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Rv7EntryColours.h"
#include "Source/Views/TRv7Action.h"

#include <QMetaObject>

namespace {

const QString kFrameRv7BasePreference = QStringLiteral("Preference");

// Main thread only, like every view; never reset, so a handle is never
// given twice in a run.
std::uint64_t g_lastHandle = 0;

} // namespace

// The counter is raised before it is read, so the first view gets handle 1 and 0 is never given
// out.
TFrameRv7Base::TFrameRv7Base(QWidget *owner)
    : QWidget(owner)
    , m_handle(++g_lastHandle)
{
    setObjectName(QStringLiteral("FrameRv7Base"));
    resize(320, 240);
    TFrameRv7Base::InitializeColor();
    TFrameRv7Base::InitializeFont();
}

TFrameRv7Base::~TFrameRv7Base() = default;

QList<TTolvButton *> TFrameRv7Base::GetTolvButton()
{
    return {};
}

TFrameRv7Base::TBorderIcons TFrameRv7Base::GetBorderIcons() const
{
    // 0x01, 0x02 and 0x04 combine to 0x07; the help icon, 0x08, is left out.
    return biSystemMenu | biMinimize | biMaximize;
}

QString TFrameRv7Base::GetFrameName() const
{
    return QString::fromLatin1(metaObject()->className());
}

std::uint8_t TFrameRv7Base::GetFrameCategory() const
{
    return 0;
}

int TFrameRv7Base::GetFrameGroupIndex() const
{
    return 0;
}

int TFrameRv7Base::GetFrameMenuItemIndex() const
{
    return 0;
}

bool TFrameRv7Base::GetFrameLayout() const
{
    return false;
}

QString TFrameRv7Base::GetMenuCaption() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString TFrameRv7Base::GetTitleCaption() const
{
    return {};
}

bool TFrameRv7Base::GetIsSingleInstance() const
{
    // Goes with the base Clone, which hands out this same object. A view that overrides one of the
    // two must keep the other in step.
    return true;
}

bool TFrameRv7Base::GetIsDialog() const
{
    return false;
}

QRect TFrameRv7Base::GetDefaultSize() const
{
    // An empty rectangle asks for no size, so the host falls back to its designed client area of
    // 480 by 255.
    return QRect(0, 0, 0, 0);
}

QPoint TFrameRv7Base::GetMaximunSize() const
{
    return {0, 0};
}

QPoint TFrameRv7Base::GetMinimunSize() const
{
    return {0, 0};
}

int TFrameRv7Base::GetTitleButtonCount() const
{
    return 0;
}

QByteArray TFrameRv7Base::GetLayoutData() const
{
    return LayoutData;
}

void TFrameRv7Base::SetLayoutData(const QByteArray &bytes)
{
    LayoutData = bytes;
}

QList<TRv7Action *> TFrameRv7Base::GetActionList()
{
    return {};
}

QString TFrameRv7Base::GetRequireEntitlement() const
{
    return {};
}

bool TFrameRv7Base::GetIsVisible() const
{
    return true;
}

bool TFrameRv7Base::GetIsSizable() const
{
    return true;
}

TFrameRv7Base::TFormPosition TFrameRv7Base::GetParentFormPosition() const
{
    return TFormPosition::DefaultPosOnly;
}

bool TFrameRv7Base::GetIsLoop() const
{
    return false;
}

bool TFrameRv7Base::GetIsGlobalShortCut() const
{
    return true;
}

// Looks up in two steps: the "Color" entry of the preference section names the scheme, and that
// name is the section the colours are read from. Only the fields change; palettes already built
// from them keep the old colours until they are built again.
void TFrameRv7Base::InitializeColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(kFrameRv7BasePreference, QStringLiteral("Color"));
    const auto read = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    BackColor = read("BackColor");
    TitleFontColor = read("TitleFontColor");
    TitleBackColor = read("TitleBackColor");
    DataColor = read("DataColor");
    IDataColor = read("IDataColor");
    ButtonBackColor = read("ButtonBackColor");
    ButtonFontColor = read("ButtonFontColor");
    LabelFontColor = read("LabelFontColor");
    GridBackColor = read("GridBackColor");
    NormalInputBackColor = read("NormalInputBackColor");
    EntryInactiveBground = Rv7EntryBackground(scheme, QStringLiteral("coEntryInactiveBground"));
    BorderColor = read("coBorderColor");
    ArrowColor = read("coArrowColor");
    VertLineColor = read("coVertLineColor");
    HorzLineColor = read("coHorzLineColor");
    ActiveTabColor = read("coActiveTabColor");
    TabColor = read("coTabColor");
    CheckTickColor = read("coCheckTickColor");
    CheckBackColor = read("coCheckBackColor");
    ActiveCaptionFontColor = read("coActiveCaptionFontColor");
    InactiveCaptionFontColor = read("coInactiveCaptionFontColor");
    // A first value that the check below may replace, so this read has to come before it.
    SelectedBground = read("coSelectedBground");
    // Schemes made for multi-row selection name their own selection colour.
    if (!config->GetStrValue(scheme, QStringLiteral("coMultiSelBground")).isEmpty())
        SelectedBground = read("coMultiSelBground");
}

// The "FontStyle" preference names the section that holds the four fonts, separately from the
// colour scheme. The fields are filled but the widget's own font is not set, so a view applies
// them itself.
void TFrameRv7Base::InitializeFont()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString set = config->GetStrValue(kFrameRv7BasePreference, QStringLiteral("FontStyle"));
    TitleFont = config->GetFontValue(set, QStringLiteral("TitleFont"));
    Font = config->GetFontValue(set, QStringLiteral("Font"));
    LabelFont = config->GetFontValue(set, QStringLiteral("LabelFont"));
    ButtonFont = config->GetFontValue(set, QStringLiteral("ButtonFont"));
}

void TFrameRv7Base::ProcessTitleButton() {}

void TFrameRv7Base::ProcessActivateEvent(QObject *)
{
    Active = true;
    // Runs on each activation, with no release at deactivation in between, so whoever handles the
    // event meets repeated registrations of the same action.
    InitializeShortcut();
    if (!GetIsGlobalShortCut())
        OnGlobalShortCut(this, true);
}

void TFrameRv7Base::ProcessDeactivateEvent(QObject *)
{
    // The shortcuts stay with the view: it remains the target of its tags
    // until another view takes them or its window closes.
    Active = false;
    // Asked afresh here, so a view's answer must not change while it is active; otherwise the true
    // sent at activation would never be followed by false.
    if (!GetIsGlobalShortCut())
        OnGlobalShortCut(this, false);
}

void TFrameRv7Base::ProcessCloseEvent(QObject *)
{
    // Walks the action list as it is now. Actions must still be listed, with the tags they were
    // registered under, or their registrations stay behind.
    ReleaseShortCut();
}

// The key is passed by reference, so an override can change what the caller sees; the base leaves
// it alone.
void TFrameRv7Base::ProcessKeyDownEvent(QObject *, std::uint16_t &, Qt::KeyboardModifiers) {}

void TFrameRv7Base::ProcessChangeFont() {}

void TFrameRv7Base::ProcessChangeColor() {}

void TFrameRv7Base::ProcessShowEvent(QObject *) {}

void TFrameRv7Base::ProcessPaintEvent() {}

void TFrameRv7Base::ProcessEndDockEvent(QObject *) {}

TFrameRv7Base *TFrameRv7Base::Clone()
{
    return this;
}

void TFrameRv7Base::SetupParam(const QStringList &) {}

void TFrameRv7Base::ParentFormCreated() {}

void TFrameRv7Base::CustomAction(bool) {}

void TFrameRv7Base::ReloadUrl() {}

void TFrameRv7Base::InitializeKeyActionVisible() {}

void TFrameRv7Base::Close()
{
    OnFrameClose(this);
}

void TFrameRv7Base::SetEnableCloseBtn(bool enabled)
{
    // Stored before the event is raised, so a handler that reads the field sees the new value. The
    // event goes out even when nothing changed.
    CloseButtonEnabled = enabled;
    OnEnableCloseBtn(this, enabled);
}

void TFrameRv7Base::InitializeShortcut()
{
    for (TRv7Action *action : GetActionList()) {
        if (action)
            RegisterShortcut(this, action->GetTag(), true, action);
    }
}

void TFrameRv7Base::ReleaseShortCut()
{
    for (TRv7Action *action : GetActionList()) {
        if (action)
            RegisterShortcut(this, action->GetTag(), false, action);
    }
}

void TFrameRv7Base::RegisterShortcut(QObject *, int tag, bool doRegister, TRv7Action *action)
{
    // The sender argument is ignored: handlers are always given this view, whichever object the
    // caller passed.
    OnRegisterShortcut(this, tag, doRegister, action);
}

QPalette TFrameRv7Base::FillBackground(platform::TColor textColor)
{
    // Starts from the current palette so that roles other than the two set below keep their
    // colours.
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::ToQColor(BackColor));
    back.setColor(QPalette::WindowText, platform::ToQColor(textColor));
    setPalette(back);
    // A child widget does not paint its Window colour by itself; without this the parent would
    // show through.
    setAutoFillBackground(true);
    return back;
}
