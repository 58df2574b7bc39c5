#pragma once
// The window of the risk disclosure and the data disclaimer (one per
// showing), and the two menu functions that open it ("Risk Disclosure",
// not in DB-Mode; "Data Risk Disclosure", when "DataDisclaimer" is set).
//
// Show runs one showing: the window, modal, optionally on top of every
// window, and its answer (1 agreed, anything else declined). A responder
// (tests, the automated login) sees the page first and may answer it at
// once through its buttons; otherwise the window waits for the user.
//
// Main thread only.
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7FunctionBase.h"

#include <functional>

class TRv7AnnouncementFrm;

class TAnnouncementForm : public TFormChild
{
    Q_OBJECT
public:
    TAnnouncementForm(QWidget *owner, bool atStartUp, bool isDisclaimer);
    ~TAnnouncementForm() override;

    TRv7AnnouncementFrm *Page() const { return m_page; }

    // One showing; returns the modal result.
    static int Show(QWidget *owner, bool atStartUp, bool isDisclaimer, bool stayOnTop);

    using Responder = std::function<void(TRv7AnnouncementFrm &page)>;
    // Installs a responder (nullptr: the user answers); returns the old one.
    static Responder SetResponder(Responder responder);

private:
    TRv7AnnouncementFrm *m_page = nullptr;
};

class TAnnouncementFunc : public TRv7FunctionBase
{
public:
    TAnnouncementFunc();
    QString GetFunctionName() const override { return m_name; }
    std::uint8_t GetFunctionCategory() const override { return 11; }
    int GetFunctionMenuItemIndex() const override { return 2; }
    // In the language shown now; the name stays the one registered.
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsVisible() const override;
    void Execute(QObject *sender) override;

private:
    QString m_name;
};

class TDataDisclaimerFunc : public TRv7FunctionBase
{
public:
    TDataDisclaimerFunc();
    QString GetFunctionName() const override { return m_name; }
    std::uint8_t GetFunctionCategory() const override { return 11; }
    int GetFunctionMenuItemIndex() const override { return 3; }
    // In the language shown now; the name stays the one registered.
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    bool GetIsVisible() const override;
    void Execute(QObject *sender) override;

private:
    QString m_name;
};
