#pragma once
// The sectioned edit control: one edit box per section side by side, the
// sections' separators drawn between them, and an optional button at the
// right edge (ellipsis, spin pair or drop-down arrow opening a tree of
// choices). Each keystroke is checked against its section's kind and range;
// date and time sections are kept consistent with one another.
#include "knobed/KnobEvent.h"
#include "knobed/KnobTypes.h"
#include "knobed/TISKnobSections.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class KnobDateSync;
class TISAlignedEdit;
class TPopupTree;

enum TButtonType { tbtNone, tbtEllipsis, tbtSpin, tbtDropDown, tbtButton };
enum TPressedButtons { pbEllipsis, pbDownButton, pbUpButton, pbDropDown, pbSectionButton };

class TISKnobEdit : public QFrame, public TISKnobSectionsOwner
{
    Q_OBJECT
public:
    explicit TISKnobEdit(QWidget *parent = nullptr);
    ~TISKnobEdit() override;

    // Published properties.
    bool AutoComplete() const { return m_autoComplete; }
    void SetAutoComplete(bool value) { m_autoComplete = value; }
    bool AutoDropDown() const { return m_autoDropDown; }
    void SetAutoDropDown(bool value) { m_autoDropDown = value; }
    bool DropDownSized() const { return m_dropDownSized; }
    void SetDropDownSized(bool value) { m_dropDownSized = value; }
    const TKnobImageList *Images() const { return m_images; }
    void SetImages(const TKnobImageList *images);      // borrowed; must outlive the control
    TButtonType ButtonType() const { return m_buttonType; }
    void SetButtonType(TButtonType value);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value);                          // values above 0 only
    TISKnobSections &Sections() { return *m_sections; }
    const TISKnobSections &Sections() const { return *m_sections; }
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);                      // values above 0 only
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { m_alignment = value; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    TEditorType EditorType() const { return m_editorType; }
    void SetEditorType(TEditorType value);
    QString Text() const;
    // Raises knobtext::EConvertError when the text does not fit the preset.
    void SetText(const QString &text);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool value);

    // Events: (sender, section, tree), (sender, section, accept in/out, tree),
    // (sender, section), (sender, button).
    KnobEvent<TISKnobEdit *, int, TPopupTree *> OnPrepareDropDown;
    KnobEvent<TISKnobEdit *, int, bool &, TPopupTree *> OnCloseUp;
    KnobEvent<TISKnobEdit *, int> OnValueChanged;
    KnobEvent<TISKnobEdit *, TPressedButtons> OnButtonPress;

    // Public, unpublished.
    bool RightAligned() const { return m_rightAligned; }
    void SetRightAligned(bool value);
    QString SectionText(int index) const;                // the text of its editor
    void SetSectionText(int index, const QString &text);
    int SectionCount() const { return m_sections->Count(); }
    int EditorIndex() const;
    void SetEditorIndex(int index);
    bool Modified() const;
    void SetModified(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    TPopupTree *DropdownCtl() const;
    bool DropdownVisible() const;
    QString GetCheckText(int index) const;
    TISAlignedEdit *Editor(int sectionIndex) const;      // none for a button section
    TISAlignedEdit *CurrentEditor() const { return m_current; }
    // Screen rectangle of the button (empty without one).
    QRect ButtonRect() const;
    QRect UpButtonRect() const;
    QRect DownButtonRect() const;
    QRect ClientArea() const;
    bool UpPressed() const { return m_upPressed; }
    bool DownPressed() const { return m_downPressed; }

    void DropDown();
    void CloseUp(bool accept);
    void ProceedButton(TPressedButtons button);
    void ButtonPressed(TPressedButtons button);
    // The key check (by the checker of the section's kind): true when the
    // character leaves the section valid. `consumed` tells whether the check
    // already applied it.
    bool ValidateInput(TISAlignedEdit *editor, QChar &key, bool &consumed);
    // Brings the other date and time sections in line with this one.
    void ValidateAndSynchronize(int index);
    void SetEditorText(int index);
    void RebuildSections();
    void ReArrangeSections();
    void ArrangeSection(int index);
    void ShiftControls(TISAlignedEdit *editor);
    static int DaysInMonth(int month, int year);

    QSize sizeHint() const override;

    // TISKnobSectionsOwner
    QColor SectionsDefaultColor() const override;
    QColor SectionsDefaultFontColor() const override;
    bool SectionsOwnerLoading() const override { return m_loading; }
    void SectionsEditorTypeStored(TEditorType type) override { m_editorType = type; }
    void SectionsSetRightAligned(bool value) override { m_rightAligned = value; }
    void SectionsSetSpacing(int value) override { m_spacing = value; }
    void SectionsChanged(int index) override;
    void SectionsRedisplay(int index) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class TKnobDropDown;

    bool HasButton() const { return m_buttonType != tbtNone && m_buttonType != tbtButton; }
    void DrawButton(QPainter &p);
    void RepeatTick();
    void StopRepeat();
    void ConnectEditor(TISAlignedEdit *editor);
    void EditorFocused(TISAlignedEdit *editor);
    void EditorFocusLost(TISAlignedEdit *editor, bool intoTree);
    void EditorTextEdited(TISAlignedEdit *editor);
    void EditorWheelStep(bool up);
    bool HandleControlKey(QKeyEvent *event);
    void RaiseValueChanged(int index);
    bool AutoCompleteText(TISAlignedEdit *editor, const QString &prospective, int caret);

    std::unique_ptr<TISKnobSections> m_sections;
    std::vector<TISAlignedEdit *> m_editors;    // children of the control
    QPointer<TISAlignedEdit> m_current;
    std::unique_ptr<TKnobDropDown> m_dropDown;
    std::unique_ptr<KnobDateSync> m_dateSync;
    const TKnobImageList *m_images = nullptr;
    QTimer m_repeat;

    bool m_autoComplete = true;
    bool m_autoDropDown = true;
    bool m_dropDownSized = true;
    TButtonType m_buttonType = tbtNone;
    int m_spacing = 1;
    int m_buttonWidth = 15;
    TAlignment m_alignment = taCenter;
    bool m_autoSize = false;
    TEditorType m_editorType = tetSimple;
    bool m_ctl3D = true;
    bool m_rightAligned = false;
    bool m_readOnly = false;
    bool m_loading = false;

    bool m_upPressed = false;
    bool m_downPressed = false;
    bool m_clearingEditors = false;
    bool m_autoSizing = false;
    int m_leftMargin = 0;
    int m_arranging = -1;          // section being shown, whose notifications are its own
    int m_keyCheck = -1;           // section whose key check is running
    TPressedButtons m_stepButton = pbEllipsis;
    bool m_stepping = false;
};
