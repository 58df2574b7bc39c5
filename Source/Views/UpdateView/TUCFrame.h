#pragma once
// The text of the update confirmation: release note, size and the duration
// warning in a read-only memo.
#include <QWidget>

#include <memory>

class QPlainTextEdit;
namespace Ui {
class TUCFrame;
}

class TUCFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TUCFrame(QWidget *parent = nullptr);
    ~TUCFrame() override;

    // Lines may end in CR LF.
    void SetNote(const QString &note);
    QString Note() const;
    QPlainTextEdit *memoNote() const;

private:
    std::unique_ptr<Ui::TUCFrame> ui;
    QString m_note;
};
