#pragma once
// "CheckUpdate" (Help > Check Update): asks the update server what version
// it offers and, when that is newer than the installed package and the user
// agrees, starts the installed updater and ends the program so that the
// updater can replace it.
//
// The main window runs it automatically at its start ("IsManualUpdate=n":
// no box when all is well, an alert before the confirmation unless the user
// turned it off); from the menu it is manual and says how it ended. Only one
// check runs at a time: one asked for while another waits does nothing.
//
// The client reads the description and the release note and asks the
// size of the setup package; it never runs anything it downloads. The
// updater, which fetches and installs the package, must check what it
// fetches itself.
//
// The check waits for the server in nested waits: it is started from the
// menu or the main window's start, never from a line handler. Main thread
// only.
#include "Source/Views/TRv7FunctionBase.h"

#include <QPointer>

#include <functional>
#include <memory>

class QDialog;
class TTCancelUpdateForm;
class TUpdateHttp;

class TUpdateFunc : public TRv7FunctionBase
{
public:
    TUpdateFunc();
    ~TUpdateFunc() override;

    QString GetFunctionName() const override { return QStringLiteral("CheckUpdate"); }
    std::uint8_t GetFunctionCategory() const override { return 11; }
    int GetFunctionMenuItemIndex() const override { return 0; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return QString(); }
    // Shown when an update server is named.
    bool GetIsVisible() const override;
    // "IsManualUpdate" starting with N or n: automatic; else manual.
    void SetupParam(const QStringList &params) override;
    void Execute(QObject *sender) override;

    bool IsManual() const { return m_isManual; }
    // One check; true when it ended in a defined outcome (the updater was
    // started, or the installed version is current).
    bool startUpdate(bool isManual);
    static bool CheckRunning();

    // The progress window, once a check has made it.
    TTCancelUpdateForm *CancelForm() const { return m_cancelForm.get(); }

    // The alert and confirmation windows are modal. A responder (tests)
    // sees each window and answers it instead of the user: it returns the
    // modal result. Returns the old responder.
    using WindowResponder = std::function<int(QDialog &window)>;
    static WindowResponder SetWindowResponder(WindowResponder responder);

private:
    bool RunCheck(bool isManual, bool &reachedResult);
    void Fail(bool isManual) const;
    static int ShowModal(QDialog &window);
    static void EndProgram();

    bool m_isManual = true;
    std::unique_ptr<TUpdateHttp> m_http;
    std::unique_ptr<TTCancelUpdateForm> m_cancelForm;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
