#pragma once
// The "Report View": reports rendered by the broker's report web server.
// The user picks a report type the session is entitled to, a date or a
// date range (a count for the cash ranking), and, outside i-Mode, a
// member, an account and a scope; the view checks the input, builds the
// report address (ReportAddress) and lets its page host load it. The view
// never reads the page.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAccountEdit;
class TTolvButton;
class TEmbeddedWB;
namespace Ui {
class TRv7ReportFrame;
}

class TRv7ReportFrame : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7ReportFrame(QWidget *owner = nullptr);
    ~TRv7ReportFrame() override;

    // --- identity
    QString GetFrameName() const override { return QStringLiteral("Report View"); }
    std::uint8_t GetFrameCategory() const override { return 10; }
    int GetFrameGroupIndex() const override { return 0; }
    int GetFrameMenuItemIndex() const override { return 0; }
    QString GetMenuCaption() const override { return tr("Report"); }
    QString GetTitleCaption() const override { return tr("Report"); }
    bool GetIsSingleInstance() const override { return false; }
    QRect GetDefaultSize() const override { return {0, 0, 800, 600}; }
    QString GetRequireEntitlement() const override { return QStringLiteral("OEReport"); }
    bool GetIsVisible() const override;
    QByteArray GetLayoutData() const override { return {}; }
    TFrameRv7Base *Clone() override;

    void initializeFrame();
    QList<TTolvButton *> GetTolvButton() override;
    void SetupParam(const QStringList &params) override;

    // --- handlers
    void BtnOKClick();
    void btnResetClick();
    void cmbReportTypeChange();
    void dtBeginCloseUp();
    void dtEndCloseUp();
    void MemberExit();
    // Paints the panels, labels and inputs in the current colour scheme;
    // fonts stay the system's.
    void updateColor();
    void updateFont() {}
    // Expanding: a normal view opens a maximised copy with its input; the
    // copy hands its input back to the view it came from and closes.
    void HandleTolvBtnClick(TTolvButton &button);
    void HandleExpandFormBtn();
    // "CID_CLOSEEXPANDFORM": the name=value list a copy hands back.
    void CloseExpandForm(const QStringList &values);
    // The name=value pairs of the input (without the opening flags).
    QStringList ExpandParameters() const;
    QString SourceHandle;

    // --- state and parts, for hosts and tests
    // The listed report types (their "ReportType" numbers), in list order.
    QStringList ListedTypes() const { return m_types; }
    // The chosen type's number, empty when none.
    QString ChosenType() const;
    bool ChooseType(const QString &reportType);
    QString ReportURL;
    int MaxDateRange = 30;
    TEmbeddedWB *Browser = nullptr;
    TAccountEdit *MemberEdit = nullptr;
    TAccountEdit *AccountEdit = nullptr;
    Ui::TRv7ReportFrame *Form() const { return ui.get(); }
    // Draws each load's "UserID"; by default eight characters from the
    // system's random source.
    std::function<QString()> UserIdSource;
    // The address of the last load, empty before the first.
    QString LastAddress() const { return m_lastAddress; }

private:
    bool IsSingleDate(const QString &type) const;
    bool IsRangeOver() const;
    void Warn(const QString &text);
    // The "Branch" value for a member (own profile when empty); false when
    // the member has no profile.
    bool BranchFor(const QString &member, QString &branch) const;
    void Load(const struct TReportQuery &query, const QString &account);

    // Applies handed input; true when any value except the dates changed it.
    bool ApplyInput(const QStringList &values);

    std::unique_ptr<Ui::TRv7ReportFrame> ui;
    std::unique_ptr<TTolvButton> m_expandButton;
    bool m_registered = false;
    QStringList m_types;
    QString m_lastAddress;
};
