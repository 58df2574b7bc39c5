/*
 * Puts an order-entry frame and an account result view side by side in a splitter and passes
 * events between them. Clone builds a working instance: the constructor lays out the form alone,
 * InitializeUI creates and wires the halves, and the colour and selection callbacks are registered
 * after that. A clear or a new run on the right drives the result view, while a double-clicked
 * position on the left is copied into an order line. Account changes come from the global
 * selection and reach the order frame when the result view shows the same account. The layout is
 * kept as comma text of key=value pairs.
 */
#include "Source/Views/Account/TRv7MarginSimulationView.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Account/TRv7MarginSimulationInfoView.h"
#include "Source/Views/Account/TRv7MargniSimFrame.h"
#include "platform/CommaText.h"
#include "tolvlib/TAttrObject.h"
#include "ui_TRv7MarginSimulationView.h"

#include <QHash>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TRv7MarginSimulationView::TRv7MarginSimulationView(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7MarginSimulationView>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TRv7MarginSimulationView"));
    // Stretch 0 and 1 send extra width to the right half when the window grows.
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    ui->Splitter1->setSizes({321, 432});
}

TRv7MarginSimulationView::~TRv7MarginSimulationView()
{
    // Set by Clone; a view built directly has registered nothing. The channel names must match
    // those used there.
    if (m_registered) {
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_COLORUPDATE"), this);
        TGlobalSelection::GetInstance()->Remove(TGlobalSelection::Channel(TRv7MargniSimFrame::kAccountKey), this);
    }
}

bool TRv7MarginSimulationView::NewCategoryStyle()
{
    static const bool on =
        TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("CLIENT APP"), QStringLiteral("NewCategoryStyle"));
    return on;
}

TRv7MarginSimulationView::MenuPlace TRv7MarginSimulationView::MenuPlaceOf(bool newCategoryStyle)
{
    if (newCategoryStyle)
        return {13, 0, tr("Margin Simulator")};
    return {7, 10, tr("Margin Simulation")};
}

QString TRv7MarginSimulationView::GetMenuCaption() const
{
    return MenuPlaceOf(NewCategoryStyle()).Caption;
}

bool TRv7MarginSimulationView::GetIsVisible() const
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(GetRequireEntitlement());
}

QSplitter *TRv7MarginSimulationView::Splitter() const
{
    return ui->Splitter1;
}

QWidget *TRv7MarginSimulationView::AccountInfoPanel() const
{
    return ui->pAcctInfo;
}

TFrameRv7Base *TRv7MarginSimulationView::Clone()
{
    auto *view = new TRv7MarginSimulationView;
    view->InitializeUI();
    // Both registrations follow InitializeUI, because UpdateAccount drops a change that arrives
    // while the halves are missing. The lambda holds a bare pointer, so the destructor has to take
    // it off the bus.
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        QStringLiteral("CID_COLORUPDATE"), [view](void *, void *) { view->UpdateColor(); }, view, view);
    TGlobalSelection::GetInstance()->Listen(TGlobalSelection::Channel(TRv7MargniSimFrame::kAccountKey), view,
                                            &TRv7MarginSimulationView::UpdateAccount);
    view->m_registered = true;
    view->UpdateColor();
    return view;
}

void TRv7MarginSimulationView::InitializeUI()
{
    // A second call would stack another pair of halves in the panels.
    if (m_info)
        return;
    m_info = new TRv7MarginSimulationInfoView(ui->pAcctInfo);
    ui->pAcctInfo->layout()->addWidget(m_info);
    if (auto *refresh = m_info->findChild<QPushButton *>(QStringLiteral("btnRefresh")))
        refresh->hide();
    m_info->CloseButton()->hide();
    // Entries are found by caption and hidden, so a caption changed in the menu has to change here
    // too.
    for (QAction *action : m_info->GridMenu()->actions())
        if (action->text() == tr("Show position added by login user ONLY") ||
            action->text() == tr("Aggregated Sub-account") || action->text() == tr("Options Pay-Off"))
            action->setVisible(false);

    m_orders = new TRv7MargniSimFrame(ui->pSimInfo);
    ui->pSimInfo->layout()->addWidget(m_orders);
    m_orders->InitializeView();
    m_orders->AccountPanel()->hide();

    m_orders->OnClear.Set(m_info, [info = m_info](QObject *) { info->ClearSimulationInfo(); });
    m_orders->OnBeforeSimulate.Set(m_info, [info = m_info](QObject *) { info->DoingSimulation(); });
    m_info->OnPositionDblClick.Set(m_orders,
                                   [orders = m_orders](QObject *sender, TtolvOrder *order) { orders->CopySymbol(sender, order); });
}

void TRv7MarginSimulationView::UpdateAccount(const TSelectionChange &change)
{
    // The change is a variant; an alternative other than the attribute object gives null here and
    // is ignored.
    const auto *values = std::get_if<const TAttrObject *>(&change);
    if (!values || !*values || !m_info || !m_orders)
        return;
    if ((*values)->getValue(TRv7MargniSimFrame::kAccountKey) == m_info->getAccount())
        m_orders->UpdateAccount(*values);
}

void TRv7MarginSimulationView::UpdateColor()
{
    InitializeColor();
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    if (const platform::TColor splitter = config->GetColorValue(scheme, QStringLiteral("SplitterColor")))
        ui->Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1; }")
                                         .arg(platform::ToQColor(splitter).name()));
}

QByteArray TRv7MarginSimulationView::GetLayoutData() const
{
    QStringList pairs;
    if (m_info)
        pairs << QStringLiteral("AccountInfo=") + QString::fromUtf8(m_info->GetLayoutData());
    pairs << QStringLiteral("Splitter=") + QString::number(ui->pAcctInfo->width());
    return platform::ToCommaText(pairs).toUtf8();
}

void TRv7MarginSimulationView::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    QHash<QString, QString> values;
    for (const QString &pair : platform::FromCommaText(QString::fromUtf8(bytes))) {
        // The first = splits the pair, so AccountInfo=a=b gives the value a=b. An entry without a
        // key is dropped, and the first of two equal keys wins.
        const qsizetype at = pair.indexOf(u'=');
        if (at > 0 && !values.contains(pair.left(at)))
            values.insert(pair.left(at), pair.mid(at + 1));
    }
    if (m_info)
        if (const auto it = values.constFind(QStringLiteral("AccountInfo")); it != values.constEnd())
            m_info->SetLayoutData(it->toUtf8());
    if (ui->Splitter1->isHidden())
        return;
    if (const auto it = values.constFind(QStringLiteral("Splitter")); it != values.constEnd()) {
        bool ok = false;
        const int left = it->trimmed().toInt(&ok);
        // A width the window cannot take keeps the designed one.
        if (!ok || left < 0 || left > 100000)
            return;
        QList<int> sizes = ui->Splitter1->sizes();
        // The total grows when the stored width does not fit: sizes 321 and 432 with 400 stored
        // give 400 and 353, but with 900 stored the total becomes 901 and the right half gets 1.
        const int total = std::max(sizes.value(0) + sizes.value(1), left + 1);
        ui->Splitter1->setSizes({left, total - left});
        // GetLayoutData reads this panel's width, so a save made before the splitter is laid out
        // again still returns the restored value.
        ui->pAcctInfo->resize(left, ui->pAcctInfo->height());
    }
}
