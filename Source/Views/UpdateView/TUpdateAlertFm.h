#pragma once
// The new-version alert of an automatic check: "Update Now" (platform::mrYes)
// or "Cancel" (platform::mrNo), and "Never show this alert", stored at once
// as "Preference" "NeverShowUpdateAlert". A forced check hides Cancel and
// the caption buttons; the window then cannot be declined.
#include <QDialog>

#include <memory>

class QCheckBox;
class QPushButton;
namespace Ui {
class TUpdateAlertFm;
}

class TUpdateAlertFm : public QDialog
{
    Q_OBJECT
public:
    explicit TUpdateAlertFm(QWidget *parent = nullptr);
    ~TUpdateAlertFm() override;

    void ApplyForce();
    bool Forced() const { return m_forced; }

    QCheckBox *cbxNeverShow() const;
    QPushButton *btUpdate() const;
    QPushButton *btCancel() const;

    void reject() override;

private:
    std::unique_ptr<Ui::TUpdateAlertFm> ui;
    bool m_forced = false;
};
