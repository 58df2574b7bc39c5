#pragma once
// The drop-down of a sectioned edit: builds the tree of the current
// section's choices, places it below (or above) the control, and takes the
// choice back into the section when it closes. The tree exists only while
// it is open. Part of the control's own implementation.
#include "knobed/TISKnobEdit.h"
#include "knobed/TPopupTree.h"

#include <memory>

class TKnobNodes;

class TISKnobEdit::TKnobDropDown
{
public:
    explicit TKnobDropDown(TISKnobEdit &control);
    ~TKnobDropDown();
    TKnobDropDown(const TKnobDropDown &) = delete;
    TKnobDropDown &operator=(const TKnobDropDown &) = delete;

    bool IsOpen() const { return m_open; }
    bool IsClosing() const { return m_closing; }
    // The tree while it exists (open, or still being closed).
    TPopupTree *Tree() const { return m_tree.get(); }
    bool Visible() const { return m_open && m_tree && m_tree->isVisible(); }
    // The widget is the tree or inside it.
    bool Holds(const QWidget *widget) const;
    // The choices the tree shows while open, else none.
    const TKnobNodes *ShownNodes() const;

    void Open();
    void Close(bool accept);
    // Hides and frees the tree without touching the section (the control
    // is going away or loses its drop-down button).
    void Discard();
    // Selects a node in the open tree as a display only, not as a choice.
    void Show(const TKnobNode *node);

private:
    void Prepare(TPopupTree *tree);
    void RowSelected(int position);
    void Toggled();
    void Hidden();

    TISKnobEdit &m_control;
    std::unique_ptr<TPopupTree> m_tree;
    bool m_open = false;
    bool m_closing = false;
    int m_rows = 8; // rows shown before the tree scrolls
};
