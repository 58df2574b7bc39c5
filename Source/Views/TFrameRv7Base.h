#pragma once
// The base of every view of the program: a widget that a hosting window
// places on itself, filling its client area. The virtual operations below
// are everything the framework asks of a view (its registry identity and
// menu place, how its window is shown, its saved layout, the actions it
// publishes to the shortcut system, the handlers of its window's events);
// a view overrides what it needs. It also carries the colours and fonts of
// the current scheme and the events through which it talks to its host.
//
// One instance of each view, the prototype, is registered with the view
// registry; windows get instances from Clone. The base Clone gives the
// prototype itself, so a view that does not override it is single-instance
// by nature.
//
// The constructor fills colours and fonts with the base behaviour. A view
// whose InitializeColor or InitializeFont does more calls its own from its
// constructor: a base class constructor cannot reach a derived override.
//
// The events are set by the host with itself as owner; a host that goes
// away takes its registrations with it, so a view never calls into a
// destroyed host.
#include "platform/Colors.h"
#include "tolvlib/tolvEvent.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class TRv7Action;
// The caption buttons a view offers its hosting window (owned by the view).
class TTolvButton;

class TFrameRv7Base : public QWidget
{
    Q_OBJECT
public:
    // Border icons of the hosting window.
    enum TBorderIcon : std::uint8_t {
        biSystemMenu = 0x01,
        biMinimize = 0x02,
        biMaximize = 0x04,
        biHelp = 0x08,
    };
    using TBorderIcons = std::uint8_t;

    // Where the hosting window first appears.
    enum class TFormPosition : std::uint8_t {
        Designed,
        Default,
        DefaultPosOnly, // placed by the system, at its designed size
        DefaultSizeOnly,
        ScreenCenter,
        DesktopCenter,
        MainFormCenter,
        OwnerFormCenter,
    };

    explicit TFrameRv7Base(QWidget *owner = nullptr);
    ~TFrameRv7Base() override;

    // --- Virtual operations with their base behaviour.
    virtual QList<TTolvButton *> GetTolvButton();
    virtual TBorderIcons GetBorderIcons() const;
    // The class name: every view declares Q_OBJECT, so this is the most
    // derived class's name, and the registry key of a view that keeps it.
    virtual QString GetFrameName() const;
    virtual std::uint8_t GetFrameCategory() const;
    virtual int GetFrameGroupIndex() const;
    virtual int GetFrameMenuItemIndex() const;
    virtual bool GetFrameLayout() const;
    virtual QString GetMenuCaption() const;
    virtual QString GetTitleCaption() const;
    virtual bool GetIsSingleInstance() const;
    virtual bool GetIsDialog() const;
    virtual QRect GetDefaultSize() const;
    virtual QPoint GetMaximunSize() const;
    virtual QPoint GetMinimunSize() const;
    virtual int GetTitleButtonCount() const;
    virtual QByteArray GetLayoutData() const;
    virtual void SetLayoutData(const QByteArray &bytes);
    // Borrowed; empty when the view publishes none.
    virtual QList<TRv7Action *> GetActionList();
    virtual QString GetRequireEntitlement() const;
    virtual bool GetIsVisible() const;
    virtual bool GetIsSizable() const;
    virtual TFormPosition GetParentFormPosition() const;
    virtual bool GetIsLoop() const;
    virtual bool GetIsGlobalShortCut() const;
    virtual void InitializeColor();
    // Fills the frame with BackColor, its texts in textColor, and returns
    // that palette for the frame's own panels and labels.
    QPalette FillBackground(platform::TColor textColor);
    virtual void InitializeFont();
    virtual void ProcessTitleButton();
    virtual void ProcessActivateEvent(QObject *sender);
    virtual void ProcessDeactivateEvent(QObject *sender);
    virtual void ProcessCloseEvent(QObject *sender);
    virtual void ProcessKeyDownEvent(QObject *sender, std::uint16_t &key, Qt::KeyboardModifiers shift);
    virtual void ProcessChangeFont();
    virtual void ProcessChangeColor();
    virtual void ProcessShowEvent(QObject *sender);
    virtual void ProcessPaintEvent();
    virtual void ProcessEndDockEvent(QObject *sender);
    virtual TFrameRv7Base *Clone();
    virtual void SetupParam(const QStringList &params);
    virtual void ParentFormCreated();
    virtual void CustomAction(bool isDefault);
    virtual void ReloadUrl();
    virtual void InitializeKeyActionVisible();

    // --- The rest.
    // Asks the host to close the view; nothing without a host.
    void Close();
    void SetEnableCloseBtn(bool enabled);
    void InitializeShortcut();
    void ReleaseShortCut();
    void RegisterShortcut(QObject *sender, int tag, bool doRegister, TRv7Action *action);

    // Stands where a window handle identified a view: unique in the run,
    // never reused, fixed for the view's life.
    std::uint64_t GetFrameHandle() const { return m_handle; }
    // Its decimal text.
    QString GetHandleText() const { return QString::number(m_handle); }

    // --- Events, set by the host with itself as owner.
    tolvEvent<TFrameRv7Base *, int, bool, TRv7Action *> OnRegisterShortcut;
    tolvEvent<TFrameRv7Base *> OnFrameClose;
    tolvEvent<TFrameRv7Base *, bool> OnEnableCloseBtn;
    tolvEvent<TFrameRv7Base *, const QString &> OnCaptionReset;
    tolvEvent<TFrameRv7Base *, const QRect &> OnSizeRequest;
    tolvEvent<TFrameRv7Base *, bool> OnExpandForm;
    tolvEvent<TFrameRv7Base *, bool> OnGlobalShortCut;

    // --- Fields.
    bool LeftDock = true;
    bool RightDock = true;
    bool TopDock = true;
    bool BottomDock = true;
    bool CustomDock = true;
    bool NoCaptionDrag = false;
    std::uint8_t DefaultDockPosition = 0; // 0-6
    QByteArray LayoutData;
    // Set by the host: the window was rebuilt from a saved desktop.
    bool Restored = false;
    bool CloseButtonEnabled = true;
    // Opened as an expanded copy of another window of the same view.
    bool IsExpandedCopy = false;
    // Between activation and deactivation of the hosting window.
    bool Active = false;

    // Fonts of the current scheme. A font's colour is the colour field of
    // its role: TitleFont paints in TitleFontColor, Font in DataColor,
    // LabelFont in LabelFontColor, ButtonFont in ButtonFontColor.
    QFont TitleFont;
    QFont Font;
    QFont LabelFont;
    QFont ButtonFont;

    platform::TColor BackColor = 0;
    platform::TColor TitleFontColor = 0;
    platform::TColor TitleBackColor = 0;
    platform::TColor DataColor = 0;
    platform::TColor IDataColor = 0;
    platform::TColor ButtonBackColor = 0;
    platform::TColor ButtonFontColor = 0;
    platform::TColor LabelFontColor = 0;
    platform::TColor GridBackColor = 0;
    platform::TColor NormalInputBackColor = 0;
    platform::TColor EntryInactiveBground = 0;
    platform::TColor BorderColor = 0;
    platform::TColor ArrowColor = 0;
    platform::TColor VertLineColor = 0;
    platform::TColor HorzLineColor = 0;
    platform::TColor ActiveTabColor = 0;
    platform::TColor TabColor = 0;
    platform::TColor CheckTickColor = 0;
    platform::TColor CheckBackColor = 0;
    platform::TColor ActiveCaptionFontColor = 0;
    platform::TColor InactiveCaptionFontColor = 0;
    platform::TColor SelectedBground = 0;

private:
    std::uint64_t m_handle = 0;
};
