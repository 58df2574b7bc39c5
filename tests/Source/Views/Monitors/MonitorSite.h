#pragma once
// A client fund monitor of the login AEDEMO against the simulated trading
// server: the simulator and the AE-Mode account model both hold the
// clients C0001 ... with net equity spread so that every sort has one
// answer, and the fund and position monitor model is the installed one.
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TRv7MonitorFrame.h"
#include "Source/Views/Account/TRv7MonitorViews.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/WorkModes/positions/PositionSite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <memory>

#include <gtest/gtest.h>

namespace monitortest {

using testsupport::WaitUntil;

inline QString Client(int i)
{
    return QStringLiteral("C") + QString::number(i).rightJustified(4, u'0');
}

// A spread of net equity over the clients: no two the same.
inline int NetEquity(int i)
{
    return (i * 7919) % 10007;
}

class MonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = std::make_unique<positiontest::PositionSite>();
        site->session.LoginID = QStringLiteral("AEDEMO");
        site->session.ServerLoginID = QStringLiteral("AEDEMO");
        TUserProfile::setInstance(TiUserProfile::Create(QStringLiteral("AEDEMO"), QString()));
        TUserProfile::GetInstance()->AddAccessableUser(QStringLiteral("DEMOMEM"));
        ASSERT_TRUE(site->Start());
        site->Build();
        TRv7PositionFundMonModel::SetInstance(std::move(site->monitor));
    }
    void TearDown() override
    {
        views.clear();
        frame.reset();
        TRv7PositionFundMonModel::SetInstance(nullptr);
        site.reset();
    }

    // Clients first..last of AEDEMO, in the simulator and the account model.
    void AddClients(int first, int last, bool announce = false)
    {
        for (int i = first; i <= last; ++i) {
            const QByteArray code = Client(i).toLatin1();
            site->sim.Accounts.Accounts.append(
                {code, "AEDEMO", code, 0, "1503|" + QByteArray::number(NetEquity(i)) + '|', "", {}});
            TAccount *a = site->AddAccount(Client(i), QStringLiteral("AEDEMO"));
            if (announce)
                Model()->AddNewAccount(a);
        }
    }
    static TRv7PositionFundMonModel *Model() { return TRv7PositionFundMonModel::GetInstance(); }

    TRv7MonitorFrame &MakeFrame(int kind = TRv7MonitorFrame::mkFund, int level = TRv7MonitorFrame::mlClient)
    {
        frame = std::make_unique<TRv7MonitorFrame>();
        frame->InitializeFrame();
        frame->SetMonitorPara(kind, level);
        TcolList columns;
        columns.AddColumn(10, "Account", taLeft, 80, -1);
        columns.AddColumn(185, "BOD TL", taRight, 80, -1);
        columns.AddColumn(1503, "Net equity", taRight, 80, -1);
        columns.AddColumn(5017, "Risk ratio", taRight, 80, -1);
        columns.AddColumn(13, "Member", taLeft, 80, -1);
        frame->SetColList(columns);
        return *frame;
    }
    QString PageText() const { return static_cast<QLineEdit *>(frame->Part("eCurrentPage"))->text(); }
    QString TotalText() const { return static_cast<QLabel *>(frame->Part("lTotalPage"))->text(); }
    void Click(const char *button) { static_cast<QPushButton *>(frame->Part(button))->click(); }
    // The account codes of the rows, top to bottom.
    QStringList Rows() const
    {
        QStringList out;
        for (int r = 0; r < frame->GridModel()->rowCount(); ++r)
            out << frame->GridModel()->index(r, 0).data().toString();
        return out;
    }
    QStringList Range(int first, int last) const
    {
        QStringList out;
        for (int i = first; i <= last; ++i)
            out << Client(i);
        return out;
    }
    int SortsSent() const { return site->CountSent("SORT|"); }
    QByteArray LastSort() const { return workmodetest::SentLines(*site, "SORT|").constLast(); }

    std::unique_ptr<positiontest::PositionSite> site;
    std::unique_ptr<TRv7MonitorFrame> frame;
    std::vector<std::unique_ptr<TFrameRv7Base>> views;
};

} // namespace monitortest
