#pragma once
// The session model that talks to the session server: it sends the login,
// re-login, password, cash-password, verify and logout lines, reads the
// replies and announces each outcome on the session's channels.
//
// Nothing secret reaches the log: passwords are logged as "****" and the
// session id is masked in every logged line.
#include "Source/Core/Config/TExternalIPLookup.h"
#include "Source/Links/TRv7BaseSessionModel.h"

#include <functional>
#include <memory>

class tolvServiceClient;

class TRv7TestingSessionModel : public TRv7BaseSessionModel
{
    Q_OBJECT
public:
    // Makes the session-server client for a configuration section. The
    // connection manager installs the factory of the network mode; without
    // one a direct verified-service client of the section is made.
    using ClientFactory = std::function<std::unique_ptr<tolvServiceClient>(const QString &section, bool encrypt)>;
    static void SetClientFactory(ClientFactory factory);

    explicit TRv7TestingSessionModel(QObject *parent = nullptr);
    ~TRv7TestingSessionModel() override;

    void DisConnectServer() override;

    tolvServiceClient *Client() const { return m_client.get(); }
    bool ChangingPassword = false;
    bool Verifying = false;

    // One reply line of the session server.
    void ProcessStockMessage(const QByteArray &line);
    void ProcessSocketStatus(bool connected);

protected:
    int DoLogin(const QString &userId, const QString &password, std::uint8_t loginType, const QString &version,
                const QString &applicationId) override;
    int DoReLogin(const QString &userId, const QString &password, std::uint8_t loginType, const QString &version,
                  const QString &applicationId) override;
    int DoChangePassword(const QString &loginId, const QString &newPassword, std::uint8_t loginType,
                         const QString &oldPassword) override;
    int DoChangeCashPassword(const QString &loginId, const QString &newPassword, std::uint8_t loginType,
                             const QString &tag74, const QString &oldPassword) override;
    int DoVerify(const QString &sessionId) override;
    int DoLogout(const QString &sessionId) override;

public:
    // Connects first when the connection is down (reconnect on); the main
    // window dials the session server again this way to log out.
    void EnsureConnected();

private:
    void CreateSocket();
    void FreeSocket();
    // Builds and sends the login line once the workstation's address is known.
    void SendLogin(bool relogin, std::uint8_t suffixType, const QString &version, const QString &applicationId);
    void SendLoginLine(bool relogin, std::uint8_t suffixType, const QString &version, const QString &applicationId,
                       const QString &address);
    void Send(const QString &line);
    void ProcessEntitle(const class TAttrObject &reply);
    void ProcessErrorMessage(int code, const QString &text, const QString &extra);
    void FireResponse(const TResponceObject &response);

    std::unique_ptr<tolvServiceClient> m_client;
    TExternalIPLookup m_addressLookup;
};
