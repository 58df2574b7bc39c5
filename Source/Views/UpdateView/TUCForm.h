#pragma once
// The update confirmation: the release note and size (TUCFrame) above
// "Continue" (platform::mrYes) and "Cancel" (platform::mrNo). A forced check
// hides Cancel and the caption buttons; the window then cannot be declined.
#include <QDialog>

#include <memory>

class QPushButton;
class TUCFrame;
namespace Ui {
class TUCForm;
}

class TUCForm : public QDialog
{
    Q_OBJECT
public:
    explicit TUCForm(QWidget *parent = nullptr);
    ~TUCForm() override;

    void ApplyForce();
    bool Forced() const { return m_forced; }

    TUCFrame *Frame() const { return m_frame; }
    QPushButton *btnContinue() const;
    QPushButton *btnCancel() const;

    void reject() override;

private:
    std::unique_ptr<Ui::TUCForm> ui;
    TUCFrame *m_frame = nullptr; // child
    bool m_forced = false;
};
