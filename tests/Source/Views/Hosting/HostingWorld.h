#pragma once
// What the hosting-window tests share: a colour scheme with every caption
// colour of its own, a caption font, small views of each kind, and a
// fixture that puts the process-wide desktop back and lets closed windows
// go.
#include "Source/Views/TFormChild.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStringList>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hostingtest {

inline const char *const kMainFile =
    "[CLIENT APP]\nColor=Plain\nFontStyle=Fonts\n"
    "[Plain]\nBackColor=$00010203\ncoActiveCaptionColor=$00804020\ncoInactiveCaptionColor=$00909090\n"
    "coActiveCaptionFontColor=$0000FFFF\ncoInactiveCaptionFontColor=$00E0E0E0\ncoSystemButtonColor=$00112233\n"
    "coActiveTabColor=$00445566\nTitleFontColor=$00778899\ncoBorderColor=$00AABBCC\n"
    "coActiveSheetBorderColor=$00DDEEFF\n"
    "[Fonts]\nCaptionFont=\"DejaVu Sans\",1,9\n";

// A view that counts what its window tells it and keeps one edit.
class CountingView : public TFrameRv7Base
{
public:
    explicit CountingView(const QString &frameName = QStringLiteral("PriceView"), bool dialog = false,
                          bool single = false)
        : m_frameName(frameName)
        , m_dialog(dialog)
        , m_single(single)
    {
        setObjectName(frameName);
        Edit = new QLineEdit(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Edit);
        layout->addStretch();
    }
    QString GetFrameName() const override { return m_frameName; }
    bool GetIsDialog() const override { return m_dialog; }
    bool GetIsSingleInstance() const override { return m_single; }
    QRect GetDefaultSize() const override { return DefaultSize; }
    TBorderIcons GetBorderIcons() const override { return Icons; }
    QList<TTolvButton *> GetTolvButton() override
    {
        Calls << QStringLiteral("buttons");
        QList<TTolvButton *> list;
        for (const auto &button : Buttons)
            list << button.get();
        return list;
    }
    void SetLayoutData(const QByteArray &bytes) override
    {
        Calls << QStringLiteral("layout");
        TFrameRv7Base::SetLayoutData(bytes);
    }
    void ProcessActivateEvent(QObject *) override { Calls << QStringLiteral("activate"); }
    void ProcessDeactivateEvent(QObject *) override { Calls << QStringLiteral("deactivate"); }
    void ProcessCloseEvent(QObject *) override { Calls << QStringLiteral("close"); }
    void ProcessKeyDownEvent(QObject *, std::uint16_t &key, Qt::KeyboardModifiers) override
    {
        Keys << key;
        if (key == TakenKey)
            key = 0;
    }

    // Adds a factory button of the kind; returns it.
    TTolvButton *AddButton(int kind)
    {
        Buttons.push_back(TTolvBtnFactory::GetInstanse()->GetButton(kind));
        return Buttons.back().get();
    }

    QRect DefaultSize;
    TBorderIcons Icons = biSystemMenu | biMinimize | biMaximize;
    QStringList Calls;
    QList<std::uint16_t> Keys;
    std::uint16_t TakenKey = 0;
    QLineEdit *Edit = nullptr;
    std::vector<std::unique_ptr<TTolvButton>> Buttons;

private:
    QString m_frameName;
    bool m_dialog;
    bool m_single;
};

// Lets windows closed (or outer windows given up) during a test go.
inline void FlushDeletes()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Hosting : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        for (TFormChild *form : TFormChild::ScreenOrder())
            delete form;
        FlushDeletes();
        Reset();
    }
    static void Reset()
    {
        TRv7Desktop *desktop = TRv7Desktop::GetInstance();
        desktop->SetDockingMode(true);
        desktop->SetMainForm(nullptr);
        desktop->SetMainFormShown(false);
        desktop->SetDockHost(nullptr);
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Url_Learning"),
                                                     QString());
    }
    // A window around a new view, owned by the desktop of windows (freed at
    // TearDown unless the test closes it).
    static TFormChild *Open(CountingView *view, bool restored = false)
    {
        return new TFormChild(nullptr, restored, view);
    }
};

} // namespace hostingtest
