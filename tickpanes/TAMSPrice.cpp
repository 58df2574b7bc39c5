/*
 * Holds one quote page in a window of its own and adds two checkable entries to the page's menu.
 * Either the page follows the window through the layout, or, in auto resize, it leaves the layout
 * and its naturalSizeChanged signal drives the window. Switching one mode on switches the other
 * off, and both may be off.
 */
#include "tickpanes/TAMSPrice.h"

#include "tickpanes/TAMSPriceFr.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

TAMSPrice::TAMSPrice(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Stock Price"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_page = new TAMSPriceFr(this);
    m_page->setAutoSizeFont(false);
    m_layout->addWidget(m_page);
    resize(637, 268);

    QMenu *menu = m_page->popupMenu();
    // On an empty menu value(0) is null, and insertAction then appends.
    QAction *first = menu->actions().value(0);
    m_autoResize = new QAction(tr("Auto Resize"), this);
    m_autoResize->setCheckable(true);
    m_fontWithWindow = new QAction(tr("Change Font With Window"), this);
    m_fontWithWindow->setCheckable(true);
    menu->insertAction(first, m_autoResize);
    menu->insertAction(first, m_fontWithWindow);
    // setChecked does not raise triggered, so the setters can update both check marks without
    // calling each other.
    connect(m_autoResize, &QAction::triggered, this, [this](bool on) { setAutoResize(on); });
    connect(m_fontWithWindow, &QAction::triggered, this, [this](bool on) { setChangeFontWithWindow(on); });

    m_page->OnSymbolChange.Set(this, [this](QObject *) {
        if (!m_page->symbol().isEmpty())
            setWindowTitle(m_page->symbol());
    });
    connect(m_page, &TAMSPriceFr::naturalSizeChanged, this, &TAMSPrice::FollowPage);
}

TAMSPrice::~TAMSPrice() = default;

void TAMSPrice::FillWithPage(bool fill)
{
    if (fill && m_layout->indexOf(m_page) < 0)
        m_layout->addWidget(m_page);
    else if (!fill)
        m_layout->removeWidget(m_page);
}

void TAMSPrice::FollowPage(QSize size)
{
    if (m_sizingToPage)
        resize(size);
}

void TAMSPrice::setAutoResize(bool on)
{
    m_autoResize->setChecked(on);
    if (on) {
        m_page->setAutoSizeFont(false);
        m_fontWithWindow->setChecked(false);
        // The page leaves the layout first, or the layout would stretch it back to the window. The
        // flag is set before resizeColumns so that a size signal from it already reaches the
        // window.
        FillWithPage(false);
        m_sizingToPage = true;
        m_page->resizeColumns();
        m_page->move(0, 0);
        resize(m_page->naturalSize());
    } else {
        FillWithPage(true);
        m_sizingToPage = false;
    }
}

void TAMSPrice::setChangeFontWithWindow(bool on)
{
    m_fontWithWindow->setChecked(on);
    m_page->setAutoSizeFont(on);
    if (on) {
        m_autoResize->setChecked(false);
        FillWithPage(true);
        m_sizingToPage = false;
    }
}
