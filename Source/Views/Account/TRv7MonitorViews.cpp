/*
 * Turns one shared base view into four menu views that differ in kind, level, entitlement and
 * columns. Opening one runs from Clone through LiveInstance to InitUI, which builds the embedded
 * monitor and hands it its settings. The base learns the differences through the virtual Kind,
 * Level and BuildColumns, so InitUI has to run after construction, not inside the base
 * constructor. Later calls for layout, parameters and closing are passed on to the monitor.
 * Registration does not call InitUI, so a registered prototype has no monitor and the forwarding
 * methods have to cope with null.
 */
#include "Source/Views/Account/TRv7MonitorViews.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TRv7MainControl.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

// Looks the text up under one fixed context, so a caption such as Account gets the same
// translation in each of the column tables below.
QString Text(const char *source)
{
    return QCoreApplication::translate("TRv7MonitorViews", source);
}

// "A(B)": the text A, "(", the text B and ")".
QString Pair(const QString &a, const QString &b)
{
    return a + u'(' + b + u')';
}

// The flag sets nothing but the alignment: codes and names pass true and sit left, figures take
// the default and sit right. The order of the calls is the order in which the columns are handed
// to the list.
void Add(TcolList &columns, int attr, const QString &label, int width, bool text = false)
{
    columns.AddColumn(attr, label, text ? taLeft : taRight, width, -1, csNormal);
}

} // namespace

QString TRv7MonitorViewBase::GetTitleCaption() const
{
    // The registered name stays English; the names shown are the resource
    // texts, translated with the other views' names.
    const bool member = Level() == TRv7MonitorFrame::mlMember;
    // A kind other than mkFund is read as positions. GetMenuCaption returns this same text, so the
    // menu and the title agree.
    const TResourceText &name =
        Kind() == TRv7MonitorFrame::mkFund
            ? (member ? Rv7ResourceLabel::MemberFundMonitor : Rv7ResourceLabel::ClientFundMonitor)
            : (member ? Rv7ResourceLabel::MemberPositionMonitor : Rv7ResourceLabel::ClientPositionMonitor);
    return name.Fetch();
}

bool TRv7MonitorViewBase::GetIsVisible() const
{
    // The mode is tested first, so outside AE-Mode the session is not even asked for the right.
    if (Rv7ConnectionMode() != cmAEMode)
        return false;
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Without a session nobody can confirm the entitlement, and the view stays hidden.
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

void TRv7MonitorViewBase::InitUI()
{
    // A repeated call ends here; a widget can hold one top layout, so a second monitor could not
    // be laid out in the same view.
    if (m_monitor)
        return;
    // The view is the Qt parent of the frame and deletes it, so m_monitor is a plain pointer
    // without a delete.
    m_monitor = new TRv7MonitorFrame(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_monitor);
    // From here the calls keep the order the frame's header asks for: basic set-up, kind and
    // level, filters, and the columns last.
    m_monitor->InitializeFrame();
    m_monitor->SetMonitorPara(Kind(), Level());
    const bool member = Level() == TRv7MonitorFrame::mlMember;
    // Member rows carry no account and fund rows no product. The member fund view therefore loses
    // both filters, while the client position view keeps both.
    if (member)
        m_monitor->SetAccountVisible(false);
    if (Kind() == TRv7MonitorFrame::mkFund)
        m_monitor->SetProductVisible(false);
    TcolList columns;
    BuildColumns(columns);
    m_monitor->SetColList(columns);
}

QByteArray TRv7MonitorViewBase::GetLayoutData() const
{
    // With a monitor the saved bytes are the monitor's alone; the base's own layout is returned
    // just for a view that has none.
    return m_monitor ? m_monitor->GetLayoutData() : TFrameRv7Base::GetLayoutData();
}

void TRv7MonitorViewBase::SetLayoutData(const QByteArray &bytes)
{
    // The base and the monitor read the same bytes. InitUI does not replay a layout that came
    // before it, so it has to run first if the monitor is to receive the layout.
    TFrameRv7Base::SetLayoutData(bytes);
    if (m_monitor)
        m_monitor->SetLayoutData(bytes);
}

void TRv7MonitorViewBase::SetupParam(const QStringList &params)
{
    TFrameRv7Base::SetupParam(params);
    if (m_monitor)
        m_monitor->SetupParam(params);
}

void TRv7MonitorViewBase::ProcessCloseEvent(QObject *sender)
{
    // The embedded frame is not a registered view of its own, so its close handling is driven from
    // here, after the base's.
    TFrameRv7Base::ProcessCloseEvent(sender);
    if (m_monitor)
        m_monitor->ProcessCloseEvent(sender);
}

// Defines everything a view class needs except BuildColumns. The destructor clears s_live only for
// the live view itself: the registered prototype is of the same class, and its end must not make
// Clone forget an open view. Once the live view is gone, the next Clone builds a fresh one. Kind
// and level are pasted behind TRv7MonitorFrame::, so the bare enumerator names are passed.
#define ZORVAL_MONITOR_VIEW_BODY(Class, name, index, entitlement, kind, level)                                 \
    Class *Class::s_live = nullptr;                                                                            \
    Class::~Class()                                                                                            \
    {                                                                                                          \
        if (s_live == this)                                                                                    \
            s_live = nullptr;                                                                                  \
    }                                                                                                          \
    QString Class::GetFrameName() const { return QStringLiteral(name); }                                      \
    int Class::GetFrameMenuItemIndex() const { return index; }                                                 \
    QString Class::GetRequireEntitlement() const { return QStringLiteral(entitlement); }                      \
    TFrameRv7Base *Class::Clone() { return LiveInstance(s_live); }                                             \
    int Class::Kind() const { return TRv7MonitorFrame::kind; }                                                 \
    int Class::Level() const { return TRv7MonitorFrame::level; }

ZORVAL_MONITOR_VIEW_BODY(TRv7ClientPositionMon, "Client Position Monitor", 29, "OEClientPosMon", mkPosition, mlClient)
ZORVAL_MONITOR_VIEW_BODY(TRv7MemberPositionMon, "Member Position Monitor", 30, "OEMemberPosMon", mkPosition, mlMember)
ZORVAL_MONITOR_VIEW_BODY(TRv7ClientFundMon, "Client Fund Monitor", 31, "OEClientFundMon", mkFund, mlClient)
ZORVAL_MONITOR_VIEW_BODY(TRv7MemberFundMon, "Member Fund Monitor", 32, "OEMemberFundMon", mkFund, mlMember)

#undef ZORVAL_MONITOR_VIEW_BODY

void TRv7ClientPositionMon::BuildColumns(TcolList &c) const
{
    Add(c, 10, Text("Account"), 80, true);
    Add(c, 5016, Text("Account Name"), 80, true);
    Add(c, 0, Text("Product"), 80, true);
    Add(c, 21, Text("Product Name"), 100, true);
    Add(c, 5021, Text("BOD Long"), 100);
    Add(c, 5000, Text("Long Qty"), 100);
    // Pair joins two texts that are translated separately, here into Avg Price(Long).
    Add(c, 5001, Pair(Text("Avg Price"), Text("Long")), 150);
    Add(c, 5027, Text("Today Open Long"), 100);
    Add(c, 5028, Text("Today Close Long"), 100);
    Add(c, 5008, Pair(Text("P/L"), Text("Long")), 100);
    Add(c, 5022, Text("BOD Short"), 100);
    Add(c, 5002, Text("Short Qty"), 100);
    Add(c, 5003, Pair(Text("Avg Price"), Text("Short")), 150);
    Add(c, 5029, Text("Today Open Short"), 100);
    Add(c, 5030, Text("Today Close Short"), 100);
    Add(c, 5009, Pair(Text("P/L"), Text("Short")), 100);
    Add(c, 11, Text("L/S"), 80, true);
    Add(c, 5013, Text("Net Position"), 100);
    Add(c, 5010, Text("P/L"), 100);
    Add(c, 5031, Text("Max Hold Position"), 100);
}

void TRv7MemberPositionMon::BuildColumns(TcolList &c) const
{
    Add(c, 13, Text("Member"), 80, true);
    Add(c, 5012, Text("Member Name"), 100, true);
    Add(c, 0, Text("Product"), 80, true);
    Add(c, 21, Text("Product Name"), 100, true);
    Add(c, 5004, Pair(Text("Long"), Text("Member")), 110);
    // Attributes 5000 and 5002 are the Long Qty and Short Qty of the client view; here they are
    // captioned Long(Client) and Short(Client), to stand beside the member's 5004 and 5005.
    Add(c, 5000, Pair(Text("Long"), Text("Client")), 110);
    Add(c, 5033, Pair(Text("Avg Price"), Text("Long")), 150);
    Add(c, 5008, Pair(Text("P/L"), Text("Long")), 100);
    Add(c, 5005, Pair(Text("Short"), Text("Member")), 110);
    Add(c, 5002, Pair(Text("Short"), Text("Client")), 110);
    Add(c, 5034, Pair(Text("Avg Price"), Text("Short")), 150);
    Add(c, 5009, Pair(Text("P/L"), Text("Short")), 100);
    Add(c, 5014, Pair(Text("Hedge"), Text("Long")), 100);
    Add(c, 5035, Pair(Text("Hedge Avg"), Text("Long")), 100);
    Add(c, 5037, Pair(Text("Hedge PL"), Text("Long")), 100);
    Add(c, 5015, Pair(Text("Hedge"), Text("Short")), 100);
    Add(c, 5036, Pair(Text("Hedge Avg"), Text("Short")), 100);
    Add(c, 5038, Pair(Text("Hedge PL"), Text("Short")), 100);
    Add(c, 5039, Text("Max Hedge Short"), 110);
    Add(c, 5040, Text("Max Hedge Long"), 110);
    Add(c, 5013, Text("Net Position"), 100);
    Add(c, 11, Text("L/S"), 100, true);
    Add(c, 5010, Text("P/L"), 100);
}

void TRv7ClientFundMon::BuildColumns(TcolList &c) const
{
    Add(c, 10, Text("Account"), 80, true);
    Add(c, 5016, Text("Account Name"), 100, true);
    Add(c, 13, Text("Member"), 80, true);
    Add(c, 185, Text("BOD TL"), 80);
    Add(c, 1503, Text("Net equity"), 80);
    Add(c, 446, Text("Floating PL"), 100);
    Add(c, 5023, Text("Realize PL"), 100);
    Add(c, 607, Text("Total PL"), 100);
    Add(c, 604, Text("Frozen margin"), 120);
    Add(c, 606, Text("Maintenance margin"), 120);
    Add(c, 155, Text("Trading limit"), 120);
    Add(c, 1502, Text("Charges"), 100);
    Add(c, 5024, Text("Frozen charges"), 100);
    Add(c, 5017, Text("Risk ratio"), 80);
    Add(c, 5025, Text("Cash in/out"), 80);
    Add(c, 5026, Text("Max Risk Value"), 80);
    Add(c, 5012, Text("Member Name"), 100, true);
    // The online columns hold text, so they pass true and sit left, unlike the figures above them.
    Add(c, 5041, Pair(Text("Online Status"), Text("Internet")), 100, true);
    Add(c, 5042, Pair(Text("Online Status"), Text("Mobile")), 100, true);
    Add(c, 5043, Pair(Text("Online Status"), Text("Analysis")), 100, true);
}

void TRv7MemberFundMon::BuildColumns(TcolList &c) const
{
    Add(c, 13, Text("Member"), 80, true);
    Add(c, 5012, Text("Member Name"), 100, true);
    Add(c, 185, Text("BOD TL"), 80);
    Add(c, 1503, Text("Net equity"), 80);
    Add(c, 155, Text("Trading limit"), 120);
    Add(c, 5018, Text("Position PL"), 100);
    Add(c, 5019, Text("Hedge PL"), 100);
    Add(c, 5020, Text("Net PL"), 100);
    Add(c, 5026, Text("Frozen Value"), 100);
    Add(c, 5032, Text("Difference"), 100);
    Add(c, 5017, Text("Risk ratio"), 80);
    Add(c, 5025, Text("Cash in/out"), 100);
    Add(c, 700, Text("Withdrawable Amount"), 100);
}

void Rv7RegisterMonitorViews()
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry takes ownership of the prototypes. The 7 given here is the value
    // GetFrameCategory returns for these views, so the two have to be changed together.
    registry->RegisterFrame(7, std::make_unique<TRv7ClientPositionMon>());
    registry->RegisterFrame(7, std::make_unique<TRv7MemberPositionMon>());
    registry->RegisterFrame(7, std::make_unique<TRv7ClientFundMon>());
    registry->RegisterFrame(7, std::make_unique<TRv7MemberFundMon>());
}
