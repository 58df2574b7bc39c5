#pragma once
// The rename dialog of an order book view: the old name, an edit for the
// new one, OK and Cancel. OK (or Enter in the edit) refuses an empty name
// and one of more than 40 characters with a warning and stays open.
//
// Tests answer the dialog through SetResponder instead of a modal loop.
#include <QDialog>
#include <QString>

#include <functional>

namespace Ui {
class TChgNameFrm;
}
class QLineEdit;

class TChgNameFrm : public QDialog
{
    Q_OBJECT
public:
    // Stands in for the modal loop: gets the shown dialog, may type and
    // press its buttons, and returns when the dialog would close.
    using TResponder = std::function<void(TChgNameFrm &form)>;
    static TResponder SetResponder(TResponder responder);

    explicit TChgNameFrm(QWidget *owner = nullptr);
    ~TChgNameFrm() override;

    void setOldName(const QString &name);
    QString OldName() const;
    QString getNewName() const;
    QLineEdit *NewNameEDT() const;
    // Shows the dialog modally (or hands it to the responder); true on OK.
    bool Execute();
    // OK: checks the name; closes with OK only for a valid one.
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Prepare();
    Ui::TChgNameFrm *ui;
    bool m_accepted = false;
};
