#pragma once
// The older keyboard editor, kept registered for layouts and callers that
// open it by name but offered in no menu: a category list, the commands of
// the chosen category, the key of the chosen command and a field that
// captures a new one. Unlike the page editor it refuses a key another
// listed action holds instead of offering to move it, and it saves the
// user's map whenever an opened editor goes.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"
#include "platform/ShortCutText.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Ui {
class TRv7CustomKeyBoardFrm;
}
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TRv7Action;
class TRv7PresetShortcutFrme;

class TRv7CustomKeyBoardFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7CustomKeyBoardFrm(QWidget *owner = nullptr);
    ~TRv7CustomKeyBoardFrm() override;

    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    QRect GetDefaultSize() const override { return {0, 0, 455, 395}; }
    std::uint8_t GetFrameCategory() const override { return 2; }
    int GetFrameMenuItemIndex() const override { return 0; }
    QString GetFrameName() const override { return QStringLiteral("CustomKeyBoard"); }
    bool GetIsDialog() const override { return true; }
    bool GetIsSingleInstance() const override { return false; }
    bool GetIsSizable() const override { return false; }
    bool GetIsVisible() const override { return false; }
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    TFrameRv7Base *Clone() override;

    // --- Form events.
    void lstCategoryClick();
    void lstCommandClick();
    void btnAssignClick();
    void btnRemoveClick();
    void btnSaveClick();
    void btnLoadClick();
    // The capture rules of the new-key field; true when the press is the
    // field's (every press but Escape).
    bool edtNewKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void HandlePresetShortcutListEvent(const QStringList &lines);

    // The tag of a preset key name as this editor reads the styles.
    static int PresetTag(const QString &name);

    // The listed actions of a category (empty for an unknown one).
    QList<TRv7Action *> ActionsOfCategory(const QString &category) const;
    // The chosen command's action; nullptr when none.
    TRv7Action *SelectedAction() const;

    QListWidget *lstCategory() const;
    QListWidget *lstCommand() const;
    QLabel *lblDescription() const;
    QLineEdit *edtCurrent() const;
    QLineEdit *edtNew() const;
    QLabel *lblAssignedTo() const;
    QPushButton *btnAssign() const;
    QPushButton *btnRemove() const;
    TRv7PresetShortcutFrme *PresetFrame() const { return m_preset; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitializeFrame();
    void CollectActions();
    // The listed action the map's line binds; nullptr when the line binds none.
    TRv7Action *ListedActionOfTag(int tag) const;
    void ShowCurrentKey();

    std::unique_ptr<Ui::TRv7CustomKeyBoardFrm> ui;
    // Category text -> its listed actions, in registry order.
    QMap<QString, QList<QPointer<TRv7Action>>> m_actions;
    TRv7PresetShortcutFrme *m_preset = nullptr; // child
    platform::TShortCut m_newKey = 0;
    bool m_opened = false;
};
