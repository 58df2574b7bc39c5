#pragma once
// The dialog that asks which kind of order book view to make: "Tree View"
// or "Grid View". Enter in the list or a double click is OK.
//
// Tests answer the dialog through SetResponder instead of a modal loop.
#include <QDialog>

#include <functional>

namespace Ui {
class TNewViewSelFrm;
}
class QListWidget;

class TNewViewSelFrm : public QDialog
{
    Q_OBJECT
public:
    using TResponder = std::function<void(TNewViewSelFrm &form)>;
    static TResponder SetResponder(TResponder responder);

    explicit TNewViewSelFrm(QWidget *owner = nullptr);
    ~TNewViewSelFrm() override;

    // True on OK.
    bool Execute();
    int returnSelectedIndex() const;
    QString SelectedText() const;
    QListWidget *ListBox1() const;
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Prepare();
    Ui::TNewViewSelFrm *ui;
    bool m_accepted = false;
};
