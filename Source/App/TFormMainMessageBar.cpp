// The main window's scrolling message bar: its text is fetched again each
// time the broker's ticker item changes.
#include "Source/App/TFormMain.h"

#include "Source/App/TMessageBar.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/TsubItem.h"

#include <QLabel>
#include <QToolBar>

namespace {
QString AppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), key);
}
} // namespace

// The English URL decides whether there is a bar at all: if it is missing or blank, m_messageBar
// stays unset and the two methods below return at once.
void TFormMain::CreateMessageBar()
{
    if (AppValue(QStringLiteral("MessageBarUrl_EN")).trimmed().isEmpty())
        return;
    // Qt parentage ties the widgets together: the window holds the toolbar, the toolbar the panel,
    // the panel the label. m_messageBar is handed the last two as plain pointers.
    auto *holder = new QToolBar(this);
    holder->setObjectName(QStringLiteral("PanelBarHolder"));
    holder->setMovable(false);
    holder->setFloatable(false);
    m_messageBarPanel = new QWidget(holder);
    m_messageBarPanel->setObjectName(QStringLiteral("PanelBar"));
    m_messageBarPanel->setFixedHeight(20);
    m_messageBarPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *label = new QLabel(m_messageBarPanel);
    label->setObjectName(QStringLiteral("lbBarMsg"));
    holder->addWidget(m_messageBarPanel);
    addToolBar(Qt::BottomToolBarArea, holder);
    m_messageBar = std::make_unique<TMessageBar>(m_messageBarPanel, label);
}

void TFormMain::queryBarMessage()
{
    if (!m_messageBar || !m_its)
        return;
    // A BrokerID of 12 subscribes to 12_Ticker.
    const QString key = AppValue(QStringLiteral("BrokerID")) + QStringLiteral("_Ticker");
    // The item's content is ignored, as its change only triggers a new query. A null item leaves
    // the bar without this trigger.
    if (TsubItem *item = m_its->SubscribeSymbol(key))
        item->AddOnData(this, [this](TsubItem *) { updateBarMessage(); });
}

void TFormMain::updateBarMessage()
{
    if (!m_messageBar)
        return;
    const int language = TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"),
                                                                     QStringLiteral("Language"));
    const QString key = TMessageBar::UrlKeyOfLanguage(language);
    // A language without a URL key queries an empty string instead of looking up an empty key in
    // the profile.
    m_messageBar->Query(key.isEmpty() ? QString() : AppValue(key));
}
