/*
 * Holds the process-wide session model and the part of its work that does not depend on the
 * connection. The public requests hand their arguments to the Do... methods of a derived class,
 * and a timer starts the periodic verification the same way. g_installed is the state shared by
 * the whole program: GetInstance fills it on demand, SetInstance replaces it, and the entitlement
 * source for user profiles reads it. The text helpers turn full-width input into ASCII and tell
 * why a typed text cannot be sent.
 */
#include "Source/Links/TRv7BaseSessionModel.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7ModelManager.h"
#include "platform/CodePage.h"

#include <QCoreApplication>

namespace {
// The installed model (borrowed) and the one made on demand (owned).
TRv7BaseSessionModel *g_installed = nullptr;
// Set only by GetInstance; while it holds a model, g_installed normally points to that same
// object.
std::unique_ptr<TRv7BaseSessionModel> g_made;
constexpr int kGbCodePage = 936;
} // namespace

QByteArray SBC2DBC(const QByteArray &gbText)
{
    QByteArray out;
    out.reserve(gbText.size());
    const qsizetype n = gbText.size();
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(gbText[i]);
        const auto next = static_cast<unsigned char>(i + 1 < n ? gbText[i + 1] : '\0');
        if (c == 0xA3) {
            // The trail byte is the ASCII code plus 0x80: a full-width "1" is A3 B1, and B1 - 80
            // gives 31, the plain digit.
            out += char(next - 0x80);
            i += 2;
        } else if (c > 0xA3) {
            // Both bytes are taken in one step, so a trail byte of A1 or A3 is not read as the
            // start of another character. The length test keeps the NUL that stands in for a
            // missing next byte out of the result.
            out += char(c);
            if (i + 1 < n)
                out += char(next);
            i += 2;
        } else if (c == 0xA1 && next == 0xA1) {
            out += "   ";
            i += 2;
        } else {
            out += char(c);
            i += 1;
        }
    }
    return out;
}

QString SBC2DBC(const QString &text)
{
    if (text.isEmpty())
        return text;
    // The conversion works on lead bytes, so the text makes a round trip through the GB code page.
    return platform::ToUnicode(SBC2DBC(platform::FromUnicode(text, kGbCodePage)), kGbCodePage);
}

QString TypedWireTextProblem(const QString &typed)
{
    // Converting first also catches the full-width forms: a full-width bar is A3 FC, which becomes
    // 7C, the field separator "|".
    const QString text = SBC2DBC(typed);
    if (text.contains(u'|'))
        return QCoreApplication::translate("Rv7SessionModel", "The character \"|\" cannot be used.");
    if (text.contains(u'\r') || text.contains(u'\n'))
        return QCoreApplication::translate("Rv7SessionModel", "A line break cannot be used.");
    // Two round trips are compared: the typed text through the GB code page that SBC2DBC uses, and
    // the converted text through the default code page of the platform functions. A character that
    // comes back different would reach the server as another one.
    if (platform::ToUnicode(platform::FromUnicode(typed, kGbCodePage), kGbCodePage) != typed
        || platform::ToUnicode(platform::FromUnicode(text)) != text)
        return QCoreApplication::translate("Rv7SessionModel",
                                           "A character that the server's code page cannot carry cannot be used.");
    return QString();
}

namespace {
// Server-filled user profiles share the installed session's entitlements.
void InstallEntitlementSource()
{
    static const bool installed = [] {
        // The function reads g_installed at each call, so registering once is enough even when the
        // model is replaced later; with no model it yields null.
        TiUserProfile::SetSessionEntitlementSource(
            []() -> TCustomRecordTable * { return g_installed ? &g_installed->EntitlementTable() : nullptr; });
        return true;
    }();
    (void)installed;
}
} // namespace

TRv7BaseSessionModel *TRv7BaseSessionModel::GetInstance()
{
    InstallEntitlementSource();
    if (!g_installed) {
        // After SetInstance(nullptr) or the end of the installed model, the next call comes here
        // again and makes a new one.
        g_made = TRv7ModelManager::GetInstance()->GetModel(0);
        g_installed = g_made.get();
    }
    return g_installed;
}

void TRv7BaseSessionModel::SetInstance(TRv7BaseSessionModel *model)
{
    InstallEntitlementSource();
    // The new pointer is stored before the old model is freed, because that model's destructor
    // clears g_installed if it still points to itself.
    g_installed = model;
    if (g_made && g_made.get() != model)
        g_made.reset();
}

TRv7BaseSessionModel::TRv7BaseSessionModel(QObject *parent)
    : TRv7BaseModel(parent)
{
    // The timer is only prepared here; it does not run until SetVerifyInterval starts it.
    m_verifyTimer = new QTimer(this);
    m_verifyTimer->setInterval(DefaultVerifyInterval);
    connect(m_verifyTimer, &QTimer::timeout, this, &TRv7BaseSessionModel::OnVerifyTimer);
}

TRv7BaseSessionModel::~TRv7BaseSessionModel()
{
    // Without this, GetInstance would go on returning a destroyed model. A model that was already
    // replaced leaves its successor in place.
    if (g_installed == this)
        g_installed = nullptr;
}

int TRv7BaseSessionModel::Login(const QString &userId, const QString &password, std::uint8_t loginType,
                                const QString &version, const QString &applicationId, const QString &,
                                const QString &)
{
    // Stored before the request goes out, so DoLogin already sees the new type; reLogin leaves the
    // stored type as it is.
    LoginType = loginType;
    return DoLogin(userId, password, loginType, version, applicationId);
}

int TRv7BaseSessionModel::reLogin(const QString &userId, const QString &password, std::uint8_t loginType,
                                  const QString &version, const QString &applicationId, const QString &,
                                  const QString &)
{
    return DoReLogin(userId, password, loginType, version, applicationId);
}

int TRv7BaseSessionModel::ChangePassword(const QString &loginId, const QString &newPassword, std::uint8_t loginType,
                                         const QString &, const QString &oldPassword)
{
    return DoChangePassword(loginId, newPassword, loginType, oldPassword);
}

int TRv7BaseSessionModel::ChangeCashPassword(const QString &loginId, const QString &newPassword,
                                             std::uint8_t loginType, const QString &tag74,
                                             const QString &oldPassword)
{
    return DoChangeCashPassword(loginId, newPassword, loginType, tag74, oldPassword);
}

int TRv7BaseSessionModel::Logout(const QString &sessionId)
{
    return DoLogout(sessionId);
}

bool TRv7BaseSessionModel::CheckEntitlement(const QString &name) const
{
    return Entitlements.Contains(name.toUpper());
}

void TRv7BaseSessionModel::ClearEntitlement()
{
    Entitlements.Clear();
}

void TRv7BaseSessionModel::SetVerifyInterval(int minutes)
{
    // A zero or negative interval would verify in a busy loop.
    if (minutes <= 0)
        return;
    // Minutes become milliseconds: 5 gives 300000, the same as the default.
    VerifyInterval = minutes * 60000;
    m_verifyTimer->setInterval(VerifyInterval);
    // Starting a running timer restarts its period, so the next verification comes a full interval
    // after this call.
    m_verifyTimer->start();
}

void TRv7BaseSessionModel::OnVerifyTimer()
{
    DoVerify(GetSessionID());
}

void TRv7BaseSessionModel::RegisterChannelizeCallback(const QString &channel, void *custom,
                                                      TChangeNotifyEvent callback)
{
    m_notifier.RegisterChannelizedCallback(channel, std::move(callback), custom);
}

void TRv7BaseSessionModel::RemoveChannelizeCallback(const QString &channel, void *custom)
{
    // Only the channel and the custom value identify the listener, so the caller must pass the
    // same pointer it registered with.
    m_notifier.RemoveChannelizedCallback(channel, custom);
}

QString TRv7BaseSessionModel::OperatorCodeSetting(int connectionMode)
{
    const bool network = connectionMode == cmIMode || connectionMode == cmAEMode;
    const QString value = TUserConfigMgr::GetInstance()->GetStrValue(
        QStringLiteral("CLIENT APP"), network ? QStringLiteral("IRVOverrideOP") : QStringLiteral("RVOverrideOP"));
    if (!value.isEmpty())
        return value;
    return network ? QStringLiteral("I") : QStringLiteral("D");
}

void TRv7BaseSessionModel::LoadOperatorCode()
{
    // The code is a copy taken now; a later change of mode or setting shows only after another
    // call.
    OperatorCode = OperatorCodeSetting(Rv7ConnectionMode());
}
