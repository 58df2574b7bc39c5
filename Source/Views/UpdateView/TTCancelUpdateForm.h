#pragma once
// The progress window of the update check ("Connecting..." and Cancel),
// shown while the description file downloads. Made on the first check and
// kept for the run. Its cancel event fires when Cancel is clicked and
// whenever the window closes.
//
// A forced check has no Cancel: the button goes, the window becomes a tool
// window without caption buttons and refuses to be closed by the user. That
// is never undone for the kept window.
#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
namespace Ui {
class TTCancelUpdateForm;
}

class TTCancelUpdateForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTCancelUpdateForm(QWidget *parent = nullptr);
    ~TTCancelUpdateForm() override;

    std::function<void(QObject *sender)> OnCancel;

    void ApplyForce();
    bool Forced() const { return m_forced; }
    // Hides the window and fires the cancel event.
    void CloseWindow();

    QLabel *Label1() const;
    QPushButton *Button1() const;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FireCancel();

    std::unique_ptr<Ui::TTCancelUpdateForm> ui;
    bool m_forced = false;
};
