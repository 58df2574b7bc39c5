#pragma once
// "SymBroadcaseMsg": a dealer types a short message (at most 140 counted
// characters) and broadcasts it to listed users, listed accounts, every
// account of listed users, all accounts or all users. Each message goes as
// one or more "image|broadcast|" lines to the order data server (every
// instance's when the site assigns instances per user), DB-Mode only. Opened
// with parameters it can preset an account and a text, send to accounts only
// (announcing a send record per account on "CID_SENDBROADCASTMSG"), close
// after sending, and load the text from a file.
//
// The status says what happened: "OK!" only when every line was written
// (with instances per user: to every instance); the instances a line missed
// are named.
// Sending to all users or all accounts needs its right, also when "***" is
// typed as an id; an id that would break the line is refused.
//
// Main thread only.
#include "Source/Views/System/TBroadcastMsgObj.h"
#include "Source/Views/TFrameRv7Base.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class TRv7BroadcastFrm;
}

class TRv7BroadcastFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 140;

    explicit TRv7BroadcastFrm(QWidget *owner = nullptr);
    ~TRv7BroadcastFrm() override;

    QString GetFrameName() const override { return QStringLiteral("SymBroadcaseMsg"); }
    std::uint8_t GetFrameCategory() const override { return 9; }
    int GetFrameGroupIndex() const override;
    int GetFrameMenuItemIndex() const override;
    bool GetIsSingleInstance() const override { return false; }
    QString GetRequireEntitlement() const override { return QStringLiteral("Broadcast"); }
    bool GetIsVisible() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override { return GetMenuCaption(); }
    QRect GetDefaultSize() const override { return {0, 0, 460, 317}; }
    TFrameRv7Base *Clone() override;
    void SetupParam(const QStringList &params) override;

    // "CLIENT APP" "NewCategoryStyle", read on the first call (or again when
    // asked to).
    static bool NewCategoryStyle(bool reread = false);

    // The memo's text as the lines' text: lines joined by CR LF.
    static QString MemoText(const QString &plain);
    // Length after trimming, CR LF not counted.
    static int CountedLength(const QString &text);
    // The text right-trimmed and cut at its end until it counts at most
    // MaxLength.
    static QString CutToLimit(const QString &text);
    // The memo text a message file gives (system code page): its lines one
    // by one until the end or until the text counts more than MaxLength,
    // then cut to the limit.
    static QString TextFromFile(const QByteArray &bytes);

    void InitializeFrame();
    void InitializeUI();
    void btnSendClick();
    void btnClearClick();
    void btnSaveClick();
    void btnLoadClick();
    // Loads the memo from the file; false (with its warning) when it is not
    // there.
    bool LoadFromFile(const QString &fileName);
    void updateColor();

    // --- For tests.
    QString StatusText() const;
    bool AccountsOnly() const { return m_accountsOnly; }
    bool CloseAfterSending() const { return m_closeAfterSending; }
    const QString &MessageId() const { return m_msgId; }
    bool EMailPossible() const { return m_emailPossible; }
    Ui::TRv7BroadcastFrm &Form() { return *ui; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool IsValidToSendMsg();
    // Every line of the choice of recipients; false (with its warning) when
    // a by-id form has no id or an id may not be used.
    bool BuildLines(const QByteArray &text, QList<QByteArray> &lines);
    bool SendBroadcastMsg(const QByteArray &text);
    bool SendMsgToDDS(const QByteArray &line);
    void SendRecords();
    void ReportEMail(const TBroadcastMsgList &records);
    QStringList Ids() const;
    void RadioClick();
    void AllAccountClick();
    void AllUserClick();
    void DecideIdEdit();
    void DecideAllBoxes();
    void ApplyAccountsOnly();
    void SetStatus(const QString &text);
    void ShowRemaining();
    void Warn(const QString &text);

    std::unique_ptr<Ui::TRv7BroadcastFrm> ui;
    bool m_allUserRight = false;
    bool m_allAccountRight = false;
    QString m_webServerWsdl;
    bool m_emailPossible = false;
    QString m_emailTemplate;
    QString m_msgId;
    bool m_accountsOnly = false;
    bool m_closeAfterSending = false;
    bool m_registered = false;
    // The instances a line of the last send did not reach.
    QStringList m_missedInstances;
};
