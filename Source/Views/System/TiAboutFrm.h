#pragma once
// The about box ("aboutFrame", Help > About): the application's name,
// version and build, company and description. Each text comes from the
// installation's application information (".\ApplicationInfo.txt") when it
// names one, else from the program's own version information, so that a
// broker can brand the client without rebuilding it; "./picture/Logo.bmp"
// replaces the built-in logo.
//
// The registry keeps a prototype; every opened box is a clone, filled when
// cloned. Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TRV7AppInfoSettings;
namespace Ui {
class TiAboutFrm;
}

class TiAboutFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TiAboutFrm(QWidget *owner = nullptr);
    ~TiAboutFrm() override;

    QString GetFrameName() const override { return QStringLiteral("aboutFrame"); }
    std::uint8_t GetFrameCategory() const override { return 11; }
    int GetFrameMenuItemIndex() const override { return 5; }
    QString GetMenuCaption() const override;
    // The application information's about caption, else "About" and the
    // work mode's product word.
    QString GetTitleCaption() const override;
    bool GetIsDialog() const override { return true; }
    bool GetIsSizable() const override { return false; }
    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    QRect GetDefaultSize() const override { return {0, 0, 420, 240}; }
    TFormPosition GetParentFormPosition() const override { return TFormPosition::MainFormCenter; }
    TFrameRv7Base *Clone() override;
    // The title for that application information and work mode.
    static QString TitleFor(const TRV7AppInfoSettings &info, short connectionMode);

    // Fills the box from the application information and the program's
    // version information, the logo from its file when there is one.
    void Fill(const TRV7AppInfoSettings &info);
    static QString LogoFileName() { return QStringLiteral("./picture/Logo.bmp"); }

    QLabel *Image1() const;
    QLabel *lbl_AppName() const;
    QLabel *lb_version() const;
    QLabel *lb_build() const;
    QPlainTextEdit *lb_Copyright() const;
    QPushButton *but_OK() const;
    // Whether Image1 shows the built-in logo.
    bool ShowsBuiltInLogo() const { return m_builtInLogo; }

private:
    std::unique_ptr<Ui::TiAboutFrm> ui;
    bool m_builtInLogo = true;
};
