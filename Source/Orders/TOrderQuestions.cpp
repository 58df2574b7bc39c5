/*
 * Puts the order control's questions to the user and returns the answer as a platform::mr code.
 * Default handles general messages, Order asks about an order text, and Reset asks only while
 * m_tradingPassword is set; the same flag chooses which box Order shows.
 */
#include "Source/Orders/TOrderQuestions.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/tolvWarningBox.h"
#include "tickpanes/RV7Dialogs.h"

#include <QCoreApplication>

namespace {

// The control's texts, in its translation context.
QString Tr(const char *text)
{
    return QCoreApplication::translate("TOrderActionControl", text);
}

} // namespace

QString TOrderQuestions::KindCaption(int kind)
{
    switch (kind) {
    case 1: return Tr("BUY");
    case 2: return Tr("SELL");
    case 3: return Tr("DEPOSIT");
    case 4: return Tr("WITHDRAW");
    default: return QString();
    }
}

int TOrderQuestions::Default(const QString &text, platform::MsgDlgType dlgType, int buttons, int kind,
                             bool askPassword) const
{
    // Only mbOK on its own is told apart; any other value of buttons is not passed on to the
    // warning box.
    if (buttons == platform::mbOK) {
        // An information box: whatever closed it, the caller goes on.
        RV7MessageDlg(text, dlgType, buttons, kind);
        return platform::mrOk;
    }
    const QString title = Tr("Confirm") + QLatin1Char('?');
    if (kind == 0)
        return tolvWarningBoxEx(title, text, m_defaultNo, askPassword);
    platform::TColor color = platform::RGB(0xFF, 0xFF, 0xFF);
    // DEPOSIT (3) shares the buy row's colour and WITHDRAW (4) the sell row's, both from the
    // user's scheme. Any other non-zero kind stays white with an empty caption.
    if (kind >= 1 && kind <= 4) {
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        const QString scheme = config->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("color"));
        const bool buyRow = kind == 1 || kind == 3;
        color = config->GetColorValue(scheme, buyRow ? QStringLiteral("coOrdBkBuyRowBground")
                                                     : QStringLiteral("coOrdBkSellRowBground"));
    }
    return tolvWarningBoxEx(title, text, m_defaultNo, askPassword, color, KindCaption(kind));
}

int TOrderQuestions::Order(const QString &text, bool askPassword) const
{
    if (m_tradingPassword)
        return tolvWarningBox(QString(), text, platform::mrYes, askPassword);
    // A fixed true stands where Default passes m_defaultNo, so that setting has no effect here.
    return tolvWarningBoxEx(Tr("Confirm") + QLatin1Char('?'), text, true, askPassword);
}

int TOrderQuestions::Reset(const QString &text) const
{
    // Without a trading password nothing is asked and the caller gets mrOk at once.
    if (!m_tradingPassword)
        return platform::mrOk;
    return tolvWarningBox(QString(), text, platform::mrYes, false);
}
