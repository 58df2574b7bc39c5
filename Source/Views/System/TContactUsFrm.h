#pragma once
// "Contact Us": the broker's contact page ("CLIENT APP" "ContactUS_URL",
// read at each opening), a modal window. No menu entry without an address.
#include "Source/Views/System/TWebPageFrm.h"

class TContactUsFrm : public TWebPageFrm
{
    Q_OBJECT
public:
    explicit TContactUsFrm(QWidget *owner = nullptr);

    QString GetFrameName() const override { return QStringLiteral("contactus"); }
    int GetFrameMenuItemIndex() const override { return 1; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return true; }
    QRect GetDefaultSize() const override { return AboutFormSize(); }
    bool GetIsVisible() const override;
    TFrameRv7Base *Clone() override;
    void CustomAction(bool isDefault) override;

    // "aboutFormWidth" x "aboutFormHeight", 800 x 600 where not a number.
    static QRect AboutFormSize();
};
