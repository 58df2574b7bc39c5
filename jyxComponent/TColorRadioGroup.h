#pragma once
// Radio group of colour radio buttons: one TColorGroupButton per item, laid
// out in up to 16 columns inside the platform's group box frame. The group
// itself does not listen to the palette; its buttons do, and
// UpdateCustomColor recolours them all at once.
#include "jyxComponent/TColorRadioButton.h"

#include <QGroupBox>
#include <QStringList>

#include <vector>

class TColorCustomRadioGroup;

// One item of a radio group: owned by and parented to the group.
class TColorGroupButton : public TColorRadioButton
{
    Q_OBJECT
public:
    TColorGroupButton(TColorCustomRadioGroup *group, int index);

    int Index() const { return m_index; }

protected:
    // The group decides which button is checked: a click never unchecks.
    void nextCheckState() override;
    // Keys go to the group first.
    void keyPressEvent(QKeyEvent *event) override;

private:
    TColorCustomRadioGroup *m_group;
    int m_index;
};

class TColorCustomRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    using TColor = platform::TColor;

    explicit TColorCustomRadioGroup(QWidget *owner = nullptr);
    ~TColorCustomRadioGroup() override;

    const QStringList &Items() const { return m_items; }
    void SetItems(const QStringList &items);
    // -1 when no item is chosen; clamped to -1 .. count - 1.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    // Clamped to 1 .. 16.
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);
    int ButtonCount() const { return int(m_buttons.size()); }
    TColorGroupButton *Buttons(int index) const;

    // Makes the buttons match the items, then gives every one of them these
    // colours.
    void UpdateCustomColor(TColor border, TColor boxBack, TColor fontColor);

    // Puts the buttons in their columns and rows and shows them.
    void ArrangeButtons();

signals:
    void OnChange();
    void OnClick();
    // A key pressed on one of the buttons, before the button handles it; a
    // listener that accepts the event keeps it from the button.
    void OnKeyPress(QKeyEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Drawn as the package's group box: its own background, which the
    // buttons share, a one pixel frame in the palette's border colour
    // through the middle of the caption.
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TColorGroupButton;
    void UpdateButtons();
    void ButtonToggled(int index, bool checked);
    bool ButtonKeyPress(QKeyEvent *event);

    QStringList m_items;
    int m_itemIndex = -1;
    int m_columns = 1;
    bool m_wordWrap = false;
    bool m_updating = false; // the group itself is checking a button
    std::vector<TColorGroupButton *> m_buttons; // children of the group
};

class TColorRadioGroup : public TColorCustomRadioGroup
{
    Q_OBJECT
public:
    explicit TColorRadioGroup(QWidget *owner = nullptr) : TColorCustomRadioGroup(owner) {}
};
