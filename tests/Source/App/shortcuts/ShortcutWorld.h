#pragma once
// What the main window's shortcut tests share: a configuration, a session
// with a login id and entitlements, views that publish actions and carry an
// edit, and the log lines written while a test runs.
#include "Source/App/TRv7BaseMain.h"
#include "Source/App/TShortcutAction.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tolvlib/tolvLog.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace shortcuttest {

inline const char *const kMainFile = "[CLIENT APP]\nColor=Plain\n[Plain]\nBackColor=$00000001\n";

// The session every main window of the program reads.
class SessionWorld : public ::testing::Environment
{
public:
    void SetUp() override
    {
        session = std::make_unique<TRv7TestingSessionModel>();
        session->LoginID = QStringLiteral("dealer");
        TRv7BaseSessionModel::SetInstance(session.get());
    }
    void TearDown() override
    {
        TRv7BaseSessionModel::SetInstance(nullptr);
        session.reset();
    }
    std::unique_ptr<TRv7TestingSessionModel> session;
};

inline void SetEntitled(const QString &name, bool on)
{
    TCustomRecordTable &table = TRv7BaseSessionModel::GetInstance()->EntitlementTable();
    table.Take(name.toUpper());
    if (on)
        table.Add(name.toUpper(), std::make_unique<TCustomRecord>(name));
}

inline void SetClientApp(const char *key, const char *value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QString::fromLatin1(key),
                                                 QString::fromLatin1(value));
}

// A view with an edit that publishes actions of the given tags and counts
// how often each fired.
class TestView : public TFrameRv7Base
{
    Q_OBJECT
public:
    TestView(const QString &name, std::vector<int> tags, bool globalKeys = true)
        : m_name(name)
        , m_globalKeys(globalKeys)
    {
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        for (const int tag : tags) {
            auto *action = new TRv7Action(tag, QStringLiteral("key%1").arg(tag), QStringLiteral("Caption %1").arg(tag),
                                          QStringLiteral("Category"), true, this);
            connect(action, &QAction::triggered, this, [this, tag] { ++fired[tag]; });
            m_actions << action;
        }
    }
    QString GetFrameName() const override { return m_name; }
    QList<TRv7Action *> GetActionList() override { return m_actions; }
    bool GetIsGlobalShortCut() const override { return m_globalKeys; }

    QLineEdit *edit = nullptr;
    QHash<int, int> fired;

private:
    QString m_name;
    bool m_globalKeys;
    QList<TRv7Action *> m_actions;
};

// The main window with its screen lock counted.
class TestMain : public TRv7BaseMain
{
    Q_OBJECT
public:
    void HandleManualLockUI(QObject *) override { ++locks; }
    int locks = 0;
};

// Log lines written while it lives.
class LogLines
{
public:
    LogLines()
    {
        Lines().clear();
        tolvLogSetSink([](const QString &line, tolvLogLevel level) { Lines().push_back({line, level}); });
    }
    ~LogLines() { tolvLogSetSink(nullptr); }
    static std::vector<std::pair<QString, tolvLogLevel>> &Lines()
    {
        static std::vector<std::pair<QString, tolvLogLevel>> lines;
        return lines;
    }
    bool Has(const QString &text, tolvLogLevel level) const
    {
        for (const auto &[line, at] : Lines()) {
            if (line.contains(text) && at == level)
                return true;
        }
        return false;
    }
};

// Applies a keyboard map to the registry.
inline void LoadMap(const QStringList &map)
{
    TRv7MainControl::GetInstance()->LoadShortCut(nullptr, &map, false);
}

} // namespace shortcuttest
