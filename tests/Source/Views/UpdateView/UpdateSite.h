/*
 * Gives update tests a class to derive from that runs TUpdateFunc against a local server with
 * nobody at the screen. SetUp points the program at a temporary folder, resets the stored
 * preferences and hooks both the windows and the program's end. A test then calls Serve or
 * Configure, puts an updater in place where it needs one, runs the check, and reads windows,
 * endCodes and UpdaterArgs. The hooks hold a pointer to the running test, and the stored settings
 * outlive it, so TearDown has to put both back.
 */
#pragma once
// An update server on 127.0.0.1 (LocalHttpServer), the program's folder and
// its update folder in a temporary folder, the installed version in the
// current folder, and the windows of the check answered by a responder that
// keeps what it saw.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Views/UpdateView/TUCForm.h"
#include "Source/Views/UpdateView/TUCFrame.h"
#include "Source/Views/UpdateView/TUpdateAlertFm.h"
#include "Source/Views/UpdateView/TUpdateFunc.h"
#include "Source/Views/UpdateView/TUpdateHttp.h"
#include "Source/Views/UpdateView/TUpdateInfo.h"
#include "platform/MessageSeam.h"
#include "tests/support/LocalHttpServer.h"
#include "tolvlib/tolvIniFile.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace updatetest {

// The state TearDown writes back and Configure builds on. It ends in a line break so that an
// appended section header starts on its own line.
inline const char *kBaseConfig = "[CLIENT APP]\nConnectionMode=I\n";

// Replaces what the file held. A failed open and a short write both give false.
inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline void StorePreference(const char *key, const char *value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QString::fromLatin1(key),
                                                 QString::fromLatin1(value));
}

// One entry for each window the responder answers. The kind stays empty for a dialog of neither
// class, and the memo is filled for the confirmation window alone.
struct SeenWindow {
    QString kind; // "alert" or "confirm"
    bool cancelShown = false;
    QString memo;
};

class UpdateSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(root.filePath("bin")));
        ASSERT_TRUE(QDir().mkpath(root.filePath("update")));
        TUpdateInfo::GetInstance()->SetAppPath(root.filePath("bin"));
        StorePreference("ForceUpdate", "N");
        StorePreference("NeverShowUpdateAlert", "N");
        Installed("7.0.0.1");
        // The responder reads the answer at the moment a window comes up, so a test may change it
        // before or during a check. The former responder is kept for TearDown.
        savedResponder = TUpdateFunc::SetWindowResponder([this](QDialog &window) {
            SeenWindow seen;
            if (auto *alert = qobject_cast<TUpdateAlertFm *>(&window)) {
                seen.kind = QStringLiteral("alert");
                // isHidden tells whether the button itself was hidden. isVisible would be false
                // for each button as long as its window is not on the screen.
                seen.cancelShown = !alert->btCancel()->isHidden();
            } else if (auto *confirm = qobject_cast<TUCForm *>(&window)) {
                seen.kind = QStringLiteral("confirm");
                seen.cancelShown = !confirm->btnCancel()->isHidden();
                seen.memo = confirm->Frame()->Note();
            }
            windows << seen;
            return answer;
        });
        // Records the exit code, so a test can check that the program would have ended.
        SetRv7TerminateHandler([this](int code) { endCodes << code; });
    }
    void TearDown() override
    {
        TUpdateFunc::SetWindowResponder(std::move(savedResponder));
        SetRv7TerminateHandler({});
        TUpdateInfo::GetInstance()->SetAppPath(QString());
        StorePreference("ForceUpdate", "N");
        StorePreference("NeverShowUpdateAlert", "N");
        // This file and the configuration lie outside the temporary folder, which therefore does
        // not clean them up.
        QFile::remove(QStringLiteral("installationinfo"));
        WriteFile(tolvIniFileName(), kBaseConfig);
    }

    // The main configuration's update section.
    void Configure(const QString &server, const QString &program = QStringLiteral("rv7update"),
                   const QString &index = QStringLiteral("update.ini"))
    {
        // The parameters come as server, program, index, but the text takes them as server, index,
        // program. The arg call with three strings replaces all markers in one pass, so a percent
        // sign inside an address is not expanded again.
        const QString text = QString::fromLatin1(kBaseConfig)
                             + QStringLiteral("[TOLV_UPDATE]\nUpdateServer=%1\nindex=%2\nUpdateProgram=%3\n")
                                   .arg(server, index, program);
        ASSERT_TRUE(WriteFile(tolvIniFileName(), text.toUtf8()));
    }
    void Serve(const QByteArray &description)
    {
        // The server has to listen before Configure asks for its address. The reply's path matches
        // the default index name, update.ini.
        ASSERT_TRUE(server.Listen());
        Configure(server.Url(QStringLiteral("/")));
        server.SetReply(QStringLiteral("/update.ini"), 200, description);
    }
    static void Installed(const char *version)
    {
        ASSERT_TRUE(WriteFile(QStringLiteral("installationinfo"),
                              QByteArray("[Package]\nversion=") + version + "\n"));
    }
    QString UpdateFolder() const { return root.filePath("update") + QLatin1Char('/'); }
    // An updater that writes the arguments it got, one a line.
    void StubUpdater(const QString &name = QStringLiteral("rv7update"))
    {
        const QString path = UpdateFolder() + name;
        // The script fills args.tmp and then renames it, so a test waiting for args.txt does not
        // read half a list. Arguments a and b give the lines a and b.
        ASSERT_TRUE(WriteFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                                    "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Empty as long as args.txt is not there. An updater started without arguments still leaves
    // one line break, since printf runs its format once.
    QString UpdaterArgs() const
    {
        QFile f(UpdateFolder() + QStringLiteral("args.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static QByteArray Offer(const char *version, const char *more = "")
    {
        return QByteArray("[Update]\nlatestVersion=") + version + "\n" + more;
    }

    QTemporaryDir root;
    testsupport::LocalHttpServer server;
    TUpdateFunc func;
    QList<SeenWindow> windows;
    QList<int> endCodes;
    int answer = platform::mrYes;
    TUpdateFunc::WindowResponder savedResponder;
};

// Every box the check shows, answered OK.
struct Boxes {
    QStringList texts;
    QList<platform::MsgDlgType> types;
    // Declared after the two lists, so it is built after them and destroyed before them. It holds
    // a pointer to this object, which therefore must stay where it is while the responder is in
    // force.
    platform::ScopedMessageResponder responder{[this](platform::MessageRequest &r) {
        texts << r.text;
        types << r.type;
        return int(platform::mrOk);
    }};
};

} // namespace updatetest
