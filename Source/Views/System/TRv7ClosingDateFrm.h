#pragma once
// "Last Day for Open": the broker's closing-date notice ("CLIENT APP"
// "ClosingDateURL", read when the view is made), opened by its name
// ("Closing Date") or a saved desktop, never from a menu. "Do not display
// today" keeps the choice and the day in the user's settings.
#include "Source/Views/System/TWebPageFrm.h"

class QCheckBox;
class QPushButton;

class TRv7ClosingDateFrm : public TWebPageFrm
{
    Q_OBJECT
public:
    explicit TRv7ClosingDateFrm(QWidget *owner = nullptr);

    QString GetFrameName() const override { return QStringLiteral("Closing Date"); }
    int GetFrameMenuItemIndex() const override { return 0; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return QRect(0, 0, 800, 600); }
    bool GetIsVisible() const override { return false; }
    TFrameRv7Base *Clone() override;
    void CustomAction(bool isDefault) override;

    void NotDislayClick();
    QString Address() const { return m_address; }

    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QCheckBox *NotDislay = nullptr;
    QPushButton *BtnOK = nullptr;

private:
    QString m_address;
};
