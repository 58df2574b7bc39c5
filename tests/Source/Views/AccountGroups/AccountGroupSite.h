/*
 * Drives the real view and dialogs through one fixture that swaps the process-wide session,
 * documents path, log sink and message responder for its own. A test queues its replies in
 * answers, calls Open, picks rows by account id, presses the view's buttons, and then compares
 * tabs, model groups, messages and log lines. PickAbove, PickBelow and Captions work on the view
 * that Open makes, so Open has to come first. TearDown takes things down from the views to the
 * session and puts the old documents path back.
 */
#pragma once
// The custom account groups over an AE-Mode account model without a
// server: the login "dealer" (alice's profile) sees A1..A4; the user's
// documents folder is a temporary one; every message box is answered OK and
// recorded, input boxes take their answers from a queue; log lines are
// recorded.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/User/TCustomAcctGrpView.h"
#include "Source/Views/User/TCustomPageCtrlFrm.h"
#include "Source/Views/User/TRv7AcctGroupList.h"
#include "Source/Views/User/TRv7CustomAcctGroupFrm.h"
#include "Source/Views/User/TRv7UserExplorer.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Views/Account/AccountListSite.h"
#include "tolvlib/tolvLog.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace accountgrouptest {

struct Told {
    QString text;
    platform::MsgDlgType type;
};

// The log sink captures nothing and so cannot reach the fixture; it writes to this one list,
// shared by the whole program. SetUp clears it, or lines of an earlier test would count.
inline std::vector<std::pair<QString, tolvLogLevel>> &LogLines()
{
    static std::vector<std::pair<QString, tolvLogLevel>> lines;
    return lines;
}

class AccountGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(docs.isValid());
        // Has to be read before the next line overwrites it; TearDown restores it.
        savedDocs = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
        TUserConfigMgr::GetInstance()->SetUserDocumentPath(docs.path());
        // The login becomes part of the name of the saved file, which UserFile spells out with
        // "dealer".
        session.LoginID = QStringLiteral("dealer");
        TRv7BaseSessionModel::SetInstance(&session);
        site = std::make_unique<accountlisttest::ListSite>("Y", QStringList{"bob"});
        for (const char *id : {"A1", "A2", "A3", "A4"})
            site->Add(QString::fromLatin1(id), "bob");
        LogLines().clear();
        tolvLogSetSink([](const QString &line, tolvLogLevel level) { LogLines().push_back({line, level}); });
        responder = std::make_unique<platform::ScopedMessageResponder>([this](platform::MessageRequest &request) {
            // The caption is recorded even if the box is then cancelled. An empty queue cancels,
            // and so does a nullopt at the front, which is used up: with {nullopt, "DESK"} the
            // first box is cancelled and the second gets DESK.
            if (request.isInput) {
                asked.push_back(request.caption);
                if (answers.empty() || !answers.front()) {
                    if (!answers.empty())
                        answers.pop_front();
                    return int(platform::mrCancel);
                }
                request.value = *answers.front();
                answers.pop_front();
                return int(platform::mrOk);
            }
            told.push_back({request.text, request.type});
            return int(platform::mrOk);
        });
    }
    void TearDown() override
    {
        // The view and both dialogs go first, while the responder, log sink, accounts and session
        // they may still use are in place.
        view.reset();
        TRv7AcctGroupList::FreeInstance();
        TRv7UserExplorer::FreeInstance();
        responder.reset();
        tolvLogSetSink(nullptr);
        site.reset();
        TRv7BaseSessionModel::SetInstance(nullptr);
        TUserConfigMgr::GetInstance()->SetUserDocumentPath(savedDocs);
    }

    TCustomAcctGrpView &Open()
    {
        // The new view is built before the assignment destroys an old one, so a test that opens
        // twice resets view itself in between.
        view = std::make_unique<TCustomAcctGrpView>();
        view->Initialize();
        return *view;
    }
    TAccountModel &Model() { return site->accounts; }
    // Picks the accounts in the list above (only them).
    void PickAbove(const QStringList &ids)
    {
        TRv7AccountListViewFrm *total = view->TotalAccountList();
        QTableView *grid = total->Grid();
        grid->clearSelection();
        for (const QString &id : ids) {
            const int row = total->PageAccounts().IndexOfId(id);
            // A failed assertion leaves only this helper; the test body runs on with the rows
            // selected so far.
            ASSERT_GE(row, 0) << id.toStdString();
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    void PickBelow(const QStringList &ids)
    {
        // Works on the picker of the active tab, so the tab has to be chosen beforehand.
        TRv7CustomAcctGroupFrm *picker = view->ActivePicker();
        QTableView *grid = picker->Grid();
        grid->clearSelection();
        for (const QString &id : ids)
            grid->selectionModel()->select(grid->model()->index(picker->PageAccounts().IndexOfId(id), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList Captions() const
    {
        QStringList captions;
        // The "+ New" tab is not among the real tabs and so is left out.
        for (int i = 0; i < view->GroupTabs()->RealTabCount(); ++i)
            captions << view->GroupTabs()->TabCaption(i);
        return captions;
    }
    QStringList GroupIds(const QString &name)
    {
        // Reads the model and not the picker, so that tests can hold the two against each other. A
        // missing group gives an empty list just like an empty group; GetItem tells them apart.
        QStringList ids;
        if (const TCustomAccountGroup *group = Model().CustomAccountGroups.GetItem(name))
            for (int i = 0; i < group->Accounts.Count(); ++i)
                ids << group->Accounts.GetByIndex(i)->AcctId;
        return ids;
    }
    QStringList ToldTexts() const
    {
        QStringList texts;
        // Messages pile up over the whole test, which is why tests clear told between steps.
        for (const Told &t : told)
            texts << t.text;
        return texts;
    }
    // Error lines carry the log's "Error: " mark in front.
    static bool Logged(const QString &text, tolvLogLevel level)
    {
        for (const auto &[line, at] : LogLines())
            if (at == level && (line == text || line == QStringLiteral("Error: ") + text))
                return true;
        return false;
    }
    QString UserFile() const { return docs.filePath(QStringLiteral("AccoutGroupConf_dealer.csv")); }

    QTemporaryDir docs;
    QString savedDocs;
    // Installed by address, so TearDown unsets the instance before this member is destroyed.
    TRv7TestingSessionModel session;
    std::unique_ptr<accountlisttest::ListSite> site;
    std::unique_ptr<TCustomAcctGrpView> view;
    std::unique_ptr<platform::ScopedMessageResponder> responder;
    std::vector<Told> told;
    std::vector<QString> asked;
    std::deque<std::optional<QString>> answers;
};

} // namespace accountgrouptest
