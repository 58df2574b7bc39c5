/*
 * Shows a note in a plain-text memo and keeps the string exactly as given, so Note() returns the
 * original CR LF although the memo received LF.
 */
#include "Source/Views/UpdateView/TUCFrame.h"

#include "ui_TUCFrame.h"

TUCFrame::TUCFrame(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TUCFrame>())
{
    ui->setupUi(this);
}

TUCFrame::~TUCFrame() = default;

void TUCFrame::SetNote(const QString &note)
{
    m_note = note;
    QString shown = note;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->memoNote->setPlainText(shown);
}

QString TUCFrame::Note() const { return m_note; }

QPlainTextEdit *TUCFrame::memoNote() const { return ui->memoNote; }
