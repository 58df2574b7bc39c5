/*
 * Keeps a two-column table of connection states and lets the user move the data connections to
 * another site. Sockets from the connection manager and records from the bus both end in
 * UpdateServerState, which finds or appends a row through m_states, so both sources update the
 * same rows. Clone builds the live view: it loads the alternative sites, registers the bus
 * callbacks and sets m_registered, which the destructor tests before it unhooks them. A site
 * chosen in the network test goes to HandleSwitchConnection, which reads its addresses from the
 * ini file and then announces the switch on the bus.
 */
#include "Source/Views/System/TRv7ServerStateFrm.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Links/TRegionServerSelection.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerInstance.h"
#include "Source/Links/TSocketInstance.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/System/TServerStateCallbackItem.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "Source/Views/User/TNetworkTest.h"
#include "platform/Colors.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"
#include "ui_TRv7ServerStateFrm.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace {

const QString kRv7ServerStateFrmClientApp = QStringLiteral("CLIENT APP");
// The destructor unhooks these channels, so the list has to match the registrations in Clone: the
// callbacks there hold a raw view pointer, and one left behind would be called after the view is
// gone.
const char *const kChannels[] = {"CID_SERVERSTATE", "CID_SERVERSTATEHEARTBEAT", "CID_SWITCHSERVERUPDATE",
                                 "CID_COLORUPDATE", "CID_USERCONFIGUPDATE"};
// The switch-connection caption button.
constexpr int kSwitchButtonKind = 20;

bool NewCategoryStyle()
{
    const QString v = TRv7ApplicationProfile::GetInstance()->getValue(kRv7ServerStateFrmClientApp, QStringLiteral("NewCategoryStyle"));
    return v.startsWith(u'Y') || v.startsWith(u'y');
}

} // namespace

TRv7ServerStateFrm::TRv7ServerStateFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7ServerStateFrm>())
{
    ui->setupUi(this);
    // The base names every view; this one goes by the form's name.
    setObjectName(QStringLiteral("svrStateWindow"));
    m_grid = ui->gridState;
    // The grid is the model's parent and deletes it. Column widths can be set only once the model
    // is attached, because the header has no sections before that.
    m_model = new QStandardItemModel(0, 2, m_grid);
    SetColumnTitles();
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(0, 200);
    m_grid->setColumnWidth(1, 200);
    // Designer keeps point sizes; the grid's font is 13 pixels high.
    QFont font = m_grid->font();
    font.setPixelSize(13);
    m_grid->setFont(font);
    m_connected = QColor(Qt::green);
    m_disconnected = QColor(Qt::red);
    InitUI();
}

void TRv7ServerStateFrm::SetColumnTitles() { m_model->setHorizontalHeaderLabels({tr("Server"), tr("Status")}); }

void TRv7ServerStateFrm::changeEvent(QEvent *event)
{
    // Only the titles are translated again here; a row's status text follows with its next
    // UpdateServerState. The model test covers an event that arrives before the constructor has
    // made the model.
    if (event->type() == QEvent::LanguageChange && m_model) {
        SetColumnTitles();
    }
    TFrameRv7Base::changeEvent(event);
}

TRv7ServerStateFrm::~TRv7ServerStateFrm()
{
    if (m_registered) {
        TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
        for (const char *channel : kChannels)
            bus->RemoveChannelizedCallback(QLatin1String(channel), this);
    }
}

int TRv7ServerStateFrm::GetFrameGroupIndex() const
{
    return NewCategoryStyle() ? 2 : 1;
}

int TRv7ServerStateFrm::GetFrameMenuItemIndex() const
{
    return NewCategoryStyle() ? 6 : 1;
}

QString TRv7ServerStateFrm::GetMenuCaption() const
{
    return tr("Server Status");
}

QRect TRv7ServerStateFrm::GetDefaultSize() const
{
    // Every row of the grid is as tall as its tallest kind: the title row
    // or a data row. The header's own height is known only once it has been
    // laid out, its hint at once.
    const int rowHeight = std::max({m_grid->horizontalHeader()->height(), m_grid->horizontalHeader()->sizeHint().height(),
                                    m_grid->verticalHeader()->defaultSectionSize()});
    // One extra row for the titles and 35 pixels on top: three servers at a row height of 30 give
    // 30 * 4 + 35 = 155. On a screen 1080 high the result is capped at 540.
    int h = rowHeight * (RowCount() + 1) + 35;
    if (const QScreen *screen = QApplication::primaryScreen())
        h = std::min(h, screen->size().height() / 2);
    return {0, 0, 415, h};
}

TFrameRv7Base *TRv7ServerStateFrm::Clone()
{
    auto *view = new TRv7ServerStateFrm(nullptr);
    view->initializeFrame();
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    bus->RegisterChannelizedCallback(
        QStringLiteral("CID_SERVERSTATE"),
        [view](void *data, void *) {
            if (data)
                view->UpdateServerState(*static_cast<const TServerStateCallbackItem *>(data));
        },
        view, view);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_SERVERSTATEHEARTBEAT"), [view](void *, void *) { view->InitUI(); },
                                     view, view);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_SWITCHSERVERUPDATE"), [view](void *, void *) { view->RefreshUI(); },
                                     view, view);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), [view](void *, void *) { view->updateColor(); },
                                     view, view);
    bus->RegisterChannelizedCallback(QStringLiteral("CID_USERCONFIGUPDATE"), [view](void *, void *) { view->updateFont(); },
                                     view, view);
    view->m_registered = true;
    // Runs after the registrations; updateColor also calls InitUI, which repaints the rows that
    // the constructor made in the default colours.
    view->updateColor();
    view->updateFont();
    return view;
}

void TRv7ServerStateFrm::initializeFrame()
{
    initialPingInfoList();
}

QList<TTolvButton *> TRv7ServerStateFrm::GetTolvButton()
{
    QList<TTolvButton *> buttons;
    if (TRv7ApplicationProfile::GetInstance()->ConnectionMode != TRv7ApplicationProfile::IMode || m_pings.Count() <= 1)
        return buttons;
    if (!m_switchButton) {
        // Made on the first request and kept, so that later calls hand out the same button; the
        // list carries a plain pointer and the view stays the owner.
        m_switchButton = TTolvBtnFactory::GetInstanse()->GetButton(kSwitchButtonKind);
        if (!m_switchButton)
            return buttons;
        m_switchButton->Status = 0;
        m_switchButton->OnClick = [this](TTolvButton &sender) { handleTolvBtnClick(sender); };
    }
    buttons << m_switchButton.get();
    return buttons;
}

void TRv7ServerStateFrm::handleTolvBtnClick(TTolvButton &)
{
    TNetworkTest dialog(this, m_pings.List());
    dialog.OnSelectKey = [this](const QString &key) { HandleSwitchConnection(key); };
    dialog.exec();
}

// --- Rows.

void TRv7ServerStateFrm::InitUI()
{
    // Can run again without clearing, as the heartbeat channel and updateColor do: a record whose
    // key is known updates its row instead of adding one.
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    const bool several = session && !session->InstanceList.isEmpty();
    if (several) {
        for (int i = 0; i < manager->Servers.Count(); ++i)
            ProcessSocketInstance(manager->Servers.GetByIndex(i)->GetSocketInstance(QStringLiteral("ITS")));
    } else {
        ProcessSocketInstance(manager->ITSSocket);
    }
    ProcessSocketInstance(manager->PRCDDSSocket);
    if (TRv7ApplicationProfile::GetInstance()->CustomView)
        return;
    ProcessSocketInstance(manager->ORDDEPDDSSocket);
    ProcessSocketInstance(manager->StockPriceDDSSocket);
    ProcessSocketInstance(manager->FuturePriceDDSSocket);
    const bool marginSim = session && session->CheckEntitlement(QStringLiteral("MarginSim"));
    for (int i = 0; i < manager->Servers.Count(); ++i) {
        const TServerInstance *instance = manager->Servers.GetByIndex(i);
        for (int s = 0; s < instance->Sockets.Count(); ++s) {
            TSocketInstance *socket = instance->Sockets.GetByIndex(s);
            // A "MARGIN" socket gets a row only when the session grants "MarginSim"; without a
            // session the flag is false and the socket is skipped.
            if (socket && socket->Name == QLatin1String("MARGIN") && !marginSim)
                continue;
            ProcessSocketInstance(socket);
        }
    }
}

void TRv7ServerStateFrm::ProcessSocketInstance(TSocketInstance *socket)
{
    if (!socket)
        return;
    TServerStateCallbackItem record;
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Several instances would all carry the name "ITS", so the instance id goes in front: id "A"
    // with no server name becomes "A_ITS". Other sockets show their server name, or their own name
    // when that is empty.
    if (session && !session->InstanceList.isEmpty() && socket->Name == QLatin1String("ITS"))
        record.Name = socket->InstanceID + u'_' + (socket->ServerName.isEmpty() ? QStringLiteral("ITS") : socket->ServerName);
    else
        record.Name = socket->ServerName.isEmpty() ? socket->Name : socket->ServerName;
    if (TRv7ApplicationProfile::GetInstance()->MaskAddress)
        record.Alias = socket->Alias;
    record.Address = QStringLiteral("%1:%2").arg(socket->Host).arg(socket->Port);
    record.Status = socket->Connected ? 0 : 1;
    UpdateServerState(record);
}

void TRv7ServerStateFrm::UpdateServerState(const TServerStateCallbackItem &record)
{
    QString text = tr("Connected");
    QColor colour = m_connected;
    // Any status other than 1 counts as connected.
    if (record.Status == 1) {
        text = tr("Disconnected");
        colour = m_disconnected;
    }
    const TOrderActionControl *actions = TOrderActionControl::GetInstance();
    // An abnormal host status changes only the colour; the text still tells the state of the
    // connection itself.
    if (actions && !actions->HostStatusNormal())
        colour = m_disconnected;
    const QString key = record.GetKey();
    auto it = m_states.find(key);
    if (it == m_states.end()) {
        // The caption is built once, when the key is first seen, and later records change only the
        // status. That is why a switch of servers goes through RefreshUI, which drops the rows
        // first.
        TServerState state;
        if (TRv7ApplicationProfile::GetInstance()->MaskAddress)
            state.Caption = record.Alias.isEmpty() ? record.Name : QStringLiteral("%1(%2)").arg(record.Name, record.Alias);
        else
            state.Caption = QStringLiteral("%1 [%2]").arg(record.Name, record.Address);
        m_model->appendRow({new QStandardItem, new QStandardItem});
        // Counted after the append, so the first server gets Row 1; the model's index is Row - 1.
        state.Row = m_model->rowCount();
        it = m_states.insert(key, state);
        // Servers are known only as their states arrive: a window of its
        // own grows to show each new row (up to half the screen).
        if (height() < GetDefaultSize().height())
            OnSizeRequest(this, GetDefaultSize());
    }
    it->StatusText = text;
    const int row = it->Row - 1;
    m_model->item(row, 0)->setText(it->Caption);
    QStandardItem *status = m_model->item(row, 1);
    status->setText(text);
    status->setForeground(colour);
    m_grid->resizeColumnToContents(0);
}

void TRv7ServerStateFrm::ClearDisplayData()
{
    // Model and map have to be emptied together: a state left in m_states would point at a row
    // that no longer exists.
    m_model->removeRows(0, m_model->rowCount());
    m_states.clear();
}

void TRv7ServerStateFrm::RefreshUI()
{
    ClearDisplayData();
    InitUI();
}

int TRv7ServerStateFrm::RowCount() const
{
    return m_model->rowCount();
}

QString TRv7ServerStateFrm::CellText(int row, int column) const
{
    const QStandardItem *item = m_model->item(row - 1, column);
    return item ? item->text() : QString();
}

QColor TRv7ServerStateFrm::StatusColor(int row) const
{
    const QStandardItem *item = m_model->item(row - 1, 1);
    return item ? item->foreground().color() : QColor();
}

// --- Alternative sites.

void TRv7ServerStateFrm::initialPingInfoList()
{
    // The entry names in "Zonedex" become the region names and its whole entries the region
    // servers; both lists must be filled before initPingInfo is called to fill m_pings.
    TRegionServerSelection selection;
    selection.InitRegionLanguageModule();
    // The lists only: filling the login window's boxes would also change the
    // profile's settings mode.
    auto ini = tolvIniFile();
    for (const QString &name : ini->ReadSection(QStringLiteral("Zonedex")))
        selection.RegionNames << name.trimmed();
    selection.RegionServers = ini->ReadSectionValues(QStringLiteral("Zonedex"));
    selection.initPingInfo(m_pings);
}

QString TRv7ServerStateFrm::GetSectionNameByid(const QString &key, int kind)
{
    // Everything after the first comma is the section: "HK,SITE2" gives "SITE2". A key without a
    // comma, or with nothing behind it, has no section and yields an empty name.
    const qsizetype comma = key.indexOf(u',');
    const QString section = comma < 0 ? QString() : key.mid(comma + 1);
    if (section.isEmpty())
        return {};
    if (kind == 2)
        return section;
    auto ini = tolvIniFile();
    // The site's section may name a separate section for each feed. That one is used only if it
    // exists in the file; otherwise the site's TOLV_SVR entry is returned, which may be empty.
    const QString preferred = ini->ReadString(section, kind == 0 ? QStringLiteral("TOLV_SVRPRC") : QStringLiteral("TOLV_SVROD2")).trimmed();
    if (!preferred.isEmpty() && ini->SectionExists(preferred))
        return preferred;
    return ini->ReadString(section, QStringLiteral("TOLV_SVR")).trimmed();
}

void TRv7ServerStateFrm::GetServerIPPortByid(const QString &key, int kind, QString &host, int &port)
{
    // Without a section, host and port stay as the caller set them; a port that is not a number
    // becomes 0. HandleSwitchConnection starts with an empty host and port 0, and takes either as
    // a reason to leave the connection alone.
    const QString section = GetSectionNameByid(key, kind);
    if (section.isEmpty())
        return;
    auto ini = tolvIniFile();
    host = ini->ReadString(section, QStringLiteral("host")).trimmed();
    bool ok = false;
    port = ini->ReadString(section, QStringLiteral("Port")).trimmed().toInt(&ok);
    if (!ok)
        port = 0;
}

void TRv7ServerStateFrm::HandleSwitchConnection(const QString &key)
{
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    // Each connection is switched on its own, so a site with a usable address for only one of the
    // feeds moves that one and leaves the other where it is.
    if (manager->PRCDDSSocket) {
        QString host;
        int port = 0;
        GetServerIPPortByid(key, 0, host, port);
        if (!host.isEmpty() && port != 0)
            manager->SwitchConnectionTo(manager->PRCDDSSocket, host, port);
    }
    if (manager->ORDDEPDDSSocket && !TRv7ApplicationProfile::GetInstance()->CustomView) {
        QString host;
        int port = 0;
        GetServerIPPortByid(key, 1, host, port);
        if (!host.isEmpty() && port != 0)
            manager->SwitchConnectionTo(manager->ORDDEPDDSSocket, host, port);
    }
    const QString site = GetSectionNameByid(key, 2);
    if (!site.isEmpty()) {
        const QString url = tolvIniFile()->ReadString(site, QStringLiteral("PlotvaneUrl")).trimmed();
        if (!url.isEmpty())
            TUserConfigMgr::GetInstance()->SetPlotvaneUrl(url);
    }
    // Sent even when no address was usable and nothing was switched.
    TRv7EventMgr::GetInstance()->DispatchSwitchServerUpdate(nullptr);
}

// --- Look.

void TRv7ServerStateFrm::updateColor()
{
    InitializeColor();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // Rows store their colour when they are written, so the new scheme reaches them only through
    // the InitUI call below.
    m_connected = platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coConnectedBGColor")));
    m_disconnected = platform::ToQColor(config->GetColorValue(scheme, QStringLiteral("coDisConnectedBGColor")));
    InitUI();
}

void TRv7ServerStateFrm::updateFont()
{
    InitializeFont();
    m_grid->resizeColumnToContents(0);
}
