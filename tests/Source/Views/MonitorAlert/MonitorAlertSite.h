/*
 * Runs the dialog without a window and without user input. SetUp swaps the process-wide document
 * folder and session model and installs the box responders; TearDown undoes this, so tests on this
 * fixture cannot share a process at the same time. A test calls Open, then works on the dialog's
 * rows. Applied conditions travel through OnApply to the fixture's monitor, together with the name
 * of the alert file in the temporary folder.
 */
#pragma once
// The alert dialog of a client fund monitor showing four columns, three of
// them alertable; the login "U1" with a temporary document folder; message
// boxes answered OK and recorded, file boxes answered from a queue.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Account/TMonitorAlertFile.h"
#include "Source/Views/Account/TMonitorAlertLevels.h"
#include "Source/Views/Account/TRV7MMAlertDetailEditorFrm.h"
#include "Source/Views/Account/TRv7MonitorAlert.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "platform/FileNameSeam.h"
#include "platform/MessageSeam.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <memory>

#include <gtest/gtest.h>

namespace monitortest {

// One list feeds the dialog, its alertable labels and the apply handler, so the three agree.
// "Account" is the column that cannot carry a condition.
inline const QList<TMonitorColumn> &Columns()
{
    static const QList<TMonitorColumn> columns{
        {"Account", 10}, {"Net equity", 1503}, {"Risk ratio", 5017}, {"Total PL", 607}};
    return columns;
}

// An unknown label makes findText return -1, which clears the field box instead of failing, so a
// misspelt label shows up later as a row without a column.
inline void Fill(TRV7MMAlertDetailEditorFrm &row, const QString &label, int side)
{
    row.cbbAlertField()->setCurrentIndex(row.cbbAlertField()->findText(label));
    row.cbbAlertSide()->setCurrentIndex(side);
}

inline QByteArray ReadAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void Write(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class MonitorAlertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(docs.isValid());
        savedDocs = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
        TUserConfigMgr::GetInstance()->SetUserDocumentPath(docs.path());
        session.LoginID = QStringLiteral("U1");
        // The session model is given by address, so it has to be withdrawn in TearDown before this
        // fixture is destroyed.
        TRv7BaseSessionModel::SetInstance(&session);
        messages = std::make_unique<platform::ScopedMessageResponder>([this](platform::MessageRequest &request) {
            told << request.text;
            return int(platform::mrOk);
        });
        files = std::make_unique<platform::ScopedFileNameResponder>([this](platform::FileNameRequest &request) {
            // Kept before the answer is filled in, so a request is recorded even when no pick is
            // left for it. An empty queue answers like a cancelled box.
            asked.push_back(request);
            if (picks.empty())
                return false;
            request.fileName = picks.front();
            picks.pop_front();
            return true;
        });
    }
    void TearDown() override
    {
        // The dialog goes first, because its handlers point into this fixture and the responders
        // should still be in place while it is destroyed.
        dialog.reset();
        files.reset();
        messages.reset();
        TRv7BaseSessionModel::SetInstance(nullptr);
        TUserConfigMgr::GetInstance()->SetUserDocumentPath(savedDocs);
    }

    // The dialog as the monitor opens it, without its window.
    TRv7MonitorAlert &Open(const TMMAlertInfo *info = nullptr)
    {
        dialog = std::make_unique<TRv7MonitorAlert>();
        dialog->SetColumns(Columns());
        dialog->SetDefAlertFieldList(MonitorAlertLevels::GetAlertColumnList(Columns()));
        // The wanted size is just noted, since there is no window to resize.
        dialog->OnSizeRequest.Set(this, [this](TFrameRv7Base *, const QRect &size) { requested = size; });
        dialog->OnApply.Set(this, [this](const TMMAlertInfo &info) {
            monitor.HandleAlertApply(info, MonitorFile(), Columns(), {}, {});
        });
        // The conditions come either from the caller or from the monitor's file: with info given,
        // the file name stays empty.
        dialog->InitialAlertInfo(info, info ? QString() : MonitorFile());
        return *dialog;
    }
    QString MonitorFile() const { return TMonitorAlertFile::UserFileName(false); }
    // Needs Open first, as the dialog is null until then.
    TRV7MMAlertDetailEditorFrm &Row(int i) { return *dialog->Rows().at(size_t(i)); }
    QTemporaryDir docs;
    QString savedDocs;
    TRv7TestingSessionModel session;
    std::unique_ptr<platform::ScopedMessageResponder> messages;
    std::unique_ptr<platform::ScopedFileNameResponder> files;
    QStringList told;
    std::vector<platform::FileNameRequest> asked;
    std::deque<QString> picks;
    QRect requested;
    TMonitorAlertLevels monitor{MonitorCells::mlClient};
    std::unique_ptr<TRv7MonitorAlert> dialog;
};

} // namespace monitortest
