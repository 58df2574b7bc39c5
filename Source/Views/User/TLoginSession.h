#pragma once
// The login window: login id, password, region, server, network mode and
// language. It makes the run's session model, installs it as the
// process-wide one, sends the login through it and closes with
// platform::mrOk once the session server has accepted it. It closes with
// platform::mrCancel on Cancel (or the title bar's close button) and when
// the password has expired (LastErrorCode 12). Using up the allowed attempts
// ends the program (Rv7Terminate, exit code 1).
//
// The session model outlives the window: it belongs to the application
// object and stays the process-wide model for the run. A later login window
// replaces it.
//
// The start-up context reads, after exec(): the result, LastErrorCode,
// RememberMe() and Session; it sets OnInstanceLogin before showing the
// window and calls DoInstanceLogin once the user's instance is up.
//
// Main thread only.
#include "Source/Links/TPingInfo.h"
#include "Source/Links/TRegionServerSelection.h"
#include "Source/Links/TRv7TestingSessionModel.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class TLoginSession;
}
class QLabel;
class TResponceObject;
class TRv7BaseSessionModel;

class TLoginSession : public QDialog
{
    Q_OBJECT
public:
    // The window has no owner window (a taskbar button of its own); owner
    // is accepted for symmetry with the other windows and not used.
    TLoginSession(QWidget *owner, int allowedAttempts);
    ~TLoginSession() override;

    // --- Actions of the window (public so that the start-up context and
    // the tests drive them as the user does).
    void doLogin();
    void cancelLogin();
    // Logs in again with the session's stored id and password (the
    // start-up context, once the user's instance has announced itself).
    void DoInstanceLogin();
    // Applies the network mode of the chosen cbMode item.
    void cbModeSelect();
    void btnProxyClick();
    void btnNetworkTestClick();
    void rbEngClick();
    void rbChtClick();
    void rbChsClick();
    void ToggleUI(bool enabled);
    // Reads "HTTPTUNNEL" "proxyHost" and "proxyPort" into the tunnel driver
    // when both are set.
    void InitProxySetting();

    // Session channel listeners.
    void processMessage(const TResponceObject &response);
    void processInstanceLogin();
    void OnConnectError(const TResponceObject &response);

    // The remember-me box is ticked.
    bool RememberMe() const;
    // The status panel's text.
    QString StatusText() const;
    QString LoginText() const;
    // The network-mode items shown and their mode names.
    QStringList ModeItems() const;

    int MaxTries = 5;
    int Tries = 0;
    int LastErrorCode = 0;
    // Borrowed: the model belongs to the application object.
    QPointer<TRv7TestingSessionModel> Session;
    // "CLIENT APP" "NetworkMode" (extra modes offered besides direct).
    QString NetworkModes;
    // "Direct", "Tunnel", "Security" in the order of cbMode's items.
    QStringList ModeNames;
    // 1 English, 2 traditional Chinese, 3 simplified Chinese.
    int Language = 1;
    // Called with the window when the session server has named the
    // user's instance.
    std::function<void(TLoginSession *)> OnInstanceLogin;

    // Regions, servers and the network-test records.
    TRegionServerSelection Regions;

    // Closing ends the session listeners' business with the window.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void initUI();
    void FillModeBox(int keepIndex);
    void MirrorBoxes();
    void SetCaption();
    void UpdateColor();
    void PaintBackground();
    void RefreshOK();
    void updateLanguage(int language);
    void HighlightLanguage();
    void loginEditChange();
    void EditReturn(bool fromLoginEdit);
    bool ConnectSecutityLink();
    // Why the typed id or password cannot be sent; empty when they can.
    QString TypedTextProblem() const;
    std::uint8_t LoginType() const;

    std::unique_ptr<Ui::TLoginSession> ui;
    bool m_uiEnabled = true;
};
