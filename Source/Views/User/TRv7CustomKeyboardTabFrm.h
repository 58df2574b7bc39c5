#pragma once
// The "Customize Keyboard" dialog: the shortcut of every shortcut action,
// one page per category, each changed at once in the live actions; the
// keyboard map saved to or loaded from a file; the preset styles (their
// panel is kept hidden). Closing it saves the user's map when it changed.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QStringList>

#include <memory>

namespace Ui {
class TRv7CustomKeyboardTabFrm;
}
class QPushButton;
class TRv7PresetShortcutFrme;
class TRv7ShortcutTabFrme;

class TRv7CustomKeyboardTabFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7CustomKeyboardTabFrm(QWidget *owner = nullptr);
    ~TRv7CustomKeyboardTabFrm() override;

    static constexpr int DefaultWidth = 850;
    static constexpr int DefaultHeight = 630;

    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    QRect GetDefaultSize() const override { return {0, 0, DefaultWidth, DefaultHeight}; }
    std::uint8_t GetFrameCategory() const override { return 2; }
    int GetFrameMenuItemIndex() const override { return 0; }
    QString GetFrameName() const override { return QStringLiteral("CustomKeyBoardTab"); }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsSizable() const override { return false; }
    bool GetIsVisible() const override { return true; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    void ProcessCloseEvent(QObject *sender) override;
    void ProcessShowEvent(QObject *sender) override;
    // A new editor, built from the registry's shortcuts of this moment.
    TFrameRv7Base *Clone() override;

    void btnSaveClick();
    void btnLoadClick();
    // Replaces the whole map by a preset style's lines.
    void HandlePresetShortcutListEvent(const QStringList &lines);

    // Built by Clone; nullptr on the registered prototype.
    TRv7PresetShortcutFrme *PresetFrame() const { return m_preset; }
    TRv7ShortcutTabFrme *TabFrame() const { return m_tabs; }
    QPushButton *btnSave() const;
    QPushButton *btnLoad() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitializeFrame();

    std::unique_ptr<Ui::TRv7CustomKeyboardTabFrm> ui;
    TRv7PresetShortcutFrme *m_preset = nullptr; // child
    TRv7ShortcutTabFrme *m_tabs = nullptr;      // child
};
