// The view base: colours and fonts of the scheme, the events it raises to
// its host, and the shortcut registrations of its actions.
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Action.h"
#include "tests/Source/Views/Framework/FrameworkWorld.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Registered before main runs, so the schemes are in place when the first view reads its colours;
// GoogleTest owns the object.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(frameworktest::kMainFile));

// Differs from the base in one answer: its shortcuts are not global, which is what makes
// activation raise OnGlobalShortCut.
class LocalKeysView : public TFrameRv7Base
{
    Q_OBJECT
public:
    bool GetIsGlobalShortCut() const override { return false; }
};

class PublishingView : public TFrameRv7Base
{
    Q_OBJECT
public:
    PublishingView()
    {
        m_actions.push_back(new TRv7Action(501, "keyOrderCancel", "Cancel", "Order Book", true, this));
        m_actions.push_back(new TRv7Action(502, "keyCancelAll", "Cancel All", "Order Book", true, this));
    }
    QList<TRv7Action *> GetActionList() override { return m_actions; }

private:
    QList<TRv7Action *> m_actions;
};

// Switches the stored scheme for one block and puts Plain back at its end, also when a failed
// assertion leaves early. It changes the stored name alone: a view keeps its colours until
// InitializeColor is called.
struct SchemeScope
{
    explicit SchemeScope(const char *scheme)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), scheme);
    }
    ~SchemeScope()
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Color"), "Plain");
    }
};

} // namespace

TEST(FrameBase, ColoursOfTheScheme)
{
    TFrameRv7Base view;
    // The order is part of the test: the scheme numbers its colours from 1, so the entry at index
    // i must be i + 1. The last, SelectedBground, is the 22nd and hence 0x16. A colour swapped
    // with another shows up at its index.
    const platform::TColor expected[] = {
        view.BackColor,          view.TitleFontColor,         view.TitleBackColor,         view.DataColor,
        view.IDataColor,         view.ButtonBackColor,        view.ButtonFontColor,        view.LabelFontColor,
        view.GridBackColor,      view.NormalInputBackColor,   view.EntryInactiveBground,   view.BorderColor,
        view.ArrowColor,         view.VertLineColor,          view.HorzLineColor,          view.ActiveTabColor,
        view.TabColor,           view.CheckTickColor,         view.CheckBackColor,         view.ActiveCaptionFontColor,
        view.InactiveCaptionFontColor, view.SelectedBground};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(expected[i], platform::TColor(i + 1)) << "colour " << i;

    {
        // A scheme with its own multi-selection colour replaces the
        // selected background with it.
        SchemeScope multi("Multi");
        view.InitializeColor();
        EXPECT_EQ(view.SelectedBground, platform::TColor(0x00ABCDEF));
        EXPECT_EQ(view.BackColor, platform::TColor(0x000000FF));
        // A colour that was 4 under Plain falls to 0 here and does not linger from the scheme
        // before.
        EXPECT_EQ(view.DataColor, platform::TColor(0));
    }
    // Plain is stored again by now, but the view still holds the other scheme's colours until this
    // call.
    view.InitializeColor();
    EXPECT_EQ(view.SelectedBground, platform::TColor(0x16));
}

TEST(FrameBase, FontsOfTheScheme)
{
    TFrameRv7Base view;
    // No call to InitializeColor or the like comes first: a new view has its fonts from
    // construction.
    EXPECT_EQ(view.TitleFont.family(), QStringLiteral("Arial"));
    EXPECT_TRUE(view.TitleFont.bold());
    EXPECT_EQ(view.TitleFont.pointSize(), 12);
    EXPECT_EQ(view.Font.family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(view.LabelFont.italic());
    EXPECT_EQ(view.ButtonFont.pointSize(), 10);
}

TEST(FrameBase, IdentityAndDefaults)
{
    PublishingView view;
    TFrameRv7Base plain;
    // PublishingView overrides neither getter, so the base has to find the derived class's name by
    // itself.
    EXPECT_EQ(view.GetFrameName(), QStringLiteral("PublishingView"));
    EXPECT_EQ(view.GetMenuCaption(), QStringLiteral("PublishingView"));
    EXPECT_EQ(plain.GetFrameName(), QStringLiteral("TFrameRv7Base"));
    EXPECT_EQ(plain.Clone(), &plain);
    EXPECT_TRUE(plain.GetIsSingleInstance());
    EXPECT_TRUE(plain.GetTolvButton().isEmpty());
    EXPECT_EQ(plain.GetBorderIcons(),
              TFrameRv7Base::biSystemMenu | TFrameRv7Base::biMinimize | TFrameRv7Base::biMaximize);
    plain.SetLayoutData("a=1");
    EXPECT_EQ(plain.GetLayoutData(), QByteArray("a=1"));
    // Handles never repeat, also after a view is gone.
    std::uint64_t gone = 0;
    {
        TFrameRv7Base brief;
        // Kept in a variable because the view is gone when the comparison is made. Asking for a
        // greater number, not just another one, rules out handles that are handed out again.
        gone = brief.GetFrameHandle();
    }
    TFrameRv7Base later;
    EXPECT_GT(later.GetFrameHandle(), gone);
    EXPECT_NE(view.GetFrameHandle(), plain.GetFrameHandle());
    EXPECT_EQ(later.GetHandleText(), QString::number(later.GetFrameHandle()));
}

TEST(FrameBase, GlobalShortCutEventOnlyForLocalKeys)
{
    struct Case
    {
        bool localKeys;
        std::vector<bool> expected;
    };
    // Activate, deactivate, activate gives true, false, true for a view with local keys and no
    // event at all for one with global keys.
    for (const Case &c : {Case{false, {}}, Case{true, {true, false, true}}}) {
        // Both arms must have the same type, so the derived view is wrapped as a pointer to the
        // base straight away.
        std::unique_ptr<TFrameRv7Base> view =
            c.localKeys ? std::unique_ptr<TFrameRv7Base>(new LocalKeysView) : std::make_unique<TFrameRv7Base>();
        // Declared after the view and so destroyed before it, which ends the registration while
        // the view is still alive.
        QObject host;
        std::vector<bool> heard;
        view->OnGlobalShortCut.Set(&host, [&](TFrameRv7Base *sender, bool active) {
            EXPECT_EQ(sender, view.get());
            heard.push_back(active);
        });
        view->ProcessActivateEvent(nullptr);
        EXPECT_TRUE(view->Active);
        view->ProcessDeactivateEvent(nullptr);
        EXPECT_FALSE(view->Active);
        view->ProcessActivateEvent(nullptr);
        EXPECT_EQ(heard, c.expected) << "local keys " << c.localKeys;
    }
}

TEST(FrameBase, CloseAndCloseButtonReachOnlyALiveHost)
{
    TFrameRv7Base view;
    view.Close(); // no host: nothing happens
    // The state is kept even with nobody listening, so a host can read it later from the field.
    view.SetEnableCloseBtn(false);
    EXPECT_FALSE(view.CloseButtonEnabled);

    int closes = 0;
    std::vector<bool> enabled;
    {
        // The inner block ends the host's life while the view goes on, which is the case under
        // test.
        QObject host;
        view.OnFrameClose.Set(&host, [&](TFrameRv7Base *sender) {
            EXPECT_EQ(sender, &view);
            ++closes;
        });
        view.OnEnableCloseBtn.Set(&host, [&](TFrameRv7Base *, bool on) { enabled.push_back(on); });
        view.Close();
        view.SetEnableCloseBtn(true);
    }
    // The host is gone: its registrations went with it.
    view.Close();
    // Both calls would add to the results if the handlers had survived: closes would be 2 and
    // enabled would hold a second entry.
    view.SetEnableCloseBtn(false);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(enabled, std::vector<bool>{true});

    QObject host;
    view.OnFrameClose.Set(&host, [&](TFrameRv7Base *) { ++closes; });
    // Clearing by hand has the same effect as the host's end, here with the host still alive.
    view.OnFrameClose.Clear(&host);
    view.Close();
    EXPECT_EQ(closes, 1);
}

TEST(FrameBase, OneRegisterAndOneReleasePerAction)
{
    PublishingView view;
    QObject host;
    std::vector<std::pair<int, bool>> heard;
    view.OnRegisterShortcut.Set(&host, [&](TFrameRv7Base *sender, int tag, bool doRegister, TRv7Action *action) {
        EXPECT_EQ(sender, &view);
        EXPECT_EQ(action->GetTag(), tag);
        heard.emplace_back(tag, doRegister);
    });
    // Activation registers the actions in list order, and closing releases them in the same order.
    // Deactivation between the two adds nothing, so a view in the background keeps its shortcuts.
    view.ProcessActivateEvent(nullptr);
    view.ProcessDeactivateEvent(nullptr); // deactivation keeps the keys
    view.ProcessCloseEvent(nullptr);
    const std::vector<std::pair<int, bool>> expected{{501, true}, {502, true}, {501, false}, {502, false}};
    EXPECT_EQ(heard, expected);

    // A view without actions registers nothing.
    TFrameRv7Base bare;
    // The handler is set, so a count of 0 comes from the empty action list and not from a missing
    // listener.
    int calls = 0;
    bare.OnRegisterShortcut.Set(&host, [&](TFrameRv7Base *, int, bool, TRv7Action *) { ++calls; });
    bare.ProcessActivateEvent(nullptr);
    bare.ProcessCloseEvent(nullptr);
    EXPECT_EQ(calls, 0);
}

#include "FrameBaseTest.moc"
