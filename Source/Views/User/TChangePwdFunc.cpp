/*
 * Runs the password window from the menu and drops the session server's connection afterwards.
 * Execute builds the window, lets an installed responder or else the user answer it, and ignores
 * the modal result. The responder is shared by all instances through one static slot.
 */
#include "Source/Views/User/TChangePwdFunc.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/User/TChangePwdForm.h"

#include <QCoreApplication>

namespace {

TChangePwdFunc::Responder &Installed()
{
    // Built on first use, so it exists whenever SetResponder or Execute first asks for it.
    static TChangePwdFunc::Responder responder;
    return responder;
}

} // namespace

TChangePwdFunc::TChangePwdFunc()
    : m_newCategoryStyle(TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("CLIENT APP"),
                                                                         QStringLiteral("NewCategoryStyle")))
{
}

QString TChangePwdFunc::GetMenuCaption() const
{
    return QCoreApplication::translate("TRv4XdmcbrOfhDiz", "User Password");
}

TChangePwdFunc::Responder TChangePwdFunc::SetResponder(Responder responder)
{
    Responder old = std::move(Installed());
    Installed() = std::move(responder);
    return old;
}

void TChangePwdFunc::Execute(QObject *sender)
{
    TRv7FunctionBase::Execute(sender);
    {
        // The inner block destroys the window before the connection is dropped below.
        TChangePwdForm form(nullptr, false);
        if (const Responder &responder = Installed())
            responder(form);
        else
            form.ShowDefault();
    }
    // The session server was only dialled for the change.
    if (TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance())
        session->DisConnectServer();
}
