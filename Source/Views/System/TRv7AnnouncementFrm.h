#pragma once
// The risk disclosure and the data disclaimer: the broker's page above a
// bar with "Agree" and, at start-up, "Disagree" (declining ends the
// program), or, from the menu, "Not display again" (agreeing stores it, so
// the page is no longer forced at the next start). Shown modally in its own
// window (TAnnouncementForm), which has no caption buttons; Escape does
// nothing.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <functional>

class QCheckBox;
class QPushButton;
class QWidget;
class TEmbeddedWB;

class TRv7AnnouncementFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    TRv7AnnouncementFrm(QWidget *owner, bool atStartUp, bool isDisclaimer);
    ~TRv7AnnouncementFrm() override;

    QString GetFrameName() const override;
    std::uint8_t GetFrameCategory() const override { return 11; }
    QString GetMenuCaption() const override { return GetFrameName(); }
    QString GetTitleCaption() const override { return GetFrameName(); }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return false; }
    TBorderIcons GetBorderIcons() const override { return 0; }
    QRect GetDefaultSize() const override { return QRect(0, 0, 820, 630); }
    void ProcessKeyDownEvent(QObject *sender, std::uint16_t &key, Qt::KeyboardModifiers shift) override;

    // The buttons' clicks.
    void btnAgreeClick();
    void btnDisagreeClick();

    bool IsDisclaimer() const { return m_isDisclaimer; }
    // The settings key of this page's "do not force at start-up" flag.
    QString FlagKey() const;
    // The page's address from the settings.
    QString Address() const;
    // The answer given (1 agreed, 2 declined), 0 while none.
    int Answer() const { return m_answer; }

    // --- Parts.
    TEmbeddedWB *WebBrowser1 = nullptr;
    QWidget *Panel1 = nullptr;
    QCheckBox *cbDisplay = nullptr;
    QPushButton *btnAgree = nullptr;
    QPushButton *btnDisagree = nullptr;

private:
    void LoadPage();
    void Finish(int result);

    int m_pageHeight = 0;
    int m_pageWidth = 0;
    bool m_isDisclaimer = false;
    int m_answer = 0;
};
