// The real message and input boxes behind the message seam.
#include "platform/MessageSeam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// What a title bar holds besides its text: the window icon, the minimise,
// maximise and close buttons and the frame.
constexpr int kTitleBarChrome = 160;
// An input box's width besides its edit's: its layout's margins.
constexpr int kInputBoxMargins = 24;

struct ButtonMap { int flag; QMessageBox::StandardButton button; int result; };
const ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},           {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},              {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},     {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},  {mbAll, QMessageBox::YesAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},        {mbClose, QMessageBox::Close, mrClose},
};

// Boxes appear where the user is looking: on the main window's monitor when
// that window is maximised (it fills the monitor the user works on), else on
// the default monitor; explicit coordinates win edge by edge.
void MoveDialog(QWidget &dlg, const MessageRequest &r)
{
    QPoint pos = dlg.pos();
    if (r.x < 0 && r.y < 0) {
        QScreen *screen = QGuiApplication::primaryScreen();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits("TFormMain") && w->isMaximized() && w->screen()) {
                screen = w->screen();
                break;
            }
        }
        if (screen) {
            QRect frame(QPoint(0, 0), dlg.frameSize());
            frame.moveCenter(screen->availableGeometry().center());
            pos = frame.topLeft();
        }
    } else {
        if (r.x >= 0)
            pos.setX(r.x);
        if (r.y >= 0)
            pos.setY(r.y);
    }
    dlg.move(pos);
}

// Message boxes settle their size only when shown, so the place is taken
// again then.
class Placer : public QObject
{
public:
    Placer(QWidget &dlg, const MessageRequest &r) : QObject(&dlg), m_request(r) { dlg.installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dlg = static_cast<QWidget *>(watched);
            MoveDialog(*dlg, m_request);
            QTimer::singleShot(0, this, [this, dlg] { MoveDialog(*dlg, m_request); });
        }
        return false;
    }

private:
    const MessageRequest m_request; // a copy: a modeless box outlives the request
};

void PlaceDialog(QWidget &dlg, const MessageRequest &r)
{
    dlg.adjustSize();
    MoveDialog(dlg, r);
    new Placer(dlg, r);
}

int ShowRealDialog(MessageRequest &r)
{
    if (r.isInput) {
        QInputDialog dlg(r.parent);
        dlg.setWindowTitle(r.caption);
        dlg.setLabelText(r.prompt);
        dlg.setTextValue(r.value);
        if (QLineEdit *edit = dlg.findChild<QLineEdit *>()) {
            if (r.maxLength > 0)
                edit->setMaxLength(r.maxLength);
            edit->selectAll();
        }
        // The caption is often the box's only question ("Please input the
        // caption"): wide enough for the title bar to show it whole (its
        // bold text, the icon and the frame's buttons), within the screen.
        QFont title = dlg.font();
        title.setBold(true);
        // The title bar also carries the program's display name ("... - DEMO-iVelmora").
        QString shown = r.caption;
        if (const QString program = QGuiApplication::applicationDisplayName(); !program.isEmpty())
            shown += QStringLiteral(" \u2014 ") + program;
        int wanted = QFontMetrics(title).horizontalAdvance(shown) + kTitleBarChrome;
        if (const QScreen *screen = dlg.screen())
            wanted = std::min(wanted, screen->availableGeometry().width() * 4 / 5);
        // The dialog's layout decides its size: the edit carries the width.
        if (QLineEdit *edit = dlg.findChild<QLineEdit *>())
            edit->setMinimumWidth(std::max(edit->minimumWidth(), wanted - kInputBoxMargins));
        PlaceDialog(dlg, r);
        if (dlg.exec() != QDialog::Accepted)
            return mrCancel;
        r.value = dlg.textValue();
        return mrOk;
    }
    if (r.modeless) {
        auto *box = new QMessageBox(r.parent);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->setWindowTitle(r.caption);
        box->setText(r.text);
        box->setIcon(r.type == MsgDlgType::Warning ? QMessageBox::Warning
                     : r.type == MsgDlgType::Error ? QMessageBox::Critical
                     : r.type == MsgDlgType::Custom ? QMessageBox::NoIcon
                                                     : QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        PlaceDialog(*box, r);
        box->show();
        return mrNone;
    }
    QMessageBox box(r.parent);
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    switch (r.type) {
    case MsgDlgType::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgDlgType::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgDlgType::Information: box.setIcon(QMessageBox::Information); break;
    case MsgDlgType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgDlgType::Custom: break;
    }
    QMessageBox::StandardButtons buttons;
    for (const ButtonMap &b : kButtons)
        if (r.buttons & b.flag)
            buttons |= b.button;
    if (!buttons)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    for (const ButtonMap &b : kButtons)
        if (r.defaultButton == b.flag)
            box.setDefaultButton(b.button);
    PlaceDialog(box, r);
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonMap &b : kButtons)
        if (b.button == clicked)
            return b.result;
    return (r.buttons & mbCancel) ? mrCancel : mrNone;
}

// Loading this library puts the real boxes behind the seam.
const bool kMessageDialogsInstalled = (SetMessagePresenter(&ShowRealDialog), true);

} // namespace

} // namespace platform
