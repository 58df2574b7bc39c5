#pragma once
// "Online Help": the broker's help pages ("CLIENT APP" "OnlineHelp_URL",
// read at each opening). Offered in i-Mode only, and only with an address.
#include "Source/Views/System/TWebPageFrm.h"

class TOnlineHelpFrm : public TWebPageFrm
{
    Q_OBJECT
public:
    explicit TOnlineHelpFrm(QWidget *owner = nullptr);

    QString GetFrameName() const override { return QStringLiteral("onlinehelp"); }
    int GetFrameMenuItemIndex() const override { return 4; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return true; }
    QRect GetDefaultSize() const override;
    bool GetIsVisible() const override;
    TFrameRv7Base *Clone() override;
    void CustomAction(bool isDefault) override;
};
