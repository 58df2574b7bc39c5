/*
 * Shows alert texts in a small topmost window that closes itself on a timer. The installed maker
 * creates it; the constructor registers it, and closing or destroying it unregisters it. AddMsg
 * replaces the text and AppendMsg adds to it and restarts the count, while SlideShow places the
 * window, shows it and starts the count. Each timeout closes the window unless the mouse is over
 * it.
 */
#include "Source/Views/System/TRv7BroadCastMsgRev.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "platform/Colors.h"
#include "ui_TRv7BroadCastMsgRev.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QScrollBar>

#include <utility>

namespace {

const QString kCRLF = QStringLiteral("\r\n");

} // namespace

void TRv7BroadCastMsgRev::Install()
{
    // Made without an owner: the close attribute set in the constructor is what frees it, so a
    // pointer to it is dead after a close.
    InstallMaker([]() -> TAlertMessageWindow * { return new TRv7BroadCastMsgRev(); });
}

TRv7BroadCastMsgRev::TRv7BroadCastMsgRev(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TRv7BroadCastMsgRev>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets a text pop up without taking the keyboard from the window being typed in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(306, 183);
    ui->pnlReply->hide();
    ui->pTitle->setAutoFillBackground(true);
    QPalette title = ui->pTitle->palette();
    title.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    title.setColor(QPalette::WindowText, Qt::white);
    ui->pTitle->setPalette(title);
    ui->lblTitle->setPalette(title);
    UpdateColor();
    CursorPos = [] { return QCursor::pos(); };
    m_timer.setInterval(kCloseInterval);
    connect(&m_timer, &QTimer::timeout, this, &TRv7BroadCastMsgRev::TimerTick);
    connect(ui->btnCls, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->cbIgnore, &QCheckBox::clicked, this, &TRv7BroadCastMsgRev::IgnoreClicked);
    FitIgnoreCaption();
    Register(this);
}

// The window keeps its fixed width; the ignore box's long caption takes a
// smaller font, down to 6 points, rather than being cut at the edge.
void TRv7BroadCastMsgRev::FitIgnoreCaption()
{
    QMargins margins = ui->layoutReply->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    QFont font = ui->cbIgnore->font();
    // Goes down in half points, 9 to 8.5 to 8, and stops as soon as the caption fits or 6 is
    // reached. A font sized in pixels reports -1 points and is left as it is.
    while (ui->cbIgnore->sizeHint().width() > room && font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        ui->cbIgnore->setFont(font);
    }
}

TRv7BroadCastMsgRev::~TRv7BroadCastMsgRev()
{
    // Covers a window destroyed without a close; closeEvent has already done this for a closed
    // one.
    Unregister(this);
}

void TRv7BroadCastMsgRev::UpdateColor()
{
    ui->cbIgnore->SetTickColor(platform::RGB(255, 0, 0));
    ui->cbIgnore->SetBorderColor(platform::RGB(67, 154, 241));
}

void TRv7BroadCastMsgRev::ShowText()
{
    ui->mmessage->setPlainText(MsgText);
    SetMMOScrollBar();
}

void TRv7BroadCastMsgRev::AddMsg(const QString &text)
{
    MsgText = text;
    ShowText();
}

void TRv7BroadCastMsgRev::AppendMsg(const QString &text)
{
    m_timer.stop();
    // Texts are set apart by an empty line: "A" then "B" gives A, CR LF, CR LF, B. The first text
    // goes in alone, with no break before it.
    MsgText = MsgText.isEmpty() ? text : MsgText + kCRLF + kCRLF + text;
    ShowText();
    m_timer.start(kCloseInterval);
}

void TRv7BroadCastMsgRev::SetReplyBarByMsgID(const QString &id)
{
    MsgID = id;
    ui->pnlReply->setVisible(!id.isEmpty());
}

void TRv7BroadCastMsgRev::ShowReplyBar()
{
    ui->pnlReply->setVisible(true);
}

void TRv7BroadCastMsgRev::SlideShow()
{
    // Undoes an earlier ShowReplyBar or SetReplyBarByMsgID, so a reply bar has to be asked for
    // after this call.
    ui->pnlReply->hide();
    // A tag other than 0 makes resizeEvent leave the window's mask alone from here on.
    setProperty("tag", height());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 x 1080 screen the window stands at x 1920 - 306 - 2 = 1612 and y 1080 - (183 +
        // 40) = 857, which leaves 40 pixels below it.
        move(area.width() - width() - 2, area.height() - (height() + 40));
    }
    ShowText();
    show();
    // Started after show(), so the whole interval counts from here even if showEvent has just
    // started the timer.
    m_timer.start(kCloseInterval);
}

void TRv7BroadCastMsgRev::SetMMOScrollBar()
{
    // The memo's lines as the text holds them (CR LF or LF each end one).
    QString text = MsgText;
    text.replace(kCRLF, QStringLiteral("\n"));
    // Eleven breaks make the 12 lines from which the bar shows. Lines wrapped by the window's
    // width are not counted.
    const qsizetype lines = text.isEmpty() ? 0 : text.count(u'\n') + 1;
    ui->mmessage->setVerticalScrollBarPolicy(lines >= kScrollFromLines ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
}

bool TRv7BroadCastMsgRev::HasVerticalScrollBar() const
{
    return ui->mmessage->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

bool TRv7BroadCastMsgRev::ReplyBarVisible() const
{
    return !ui->pnlReply->isHidden();
}

QString TRv7BroadCastMsgRev::ShownText() const
{
    return ui->mmessage->toPlainText();
}

void TRv7BroadCastMsgRev::TimerTick()
{
    // The rectangle with its edges: a mouse resting on the border keeps it.
    const QRect area = frameGeometry();
    const QPoint at = CursorPos ? CursorPos() : QCursor::pos();
    // QRect's right() is left + width - 1, so the 1 added takes in the outer edge: at left 1612
    // and width 306, x up to 1918 counts. The timer keeps repeating, so the mouse is looked at
    // again an interval later.
    if (at.x() >= area.left() && at.x() <= area.right() + 1 && at.y() >= area.top() && at.y() <= area.bottom() + 1)
        return;
    close();
}

void TRv7BroadCastMsgRev::closeEvent(QCloseEvent *event)
{
    MsgText.clear();
    ui->mmessage->clear();
    m_timer.stop();
    // The next text makes a new window.
    Unregister(this);
    QWidget::closeEvent(event);
}

void TRv7BroadCastMsgRev::hideEvent(QHideEvent *event)
{
    // Hidden by someone else (the screen lock), the text is still unread:
    // its seconds run only while it can be seen. A close stopped the count
    // before.
    if (m_timer.isActive()) {
        m_timer.stop();
        m_countOnShow = true;
    }
    QWidget::hideEvent(event);
}

void TRv7BroadCastMsgRev::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag is cleared as it is read, so one interrupted count is resumed once.
    if (std::exchange(m_countOnShow, false))
        m_timer.start(kCloseInterval);
}

void TRv7BroadCastMsgRev::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (property("tag").toInt() != 0)
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, width() + 1, height()), 4, 4);
    // The rectangle from row 11 down squares off the lower corners, which leaves just the top two
    // rounded.
    m_shape = QRegion(rounded.toFillPolygon().toPolygon()) | QRegion(0, 11, width(), height() - 11);
    setMask(m_shape);
}

void TRv7BroadCastMsgRev::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_shape.isEmpty())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    // Moved in by one pixel so that both pixels of the pen's width fall inside the window.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TRv7BroadCastMsgRev::IgnoreClicked(bool checked)
{
    TRv7ApplicationProfile::GetInstance()->IgnoreAlerts = checked;
}
