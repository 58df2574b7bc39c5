#pragma once
// The proxy dialog of the login window: the host and port of the HTTP proxy
// through which the tunnel reaches its server. It edits the process's
// tunnel driver only; the login window stores the address after a
// successful login in tunnel mode. Closes with platform::mrOk or
// platform::mrCancel.
#include <QDialog>

#include <memory>

namespace Ui {
class TProxySetting;
}

class TProxySetting : public QDialog
{
    Q_OBJECT
public:
    explicit TProxySetting(QWidget *owner = nullptr);
    ~TProxySetting() override;

    void btnOKClick();
    void btnCancelClick();
    void reject() override;

    void SetHostText(const QString &text);
    void SetPortText(const QString &text);
    QString HostText() const;
    QString PortText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void PlaceOverMainWindow();

    std::unique_ptr<Ui::TProxySetting> ui;
};
