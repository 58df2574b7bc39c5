/*
 * Hosts one web page in a widget and swaps to a plain address panel when no page can be had. The
 * constructor builds the panel and, if it can, a page into one stacked layout; from then on m_page
 * decides the path. While it is set, Navigate passes the URL on and the page's signals come back
 * as LoadFinished; once it is null, Navigate answers with a queued LoadFinished(false).
 * EngineEnded gives the page up after construction, but only when no load has succeeded yet. The
 * label, the button and the log text all draw on m_address.
 */
#include "Source/Views/Account/TEmbeddedWB.h"

#include "Source/Views/Account/TWebEngine.h"
#include "platform/ShellSeam.h"
#include "tolvlib/tolvLog.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kBlank = QStringLiteral("about:blank");

// The fallback is the same story on every page: told once per run.
void LogFallbackOnce(const QString &why)
{
    static bool logged = false;
    if (logged)
        return;
    logged = true;
    tolvLogMsg(QStringLiteral("Web pages: ") + why + QStringLiteral("; pages show their address only."),
               tolvLogWarning);
}

// Decides both whether the button is enabled and whether OpenInBrowser hands the address over, so
// the two agree. A host is required: about:blank has none and is refused, as is a file address.
bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

TEmbeddedWB::TEmbeddedWB(QWidget *owner) : QWidget(owner)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    // Built even when an engine is present, because EngineEnded may need to switch to it later.
    m_fallback = new QWidget(this);
    auto *column = new QVBoxLayout(m_fallback);
    m_addressLabel = new QLabel(m_fallback);
    m_addressLabel->setObjectName(QStringLiteral("lblAddress"));
    m_addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_addressLabel->setWordWrap(true);
    m_openButton = new QPushButton(m_fallback);
    m_openButton->setObjectName(QStringLiteral("btnOpenInBrowser"));
    m_note = new QLabel(m_fallback);
    m_note->setAlignment(Qt::AlignCenter);
    WriteTexts();
    m_addressLabel->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(m_note);
    column->addWidget(m_addressLabel);
    column->addWidget(m_openButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_openButton, &QPushButton::clicked, this, [this] { OpenInBrowser(); });
    m_stack->addWidget(m_fallback);

    if (TWebEngine *engine = TWebEngine::GetInstance())
        m_page = engine->CreatePage(this);
    if (!m_page) {
        // The instance is asked for again only to tell two causes apart: an engine that returned
        // no page, or no engine at all.
        ShowFallback(TWebEngine::GetInstance() ? QStringLiteral("the web engine made no page")
                                               : TWebEngine::AbsentReason());
        return;
    }
    m_stack->addWidget(m_page->Widget());
    m_stack->setCurrentWidget(m_page->Widget());
    connect(m_page.get(), &TWebPageView::LoadFinished, this, [this](bool ok) {
        // Set by the first successful load and not cleared by later failures; EngineEnded reads it
        // to choose between keeping and dropping the page.
        if (ok)
            m_loadedOnce = true;
        emit LoadFinished(ok);
    });
    connect(m_page.get(), &TWebPageView::EngineEnded, this, [this] { EngineEnded(); });
}

// Defined here because the unique_ptr member needs the complete TWebPageView type, which the
// header only forward declares.
TEmbeddedWB::~TEmbeddedWB() = default;

void TEmbeddedWB::WriteTexts()
{
    m_note->setText(tr("This page cannot be shown here. Its address:"));
    m_openButton->setText(tr("Open in browser"));
}

void TEmbeddedWB::changeEvent(QEvent *event)
{
    // m_note is created after m_openButton, so a non-null m_note means both widgets that
    // WriteTexts touches exist.
    if (event->type() == QEvent::LanguageChange && m_note)
        WriteTexts();
    QWidget::changeEvent(event);
}

void TEmbeddedWB::Navigate(const QString &address)
{
    m_address = address.isEmpty() ? kBlank : address;
    m_addressLabel->setText(m_address);
    // fromUserInput completes what a user would type: "example.com" becomes an http address, which
    // then enables the button.
    const QUrl url = QUrl::fromUserInput(m_address);
    m_openButton->setEnabled(IsWebAddress(url));
    if (m_page) {
        m_page->Navigate(url);
        return;
    }
    // Views wait for a page as they would with an engine.
    QTimer::singleShot(0, this, [this] { emit LoadFinished(false); });
}

void TEmbeddedWB::SetSilent(bool silent)
{
    m_silent = silent;
    if (m_page)
        m_page->SetSilent(silent);
}

bool TEmbeddedWB::OpenInBrowser()
{
    const QUrl url = QUrl::fromUserInput(m_address);
    if (!IsWebAddress(url))
        return false;
    return platform::ShellOpen(url);
}

void TEmbeddedWB::ShowFallback(const QString &why)
{
    LogFallbackOnce(why);
    m_addressLabel->setText(m_address);
    m_stack->setCurrentWidget(m_fallback);
}

void TEmbeddedWB::EngineEnded()
{
    if (m_loadedOnce) {
        // The page it had is gone; the view loads it again when asked.
        tolvLogMsg(QStringLiteral("Web pages: the page process of ") + m_address + QStringLiteral(" ended."),
                   tolvLogWarning);
        return;
    }
    // An engine that cannot show a first page will not show the next one:
    // the address and the button from now on. The page view goes once the
    // engine's signal has returned.
    ShowFallback(QStringLiteral("the web engine's page process ended before a page had loaded"));
    // Released from the unique_ptr first, so that deleteLater is the sole deletion and HasEngine
    // answers false at once. The fallback is already the current widget when the page's widget
    // leaves the stack.
    if (TWebPageView *page = m_page.release()) {
        m_stack->removeWidget(page->Widget());
        page->Widget()->hide();
        page->deleteLater();
    }
    // Tells a view still waiting for its first page that none will come. With this object as the
    // timer's context, nothing is emitted if the control is destroyed first.
    QTimer::singleShot(0, this, [this] { emit LoadFinished(false); });
}
