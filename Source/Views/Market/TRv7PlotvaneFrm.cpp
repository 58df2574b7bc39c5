/*
 * Shows a price chart as a desktop window and ties it to the user's settings, the live feed and
 * the event bus. Clone builds a working view: it creates the chart, takes its default config, then
 * lets InitializeFrame apply entitlements, addresses, sessions and the saved config. Config texts,
 * whether from settings, layout data or parameters, are only parsed into pending fields by
 * SetChartConfigStr. The pending symbol waits for the first window-shown event, then for the
 * feed's answer on that instrument. Only setSymbol hands the pending config, type and range to the
 * chart, just before it loads the symbol.
 */
#include "Source/Views/Market/TRv7PlotvaneFrm.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "platform/SecretStore.h"
#include "tolvPlotvane/TPlotvane.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include "ui_TRv7PlotvaneFrm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>
#include <QTimer>

#include <exception>

namespace {

const QString kRv7PlotvaneFrmClientApp = QStringLiteral("CLIENT APP");
const QString kRv7PlotvaneFrmPreference = QStringLiteral("Preference");
const QString kRv7PlotvaneFrmFormShown = QStringLiteral("CID_FORMSHOWN");
const QString kSwitchServer = QStringLiteral("CID_SWITCHSERVERUPDATE");
const QString kRv7PlotvaneFrmColorUpdate = QStringLiteral("CID_COLORUPDATE");
// The secret store's name of "Proxy" "Password".
const QString kProxyPasswordSecret = QStringLiteral("Proxy.Password");

// The kind is what the button factory is asked for, the code is what a clicked button's ButtonID
// is compared with; the two numbers are not interchangeable.
constexpr int kExpandButtonKind = 15;
constexpr int kExpandButtonCode = 12;
// The expand button's states: "Maximize" and "Restore Down".
constexpr int kExpandStatusMaximize = 1;
constexpr int kExpandStatusRestore = 0;
// Caps what ReadMarketSessions returns, so the slots given to SetTradingSession run from 0 to 2.
constexpr int kMaxSessions = 3;
constexpr int kNotANumberTimeOut = 10000;

// Shared by all views and false until NewCategoryStyle(true) reads the setting. The three menu
// position getters use it as it stands and do not reread it.
bool g_rv7PlotvaneFrmNewCategoryStyle = false;

TUserConfigMgr *Rv7PlotvaneFrmConfig()
{
    return TUserConfigMgr::GetInstance();
}

QString Rv7PlotvaneFrmSetting(const QString &key)
{
    return Rv7PlotvaneFrmConfig()->GetStrValue(kRv7PlotvaneFrmClientApp, key);
}

// Only the first letter counts, and an empty text is neither a no nor a yes. The caller thus picks
// the default: an unset "ShowSymbolHistory" leaves the history on, while an unset
// "PlotvaneRealTimeUpdate" leaves real-time drawing off.
bool StartsWithNo(const QString &text)
{
    return !text.isEmpty() && (text.at(0) == u'N' || text.at(0) == u'n');
}

bool StartsWithYes(const QString &text)
{
    return !text.isEmpty() && (text.at(0) == u'Y' || text.at(0) == u'y');
}

bool Rv7PlotvaneFrmEntitled(const QString &right)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // Without a session no right is held, so the checks that build on this one fail closed.
    return session && session->CheckEntitlement(right);
}

bool HasName(const QStringList &values, const QString &name)
{
    // The name is the text before the first '='; an entry without '=' is compared as a whole.
    for (const QString &v : values)
        if (v.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Sets (or adds) the entry of that name, names compared without regard to case.
void SetValue(QStringList &values, const QString &name, const QString &value)
{
    // Only the first entry of that name is replaced, and it takes the caller's spelling of the
    // name. Further entries with the same name stay as they are.
    for (QString &v : values)
        if (v.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
            v = name + u'=' + value;
            return;
        }
    values << name + u'=' + value;
}

void RemoveName(QStringList &values, const QString &name)
{
    // Unlike SetValue, this takes out each entry of that name, duplicates included.
    values.removeIf([&](const QString &v) { return v.section(u'=', 0, 0).compare(name, Qt::CaseInsensitive) == 0; });
}

// The number of a flag entry; a text that is not a number counts as 0.
int FlagNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Indexed by TChartType, so the order here must follow the enumeration from ctWeekly to
// ctCustomize. A swapped pair would grant one chart type on the right of another.
const std::array<QLatin1String, ChartTypeCount> TRv7PlotvaneFrm::ChartTypeRights = {
    QLatin1String("IntraD_Week"), QLatin1String("IntraD_Day"), QLatin1String("IntraD_5"),
    QLatin1String("IntraD_3"),    QLatin1String("IntraD_1"),   QLatin1String("TickByTick"),
    QLatin1String("IntraD_Customize")};

// Sets up the form and its two buttons only. An instance made this way has no chart and no
// callbacks and can serve for its names and menu data; Clone makes the one that works.
TRv7PlotvaneFrm::TRv7PlotvaneFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7PlotvaneFrm>())
{
    ui->setupUi(this);
    ui->pnlBottom->hide();
    connect(ui->btnSaveConfig, &QPushButton::clicked, this, [this] { btnSaveConfigClick(); });
    connect(ui->btnResetConfig, &QPushButton::clicked, this, [this] { btnResetConfigClick(); });
}

TRv7PlotvaneFrm::~TRv7PlotvaneFrm()
{
    // Only Clone sets m_usable, and only its views register callbacks, so a plain instance has
    // nothing to withdraw.
    if (!m_usable)
        return;
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    // The callbacks capture this view, so they must be gone before it is. The form-shown channel
    // is in the list for a view destroyed before its first show.
    for (const QString &channel : {kRv7PlotvaneFrmFormShown, kRv7PlotvaneFrmColorUpdate, kSwitchServer})
        bus->RemoveChannelizedCallback(channel, this);
    SymbolHistoryNotifier().RemoveCallback(this);
    WithdrawWait();
    // The chart must go while the view's members still exist: its callbacks point at the view, and
    // it was handed raw pointers to the extra session lists. Left to the widget's own child
    // cleanup, it would outlive those members.
    delete m_chart.data();
}

bool TRv7PlotvaneFrm::NewCategoryStyle(bool reread)
{
    // Without reread this returns the last value read, so a changed setting has no effect until
    // somebody asks for a reread.
    if (reread)
        g_rv7PlotvaneFrmNewCategoryStyle = Rv7PlotvaneFrmConfig()->GetBooleanValue(kRv7PlotvaneFrmClientApp, QStringLiteral("NewCategoryStyle"));
    return g_rv7PlotvaneFrmNewCategoryStyle;
}

std::uint8_t TRv7PlotvaneFrm::GetFrameCategory() const
{
    return g_rv7PlotvaneFrmNewCategoryStyle ? 13 : 4;
}

int TRv7PlotvaneFrm::GetFrameGroupIndex() const
{
    return g_rv7PlotvaneFrmNewCategoryStyle ? 2 : 3;
}

int TRv7PlotvaneFrm::GetFrameMenuItemIndex() const
{
    return g_rv7PlotvaneFrmNewCategoryStyle ? 3 : 9;
}

QString TRv7PlotvaneFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::Plotvane.Fetch();
}

bool TRv7PlotvaneFrm::GetIsVisible() const
{
    // Both checks are needed: the view's own right, and at least one chart type's right, as
    // iniChartItems would otherwise leave the type list empty.
    if (!Rv7PlotvaneFrmEntitled(GetRequireEntitlement()))
        return false;
    for (const QLatin1String &right : ChartTypeRights)
        if (Rv7PlotvaneFrmEntitled(right))
            return true;
    return false;
}

QWidget *TRv7PlotvaneFrm::BottomPanel() const
{
    return ui->pnlBottom;
}

QPushButton *TRv7PlotvaneFrm::SaveConfigButton() const
{
    return ui->btnSaveConfig;
}

QPushButton *TRv7PlotvaneFrm::ResetConfigButton() const
{
    return ui->btnResetConfig;
}

// ------------------------------------------------------------ creation

TFrameRv7Base *TRv7PlotvaneFrm::Clone()
{
    auto *view = new TRv7PlotvaneFrm(nullptr);
    // Set before anything is registered, so the destructor withdraws whatever the following steps
    // register.
    view->m_usable = true;
    view->m_maxHistory = DefaultMaxHistory;
    auto *chart = new TPlotvane(nullptr);
    view->m_chart = chart;
    chart->setParent(view->ui->pnlChart);
    view->ui->layoutChart->addWidget(chart);
    chart->OnChartEdit = [view](TPlotvane *, bool editing) { view->HandleConfigEdit(editing); };
    chart->OnChartPropertyChange = [view](TPlotvane *) { view->HandleChartPropertyChange(); };
    chart->cbSymbol->clear();
    // The box is filled before OnSymbolChange is set, so filling it cannot reach
    // HandleSymbolChange and push entries into the history.
    chart->cbSymbol->addItems(SymbolHistoryList());
    chart->OnSymbolChange = [view](const QString &symbol) { view->HandleSymbolChange(symbol); };
    chart->setMinimumSize(0, 0);
    // Taken before InitializeFrame reads the user's saved config, so "reset" goes back to the
    // chart's own defaults and not to the last saved state.
    view->m_defaultConfig = view->GetChartConfigStr();
    view->InitializeFrame();
    view->updateColor();
    return view;
}

void TRv7PlotvaneFrm::InitializeFrame()
{
    TPlotvane *chart = m_chart.data();
    iniChartItems();
    chart->SetURL(HistoryAddress());
    chart->SetSubMgr(TsubMgr::last());
    chart->SetRealTimeDrawing(StartsWithYes(Rv7PlotvaneFrmSetting(QStringLiteral("PlotvaneRealTimeUpdate"))));
    // ReadTimeOut returns 0 for an empty or non-positive setting, and the chart then keeps its own
    // timeout.
    if (const int timeOut = ReadTimeOut(Rv7PlotvaneFrmSetting(QStringLiteral("PlotvaneTimeOut"))); timeOut > 0)
        chart->SetUrlTimeout(unsigned(timeOut));
    ReadMarketSetting();
    SetHistoryEnable(!StartsWithNo(Rv7PlotvaneFrmSetting(QStringLiteral("ShowSymbolHistory"))));
    ReadProxy();
    // The general value for all instruments; setSymbol replaces it when the instrument's series
    // has an entry of its own.
    chart->DefPriceDenominator = Rv7PlotvaneFrmConfig()->GetIntValue(kRv7PlotvaneFrmPreference, QStringLiteral("BondPriceDenominator"));
    const QString saved = Rv7PlotvaneFrmConfig()->GetStrValue(kRv7PlotvaneFrmPreference, QStringLiteral("PlotvaneConfig"));
    if (!saved.isEmpty()) {
        try {
            // This only fills the pending fields; the chart sees them in setSymbol. A config that
            // throws is logged and the view still opens.
            SetChartConfigStr(saved);
        } catch (const std::exception &) {
            tolvLogMsg("Load Plotvane Config Fail!", tolvLogInfo);
        }
    }
    m_volumeAllowed = true;
    if (StartsWithNo(Rv7PlotvaneFrmSetting(QStringLiteral("PlotvaneVolume")))) {
        m_volumeAllowed = false;
        LockVolume();
    }
    ReadExtraSessions();
    // Registered last, so a bus event finds the chart, its address and its settings in place.
    RegisterChannels();
}

void TRv7PlotvaneFrm::iniChartItems()
{
    TPlotvane *chart = m_chart.data();
    chart->ClearChartType();
    int added = 0;
    // The list holds only the types the user is entitled to, so a row number in the box is not a
    // TChartType value.
    for (int type = ctWeekly; type <= ctCustomize; ++type)
        if (Rv7PlotvaneFrmEntitled(ChartTypeRights[type])) {
            chart->AddChartType(TChartType(type));
            ++added;
        }
    // Without the custom period right the period controls stay visible but cannot be used.
    if (!Rv7PlotvaneFrmEntitled(ChartTypeRights[ctCustomize])) {
        chart->ckbChartPeriod->setEnabled(false);
        chart->edtChartPeriod->setEnabled(false);
    }
    if (added > 0) {
        chart->cbChartType->setCurrentIndex(0);
        // The change handler is called explicitly so that the chart takes up the first listed
        // type; with no type added there is nothing to select and this is skipped.
        chart->cbChartTypeChange(nullptr);
    }
}

QString TRv7PlotvaneFrm::HistoryAddress()
{
    // Without a configured address the chart loads nothing: a built-in host
    // would send every symbol the dealer looks at to a server the broker
    // never named.
    return Rv7PlotvaneFrmConfig()->GetPlotvaneUrl().trimmed();
}

void TRv7PlotvaneFrm::ReadMarketSetting()
{
    const std::vector<TTradingSession> sessions = ReadMarketSessions(Rv7PlotvaneFrmSetting(QStringLiteral("PlotvaneMarketSetting")));
    // The slot is the session's place in the setting. A disabled session still takes its slot,
    // with Enabled false, and slots without an entry are not touched.
    for (size_t i = 0; i < sessions.size(); ++i)
        m_chart->SetTradingSession(int(i), sessions[i]);
}

void TRv7PlotvaneFrm::ReadProxy()
{
    // Each step depends on the one before: without an address nothing is set, and without a user
    // the password is not even looked up. The port alone is optional.
    const QString section = QStringLiteral("Proxy");
    const QString address = Rv7PlotvaneFrmConfig()->GetStrValue(section, QStringLiteral("Address"));
    if (address.isEmpty())
        return;
    m_chart->SetProxy(address);
    const QString port = Rv7PlotvaneFrmConfig()->GetStrValue(section, QStringLiteral("Port"));
    if (!port.isEmpty())
        m_chart->SetProxyPort(port);
    const QString user = Rv7PlotvaneFrmConfig()->GetStrValue(section, QStringLiteral("User"));
    if (user.isEmpty())
        return;
    m_chart->SetProxyUser(user);
    // The password only ever comes from the user's secret store, never from a
    // settings file that holds it in clear.
    const QString password = platform::SecretStore(Rv7PlotvaneFrmConfig()->SecretsFileName()).Read(kProxyPasswordSecret);
    if (!password.isEmpty())
        m_chart->SetProxyPwd(password);
}

void TRv7PlotvaneFrm::ReadExtraSessions()
{
    try {
        // The setting lists the names of further sections, each with its own "StartTime",
        // "CloseTime" and "Series". A section that lacks one of them is skipped, while a time that
        // cannot be read ends the reading and keeps the sections already taken.
        const QStringList sections = platform::FromCommaText(Rv7PlotvaneFrmSetting(QStringLiteral("PlotvaneTradingSessions")));
        for (const QString &name : sections) {
            const QString start = Rv7PlotvaneFrmConfig()->GetStrValue(name, QStringLiteral("StartTime"));
            const QString close = Rv7PlotvaneFrmConfig()->GetStrValue(name, QStringLiteral("CloseTime"));
            const QString series = Rv7PlotvaneFrmConfig()->GetStrValue(name, QStringLiteral("Series"));
            if (start.isEmpty() || close.isEmpty() || series.isEmpty())
                continue;
            auto session = std::make_unique<TExtraSession>();
            if (!ReadExtraSession(start, close, *session)) {
                tolvLogMsg("Load Plotvane Extra Session Fail!", tolvLogInfo);
                return;
            }
            // One list serves all series codes of the section. The chart gets raw pointers, so the
            // session and the list are kept in members; moving the unique_ptr does not move the
            // object it points to.
            auto list = std::make_unique<std::vector<TExtraSession *>>();
            list->push_back(session.get());
            m_extraSessions.push_back(std::move(session));
            for (const QString &code : platform::FromCommaText(series))
                if (!code.isEmpty())
                    m_chart->SetTradingSessions(code, list.get());
            m_extraSessionLists.push_back(std::move(list));
        }
    } catch (const std::exception &) {
        tolvLogMsg("Load Plotvane Extra Session Fail!", tolvLogInfo);
    }
}

void TRv7PlotvaneFrm::SetHistoryEnable(bool on)
{
    // The flag also stops HandleSymbolChange and SymbolListUpdate, so the cleared box is not
    // refilled by later history updates. Turning it on does not fill the box; that comes with the
    // next update.
    m_historyEnabled = on;
    if (on)
        return;
    // A plain entry box: no drop-down of recent symbols.
    m_chart->cbSymbol->clear();
}

void TRv7PlotvaneFrm::LockVolume()
{
    // Disabling alone would leave a volume that is already checked on display, so it is unchecked
    // as well.
    m_chart->ckbVolume->setChecked(false);
    m_chart->ckbVolume->setEnabled(false);
    m_chart->btnEditClick(nullptr);
}

void TRv7PlotvaneFrm::RegisterChannels()
{
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    // The view passes itself with each registration, and the destructor and HandleOnFormShown
    // remove the callbacks by that same pointer.
    bus->RegisterChannelizedCallback(kRv7PlotvaneFrmFormShown, [this](void *data, void *) { HandleOnFormShown(data); }, this, this);
    m_formShownRegistered = true;
    bus->RegisterChannelizedCallback(kSwitchServer, [this](void *, void *) { HandleSwitchLink(); }, this, this);
    SymbolHistoryNotifier().RegisterCallback([this](void *data, void *) { SymbolListUpdate(data); }, this, this);
    bus->RegisterChannelizedCallback(kRv7PlotvaneFrmColorUpdate, [this](void *, void *) { updateColor(); }, this, this);
}

// ------------------------------------------------------------ settings texts

TChartType TRv7PlotvaneFrm::GetChartTypeByStr(const QString &text)
{
    // Accepts the stored constant or the displayed text, in any case. An unknown text gives
    // ctNone, which setSymbol takes as "leave the type alone".
    for (int type = ctWeekly; type <= ctCustomize; ++type)
        if (text.compare(ChartTypeConst[type], Qt::CaseInsensitive) == 0
            || text.compare(ChartTypeText(TChartType(type)), Qt::CaseInsensitive) == 0)
            return TChartType(type);
    return ctNone;
}

TDateRange TRv7PlotvaneFrm::GetDateRangeByStr(const QString &text)
{
    for (int range = dr5Year; range <= dr1Day; ++range)
        if (text.compare(DateRangeConst[range], Qt::CaseInsensitive) == 0
            || text.compare(DateRangeText(TDateRange(range)), Qt::CaseInsensitive) == 0)
            return TDateRange(range);
    // An unknown text gives a real range here, not drNone, so once pending it does set the chart
    // to five years.
    return dr5Year;
}

bool TRv7PlotvaneFrm::ReadTimeOfDay(const QString &text, double &dayFraction)
{
    // A date-time keeps its time of day only.
    const QString time = text.trimmed().section(u' ', -1);
    // The form with seconds is tried first. "9:30" fails it and matches the second: 34,200,000 ms
    // of 86,400,000 give 0.3958. When neither fits, dayFraction is left unchanged.
    for (const char *pattern : {"H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(time, QLatin1String(pattern));
        if (t.isValid()) {
            dayFraction = double(t.msecsSinceStartOfDay()) / (24.0 * 3600 * 1000);
            return true;
        }
    }
    return false;
}

std::vector<TTradingSession> TRv7PlotvaneFrm::ReadMarketSessions(const QString &text)
{
    std::vector<TTradingSession> sessions;
    if (text.isEmpty())
        return sessions;
    const QStringList entries = platform::FromCommaText(text);
    // Each session takes three entries: flag, open time, close time. The division drops an
    // incomplete last group, so eight entries give two sessions and the last two are ignored.
    const int count = std::min<int>(int(entries.size() / 3), kMaxSessions);
    for (int i = 0; i < count; ++i) {
        TTradingSession session;
        session.Enabled = entries.at(3 * i) == QLatin1String("1");
        // Reading stops here instead of skipping the entry, because the position in the result is
        // the chart's session slot; a skipped one would shift the later sessions into the wrong
        // slots.
        if (!ReadTimeOfDay(entries.at(3 * i + 1), session.OpenTime)
            || !ReadTimeOfDay(entries.at(3 * i + 2), session.CloseTime))
            break;
        sessions.push_back(session);
    }
    return sessions;
}

int TRv7PlotvaneFrm::ReadTimeOut(const QString &text)
{
    // "3000" gives 3000, while an empty text, "0" and "-5" give 0, for no timeout to set. A text
    // that is no number, blanks included, gives 10000.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int ms = text.trimmed().toInt(&ok);
    if (!ok)
        return kNotANumberTimeOut;
    return ms > 0 ? ms : 0;
}

bool TRv7PlotvaneFrm::ReadExtraSession(const QString &start, const QString &close, TExtraSession &session)
{
    double open = 0, end = 0;
    if (!ReadTimeOfDay(start, open) || !ReadTimeOfDay(close, end))
        return false;
    // A close before the open belongs to the next day: 17:15 to 03:00 is 0.71875 to 0.125, stored
    // as 0.71875 to 1.125. Equal times are not shifted.
    if (open > end)
        end += 1.0;
    session.StartTime = open;
    session.CloseTime = end;
    return true;
}

QString TRv7PlotvaneFrm::GetChartConfigStr() const
{
    const TPlotvane *chart = m_chart.data();
    if (!chart)
        return {};
    const TChartType type = chart->ChartType();
    const TDateRange range = chart->DateRange();
    QStringList values;
    values << QStringLiteral("Symbol=") + chart->Symbol();
    // The range check guards the array index as well: a chart with no type gives an empty value,
    // which SetChartConfigStr later skips. The date range below works the same way.
    values << QStringLiteral("ChartType=")
                  + (type >= ctWeekly && type < ctNone ? QString(ChartTypeConst[type]) : QString());
    values << QStringLiteral("DateRange=")
                  + (range >= dr5Year && range < drNone ? QString(DateRangeConst[range]) : QString());
    values << QStringLiteral("ChartConfig=") + chart->GetChartConfig();
    return platform::ToCommaText(values);
}

void TRv7PlotvaneFrm::SetChartConfigStr(const QString &text)
{
    if (text.isEmpty())
        return;
    const QStringList values = platform::FromCommaText(text);
    // Symbol and config are replaced whatever the text holds, but an empty type or range keeps the
    // one already pending. Nothing reaches the chart until setSymbol runs.
    m_pendingSymbol = platform::ValueOfName(values, u"Symbol");
    m_pendingConfig = platform::ValueOfName(values, u"ChartConfig");
    const QString type = platform::ValueOfName(values, u"ChartType");
    if (!type.isEmpty())
        m_pendingChartType = GetChartTypeByStr(type);
    const QString range = platform::ValueOfName(values, u"DateRange");
    if (!range.isEmpty())
        m_pendingDateRange = GetDateRangeByStr(range);
}

// ------------------------------------------------------------ layout

QByteArray TRv7PlotvaneFrm::GetLayoutData() const
{
    try {
        QStringList values = platform::FromCommaText(GetChartConfigStr());
        // Written for each view, as "1" or "0", so a restored layout can tell an expanded copy
        // from a normal window.
        SetValue(values, QStringLiteral("IsFormExpanding"), IsExpandedCopy ? QStringLiteral("1") : QStringLiteral("0"));
        return GetBytes(platform::ToCommaText(values));
    } catch (const std::exception &) {
        tolvLogMsg("Can not load plotvane from data !", tolvLogError);
        return LayoutData;
    }
}

void TRv7PlotvaneFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QString text = GetString(bytes);
    SetChartConfigStr(text);
    const QStringList values = platform::FromCommaText(text);
    // The close button is touched only when the entry is present; then "1" enables it and any
    // other value disables it.
    if (HasName(values, QStringLiteral("EnableCloseBtn")))
        SetEnableCloseBtn(FlagNumber(platform::ValueOfName(values, u"EnableCloseBtn")) == 1);
    // Only "1" acts. A "0" does not turn an expanded copy back into a normal window.
    if (HasName(values, QStringLiteral("IsFormExpanding"))
        && FlagNumber(platform::ValueOfName(values, u"IsFormExpanding")) == 1) {
        // The button may not exist yet; GetTolvButton then takes its state from IsExpandedCopy.
        if (m_expandButton)
            m_expandButton->Status = kExpandStatusRestore;
        IsExpandedCopy = true;
        // The host covers the main window and stays above the window the
        // copy was made from.
        if (OnExpandForm)
            OnExpandForm(this, true);
        if (QWidget *host = window(); host != this && host->isWindow()) {
            // Changing the flags hides a shown window.
            const bool shown = host->isVisible();
            host->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            if (shown)
                host->show();
        }
    }
}

void TRv7PlotvaneFrm::SetupParam(const QStringList &params)
{
    QStringList values = params.isEmpty() ? QStringList() : platform::FromCommaText(params.first());
    // SetChartConfigStr would overwrite the pending config, so the one waiting from the saved
    // settings is put into the parameters first. Without this, a window opened with just a symbol
    // would lose it.
    if (!m_pendingConfig.isEmpty())
        SetValue(values, QStringLiteral("ChartConfig"), m_pendingConfig);
    const QString text = platform::ToCommaText(values);
    SetChartConfigStr(text);
    SetLayoutData(GetBytes(text));
}

// ------------------------------------------------------------ symbol

void TRv7PlotvaneFrm::setSymbol(const QString &symbol)
{
    TPlotvane *chart = m_chart.data();
    if (!chart)
        return;
    // Pending settings go in before SetSymbol, so the symbol loads with them. The config comes
    // first, which lets a separately stored type or range have the last word.
    if (!m_pendingConfig.isEmpty() || m_pendingChartType != ctNone || m_pendingDateRange != drNone) {
        try {
            if (!m_pendingConfig.isEmpty())
                chart->SetChartConfig(m_pendingConfig);
            if (m_pendingChartType != ctNone)
                chart->SetChartType(m_pendingChartType);
            if (m_pendingDateRange != drNone)
                chart->SetDateRange(m_pendingDateRange);
            // The config just applied may have switched the volume on again, so the lock is
            // repeated.
            if (!m_volumeAllowed)
                LockVolume();
        } catch (const std::exception &) {
            tolvLogMsg("Load chart config failed !", tolvLogDump);
        }
        // Cleared after a failure too, or a bad config would be tried again with each new symbol.
        m_pendingConfig.clear();
        m_pendingChartType = ctNone;
        m_pendingDateRange = drNone;
    }
    // An empty symbol still gets the pending settings applied; it just loads nothing.
    if (symbol.isEmpty())
        return;
    chart->SetSymbol(symbol);
    if (TsubMgr *mgr = chart->GetSubMgr()) {
        if (TsubItem *item = mgr->symbolOf(symbol)) {
            // The series comes from attribute 141 or, if that is empty, from the first three
            // characters: "HSIZ6" gives "HSI". Only a positive entry for it changes the
            // denominator.
            QString series = item->getValue(141);
            if (series.isEmpty())
                series = symbol.left(3);
            const int denominator = Rv7PlotvaneFrmConfig()->GetIntValue(QStringLiteral("ParvellBondDenominator"), series);
            if (denominator > 0)
                chart->DefPriceDenominator = denominator;
        }
    }
    // Passes Enter (13) to the symbol box's key handler, so the symbol is loaded the way a typed
    // one is.
    QChar key(13);
    chart->cbSymbolKeyPress(chart->cbSymbol, key);
}

void TRv7PlotvaneFrm::setPendSymbol(const QString &symbol)
{
    TsubMgr *mgr = m_chart ? m_chart->GetSubMgr() : nullptr;
    if (!mgr || symbol.isEmpty())
        return;
    TsubItem *item = mgr->symbolOf(symbol);
    if (!item)
        return;
    // States 1 and 3 load at once and 0 waits for the feed's data; with any other state the
    // request is dropped.
    if (item->State == 1 || item->State == 3) {
        setSymbol(symbol);
        return;
    }
    if (item->State != 0)
        return;
    // At most one wait is kept. A second request replaces the first, so a late answer for the old
    // symbol cannot change the chart.
    WithdrawWait();
    m_waitMgr = mgr;
    // The key is kept rather than the item, so WithdrawWait looks the item up again and does not
    // rely on an old pointer.
    m_waitSymbol = item->Key();
    item->AddOnData(this, &TRv7PlotvaneFrm::processGetSymbolComplete);
}

void TRv7PlotvaneFrm::processGetSymbolComplete(TsubItem *item)
{
    // The callback is for one answer only; later data of the item must not reload the chart.
    item->DeleteOnData(this, &TRv7PlotvaneFrm::processGetSymbolComplete);
    m_waitSymbol.clear();
    m_waitMgr = nullptr;
    if (item->State != 1 && item->State != 3)
        return;
    // The price line is still being handled: the chart's download waits for
    // its reply, which must not happen inside the feed's handler.
    const QString symbol = item->Key();
    // The symbol is captured by value, and with the view as context the call is dropped if the
    // view is destroyed first.
    QTimer::singleShot(0, this, [this, symbol] { setSymbol(symbol); });
}

void TRv7PlotvaneFrm::WithdrawWait()
{
    if (m_waitMgr && !m_waitSymbol.isEmpty())
        if (TsubItem *item = m_waitMgr->FindItem(m_waitSymbol))
            item->DeleteAllOnData(this);
    m_waitMgr = nullptr;
    m_waitSymbol.clear();
}

void TRv7PlotvaneFrm::ResetChartSymbol()
{
    // Without a pending symbol a pending config stays waiting too, since only setSymbol applies
    // it.
    if (!m_pendingSymbol.isEmpty())
        setPendSymbol(m_pendingSymbol);
}

void TRv7PlotvaneFrm::HandleSymbolChange(const QString &symbol)
{
    if (!m_historyEnabled || symbol.isEmpty())
        return;
    PushSymbolHistory(symbol, m_maxHistory);
}

void TRv7PlotvaneFrm::SymbolListUpdate(void *sender)
{
    if (!sender || !m_chart || !m_historyEnabled)
        return;
    // The cast is unchecked: whoever raises this notification must pass a QStringList.
    const auto *list = static_cast<const QStringList *>(sender);
    TColorCombobox *box = m_chart->cbSymbol;
    // Clearing the box also clears its edit text, so what the user is typing is saved and put
    // back.
    const QString typed = box->currentText();
    box->clear();
    box->addItems(*list);
    box->setEditText(typed);
}

// ------------------------------------------------------------ events

void TRv7PlotvaneFrm::HandleChartPropertyChange()
{
    if (!m_chart || !OnCaptionReset)
        return;
    // Both values go in with a single arg call, so a percent sign within the symbol is not taken
    // for a placeholder.
    const QString caption =
        GetTitleCaption() + QStringLiteral("  %1 - %2").arg(m_chart->Symbol(), m_chart->GetChartTypeStr());
    OnCaptionReset(this, caption);
}

void TRv7PlotvaneFrm::HandleConfigEdit(bool editing)
{
    ui->pnlBottom->setVisible(editing);
}

void TRv7PlotvaneFrm::HandleOnFormShown(void *)
{
    // Every show on the bus is a window's (the main window's comes without
    // data): the first one lets the held-back symbol through.
    if (!m_formShownRegistered)
        return;
    TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kRv7PlotvaneFrmFormShown, this);
    m_formShownRegistered = false;
    // A window opened without a symbol shows the first one of the symbol
    // box's list: that one loads as any entered symbol does, rather than
    // standing in the box over an empty chart.
    if (m_pendingSymbol.isEmpty() && m_chart && m_chart->Symbol().isEmpty())
        m_pendingSymbol = m_chart->cbSymbol->currentText().trimmed();
    ResetChartSymbol();
}

void TRv7PlotvaneFrm::HandleSwitchLink()
{
    if (!m_chart)
        return;
    // The address is read again and set before the refresh, so the reload already uses the one
    // valid after the switch.
    m_chart->SetURL(HistoryAddress());
    m_chart->Refresh(false);
}

QList<TTolvButton *> TRv7PlotvaneFrm::GetTolvButton()
{
    QList<TTolvButton *> buttons;
    if (!TRv7Desktop::GetInstance()->DockingMode())
        return buttons;
    // Made on the first call and kept by the view; callers get a plain pointer and must not delete
    // it. If the factory returns none, the next call tries again.
    if (!m_expandButton) {
        m_expandButton = TTolvBtnFactory::GetInstanse()->GetButton(kExpandButtonKind);
        if (!m_expandButton)
            return buttons;
        m_expandButton->Status = IsExpandedCopy ? kExpandStatusRestore : kExpandStatusMaximize;
        m_expandButton->OnClick = [this](TTolvButton &button) { HandleTolvBtnClick(button); };
    }
    buttons << m_expandButton.get();
    return buttons;
}

void TRv7PlotvaneFrm::HandleTolvBtnClick(TTolvButton &button)
{
    if (button.ButtonID == kExpandButtonCode)
        HandleExpandFormBtn();
}

void TRv7PlotvaneFrm::HandleExpandFormBtn()
{
    // In an expanded copy the same button closes the copy; otherwise it opens one.
    if (IsExpandedCopy) {
        Close();
        return;
    }
    // The copy starts from this window's layout. The two added entries are read back by its
    // SetLayoutData, which expands it and disables its close button, leaving the expand button as
    // the way back.
    QStringList values = platform::FromCommaText(GetString(GetLayoutData()));
    SetValue(values, QStringLiteral("IsFormExpanding"), QStringLiteral("1"));
    SetValue(values, QStringLiteral("EnableCloseBtn"), QStringLiteral("0"));
    TRv7MainControl::GetInstance()->ExecuteFunction(this, GetFrameName(), platform::ToCommaText(values));
}

void TRv7PlotvaneFrm::btnSaveConfigClick()
{
    QStringList values = platform::FromCommaText(GetChartConfigStr());
    // The saved config is the start for new views, so it must not carry the instrument this window
    // happens to show.
    RemoveName(values, QStringLiteral("Symbol"));
    if (values.isEmpty())
        return;
    Rv7PlotvaneFrmConfig()->StoreIniValue(kRv7PlotvaneFrmPreference, QStringLiteral("PlotvaneConfig"), platform::ToCommaText(values));
}

void TRv7PlotvaneFrm::btnResetConfigClick()
{
    if (m_defaultConfig.isEmpty())
        return;
    try {
        // Read before SetChartConfigStr, which overwrites m_pendingSymbol with the symbol of the
        // defaults.
        const QString symbol = m_chart && !m_chart->Symbol().isEmpty() ? m_chart->Symbol() : m_pendingSymbol;
        SetChartConfigStr(m_defaultConfig);
        // The defaults come with the symbol the chart shows now, not with
        // the one the window was opened on.
        m_pendingSymbol = symbol;
        ResetChartSymbol();
    } catch (const std::exception &) {
        tolvLogMsg("Reset Default Config Fail!", tolvLogInfo);
    }
}

void TRv7PlotvaneFrm::updateColor()
{
    InitializeColor();
    const QPalette back = FillBackground(LabelFontColor);
    ui->pnlChart->setPalette(back);
    ui->pnlChart->setAutoFillBackground(true);
    ui->pnlBottom->setPalette(back);
    ui->pnlBottom->setAutoFillBackground(true);
    for (QPushButton *button : {ui->btnSaveConfig, ui->btnResetConfig}) {
        // Starts from the button's own palette, so the roles not set here keep their colours.
        QPalette p = button->palette();
        p.setColor(QPalette::Button, platform::ToQColor(ButtonBackColor, p));
        p.setColor(QPalette::ButtonText, platform::ToQColor(ButtonFontColor, p));
        button->setPalette(p);
    }
    TPlotvane *chart = m_chart.data();
    if (!chart)
        return;
    chart->setPalette(back);
    chart->setAutoFillBackground(true);
    chart->panelSymbol->setPalette(back);
    chart->panelSymbol->setAutoFillBackground(true);
    for (QLabel *label : chart->panelSymbol->findChildren<QLabel *>())
        label->setPalette(back);
    for (TColorCombobox *box : {chart->cbSymbol, chart->cbChartType, chart->cbDateRange}) {
        box->SetColor(NormalInputBackColor);
        box->SetFontColor(DataColor);
        box->SetBorderColor(BorderColor);
        box->SetArrowColor(ArrowColor);
    }
    // The search goes through all nested children, so a colour button added to the panel is
    // covered without a change here.
    for (TColorButton *button : chart->panelSymbol->findChildren<TColorButton *>()) {
        button->SetBGColor(BackColor);
        button->SetFontColor(LabelFontColor);
    }
    if (chart->btnExport) {
        chart->btnExport->SetColor(ButtonBackColor);
        chart->btnExport->SetFontColor(ButtonFontColor);
    }
}
