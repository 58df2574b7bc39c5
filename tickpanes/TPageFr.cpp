#include "tickpanes/TPageFr.h"

#include "platform/Colors.h"
#include "platform/FontSeam.h"
#include "platform/IniFile.h"
#include "tickpanes/AttributeLines.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvPriceText.h"
#include "ui_TPageFr.h"
#include "tickpanes/PriceListColorScheme.h"

#include <QKeyEvent>
#include <optional>

namespace {

const QString kPagePrefix = QStringLiteral("PAGESEHK");

void SetRole(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

} // namespace

TPageFr::TPageFr(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::TPageFr>()), m_page(this)
{
    m_ui->setupUi(this);
    QFont memoFont = m_ui->pageMemo->font();
    memoFont.setStyleHint(QFont::TypeWriter);
    memoFont.setFixedPitch(true);
    m_ui->pageMemo->setFont(memoFont);
    addAction(m_ui->fontAction);
    m_ui->pageMemo->addAction(m_ui->fontAction);
    connect(m_ui->fontAction, &QAction::triggered, this, [this] { chooseFont(); });
    // Enter is taken before the edit sees it, so that it goes no further.
    m_ui->pageEdit->installEventFilter(this);
}

TPageFr::~TPageFr()
{
    m_ui->pageEdit->removeEventFilter(this);
    m_ui->fontAction->disconnect(this);
}

QLineEdit *TPageFr::pageEdit() const { return m_ui->pageEdit; }

QPlainTextEdit *TPageFr::pageMemo() const { return m_ui->pageMemo; }

QAction *TPageFr::fontAction() const { return m_ui->fontAction; }

bool TPageFr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->pageEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            setSymbol(m_ui->pageEdit->text());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TPageFr::setSymbol(const QString &number)
{
    m_symbol = Convertsymbol(number.trimmed());
    m_ui->pageEdit->setText(m_symbol);
    m_page.set(nullptr);
    if (m_symbol.isEmpty())
        return;
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    m_page.set(mgr->symbolOf(kPagePrefix + m_symbol));
    m_page.listen([this](TsubItem *item) { processPageMessage(item); });
    if (TsubItem *item = m_page.get(); item && item->State > 0)
        processPageMessage(item);
    m_ui->pageEdit->selectAll();
}

void TPageFr::processPageMessage(TsubItem *item)
{
    if (!item)
        return;
    ShowMemoLines(*m_ui->pageMemo, AttributeLines(*item));
    OnUpdate(this);
}

QFont TPageFr::textFont() const { return m_ui->pageMemo->font(); }

void TPageFr::setTextFont(const QFont &font) { m_ui->pageMemo->setFont(font); }

void TPageFr::chooseFont()
{
    platform::FontRequest request;
    request.font = textFont();
    request.parent = this;
    if (platform::ShowFontRequest(request))
        setTextFont(request.font);
}

void TPageFr::setColorScheme(const QString &name)
{
    m_colorScheme = name;
    const TColorSchemeSection scheme(name);
    if (!scheme.opened())
        return;
    auto read = [&](const char *key) -> std::optional<QColor> {
        const std::optional<platform::TColor> value = scheme.color(key);
        if (!value)
            return std::nullopt;
        return platform::ToQColor(*value, palette());
    };
    if (const auto ui = read("coUIBground")) {
        SetRole(this, QPalette::Window, *ui);
        setAutoFillBackground(true);
    }
    if (const auto background = read("coBground")) {
        SetRole(m_ui->pageEdit, QPalette::Base, *background);
        SetRole(m_ui->pageMemo, QPalette::Base, *background);
    }
    if (const auto text = read("coFground")) {
        // The pane's text colour, which its edit and memo take from it.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, *text);
        p.setColor(QPalette::Text, *text);
        setPalette(p);
    }
}
