#include "platform/MessageSeam.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

MessageResponder &Responder()
{
    static MessageResponder responder;
    return responder;
}

struct ButtonMap { int flag; QMessageBox::StandardButton button; int result; };
const ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},           {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},              {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},     {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},  {mbAll, QMessageBox::YesAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},
};

int ShowRealDialog(MessageRequest &r)
{
    if (r.isInput) {
        bool ok = false;
        const QString v = QInputDialog::getText(r.parent, r.caption, r.prompt, QLineEdit::Normal, r.value, &ok);
        if (!ok)
            return mrCancel;
        r.value = v;
        return mrOk;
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
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonMap &b : kButtons)
        if (b.button == clicked)
            return b.result;
    return (r.buttons & mbCancel) ? mrCancel : mrNone;
}

} // namespace

int ShowMessageRequest(MessageRequest &request)
{
    if (Responder())
        return Responder()(request);
    return ShowRealDialog(request);
}

MessageResponder SetMessageResponder(MessageResponder responder)
{
    MessageResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

ScopedMessageResponder::ScopedMessageResponder(MessageResponder responder)
    : m_saved(SetMessageResponder(std::move(responder)))
{
}

ScopedMessageResponder::~ScopedMessageResponder() { SetMessageResponder(std::move(m_saved)); }

} // namespace platform
