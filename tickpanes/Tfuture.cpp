/*
 * Builds a window from a vertical splitter: a chain pane with a narrow strip at its right on top,
 * and a bottom panel that starts one pixel high. The constructor creates the widgets first, then
 * sets the colours and column widths of the pane's price list. Docking a control adds it to a
 * panel's layout and widens or raises that panel to fit. Form data is the pane's own text behind
 * two positional entries, exchange and underlyer.
 */
#include "tickpanes/Tfuture.h"

#include "platform/CommaText.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TfutureFr.h"
#include "tickpanes/TmultiPriceGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// The looks the form's pane starts with.
constexpr platform::TColor kSecondary = 0x00FFFFFF;
constexpr platform::TColor kAlternate = 0x00FFC8B8;
constexpr platform::TColor kBidAsk = 0x00000000;
constexpr int kColWidths[] = {58, 66, 58, 58, 66, 58, 66, 58, 58, 58};

int MenuBarHeight()
{
    QMenuBar bar;
    bar.addMenu(QStringLiteral("M"));
    return bar.sizeHint().height();
}

} // namespace

Tfuture::Tfuture(QWidget *parent) : QWidget(parent)
{
    // Closing destroys the window together with whatever is docked in it, so a host must not use
    // its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Futures/Options"));

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    auto *upper = new QWidget(m_splitter);
    auto *row = new QHBoxLayout(upper);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_pane = new TfutureFr(this);
    row->addWidget(m_pane, 1);
    m_right = new QWidget(upper);
    m_right->setMinimumWidth(4);
    auto *rightLayout = new QVBoxLayout(m_right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_right->setFixedWidth(4);
    row->addWidget(m_right);

    m_bottom = new QWidget(m_splitter);
    auto *bottomLayout = new QVBoxLayout(m_bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_bottom->setMinimumHeight(1);
    m_splitter->addWidget(upper);
    m_splitter->addWidget(m_bottom);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    resize(622, 232);
    // The handle takes its share too: with a 5-pixel handle the upper part gets 232 - 1 - 5 = 226.
    m_splitter->setSizes({232 - 1 - m_splitter->handleWidth(), 1});

    TmultiPriceFr *list = m_pane->priceList();
    list->setSecondaryColor(kSecondary);
    list->setAlternateColor(kAlternate);
    list->setBidColumnColor(kBidAsk);
    list->setAskColumnColor(kBidAsk);
    QPalette p = list->grid()->palette();
    p.setColor(QPalette::Highlight, platform::ToQColor(0x00C0C0C0));
    list->grid()->setPalette(p);
    QHeaderView *header = list->grid()->horizontalHeader();
    for (int c = 0; c < int(std::size(kColWidths)) && c < header->count(); ++c)
        header->resizeSection(c, kColWidths[c]);
    m_pane->setTypeIndex(TfutureFr::kFutures);
}

Tfuture::~Tfuture() = default;

void Tfuture::DockBottom(QWidget *control)
{
    // Read before the layout takes the control, since the layout then resizes it to the panel.
    const int undocked = control->height();
    m_bottom->layout()->addWidget(control);
    control->show();
    const int wanted = undocked + MenuBarHeight() + 4;
    QList<int> sizes = m_splitter->sizes();
    // The total stays the same: sizes {226, 1} with 150 wanted become {77, 150}. A panel that is
    // already high enough is left alone.
    if (sizes.size() == 2 && sizes[1] < wanted) {
        const int total = sizes[0] + sizes[1];
        sizes[1] = wanted;
        sizes[0] = std::max(0, total - wanted);
        m_splitter->setSizes(sizes);
    }
}

void Tfuture::DockRight(QWidget *control)
{
    const int width = control->width();
    m_right->layout()->addWidget(control);
    m_right->setFixedWidth(std::max(4, width));
    control->show();
}

QString Tfuture::formData() const
{
    return QStringLiteral("%1,%2,").arg(m_pane->exch(), m_pane->underlyer()) + m_pane->formData();
}

void Tfuture::setFormData(const QString &text)
{
    const QStringList entries = platform::FromCommaText(text);
    if (!entries.isEmpty()) {
        // The exchange goes first because setExch clears the underlyer.
        m_pane->setExch(entries.at(0));
        setWindowTitle(entries.at(0));
    }
    if (entries.size() > 1)
        m_pane->setUnderlyer(entries.at(1));
    // The pane gets the whole text: it looks entries up by name, and reads the second one's
    // trailing star when there is no Type entry.
    m_pane->setFormData(text);
}
