/*
 * Keeps a two-column grid of exchange names and their current status, fed by a subscription item.
 * The feed hands updates to HandleUpdate, which filters them and turns the status code into words;
 * ShowStatus then stores the result in m_statusList and mirrors it to the grid. That list holds
 * "name=text" entries sorted by name, and an entry's index is also its grid row, so the two must
 * change together. Clone makes the working windows: it reads the exchange filter, starts the feed,
 * applies colours and font and listens for colour changes.
 */
#include "Source/Views/Market/TRv7ExchStatusFrm.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Market/TExchStatusFeed.h"
#include "Source/Views/TRowHeightDelegate.h"
#include "platform/Colors.h"
#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "tolvlib/TsubItem.h"

#include "ui_TRv7ExchStatusFrm.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kRv7ExchStatusFrmClientApp = QStringLiteral("CLIENT APP");
const QString kColorChannel = QStringLiteral("CID_COLORUPDATE");

// Shared by every window; empty until NewCategoryStyle is first asked.
std::optional<bool> g_newCategoryStyle;
constexpr int kColumnWidth = 80;

// Splits at the first equals sign, so "ABC=open" gives "ABC"; an entry without one is all name.
QString NameOf(const QString &entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? entry : entry.left(eq);
}

QString ValueOf(const QString &entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.mid(eq + 1);
}

// Qt reports a point size of -1 for a font set in pixels, so the pixel size stands in for it.
double FontSize(const QFont &font)
{
    return std::fabs(font.pointSizeF() > 0 ? font.pointSizeF() : double(font.pixelSize()));
}

} // namespace

TRv7ExchStatusFrm::TRv7ExchStatusFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7ExchStatusFrm>())
{
    ui->setupUi(this);
    m_menu = new QMenu(this);
    m_menu->addAction(ui->Font1);
    connect(ui->Font1, &QAction::triggered, this, [this] { Font1Click(); });
    // The position arrives in viewport coordinates, as for any scroll area, hence the mapping
    // through the viewport and not the grid.
    connect(ui->statusGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(ui->statusGrid->viewport()->mapToGlobal(at)); });
}

TRv7ExchStatusFrm::~TRv7ExchStatusFrm()
{
    // Only Clone registers on the colour channel, and m_usable marks its windows. The registered
    // callback holds a bare pointer to the view, so it has to go before the view does.
    if (m_usable)
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(kColorChannel, this);
}

bool TRv7ExchStatusFrm::NewCategoryStyle(bool reread)
{
    // The setting is read once and then served from the cache; reread forces a new look at the
    // configuration.
    if (!g_newCategoryStyle || reread)
        g_newCategoryStyle = TUserConfigMgr::GetInstance()->GetBooleanValue(kRv7ExchStatusFrmClientApp, QStringLiteral("NewCategoryStyle"));
    return *g_newCategoryStyle;
}

QString TRv7ExchStatusFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::ExchStatus.Fetch();
}

TFrameRv7Base *TRv7ExchStatusFrm::Clone()
{
    auto *view = new TRv7ExchStatusFrm(nullptr);
    view->m_usable = true;
    view->ui->statusGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // An empty list means no filter: HandleUpdate then lets every named exchange through.
    view->m_statusExchanges = platform::FromCommaText(
        TUserConfigMgr::GetInstance()->GetStrValue(kRv7ExchStatusFrmClientApp, QStringLiteral("DisplayStatusExchange")));
    view->m_feed = std::make_unique<TExchStatusFeed>(view, [view](TsubItem *item) { view->HandleUpdate(item); });
    view->updateColor();
    view->updateFont();
    TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
        kColorChannel, [view](void *, void *) { view->updateColor(); }, view, view);
    return view;
}

QTableWidget *TRv7ExchStatusFrm::Grid() const { return ui->statusGrid; }

TsubItem *TRv7ExchStatusFrm::StatusItem() const
{
    // Null in a view that did not come from Clone, as only Clone creates the feed.
    return m_feed ? m_feed->Item() : nullptr;
}

QStringList TRv7ExchStatusFrm::Rows() const
{
    QStringList rows;
    for (int row = 0; row < ui->statusGrid->rowCount(); ++row) {
        const QTableWidgetItem *name = ui->statusGrid->item(row, 0);
        const QTableWidgetItem *text = ui->statusGrid->item(row, 1);
        rows << (name ? name->text() : QString()) + u'|' + (text ? text->text() : QString());
    }
    return rows;
}

// Codes run from -1 to 10. Text that is no number, or a number outside that range, gives an empty
// string, and the exchange still gets its row with a blank status.
QString TRv7ExchStatusFrm::StatusText(const QString &code)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    switch (n) {
    case -1: return tr("not connected");
    case 0: return tr("closed");
    case 1: return tr("open");
    case 2: return tr("day closed");
    case 3: return tr("locked");
    case 4: return tr("preopen");
    case 5: return tr("open allocation");
    case 6: return tr("delay");
    case 7: return tr("manual delay");
    case 8: return tr("pause");
    case 9: return tr("preopen allocation");
    case 10: return tr("suspend");
    default: return QString();
    }
}

// Translates for the grid only; m_statusList keeps the raw name for matching and sorting. The
// whole name is compared, so "BANK - X" is shown unchanged.
QString TRv7ExchStatusFrm::DisplayName(const QString &name)
{
    if (name.compare(QLatin1String("QTX"), Qt::CaseInsensitive) == 0)
        return tr("QTX");
    if (name.compare(QLatin1String("BANK"), Qt::CaseInsensitive) == 0)
        return tr("Bank");
    return name;
}

void TRv7ExchStatusFrm::HandleUpdate(TsubItem *item)
{
    if (!item || item->State != 1)
        return;
    // Value 20 names the exchange, 75 the sub-market and 5 the status code.
    const QString exchange = item->getValue(20);
    if (!m_statusExchanges.isEmpty() && !m_statusExchanges.contains(exchange, Qt::CaseInsensitive))
        return;
    // A report that names no exchange has no row to go to.
    if (exchange.isEmpty())
        return;
    ShowStatus(exchange, item->getValue(75), StatusText(item->getValue(5)));
}

void TRv7ExchStatusFrm::SetCell(int row, int col, const QString &text)
{
    QTableWidget *grid = ui->statusGrid;
    QTableWidgetItem *cell = grid->item(row, col);
    // Cells are made on first use and take the grid's present font, because setTextFont reaches
    // only cells that already exist.
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFont(grid->font());
        grid->setItem(row, col, cell);
    }
    if (cell->text() != text)
        cell->setText(text);
}

void TRv7ExchStatusFrm::ShowStatus(const QString &exchange, const QString &subMarket, const QString &text)
{
    const QString name = subMarket.isEmpty() ? exchange : exchange + QStringLiteral(" - ") + subMarket;
    const auto found = std::find_if(m_statusList.begin(), m_statusList.end(), [&](const QString &entry) {
        return NameOf(entry).compare(name, Qt::CaseInsensitive) == 0;
    });
    // A known name keeps its place in the order, so only its status cell changes. The stored
    // spelling stays even if the report differs in case.
    if (found != m_statusList.end()) {
        const int row = int(found - m_statusList.begin());
        SetCell(row, 1, text);
        *found = NameOf(*found) + u'=' + text;
        FitNames();
        return;
    }
    m_statusList << name + u'=' + text;
    // By name: an exchange's row comes before those of its sub-markets.
    std::stable_sort(m_statusList.begin(), m_statusList.end(), [](const QString &a, const QString &b) {
        return NameOf(a).compare(NameOf(b), Qt::CaseInsensitive) < 0;
    });
    // The row count must grow first, since the table accepts no item outside its rows. All rows
    // are then rewritten because an insertion shifts those below: adding B to A and C puts B in
    // row 1 and moves C to row 2.
    ui->statusGrid->setRowCount(int(m_statusList.size()));
    for (int row = 0; row < m_statusList.size(); ++row) {
        SetCell(row, 0, DisplayName(NameOf(m_statusList.at(row))));
        SetCell(row, 1, ValueOf(m_statusList.at(row)));
    }
    FitNames();
}

void TRv7ExchStatusFrm::FitNames()
{
    // At least the designed width, and never a cut name.
    QTableWidget *grid = ui->statusGrid;
    for (int col = 0; col < 2; ++col) {
        grid->resizeColumnToContents(col);
        if (grid->columnWidth(col) < kColumnWidth)
            grid->setColumnWidth(col, kColumnWidth);
    }
}

void TRv7ExchStatusFrm::Font1Click()
{
    platform::FontRequest request;
    request.font = ui->statusGrid->font();
    request.parent = this;
    if (platform::ShowFontRequest(request))
        setTextFont(request.font);
}

void TRv7ExchStatusFrm::setTextFont(const QFont &font)
{
    Font = font;
    QTableWidget *grid = ui->statusGrid;
    grid->setFont(font);
    // Each cell carries its own font from SetCell, so changing the grid's font alone would leave
    // existing cells as they were.
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < 2; ++col)
            if (QTableWidgetItem *cell = grid->item(row, col))
                cell->setFont(font);
    // Row height follows the larger of the text and title fonts: sizes 10 and 9 give 10 * 1.75 =
    // 17.5, rounded up to 18.
    const int height = int(std::ceil(std::max(FontSize(font), FontSize(TitleFont)) * 1.75));
    if (height > 0) {
        // The default covers rows added later, the loop those already there.
        grid->verticalHeader()->setDefaultSectionSize(height);
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowHeight(row, height);
    }
    FitNames();
}

QByteArray TRv7ExchStatusFrm::GetLayoutData() const
{
    // Each entry is name=value inside one comma text; Colors is itself a nested comma text. The
    // colour is written as a signed number.
    const QStringList entries{
        QStringLiteral("Font=") + GetFontString(ui->statusGrid->font(), DataColor),
        QStringLiteral("Colors=") + platform::ToCommaText({QStringLiteral("DataColor=") + QString::number(qint32(DataColor))}),
    };
    auto *self = const_cast<TRv7ExchStatusFrm *>(this);
    self->LayoutData = GetBytes(platform::ToCommaText(entries));
    return LayoutData;
}

void TRv7ExchStatusFrm::SetLayoutData(const QByteArray &bytes)
{
    TFrameRv7Base::SetLayoutData(bytes);
    const QStringList entries = platform::FromCommaText(GetString(bytes));
    // A layout without a Font entry leaves the current font in place.
    const bool hasFont = std::any_of(entries.cbegin(), entries.cend(),
                                     [](const QString &e) { return e.startsWith(QLatin1String("Font=")); });
    if (hasFont)
        setTextFont(GetFontFromString(platform::ValueOfName(entries, u"Font")));
}

void TRv7ExchStatusFrm::updateColor()
{
    // Has to come first, as the colour fields read below are set up by it.
    InitializeColor();
    QPalette back = palette();
    back.setColor(QPalette::Window, platform::ToQColor(BackColor));
    setPalette(back);
    // Without this a child widget does not paint its own Window colour.
    setAutoFillBackground(true);
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // The preference holds the name of a colour scheme, which is in turn the section where
    // DataColor is looked up.
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    QTableWidget *grid = ui->statusGrid;
    QPalette cells = grid->palette();
    cells.setColor(QPalette::Base, platform::ToQColor(GridBackColor));
    cells.setColor(QPalette::Text, platform::ToQColor(DataColor));
    cells.setColor(QPalette::Highlight, platform::ToQColor(SelectedBground));
    cells.setColor(QPalette::HighlightedText,
                   platform::ToQColor(platform::TColor(config->GetIntValue(scheme, QStringLiteral("DataColor")))));
    grid->setPalette(cells);
    // The palette has no role of its own for grid lines, so their colour goes through a style
    // sheet.
    grid->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: %1; }")
                            .arg(platform::ToQColor(HorzLineColor).name()));
}

void TRv7ExchStatusFrm::updateFont()
{
    InitializeFont();
    setTextFont(Font);
}
