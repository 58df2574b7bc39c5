#pragma once
// A main window with a screen lock, two registered views, an injected
// clock, answered message boxes, and a way to act inside the unlock
// dialog's modal loop without blocking the test.
#include "Source/App/TMainMenuHolds.h"
#include "Source/App/TRv7BaseMain.h"
#include "Source/App/TRv7UILock.h"
#include "Source/App/TUnlockForm.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/IdleTime.h"
#include "platform/MessageSeam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace locktest {

inline void Store(const char *key, const QString &value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QLatin1String(key), value);
}

class NamedView : public TFrameRv7Base
{
public:
    explicit NamedView(QString name)
        : m_name(std::move(name))
    {
        setObjectName(m_name.simplified().remove(u' '));
        DefaultDockPosition = 5;
        auto *layout = new QVBoxLayout(this);
        layout->addStretch();
    }
    QString GetFrameName() const override { return m_name; }
    bool GetIsSingleInstance() const override { return false; }
    TFrameRv7Base *Clone() override { return new NamedView(m_name); }

private:
    QString m_name;
};

// The main window's part: the manual-lock shortcut locks; a test may look
// on as a layout loads.
class LockingMain : public TRv7BaseMain
{
public:
    TRv7UILock *Lock = nullptr;
    std::function<void()> OnLoadLayout;
    void HandleManualLockUI(QObject *sender) override
    {
        if (Lock)
            Lock->HandleManualLockUI(sender);
    }
    bool LoadLayout(const QString &fileName, bool isDefault, QString *error = nullptr) override
    {
        if (OnLoadLayout)
            OnLoadLayout();
        return TRv7BaseMain::LoadLayout(fileName, isDefault, error);
    }
};

class LockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Store("DockMode", QStringLiteral("Y"));
        Store("LockDocking", QStringLiteral("N"));
        Store("RunTimeLayout", QStringLiteral("N"));
        Store("AutoLockUI", QStringLiteral("Y"));
        Store("AutoLockInterval", QStringLiteral("5"));
        for (const char *name : {"Order Book", "Trades"})
            TRv7MainControl::GetInstance()->RegisterFrame(0, std::make_unique<NamedView>(QLatin1String(name)));
        main = std::make_unique<LockingMain>();
        main->setGeometry(40, 40, 900, 600);
        main->show();
        QFile::remove(TRv7UILock::LockFileName());
        // A folder some case put in the file's place.
        QDir(TRv7UILock::LockFileName()).removeRecursively();
    }
    void TearDown() override
    {
        lock.reset();
        for (TFormChild *form : TFormChild::ScreenOrder())
            delete form;
        Flush();
        main.reset();
        Flush();
        TRv7MainControl::GetInstance()->FreeFunctions();
    }

    // The lock as the main window makes it; the menu (what its holds
    // apply) and the layout loads are recorded.
    void MakeLock()
    {
        TRv7UILock::Host host;
        host.HoldMainMenu = [this](const QString &holder) { return holds.Take(holder); };
        host.LoadDefaultLayout = [this] { ++defaultLoads; };
        host.LoadClientDefaultLayout = [this] { ++clientLoads; };
        host.CloseAsExit = [this] {
            ++exits;
            if (OnExit)
                OnExit();
        };
        lock = std::make_unique<TRv7UILock>(*main, host);
        main->Lock = lock.get();
        lock->SetLoginPassword(QStringLiteral("Pa ss"));
    }

    static void Flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    static TFormChild *Open(const char *name)
    {
        TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QLatin1String(name), QString());
        return TFormChild::ScreenOrder().isEmpty() ? nullptr : TFormChild::ScreenOrder().first();
    }
    static int Windows(const char *name)
    {
        int count = 0;
        for (TFormChild *form : TFormChild::ScreenOrder()) {
            if (form->View() && form->View()->GetFrameName() == QLatin1String(name) && form->HostWindow()->isVisible())
                ++count;
        }
        return count;
    }

    // Runs act inside the unlock dialog's modal loop once it is up; act
    // must end the dialog (unlock or logout). A dialog still up after a
    // bound is logged out of, so a failing test cannot hang.
    void WhileLocked(std::function<void(TUnlockForm &)> act)
    {
        auto pending = std::make_shared<std::function<void(TUnlockForm &)>>(std::move(act));
        auto *poll = new QTimer(main.get());
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, pending, started] {
            TUnlockForm *form = lock ? lock->UnlockForm() : nullptr;
            if (form && form->isVisible() && *pending) {
                auto run = std::move(*pending);
                *pending = nullptr;
                ++dialogsSeen;
                run(*form);
            } else if (form && form->isVisible() && started->elapsed() > 30000) {
                ADD_FAILURE() << "the unlock dialog was left up";
                form->LogoutButton()->setEnabled(true);
                form->logoutBitBtnClick();
            }
            if (!*pending && !(form && form->isVisible()))
                poll->deleteLater();
        });
        poll->start(5);
    }

    static void Type(TUnlockForm &form, const QString &text) { form.PasswordEdit()->setText(text); }

    qint64 now = 10'000'000;
    platform::ScopedMsClock clock{[this] { return now; }};
    QStringList boxes;
    platform::ScopedMessageResponder answers{[this](platform::MessageRequest &request) {
        boxes << request.text;
        return int(platform::mrOk);
    }};
    std::unique_ptr<LockingMain> main;
    QList<bool> menu;
    TMainMenuHolds holds{[this](bool enabled) { menu << enabled; }};
    std::unique_ptr<TRv7UILock> lock;
    int defaultLoads = 0;
    int clientLoads = 0;
    int exits = 0;
    int dialogsSeen = 0;
    std::function<void()> OnExit;
};

} // namespace locktest
