// The four monitor views: identity, where they are offered, one live
// instance each, what each hides, layouts that start monitoring and the
// column chooser.
#include "tests/Source/Views/Monitors/MonitorSite.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "platform/CommaText.h"
#include "platform/FontSeam.h"

#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <cmath>

using namespace monitortest;

namespace {

// The first two tests walk one table of the four views, and the others take a single view and
// change its columns, layout or fonts. A prototype answers for name, menu place and entitlement,
// while Clone hands out the live view, whose Monitor is the frame that holds the grid, the edits
// and the columns. Clone gives a raw pointer, so a test puts the live view into the fixture's
// list, which then owns it. Work mode, entitlements and the dialog responders outlive a single
// step, so they are cleared or put back after use.
const auto *kMonitorViewsWorld = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\nBatchPositionCount=500\n"));

// What one view is expected to be. The factory gives a new prototype at each call, and kind and
// level together decide which parts of the frame are hidden.
struct ViewCase {
    std::function<std::unique_ptr<TRv7MonitorViewBase>()> make;
    const char *name;
    int index;
    const char *entitlement;
    int kind;
    int level;
    int columns;
};

const ViewCase kViews[] = {
    {[] { return std::make_unique<TRv7ClientPositionMon>(); }, "Client Position Monitor", 29, "OEClientPosMon",
     TRv7MonitorFrame::mkPosition, TRv7MonitorFrame::mlClient, 20},
    {[] { return std::make_unique<TRv7MemberPositionMon>(); }, "Member Position Monitor", 30, "OEMemberPosMon",
     TRv7MonitorFrame::mkPosition, TRv7MonitorFrame::mlMember, 23},
    {[] { return std::make_unique<TRv7ClientFundMon>(); }, "Client Fund Monitor", 31, "OEClientFundMon",
     TRv7MonitorFrame::mkFund, TRv7MonitorFrame::mlClient, 20},
    {[] { return std::make_unique<TRv7MemberFundMon>(); }, "Member Fund Monitor", 32, "OEMemberFundMon",
     TRv7MonitorFrame::mkFund, TRv7MonitorFrame::mlMember, 13},
};

void Entitle(TRv7TestingSessionModel &session, const char *right)
{
    // The table is keyed in upper case, so "OEClientFundMon" is entered as "OECLIENTFUNDMON",
    // while the record keeps the spelling it was given.
    session.EntitlementTable().Add(QString::fromLatin1(right).toUpper(),
                                   std::make_unique<TCustomRecord>(QString::fromLatin1(right)));
}

} // namespace

TEST_F(MonitorTest, TheFourViewsAsTheirTablesGiveThem)
{
    for (const ViewCase &c : kViews) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TRv7MonitorViewBase> prototype = c.make();
        EXPECT_EQ(prototype->GetFrameName(), c.name);
        EXPECT_EQ(prototype->GetTitleCaption(), c.name);
        EXPECT_EQ(prototype->GetFrameMenuItemIndex(), c.index);
        EXPECT_EQ(prototype->GetRequireEntitlement(), c.entitlement);
        EXPECT_EQ(prototype->GetFrameCategory(), 7);
        EXPECT_TRUE(prototype->GetIsSingleInstance());
        EXPECT_EQ(prototype->GetDefaultSize().size(), QSize(800, 380));

        TFrameRv7Base *live = prototype->Clone();
        // Both calls give the same object, so the pointer may be handed to an owner just once, as
        // is done at the end of the loop.
        EXPECT_EQ(prototype->Clone(), live) << "one live instance";
        auto *view = static_cast<TRv7MonitorViewBase *>(live);
        TRv7MonitorFrame *monitor = view->Monitor();
        ASSERT_NE(monitor, nullptr);
        EXPECT_EQ(monitor->Kind(), c.kind);
        EXPECT_EQ(monitor->Level(), c.level);
        EXPECT_EQ(monitor->VisibleColumns().getCount(), c.columns);
        // The hidden parts follow from two questions, member or client and fund or position,
        // rather than from a list for each view.
        const bool member = c.level == TRv7MonitorFrame::mlMember;
        const bool fund = c.kind == TRv7MonitorFrame::mkFund;
        EXPECT_EQ(monitor->Part("AccountEdit")->isHidden(), member);
        EXPECT_EQ(monitor->Part("pCount")->isHidden(), member);
        EXPECT_EQ(monitor->Part("cmbProduct")->isHidden(), fund);
        EXPECT_EQ(monitor->Part("BtnAlert")->isHidden(), !fund);
        // Shown when both conditions hold, which leaves the Client Fund Monitor alone; the other
        // three views hide it.
        EXPECT_EQ(monitor->Part("lTotalClient")->isHidden(), !(fund && !member));
        views.emplace_back(live);
        views.push_back(std::move(prototype));
    }
}

TEST_F(MonitorTest, OfferedOnlyInAEModeWithTheEntitlement)
{
    // The last row alone has both the mode and the right. The others lack one or both, so neither
    // is enough by itself.
    const struct {
        int mode;
        bool entitled;
        bool offered;
    } cases[] = {{cmIMode, true, false},  {cmDBMode, true, false}, {cmIMode, false, false},
                 {cmAEMode, false, false}, {cmAEMode, true, true}};
    for (const auto &c : cases) {
        workmodetest::SetWorkMode(c.mode);
        // Rights from the turn before would otherwise carry over and make a view look entitled.
        site->session.ClearEntitlement();
        if (c.entitled)
            for (const ViewCase &v : kViews)
                Entitle(site->session, v.entitlement);
        for (const ViewCase &v : kViews)
            EXPECT_EQ(v.make()->GetIsVisible(), c.offered) << v.name << " mode " << c.mode;
    }
    // The mode is set for the whole process, so the tests that follow need it back in AE mode.
    workmodetest::SetWorkMode(cmAEMode);
}

TEST_F(MonitorTest, ASecondOpenShowsTheSameMonitorWithItsState)
{
    AddClients(1, 45);
    TRv7ClientFundMon prototype;
    auto *view = static_cast<TRv7ClientFundMon *>(prototype.Clone());
    views.emplace_back(view);
    TRv7MonitorFrame *monitor = view->Monitor();
    // The columns are named in the wanted order, so Net equity with attribute 1503 has to become
    // the first.
    monitor->HandleCustomColumnEvent(platform::ToCommaText({"Net equity", "Account"}));
    // This layout holds nothing but a font, and the two columns chosen above must survive it.
    monitor->SetLayoutData(platform::ToCommaText({"Font=" + GetFontString(QFont("Courier", 13), 0)}).toUtf8());
    view->ProcessCloseEvent(nullptr);

    // Closing does not destroy the view: the prototype still hands out the same one, with its
    // frame, columns and font.
    EXPECT_EQ(prototype.Clone(), view);
    EXPECT_EQ(view->Monitor(), monitor);
    ASSERT_EQ(monitor->VisibleColumns().getCount(), 2);
    EXPECT_EQ(monitor->VisibleColumns().getColInfo(0)->attr, 1503);
    EXPECT_EQ(monitor->Grid()->font().pointSize(), 13);
    EXPECT_FALSE(monitor->Monitoring()) << "closing stops monitoring";
}

TEST_F(MonitorTest, ALayoutWithAMemberStartsAtOnce)
{
    TRv7MemberFundMon prototype;
    auto *view = static_cast<TRv7MemberFundMon *>(prototype.Clone());
    views.emplace_back(view);
    // The ColList value has commas of its own, so ToCommaText has to quote it; joined by hand it
    // would fall apart into several items. Each column begins with its caption and attribute, as
    // in Net equity:1503.
    view->SetLayoutData(
        platform::ToCommaText({"Member=DEMOMEM", "ColList=Member:13:1:80:-1:0:0:1,Net equity:1503:0:80:-1:0:0:1,"})
            .toUtf8());
    // No button was pressed, so restoring the member is what started the monitor.
    EXPECT_TRUE(view->Monitor()->Monitoring());
    EXPECT_EQ(view->Monitor()->MemberEdit()->text(), "DEMOMEM");
    EXPECT_EQ(view->Monitor()->VisibleColumns().getCount(), 2);
    const QByteArray saved = view->GetLayoutData();
    EXPECT_TRUE(saved.contains("Member=DEMOMEM"));

    // A member the login may not see is not restored, and nothing starts.
    TRv7ClientFundMon other;
    auto *client = static_cast<TRv7ClientFundMon *>(other.Clone());
    views.emplace_back(client);
    client->SetLayoutData("Member=STRANGER");
    EXPECT_FALSE(client->Monitor()->Monitoring());
    EXPECT_TRUE(client->Monitor()->MemberEdit()->text().isEmpty());
}

TEST_F(MonitorTest, CustomizeColumnWithoutTheKeyColumnPutsItFirst)
{
    TRv7ClientFundMon prototype;
    auto *view = static_cast<TRv7ClientFundMon *>(prototype.Clone());
    views.emplace_back(view);
    // The responder answers in place of the user. It picks two columns and leaves out Account.
    const TCustomColForm::TResponder old = TCustomColForm::SetResponder([](TCustomColForm &form) {
        form.SetCustomColumnList(platform::ToCommaText({"Risk ratio", "Net equity"}));
        return true;
    });
    view->Monitor()->ShowCustomForm();
    // Put back straight after the form has closed, so that no later form is answered by this test.
    TCustomColForm::SetResponder(old);
    const TcolList &shown = view->Monitor()->VisibleColumns();
    // Two columns were chosen and three are shown: Account, attribute 10, is put in front, and the
    // chosen two keep their order behind it.
    ASSERT_EQ(shown.getCount(), 3);
    EXPECT_EQ(shown.getColInfo(0)->attr, 10);
    EXPECT_EQ(shown.getColInfo(1)->attr, 5017);
    EXPECT_EQ(shown.getColInfo(2)->attr, 1503);
    EXPECT_EQ(view->Monitor()->GridModel()->headerData(0, Qt::Horizontal).toString(), "Account");
}

TEST_F(MonitorTest, FontChangesTheRowsOrTheTitlesByWhereThePressWas)
{
    AddClients(1, 5);
    MakeFrame();
    Click("BtnOK");
    frame->resize(600, 300);
    frame->show();
    // The answer grows from the font in the request, so the result also tells which font was asked
    // about: rows + 5 or titles + 5.
    const platform::FontResponder old = platform::SetFontResponder([](platform::FontRequest &request) {
        request.font = QFont("Courier", request.font.pointSize() + 5);
        return true;
    });
    const int rows = frame->Grid()->font().pointSize(), titles = frame->Grid()->header()->font().pointSize();
    QTest::mousePress(frame->Grid()->viewport(), Qt::RightButton, {},
                      frame->Grid()->visualRect(frame->GridModel()->index(1, 0)).center());
    // Font1Click takes no argument, so the press just before it decides what changes.
    frame->Font1Click();
    EXPECT_EQ(frame->Grid()->font().pointSize(), rows + 5);
    EXPECT_EQ(frame->Grid()->header()->font().pointSize(), titles) << "a data row";
    // With rows at 9 points the new size is 14, and 14 * 1.75 = 24.5 is rounded up to a height of
    // 25.
    EXPECT_EQ(frame->Grid()->visualRect(frame->GridModel()->index(1, 0)).height(),
              int(std::ceil((rows + 5) * 1.75))) << "rows as high as the new font asks";

    // The press on the titles is given as the header's context menu signal, and it has to replace
    // the data row remembered from before.
    emit frame->Grid()->header()->customContextMenuRequested(QPoint(5, 5));
    frame->Font1Click();
    EXPECT_EQ(frame->Grid()->header()->font().pointSize(), titles + 5) << "the titles";
    EXPECT_GE(frame->Grid()->header()->height(), int(std::ceil((titles + 5) * 1.75)));
    // The rows keep the size from the first change, so the second one touched the titles alone.
    EXPECT_EQ(frame->Grid()->font().pointSize(), rows + 5);
    EXPECT_TRUE(frame->GetLayoutData().contains("TitleFont="));
    platform::SetFontResponder(old);
}
