#pragma once
// A modal dialog around one column editor frame ("Column"): its user binds
// a column to the frame, shows the dialog and keeps the column on OK.
#include <QDialog>
#include <memory>

namespace Ui {
class TColumnDlg;
}
class TColumnFr;

class TColumnDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TColumnDlg(QWidget *parent = nullptr);
    ~TColumnDlg() override;
    TColumnFr *Column() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::TColumnDlg> m_ui;
};
