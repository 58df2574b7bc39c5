#pragma once
// "Member Explorer": the modal dialog through which the account edit picks
// a member, one process-wide instance holding a user list that fills it.
// Made on first use; FreeInstance frees it (before the application object
// goes). Main thread only.
#include <QDialog>
#include <QString>

#include <optional>

class TRv7UserListFrame;

class TRv7UserExplorer : public QDialog
{
    Q_OBJECT
public:
    static TRv7UserExplorer *GetInstance();
    static void FreeInstance();

    // Shows the dialog modally: the chosen member on OK, nothing when
    // cancelled.
    static std::optional<QString> ChooseMember(QWidget *parent = nullptr);

    ~TRv7UserExplorer() override;
    // The frame's selection; empty without a frame.
    QString GetUserSelected() const;
    TRv7UserListFrame *Frame() const { return m_frame; }

private:
    TRv7UserExplorer();

    TRv7UserListFrame *m_frame = nullptr;
};
