// The report view with a fake page engine: the report types each session
// sees, the address each load sends, the input checks and reset.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Accounts/TUserProfileList.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/ReportAddress.h"
#include "Source/Views/Account/ReportCheckNumber.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TEmbeddedWB.h"
#include "Source/Views/Account/TRv7ReportFrame.h"
#include "Source/Views/Account/TWebEngine.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/CommaText.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"

#include "ui_TRv7ReportFrame.h"

#include <QDir>
#include <QLabel>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registration happens while this variable is initialised, before the tests run, and googletest
// then owns the environment. The range of 30 days and language 1 set here are what the date checks
// and the "en-US" culture below rely on.
[[maybe_unused]] ::testing::Environment *const g_config = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nReportDateRange=30\nLanguage=1\n"));

// Records addresses instead of loading them, so a test can compare exactly what the view asked for
// without a browser or a network.
class FakePage : public TWebPageView
{
public:
    explicit FakePage(QWidget *parent) : m_widget(new QLabel(parent)) {}
    // The label also has a Qt parent, so the page must be destroyed before that parent, which
    // would otherwise delete the label first.
    ~FakePage() override { delete m_widget; }
    QWidget *Widget() const override { return m_widget; }
    void Navigate(const QUrl &url) override
    {
        // Stored fully encoded, so comparisons see the escaped form of the address and not a
        // decoded, readable one.
        Loaded << url.toString(QUrl::FullyEncoded);
        m_url = url;
    }
    void SetSilent(bool silent) override { m_silent = silent; }
    bool Silent() const override { return m_silent; }
    QUrl Url() const override { return m_url; }
    // Answers at once with an invalid value, so a caller waiting for its callback still goes on.
    void RunScript(const QString &, std::function<void(const QVariant &)> done) override { done(QVariant()); }
    QStringList Loaded;

private:
    QLabel *m_widget;
    QUrl m_url;
    bool m_silent = false;
};

class FakeEngine : public TWebEngine
{
public:
    std::unique_ptr<TWebPageView> CreatePage(QWidget *parent) override
    {
        auto page = std::make_unique<FakePage>(parent);
        Last = page.get();
        return page;
    }
    // Borrowed: the view owns the page, so the pointer is good only as long as that view lives.
    // Each new page replaces it, which is why tests read it directly after Clone().
    FakePage *Last = nullptr;
};

// Each server call returns 0 and does nothing, which leaves the login id and the entitlement table
// as the parts of the session that these tests set.
class EntitledSession : public TRv7BaseSessionModel
{
public:
    explicit EntitledSession(const QString &login) { LoginID = login; }

protected:
    int DoLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoReLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoChangePassword(const QString &, const QString &, std::uint8_t, const QString &) override { return 0; }
    int DoChangeCashPassword(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override
    {
        return 0;
    }
    int DoVerify(const QString &) override { return 0; }
    int DoLogout(const QString &) override { return 0; }
};

// A profile as the server fills it (no database).
class FilledProfile : public TUserProfile
{
public:
    explicit FilledProfile(const QString &user) : TUserProfile(ServerFilled{}, user, QString()) {}
};

// Open() grants all of these, so differences in the listed types come from the mode and the roles.
// The last entry is the right that the view itself requires.
const char *const kAllReports[] = {"Position.Rpt", "Trade.Rpt", "Cash.Rpt", "Settlement.Rpt", "CashInfo.Rpt",
                                   "CashTop.Rpt", "CashHistory.Rpt", "CashInout.Rpt", "OpenPosition.Rpt",
                                   "ClosePosition.Rpt", "LimitOrder.Rpt", "ClientPosSum.Rpt", "ClientTradeSum.Rpt",
                                   "MemberPosSum.Rpt", "MemberTradeSum.Rpt", "MemberHistFund.Rpt", "Interbroker.Rpt",
                                   "Client.Rpt", "OEReport"};

// A session in a work mode with every report right and the roles given;
// the view it opens; the boxes it shows.
class ReportWorld : public ::testing::Test
{
protected:
    // Installs the fake engine, the session and the mode before it makes the prototype and the
    // view, because the view takes its page from the engine and its report types depend on the
    // rights and the mode. Replaced globals are kept for TearDown() to restore, so a second call
    // needs a TearDown() in between.
    void Open(int mode, QStringList roles = {})
    {
        m_oldEngine = TWebEngine::SetInstance(&engine);
        session = std::make_unique<EntitledSession>(QStringLiteral("DEMO"));
        for (const char *e : kAllReports)
            roles << QString::fromLatin1(e);
        for (const QString &e : roles)
            session->EntitlementTable().Add(e.toUpper(), std::make_unique<TCustomRecord>(e));
        // The global pointer only borrows the session, which the fixture goes on owning.
        TRv7BaseSessionModel::SetInstance(session.get());
        m_savedMode = TRv7ApplicationProfile::GetInstance()->ConnectionMode;
        TRv7ApplicationProfile::GetInstance()->ConnectionMode = short(mode);
        TUserConfigMgr::GetInstance()->ReportURL = QStringLiteral("http://127.0.0.1:1/report.aspx");
        // Boxes are answered with OK at once, so no test blocks on a modal dialog, and their texts
        // are collected for comparison.
        m_oldResponder = platform::SetMessageResponder([this](platform::MessageRequest &r) {
            Boxes << r.text;
            return platform::mrOk;
        });
        prototype = std::make_unique<TRv7ReportFrame>();
        view.reset(static_cast<TRv7ReportFrame *>(prototype->Clone()));
        // Gives a different but predictable id for each load: "user1xyz", then "user2xyz". Cutting
        // to eight characters keeps the length right beyond nine loads, as in "user10xy".
        view->UserIdSource = [this] { return QStringLiteral("user%1xyz").arg(++m_userIds).left(8); };
        // The clone was made after the prototype, so the newest page is the view's. Whatever it
        // loaded while being built is dropped, and later counts cover only what the test causes.
        page = engine.Last;
        page->Loaded.clear();
    }
    void TearDown() override
    {
        // The view and the prototype go first, while the responder, session, mode and engine they
        // were built with are still installed.
        view.reset();
        prototype.reset();
        platform::SetMessageResponder(m_oldResponder);
        // Cleared so that the global pointer does not outlive the session object.
        TRv7BaseSessionModel::SetInstance(nullptr);
        TRv7ApplicationProfile::GetInstance()->ConnectionMode = m_savedMode;
        TWebEngine::SetInstance(m_oldEngine);
    }
    // The last load's query, its "UserID" and "Password" replaced.
    QString LastQuery() const
    {
        if (page->Loaded.isEmpty())
            return QString();
        // Takes everything after the first question mark, so an address without a query, such as
        // about:blank, gives an empty string.
        QString query = page->Loaded.last().section(QLatin1Char('?'), 1);
        QStringList parts = query.split(QLatin1Char('&'));
        // The two values that vary from load to load are masked in place, so callers can still
        // compare the order and the text of all the other parameters exactly.
        for (QString &p : parts) {
            if (p.startsWith(QLatin1String("UserID=")))
                p = QStringLiteral("UserID=<u>");
            else if (p.startsWith(QLatin1String("Password=")))
                p = QStringLiteral("Password=<n>");
        }
        return parts.join(QLatin1Char('&'));
    }
    void Dates(QDate from, QDate to)
    {
        view->Form()->dtBegin->setDate(from);
        view->Form()->dtEnd->setDate(to);
    }

    FakeEngine engine;
    std::unique_ptr<EntitledSession> session;
    std::unique_ptr<TRv7ReportFrame> prototype;
    std::unique_ptr<TRv7ReportFrame> view;
    // Points into the view's page and dangles once the view is destroyed, so a test that drops the
    // view early sets it to null.
    FakePage *page = nullptr;
    QStringList Boxes;

private:
    TWebEngine *m_oldEngine = nullptr;
    platform::MessageResponder m_oldResponder;
    short m_savedMode = 0;
    int m_userIds = 0;
};

TEST_F(ReportWorld, Registration)
{
    Open(TRv7ApplicationProfile::IMode);
    EXPECT_EQ(view->GetFrameName(), QStringLiteral("Report View"));
    EXPECT_EQ(view->GetFrameCategory(), 10);
    EXPECT_EQ(view->GetRequireEntitlement(), QStringLiteral("OEReport"));
    EXPECT_FALSE(view->GetIsSingleInstance());
    EXPECT_EQ(view->GetDefaultSize(), QRect(0, 0, 800, 600));
    EXPECT_TRUE(view->GetIsVisible());
    EXPECT_TRUE(view->Browser->Silent());
}

TEST_F(ReportWorld, ReportTypesByRightAndMode)
{
    Open(TRv7ApplicationProfile::IMode);
    // Compared with the second list, this mode lacks 6, 203, 204, 205 and 400 although the session
    // holds the same report rights.
    EXPECT_EQ(view->ListedTypes(), QStringList({"1", "2", "3", "4", "5", "7", "8", "9", "100", "110", "201", "202", "300"}));
    EXPECT_TRUE(view->MemberEdit->isHidden());
    EXPECT_TRUE(view->Form()->cmbMode->isHidden());
    // Run by hand so that the second Open() saves the real globals again. Without it Open() would
    // save the first call's fakes, and the final teardown would put back an engine that dies with
    // the fixture.
    TearDown();
    Open(TRv7ApplicationProfile::AEMode, {QStringLiteral("ROLE.EXCHANGE")});
    EXPECT_EQ(view->ListedTypes(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "100", "110", "201", "202",
                                                "203", "204", "205", "400", "300"}));
    EXPECT_FALSE(view->MemberEdit->isHidden());
}

TEST_F(ReportWorld, IModePositionReport)
{
    Open(TRv7ApplicationProfile::IMode);
    ASSERT_TRUE(view->ChooseType(QStringLiteral("1")));
    // The end date lies before the start on purpose. Type 1 uses a single date, so no box appears
    // and FromDate is sent as ToDate too.
    Dates(QDate(2009, 1, 5), QDate(2008, 1, 1));
    view->BtnOKClick();
    EXPECT_TRUE(Boxes.isEmpty());
    // The member code is the session's login id, not typed input, and MemberName is sent even
    // though it is empty.
    EXPECT_EQ(LastQuery(), QStringLiteral("ReportType=1&FromDate=2009/1/5&ToDate=2009/1/5&MemberCode=DEMO&MemberName="
                                          "&Culture=en-US&UserID=<u>&Password=<n>&MemberType=I&Mode=0"));
    // The number is the one the server computes from what it receives.
    const QString sent = page->Loaded.last();
    // Cuts out the text between "UserID=" and the next ampersand. The raw address is needed here,
    // since LastQuery() masks both values.
    const QString user = sent.section(QStringLiteral("UserID="), 1).section(QLatin1Char('&'), 0, 0);
    const QString number = sent.section(QStringLiteral("Password="), 1).section(QLatin1Char('&'), 0, 0);
    EXPECT_EQ(number.toLongLong(), ReportCheckNumber(user, QStringLiteral("0105")));
}

TEST_F(ReportWorld, AEModeAccountScopeAndExchange)
{
    Open(TRv7ApplicationProfile::AEMode, {QStringLiteral("ROLE.EXCHANGE")});
    ASSERT_TRUE(view->ChooseType(QStringLiteral("2")));
    Dates(QDate(2009, 1, 5), QDate(2009, 1, 6));
    // A typed account goes out as MemberCode and sets Mode to 0.
    view->AccountEdit->setText(QStringLiteral("A100"));
    view->BtnOKClick();
    EXPECT_EQ(LastQuery(), QStringLiteral("ReportType=2&FromDate=2009/1/5&ToDate=2009/1/6&MemberCode=A100"
                                          "&Culture=en-US&UserID=<u>&Password=<n>&MemberType=SHC&Mode=0"));
    // Without an account the scope box decides: index 1 gives Mode=2, and the address names no
    // party.
    view->AccountEdit->clear();
    view->Form()->cmbMode->setCurrentIndex(1);
    view->BtnOKClick();
    EXPECT_EQ(LastQuery(), QStringLiteral("ReportType=2&FromDate=2009/1/5&ToDate=2009/1/6"
                                          "&Culture=en-US&UserID=<u>&Password=<n>&MemberType=SHC&Mode=2"));
    // Member reports name a branch; 205 never names the account.
    TUserProfileList::GetInstance()->AddUserProfile(
        std::make_unique<FilledProfile>(QStringLiteral("M1")));
    // M1 was given a profile just above, so it is accepted and sent as Branch. The typed account
    // is ignored, which also keeps Mode at 2 instead of the 0 that an account gives for type 2.
    ASSERT_TRUE(view->ChooseType(QStringLiteral("205")));
    view->MemberEdit->setText(QStringLiteral("M1"));
    view->AccountEdit->setText(QStringLiteral("A100"));
    view->BtnOKClick();
    EXPECT_EQ(LastQuery(), QStringLiteral("ReportType=205&FromDate=2009/1/5&ToDate=2009/1/6&Branch=M1"
                                          "&Culture=en-US&UserID=<u>&Password=<n>&MemberType=SHC&Mode=2"));
    // A member without a profile loads nothing.
    const int loads = int(page->Loaded.size());
    view->MemberEdit->setText(QStringLiteral("NOBODY"));
    view->BtnOKClick();
    EXPECT_EQ(page->Loaded.size(), loads);
    // The member field was last set to NOBODY, yet the ranking loads, since its address carries
    // TopNo in place of dates and a party.
    ASSERT_TRUE(view->ChooseType(QStringLiteral("6")));
    view->BtnOKClick();
    EXPECT_EQ(LastQuery(), QStringLiteral("ReportType=6&TopNo=10&Culture=en-US&UserID=<u>&Password=<n>&MemberType=SHC&Mode=2"));
}

struct MessageCase
{
    const char *name;
    int mode;
    const char *type;
    // Days from the start date to the end date; a negative value puts the end before the start.
    int days;
    bool withAccount;
    const char *box; // empty: the page loads
};

// ReportWorld already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReportMessages : public ReportWorld, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(ReportMessages, BoxOrLoad)
{
    const MessageCase &c = GetParam();
    Open(c.mode);
    // An empty type means that none is chosen, which leaves the view as it opened.
    if (*c.type) {
        ASSERT_TRUE(view->ChooseType(QString::fromLatin1(c.type)));
    }
    Dates(QDate(2009, 1, 5), QDate(2009, 1, 5).addDays(c.days));
    if (c.withAccount)
        view->AccountEdit->setText(QStringLiteral("A100"));
    view->BtnOKClick();
    // The two outcomes exclude each other: either exactly one box with this text and no load, or
    // no box and exactly one load.
    if (*c.box) {
        EXPECT_EQ(Boxes, QStringList(QString::fromLatin1(c.box)));
        EXPECT_TRUE(page->Loaded.isEmpty());
    } else {
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join('|').toStdString();
        EXPECT_EQ(page->Loaded.size(), 1);
    }
}

constexpr int kI = TRv7ApplicationProfile::IMode;
constexpr int kAE = TRv7ApplicationProfile::AEMode;

// The limit is inclusive: 5 January plus 30 days is 4 February and loads, while 31 days brings the
// box. A reversed range stops type 2 but not type 3, which takes a single date. Types 201, 202 and
// 300 need an account in AEMode, whereas 300 loads without one in IMode.
INSTANTIATE_TEST_SUITE_P(Cases, ReportMessages,
    ::testing::Values(MessageCase{"NoType", kI, "", 0, false, "Please select report type"},
                      MessageCase{"ReversedRange", kI, "2", -1, false, "End time must be greater than start time!"},
                      MessageCase{"ReversedSingleDate", kI, "3", -1, false, ""},
                      MessageCase{"ThirtyDays", kI, "2", 30, false, ""},
                      MessageCase{"ThirtyOneDays", kI, "2", 31, false, "Date range can not more than 30 days"},
                      MessageCase{"ClientPosNoAccount", kAE, "201", 0, false, "Account cannot be null!"},
                      MessageCase{"ClientTradeNoAccount", kAE, "202", 0, false, "Account cannot be null!"},
                      MessageCase{"ClientReportNoAccount", kAE, "300", 0, false, "Account cannot be null!"},
                      MessageCase{"ClientReportAccount", kAE, "300", 0, true, ""},
                      MessageCase{"ClientReportIMode", kI, "300", 0, false, ""}),
    [](const ::testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

TEST_F(ReportWorld, TwoLoadsTwoUserIdsAndResetShowsBlank)
{
    Open(TRv7ApplicationProfile::IMode);
    // Replaces the fixture's counter with the real generator. The counter gives different ids by
    // design, so comparing them would prove nothing.
    view->UserIdSource = [] { return ReportUserID(*QRandomGenerator::system()); };
    ASSERT_TRUE(view->ChooseType(QStringLiteral("1")));
    view->BtnOKClick();
    view->BtnOKClick();
    // Must be fatal, since the comparison below reads entries 0 and 1.
    ASSERT_EQ(page->Loaded.size(), 2);
    const auto user = [](const QString &a) { return a.section(QStringLiteral("UserID="), 1).section('&', 0, 0); };
    EXPECT_NE(user(page->Loaded.at(0)), user(page->Loaded.at(1)));
    // Reset loads the blank page as an ordinary navigation, so it appears as the last recorded
    // address; the chosen type is cleared and the start date returns to today.
    view->btnResetClick();
    EXPECT_EQ(page->Loaded.last(), QStringLiteral("about:blank"));
    EXPECT_TRUE(view->ChosenType().isEmpty());
    EXPECT_EQ(view->Form()->dtBegin->date(), QDate::currentDate());
}

TEST_F(ReportWorld, ExpandedCopyHandsItsInputBackToItsSourceOnly)
{
    Open(TRv7ApplicationProfile::AEMode, {QStringLiteral("ROLE.EXCHANGE")});
    // A second ordinary view that is open during both dispatches. It has to stay untouched, which
    // shows that the event finds its source and not just some report view.
    std::unique_ptr<TRv7ReportFrame> other(static_cast<TRv7ReportFrame *>(prototype->Clone()));
    FakePage *otherPage = engine.Last;
    ASSERT_TRUE(view->ChooseType(QStringLiteral("2")));
    view->AccountEdit->setText(QStringLiteral("A100"));
    Dates(QDate(2009, 1, 5), QDate(2009, 1, 6));

    // The copy opens with the source's input and loads it.
    QStringList open = view->ExpandParameters();
    open << QStringLiteral("IsFormExpanding=1") << QStringLiteral("EnableCloseBtn=0");
    std::unique_ptr<TRv7ReportFrame> copy(static_cast<TRv7ReportFrame *>(prototype->Clone()));
    FakePage *copyPage = engine.Last;
    // Clears what was loaded while the copy was built, so the single load expected below is the
    // one made by SetupParam().
    copyPage->Loaded.clear();
    copy->SetupParam({platform::ToCommaText(open)});
    EXPECT_TRUE(copy->IsExpandedCopy);
    EXPECT_FALSE(copy->CloseButtonEnabled);
    // The copy remembers which view it came from, and this link lets its input find the way back.
    EXPECT_EQ(copy->SourceHandle, view->GetHandleText());
    ASSERT_EQ(copyPage->Loaded.size(), 1);
    EXPECT_TRUE(copyPage->Loaded.last().contains(QStringLiteral("ReportType=2&FromDate=2009/1/5&ToDate=2009/1/6&MemberCode=A100")));

    // Changed in the copy, handed back on closing: only the source reloads.
    copy->AccountEdit->setText(QStringLiteral("B200"));
    copy->Form()->dtEnd->setDate(QDate(2009, 1, 20));
    // Both lists are emptied so that any entry found afterwards was caused by the dispatch.
    page->Loaded.clear();
    otherPage->Loaded.clear();
    QStringList back = copy->ExpandParameters();
    // The event goes out through the shared event manager, not to a chosen view. The source takes
    // over the changed account B200 and end date and reloads, while the type and start date come
    // back as they were.
    TRv7EventMgr::GetInstance()->DispatchCloseExpandForm(&back);
    ASSERT_FALSE(page->Loaded.isEmpty());
    EXPECT_TRUE(page->Loaded.last().contains(QStringLiteral("ReportType=2&FromDate=2009/1/5&ToDate=2009/1/20&MemberCode=B200")));
    EXPECT_TRUE(otherPage->Loaded.isEmpty());

    // A copy whose source is gone reaches nobody.
    view.reset();
    page = nullptr;
    TRv7EventMgr::GetInstance()->DispatchCloseExpandForm(&back);
    EXPECT_TRUE(otherPage->Loaded.isEmpty());
}

// The expand button speaks the factory's states, as the chart's does: 1
// "Maximize" on a normal view, 0 "Restore Down" on an expanded copy, whether
// the caption asked for the button before or after the copy's parameters.
TEST_F(ReportWorld, ExpandButtonShowsMaximizeThenRestoreDownInTheCopy)
{
    Open(TRv7ApplicationProfile::AEMode);
    // Docking mode belongs to the shared desktop object and the button is offered only while it is
    // on, so it is switched off again at the end.
    TRv7Desktop::GetInstance()->SetDockingMode(true);
    const QList<TTolvButton *> buttons = view->GetTolvButton();
    ASSERT_EQ(buttons.size(), 1);
    TTolvButton *expand = buttons.first();
    EXPECT_EQ(expand->ButtonID, 12);
    EXPECT_EQ(expand->Status, 1);
    // The hint is read after UpdateImage(), which brings it in line with the current status.
    expand->UpdateImage();
    EXPECT_EQ(expand->Hint, QStringLiteral("Maximize"));
    // With true the button exists before the parameters arrive and has to change its state; with
    // false it is created afterwards and has to start in the copy's state. Both must end at status
    // 0.
    for (const bool buttonFirst : {true, false}) {
        std::unique_ptr<TRv7ReportFrame> copy(static_cast<TRv7ReportFrame *>(prototype->Clone()));
        if (buttonFirst) {
            ASSERT_EQ(copy->GetTolvButton().size(), 1);
        }
        copy->SetupParam({QStringLiteral("IsFormExpanding=1,EnableCloseBtn=0")});
        const QList<TTolvButton *> own = copy->GetTolvButton();
        ASSERT_EQ(own.size(), 1);
        EXPECT_EQ(own.first()->Status, 0) << buttonFirst;
        own.first()->UpdateImage();
        EXPECT_EQ(own.first()->Hint, QStringLiteral("Restore Down")) << buttonFirst;
    }
    TRv7Desktop::GetInstance()->SetDockingMode(false);
    // Outside docking mode there is no expand button.
    EXPECT_TRUE(view->GetTolvButton().isEmpty());
}

TEST_F(ReportWorld, CloseButtonFollowsEnableCloseBtn)
{
    Open(TRv7ApplicationProfile::IMode);
    // Text that is not a number disables the button just as "0" does for an expanded copy, and "1"
    // enables it again.
    view->SetupParam({QStringLiteral("EnableCloseBtn=x")});
    EXPECT_FALSE(view->CloseButtonEnabled);
    view->SetupParam({QStringLiteral("EnableCloseBtn=1")});
    EXPECT_TRUE(view->CloseButtonEnabled);
}

// Pictures of the inputs in both modes, for a look by eye (suites named
// *Screens are no tests).
class ReportScreens : public ReportWorld
{
protected:
    // A fatal assertion in here leaves only this helper, so the calling test goes on to its next
    // picture.
    void Save(const QString &name)
    {
        view->resize(800, 300);
        view->show();
        // Lets events run after show(), so that layout and painting are done before the picture is
        // taken.
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        // mkpath() also succeeds when the folder already exists, so repeated runs simply write to
        // the same place.
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(view->grab().save(dir + "/" + name + ".png"));
    }
};

TEST_F(ReportScreens, IModeInputs)
{
    Open(TRv7ApplicationProfile::IMode);
    ASSERT_TRUE(view->ChooseType(QStringLiteral("2")));
    Save(QStringLiteral("report-imode"));
}

TEST_F(ReportScreens, AEModeInputs)
{
    Open(TRv7ApplicationProfile::AEMode, {QStringLiteral("ROLE.EXCHANGE")});
    // One view serves both pictures: choosing another type changes the inputs it shows, and each
    // picture gets its own file name so the second does not overwrite the first.
    ASSERT_TRUE(view->ChooseType(QStringLiteral("6")));
    Save(QStringLiteral("report-aemode-ranking"));
    ASSERT_TRUE(view->ChooseType(QStringLiteral("204")));
    Save(QStringLiteral("report-aemode-member"));
}

} // namespace
