/*
 * Scrolls one line of downloaded text across a strip at the window's bottom. A change of the
 * ticker item runs updateBarMessage, which picks the address for the current language and passes
 * it to Query; the answer goes through Finished to updateMessage, while a timer moves the label
 * independently. Two serials shared by Query and Finished keep an older answer from replacing a
 * newer one. The widgets sit in guarded pointers, so moving or setting text does nothing once they
 * are gone.
 */
#include "Source/App/TMessageBar.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"

#include <QLabel>
#include <QMainWindow>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QToolBar>
#include <QUrl>
#include <QWidget>

namespace {
QString MessageBarAppValue(const QString &key)
{
    return TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), key);
}
} // namespace

TMessageBar::TMessageBar(QWidget *bar, QLabel *label)
    : m_bar(bar), m_label(label), m_network(new QNetworkAccessManager(this))
{
    if (m_label) {
        // Text from the network is never markup.
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(false);
    }
    m_timer.setInterval(ScrollIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TMessageBar::TimerBarTimer);
    m_timer.start();
}

TMessageBar::~TMessageBar()
{
    // Replies still running are children of the manager and go with it;
    // none may call back into a half-destroyed bar.
    m_network->disconnect(this);
    // abort() emits finished at once, so each reply is cut off from this object first; otherwise
    // Finished would run during destruction.
    for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>()) {
        reply->disconnect(this);
        reply->abort();
    }
}

QString TMessageBar::UrlKeyOfLanguage(int language)
{
    switch (language) {
    case 1: return QStringLiteral("MessageBarUrl_EN");
    case 2: return QStringLiteral("MessageBarUrl_CHT");
    case 3: return QStringLiteral("MessageBarUrl_CHS");
    default: return {};
    }
}

void TMessageBar::LogFailure(const QString &error)
{
    tolvLogMsg(QStringLiteral("Cannot get message file for messageBar ") + error, tolvLogError);
}

void TMessageBar::Query(const QString &url)
{
    // With downloads 1 and 2 running, 2 answering first sets m_applied to 2 and the later 1 is
    // dropped. If 2 fails, m_applied stays as it was and 1 may still show.
    const quint64 serial = ++m_asked;
    const QUrl address(url.trimmed());
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        LogFailure(QStringLiteral("not an http or https address: ") + url);
        return;
    }
    QNetworkRequest request(address);
    // A redirect from https to plain http is not followed and ends as an error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A transfer that stalls for 30 seconds is aborted and reaches Finished as a failure, so
    // m_pending still comes down.
    request.setTransferTimeout(30000);
    QNetworkReply *reply = m_network->get(request);
    ++m_pending;
    connect(reply, &QNetworkReply::finished, this, [this, reply, serial] { Finished(reply, serial); });
}

void TMessageBar::Finished(QNetworkReply *reply, quint64 serial)
{
    --m_pending;
    // This runs inside the reply's own signal, so the reply must be freed later, not deleted here.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        LogFailure(reply->errorString());
        return;
    }
    const QString text = QString::fromUtf8(reply->readAll());
    if (serial < m_applied)
        return;
    m_applied = serial;
    updateMessage(text);
}

QString TMessageBar::Text() const
{
    return m_label ? m_label->text() : QString();
}

void TMessageBar::updateMessage(const QString &text)
{
    if (!m_bar || !m_label)
        return;
    m_label->setText(text);
    // The label must take its new width before it is placed, since its position is computed from
    // that width.
    m_label->adjustSize();
    PlaceAtRightEdge();
}

void TMessageBar::PlaceAtRightEdge()
{
    if (m_bar && m_label)
        m_label->move(m_bar->width() - m_label->width(), m_label->y());
}

void TMessageBar::TimerBarTimer()
{
    if (!m_bar || !m_label)
        return;
    if (m_label->x() > 0)
        m_label->move(m_label->x() - 1, m_label->y());
    else
        PlaceAtRightEdge();
}

// The English address alone decides whether the bar exists, whatever the language. The widgets
// belong to the window, the returned object to the caller.
std::unique_ptr<TMessageBar> TMessageBar::CreateOn(QMainWindow *window)
{
    if (MessageBarAppValue(QStringLiteral("MessageBarUrl_EN")).trimmed().isEmpty())
        return nullptr;
    auto *holder = new QToolBar(window);
    holder->setObjectName(QStringLiteral("PanelBarHolder"));
    holder->setMovable(false);
    holder->setFloatable(false);
    auto *panel = new QWidget(holder);
    panel->setObjectName(QStringLiteral("PanelBar"));
    panel->setFixedHeight(20);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The label is in no layout, which would undo the scroll's moves whenever it was applied.
    auto *label = new QLabel(panel);
    label->setObjectName(QStringLiteral("lbBarMsg"));
    holder->addWidget(panel);
    window->addToolBar(Qt::BottomToolBarArea, holder);
    return std::make_unique<TMessageBar>(panel, label);
}

void TMessageBar::queryBarMessage(orderITS *its)
{
    if (!its)
        return;
    const QString key = MessageBarAppValue(QStringLiteral("BrokerID")) + QStringLiteral("_Ticker");
    // The item's value is not read; its change is only the signal to download again.
    if (TsubItem *item = its->SubscribeSymbol(key))
        item->AddOnData(this, [this](TsubItem *) { updateBarMessage(); });
}

void TMessageBar::updateBarMessage()
{
    const int language = TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"),
                                                                     QStringLiteral("Language"));
    const QString key = UrlKeyOfLanguage(language);
    // A language outside 1 to 3 passes an empty address, which Query refuses and logs, so the old
    // text stays.
    Query(key.isEmpty() ? QString() : MessageBarAppValue(key));
}
