#pragma once
// The four risk monitors of the menu: client positions, member positions,
// client funds and member funds. Each embeds one monitor grid
// (TRv7MonitorFrame), configures it for its kind and level, hides the
// filters it does not use and gives it its columns. They are dealers'
// views of AE-Mode: offered only there, and only with the view's
// entitlement. Each is single-instance: the first Clone makes the live view,
// every later one gives it back with its state, columns and fonts.
#include "Source/Views/Account/TRv7MonitorFrame.h"
#include "Source/Views/TFrameRv7Base.h"
#include "tickpanes/TcolList.h"

class TRv7MonitorViewBase : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7MonitorViewBase(QWidget *owner = nullptr) : TFrameRv7Base(owner) {}

    std::uint8_t GetFrameCategory() const override { return 7; }
    int GetFrameGroupIndex() const override { return 0; }
    QString GetMenuCaption() const override { return GetTitleCaption(); }
    QString GetTitleCaption() const override;
    bool GetIsSingleInstance() const override { return true; }
    QRect GetDefaultSize() const override { return QRect(0, 0, 800, 380); }
    // AE-Mode only, with the view's entitlement.
    bool GetIsVisible() const override;

    QByteArray GetLayoutData() const override;
    void SetLayoutData(const QByteArray &bytes) override;
    void SetupParam(const QStringList &params) override;
    void ProcessCloseEvent(QObject *sender) override;

    // Builds the embedded monitor (once).
    void InitUI();
    TRv7MonitorFrame *Monitor() const { return m_monitor; }

protected:
    virtual int Kind() const = 0;
    virtual int Level() const = 0;
    virtual void BuildColumns(TcolList &columns) const = 0;
    // The live instance of the view class.
    template <typename T>
    static TFrameRv7Base *LiveInstance(T *&live)
    {
        if (!live) {
            live = new T;
            live->InitUI();
        }
        return live;
    }

private:
    TRv7MonitorFrame *m_monitor = nullptr;
};

#define ZORVAL_MONITOR_VIEW(Class)                                                                             \
    class Class : public TRv7MonitorViewBase                                                                   \
    {                                                                                                          \
    public:                                                                                                    \
        using TRv7MonitorViewBase::TRv7MonitorViewBase;                                                        \
        ~Class() override;                                                                                     \
        QString GetFrameName() const override;                                                                 \
        int GetFrameMenuItemIndex() const override;                                                            \
        QString GetRequireEntitlement() const override;                                                        \
        TFrameRv7Base *Clone() override;                                                                       \
        /* The live instance; nullptr before the first open. */                                                \
        static Class *Live() { return s_live; }                                                                \
                                                                                                               \
    protected:                                                                                                 \
        int Kind() const override;                                                                             \
        int Level() const override;                                                                            \
        void BuildColumns(TcolList &columns) const override;                                                   \
                                                                                                               \
    private:                                                                                                   \
        static Class *s_live;                                                                                  \
    };

ZORVAL_MONITOR_VIEW(TRv7ClientPositionMon)
ZORVAL_MONITOR_VIEW(TRv7MemberPositionMon)
ZORVAL_MONITOR_VIEW(TRv7ClientFundMon)
ZORVAL_MONITOR_VIEW(TRv7MemberFundMon)

#undef ZORVAL_MONITOR_VIEW

// Registers the four prototypes with the view registry.
void Rv7RegisterMonitorViews();
