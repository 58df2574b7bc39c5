/*
 * Shows a row of small editors in one frame, one for each section except button sections, and
 * keeps editor text and section value in step. A typed key passes through ValidateInput into the
 * section, a button step through ProceedButton, and SetEditorText carries the section's value back
 * to its editor and raises OnValueChanged. Sections report changes through SectionsChanged and
 * SectionsRedisplay; m_arranging and m_keyCheck name the section being written and stop the echo,
 * and m_clearingEditors silences callbacks while editors are deleted. ReArrangeSections lays out
 * the row, and paintEvent places the separators from the editors' geometry.
 */
#include "knobed/TISKnobEdit.h"

#include "knobed/KnobColors.h"
#include "knobed/KnobDateSync.h"
#include "knobed/KnobInputCheck.h"
#include "knobed/KnobText.h"
#include "knobed/TISAlignedEdit.h"
#include "knobed/TKnobDropDown.h"
#include "knobed/TPopupTree.h"
#include "platform/FormatSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTreeView>

namespace {

const QColor kDisabledFace(0xE3, 0xE3, 0xE3);
const QColor kDisabledText(0x80, 0x80, 0x80);

int TextWidth(const QFontMetrics &fm, const QString &text) { return text.isEmpty() ? 0 : fm.horizontalAdvance(text); }

template <size_t N>
int Widest(const QFontMetrics &fm, const std::array<QString, N> &names)
{
    int w = 0;
    for (const QString &n : names)
        w = std::max(w, TextWidth(fm, n));
    return w;
}

// The callback returns true to go on to the next node; an empty list gives 0.
int WidestItem(const QFontMetrics &fm, const TKnobNodes &items)
{
    int w = 0;
    items.ForEach([&](TKnobNode *n) {
        w = std::max(w, TextWidth(fm, n->Text));
        return true;
    });
    return w;
}

// QLineEdit keeps a small margin of its own on each side of the text.
constexpr int kEditMargins = 4;

} // namespace

TISKnobEdit::TISKnobEdit(QWidget *parent)
    : QFrame(parent), m_sections(std::make_unique<TISKnobSections>(this)),
      m_dropDown(std::make_unique<TKnobDropDown>(*this)),
      m_dateSync(std::make_unique<KnobDateSync>(
          *m_sections, [this](int k) { SetEditorText(k); }, [this](int k) { RaiseValueChanged(k); }))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The editors take the focus; the frame itself never does, so a click on the button leaves the
    // current editor in place.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    m_repeat.setInterval(100);
    connect(&m_repeat, &QTimer::timeout, this, [this] { RepeatTick(); });
    resize(sizeHint());
    m_editorType = tetCustom;    // so that the first preset is built
    SetEditorType(tetSimple);
}

TISKnobEdit::~TISKnobEdit()
{
    m_repeat.stop();
    m_dropDown->Discard();
    // With this flag set, EditorFocusLost and SectionsChanged return at once and do not touch
    // editors that are half gone.
    m_clearingEditors = true;
    // Editors go first: their focus events call back into this control.
    for (TISAlignedEdit *e : m_editors)
        delete e;
    m_editors.clear();
}

QSize TISKnobEdit::sizeHint() const { return QSize(121, fontMetrics().height() + 10); }

QColor TISKnobEdit::SectionsDefaultColor() const { return palette().color(QPalette::Base); }
QColor TISKnobEdit::SectionsDefaultFontColor() const { return palette().color(QPalette::Text); }

void TISKnobEdit::SetImages(const TKnobImageList *images)
{
    // Only the pointer is kept and nothing here deletes the list, so it must live as long as the
    // control uses it. Its width enters the layout of picture sections.
    m_images = images;
    ReArrangeSections();
    update();
}

void TISKnobEdit::SetButtonType(TButtonType value)
{
    if (value == m_buttonType)
        return;
    // The tree belongs to the drop-down button: it is closed without taking its choice and then
    // thrown away before the type changes.
    if (m_buttonType == tbtDropDown) {
        CloseUp(false);
        m_dropDown->Discard();
    }
    m_buttonType = value;
    ReArrangeSections();
    update();
}

void TISKnobEdit::SetSpacing(int value)
{
    // Zero and negative values are ignored. The spacing is added on both sides of each editor.
    if (value > 0 && value != m_spacing) {
        m_spacing = value;
        ReArrangeSections();
    }
}

void TISKnobEdit::SetButtonWidth(int value)
{
    if (value > 0 && value != m_buttonWidth) {
        m_buttonWidth = value;
        ReArrangeSections();
        update();
    }
}

void TISKnobEdit::SetAutoSize(bool value)
{
    // Turning this off keeps the present width.
    m_autoSize = value;
    if (value)
        ReArrangeSections();
}

void TISKnobEdit::SetRightAligned(bool value)
{
    m_rightAligned = value;
    ReArrangeSections();
}

void TISKnobEdit::SetCtl3D(bool value)
{
    m_ctl3D = value;
    // The frame style changes the contents rectangle, from which the layout starts, so the
    // sections are arranged after it.
    setFrameStyle(value ? (QFrame::StyledPanel | QFrame::Sunken) : (QFrame::Box | QFrame::Plain));
    ReArrangeSections();
    update();
}

void TISKnobEdit::SetEditorType(TEditorType value)
{
    // The same preset is built again only when there are no sections yet.
    if (value == m_editorType && m_sections->Count() > 0)
        return;
    m_editorType = value;
    m_sections->SetEditorType(value);
    // A custom type keeps the sections it has, and during loading only the type is noted.
    if (value == tetCustom || m_loading)
        return;
    RebuildSections();
}

QString TISKnobEdit::Text() const { return m_sections->GetText(); }

void TISKnobEdit::SetText(const QString &text)
{
    m_sections->SetText(text);
    // The text can change several sections at once, so all editors are refreshed, and
    // OnValueChanged is raised for each of them unless the control is loading.
    for (int i = 0; i < SectionCount(); ++i)
        SetEditorText(i);
    update();
}

QString TISKnobEdit::SectionText(int index) const
{
    // The editor comes first because it can hold input the section has not taken, such as a lone
    // "-". Button sections have no editor and give their stored value.
    if (TISAlignedEdit *e = Editor(index))
        return e->text();
    const TISKnobSection *s = m_sections->Getsection(index);
    return s ? s->Value() : QString();
}

void TISKnobEdit::SetSectionText(int index, const QString &text)
{
    TISKnobSection *s = m_sections->Getsection(index);
    if (!s)
        return;
    // The section is written first: if it throws EConvertError, the editor keeps its old text.
    s->SetInternalValue(text);
    if (TISAlignedEdit *e = Editor(index))
        e->setText(text);
}

int TISKnobEdit::EditorIndex() const { return m_current ? m_current->SectionIndex() : -1; }

void TISKnobEdit::SetEditorIndex(int index)
{
    // The counts differ as soon as one section has no editor, as with a button section; the call
    // then does nothing.
    if (index < 0 || index >= SectionCount() || int(m_editors.size()) != SectionCount())
        return;
    if (TISAlignedEdit *e = Editor(index)) {
        m_current = e;
        e->setFocus(Qt::OtherFocusReason);
    }
}

// The flags live in the editors: accepted typing sets them and SetEditorText clears them.
bool TISKnobEdit::Modified() const
{
    for (TISAlignedEdit *e : m_editors)
        if (e->isModified())
            return true;
    return false;
}

void TISKnobEdit::SetModified(bool value)
{
    for (TISAlignedEdit *e : m_editors)
        e->setModified(value);
}

void TISKnobEdit::SetReadOnly(bool value)
{
    // This overwrites the setting of each section, so a section made read-only by itself becomes
    // writable when false is passed.
    m_readOnly = value;
    for (int i = 0; i < SectionCount(); ++i)
        m_sections->Getsection(i)->SetReadOnly(value);
}

TPopupTree *TISKnobEdit::DropdownCtl() const { return m_dropDown->IsOpen() ? m_dropDown->Tree() : nullptr; }
bool TISKnobEdit::DropdownVisible() const { return m_dropDown->Visible(); }

QString TISKnobEdit::GetCheckText(int index) const
{
    // While the tree is open for this section, its model holds the checks as they stand now;
    // otherwise the section's own text counts.
    TPopupTree *tree = m_dropDown->Tree();
    if (m_dropDown->IsOpen() && tree && tree->Model() && EditorIndex() == index)
        return tree->Model()->CheckText();
    const TISKnobSection *s = m_sections->Getsection(index);
    return s ? s->CheckText() : QString();
}

// A search is needed because a place in m_editors is not a section index: button sections leave no
// entry. The result is null for them and for an index out of range.
TISAlignedEdit *TISKnobEdit::Editor(int sectionIndex) const
{
    for (TISAlignedEdit *e : m_editors)
        if (e->SectionIndex() == sectionIndex)
            return e;
    return nullptr;
}

QRect TISKnobEdit::ButtonRect() const
{
    if (!HasButton())
        return {};
    const QRect c = contentsRect();
    // right() is the last pixel inside, hence the + 1: with contents from 0 to 120 and a button 17
    // wide, x is 104 and the button covers 104 to 120.
    const int x = layoutDirection() == Qt::RightToLeft ? c.left() : c.right() + 1 - m_buttonWidth;
    return QRect(x, c.top(), m_buttonWidth, c.height());
}

QRect TISKnobEdit::UpButtonRect() const
{
    const QRect b = ButtonRect();
    // Both halves meet at the middle of the whole widget. With a height of 25 and contents from 2
    // to 22, the upper half is 10 high from 2 and the lower 11 high from 12, together the 21 of
    // the contents.
    return b.isEmpty() ? b : QRect(b.left(), b.top(), b.width(), height() / 2 - b.top());
}

QRect TISKnobEdit::DownButtonRect() const
{
    const QRect b = ButtonRect();
    return b.isEmpty() ? b : QRect(b.left(), height() / 2, b.width(), b.bottom() + 1 - height() / 2);
}

QRect TISKnobEdit::ClientArea() const
{
    QRect c = contentsRect();
    if (HasButton()) {
        if (layoutDirection() == Qt::RightToLeft)
            c.setLeft(c.left() + m_buttonWidth);
        else
            c.setRight(c.right() - m_buttonWidth);
    }
    return c;
}

int TISKnobEdit::DaysInMonth(int month, int year) { return KnobDateSync::DaysInMonth(month, year); }

// ---------------------------------------------------------------- editors

void TISKnobEdit::RebuildSections()
{
    if (m_dropDown->IsOpen())
        CloseUp(false);
    // Deleting editors moves the focus and rebuilding makes the sections report changes; the flag
    // holds both off until the new list stands.
    m_clearingEditors = true;
    for (TISAlignedEdit *e : m_editors)
        delete e;
    m_editors.clear();
    m_current = nullptr;
    // Presets make their sections anew, while custom sections stay and only get new editors.
    if (!m_loading && m_editorType != tetCustom)
        m_sections->RebuildEditors(m_editorType);
    m_clearingEditors = false;

    for (int i = 0; i < SectionCount(); ++i) {
        const TISKnobSection *s = m_sections->Getsection(i);
        if (s->DataType() == tdtButton)
            continue;
        auto *editor = new TISAlignedEdit(this, i);
        ConnectEditor(editor);
        editor->SetOwnerDrawn(IsOwnerDrawnDataType(s->DataType()));
        editor->setFont(font());
        if (!s->PasswordChar().isNull())
            editor->setEchoMode(QLineEdit::Password);
        // The editor must be in the list before ArrangeSection runs, which finds it there through
        // Editor().
        m_editors.push_back(editor);
        ArrangeSection(i);
        editor->setEnabled(isEnabled());
        // A child created after its parent was shown stays hidden until it is shown itself.
        editor->show();
    }
    // Positions depend on all editors and on the last one, so the row is laid out once they all
    // exist.
    ReArrangeSections();
    m_current = m_editors.empty() ? nullptr : m_editors.front();
    update();
}

void TISKnobEdit::ArrangeSection(int index)
{
    TISKnobSection *s = m_sections->Getsection(index);
    if (!s)
        return;
    // Writing to the section below can report back through SectionsChanged; m_arranging makes that
    // call return. The old value is restored because arranging one section can happen inside
    // another.
    const int saved = m_arranging;
    m_arranging = index;
    if (TISAlignedEdit *e = Editor(index)) {
        // Owner-drawn sections are never typed into, so their line edit is read-only whatever the
        // section says.
        e->setReadOnly(s->ReadOnly() || IsOwnerDrawnDataType(s->DataType()));
        e->SetEditAlignment(s->Alignment());
        // A limit of 0 or less means none of its own; 32767 is QLineEdit's usual maximum.
        e->setMaxLength(s->MaxLength() > 0 ? s->MaxLength() : 32767);
        e->setFont(font());
        QPalette pal = e->palette();
        const bool enabled = isEnabled();
        pal.setColor(QPalette::Base, enabled ? s->Color() : kDisabledFace);
        pal.setColor(QPalette::Window, enabled ? s->Color() : kDisabledFace);
        pal.setColor(QPalette::Text, enabled ? s->FontColor() : kDisabledText);
        e->setPalette(pal);
        e->setAutoFillBackground(true);
    }
    // The shown range follows the item list: 12 items give 0 to 11.
    if (s->Items().Count() > 0)
        s->SetShownRange(0, s->Items().Count() - 1);
    SetEditorText(index);
    m_arranging = saved;
}

// Rewrites the section's value and its editor from the item index, so typed text takes the form
// IndexText gives.
void TISKnobEdit::SetEditorText(int index)
{
    TISKnobSection *s = m_sections->Getsection(index);
    if (!s)
        return;
    QString value = s->IndexText(s->ItemIndex());
    // Nothing entered yet shows as nothing, not as the start of the range.
    if (IsNumericDataType(s->DataType()) && s->Value().isEmpty() && !m_stepping)
        value.clear();
    const int saved = m_arranging;
    m_arranging = index;
    try {
        s->SetInternalValue(value);
    } catch (const knobtext::EConvertError &) {
        // The index always gives a number; nothing to mend here.
    }
    m_arranging = saved;
    if (TISAlignedEdit *e = Editor(index)) {
        // setText() drops the selection and undo history and moves the caret to the end, so it is
        // called only for a real difference.
        if (e->text() != value)
            e->setText(value);
        // Needed even when the text was equal, since setText() did not reset the flag then.
        e->setModified(false);
        // A painted section has to be redrawn although its line text may be unchanged.
        if (e->OwnerDrawn() && !m_sections->Rebuilding())
            e->update();
    }
    // This is raised on each refresh, also when the value is the same, so handlers must bear
    // repeated calls.
    if (!m_loading)
        RaiseValueChanged(index);
}

void TISKnobEdit::ReArrangeSections()
{
    if (m_editors.empty() || SectionCount() == 0)
        return;
    const QFontMetrics fm(font());
    const int w9 = fm.horizontalAdvance(u'9');
    const QRect client = ClientArea();
    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    // sum is the left edge of the next section's share of the row. With client left 2, spacing 1,
    // no separators and a width of 20, the editor stands at 3 and the next share starts at 24.
    int sum = client.left();
    const bool single = SectionCount() == 1;
    for (int i = 0; i < SectionCount(); ++i) {
        TISKnobSection *s = m_sections->Getsection(i);
        TISAlignedEdit *e = Editor(i);
        const int lsw = TextWidth(fm, s->LeftSeparator());
        const int rsw = TextWidth(fm, s->RightSeparator());
        int w = s->Width();
        // A width below 1 means none was set, and one is worked out from the widest text the
        // section can show.
        if (w < 1) {
            switch (s->DataType()) {
            case tdtInteger: {
                // The longer of the two limits decides, its minus sign included: -5 to 100 needs
                // three places.
                const int digits = std::max(QString::number(s->MinValue()).size(), QString::number(s->MaxValue()).size());
                w = int(digits) * w9 + 2;
                break;
            }
            case tdtString: case tdtMultiline: case tdtAP: case tdtAMPM: case tdtROList:
                w = WidestItem(fm, s->Items()) + 2;
                if (e)
                    e->SetMultiLine(s->DataType() == tdtMultiline);
                break;
            case tdtDDD: w = Widest(fm, fs.ShortDayNames) + 2; break;
            case tdtDDDD: w = Widest(fm, fs.LongDayNames) + 2; break;
            case tdtMMM: w = Widest(fm, fs.ShortMonthNames) + 2; break;
            case tdtMMMM: w = Widest(fm, fs.LongMonthNames) + 2; break;
            case tdtYYYY:
                w = 4 * w9;
                s->SetShownLength(4);
                break;
            case tdtColor: w = WidestItem(fm, s->Items()) + 2 + client.height() + 4; break;
            // Beside other sections the box is a square with an even side, so a height of 21 gives
            // 20. Alone, it gets its width from the single-section rule below.
            case tdtCheck: w = SectionCount() >= 2 ? (client.height() & ~1) : 0; break;
            case tdtButton: w = 0; break;
            case tdtImage: case tdtImageCaption: case tdtImageMemo:
                w = m_images ? m_images->Width : 0;
                if (s->DataType() != tdtImage)
                    w += WidestItem(fm, s->Items()) + 4;
                if (e)
                    e->SetMultiLine(s->DataType() == tdtImageMemo);
                break;
            default:
                w = 2 * w9;
                s->SetShownLength(2);
                break;
            }
            // Painted sections do not use QLineEdit's text margins.
            if (e && !e->OwnerDrawn())
                w += kEditMargins;
        }
        if (e) {
            e->setMaxLength(s->MaxLength() > 0 ? s->MaxLength() : 32767);
            const int x = sum + lsw + m_spacing;
            // A lone section fills the client area: with the right edge at 99, x at 3, spacing 1
            // and no separator it gets 96 pixels, 3 to 98.
            int width = single ? client.right() + 1 - x - rsw - m_spacing : w + (s->ShowBorder() ? 2 : 0);
            // In a very narrow control the rest can fall below zero.
            width = std::max(width, 0);
            e->setGeometry(x, client.top(), width, client.height());
            sum += lsw + m_spacing + width + rsw + m_spacing;
        }
    }
    TISAlignedEdit *last = m_editors.back();
    // A lone editor fills whatever width there is, so only a row of several can set the control's
    // width. resize() calls resizeEvent at once, and m_autoSizing keeps that from arranging again.
    if (m_autoSize && m_editors.size() > 1 && !m_autoSizing) {
        const int contentWidth = m_spacing + last->geometry().right() + 1 - client.left() + (HasButton() ? m_buttonWidth : 0);
        const int frame = width() - contentsRect().width();
        m_autoSizing = true;
        resize(contentWidth + frame, height());
        m_autoSizing = false;
    }
    if (m_rightAligned) {
        const TISKnobSection *ls = m_sections->Getsection(last->SectionIndex());
        const int content = last->geometry().right() + 1 + TextWidth(fm, ls->RightSeparator()) + m_spacing;
        const int shift = client.right() + 1 - content;
        // Only free space is used up: a row wider than the client area keeps its left start.
        if (shift > 0)
            for (TISAlignedEdit *e : m_editors)
                e->move(e->x() + shift, e->y());
    }
    update();
}

void TISKnobEdit::ShiftControls(TISAlignedEdit *editor)
{
    // Moves the whole row just far enough to bring the focused editor into view. With a client
    // area of 0 to 99, an editor at 90 to 119 gives dx = -20. An editor that sticks out on the
    // left is aligned there, whatever its right edge does.
    const QRect client = ClientArea();
    const QRect g = editor->geometry();
    int dx = 0;
    if (g.left() < client.left())
        dx = client.left() - g.left();
    else if (g.right() > client.right())
        dx = client.right() - g.right();
    if (dx == 0)
        return;
    for (TISAlignedEdit *e : m_editors)
        e->move(e->x() + dx, e->y());
    if (m_editors.size() < 2) {
        m_leftMargin = 0;
    } else {
        const TISAlignedEdit *first = m_editors.front();
        m_leftMargin = first->x() - TextWidth(fontMetrics(), m_sections->Getsection(first->SectionIndex())->LeftSeparator());
    }
    // The control paints the separators itself, so moving the editors alone would leave them in
    // the old places.
    update();
}

void TISKnobEdit::SectionsChanged(int index)
{
    if (m_clearingEditors || m_sections->Rebuilding())
        return;
    // A negative index stands for the list as a whole; all editors are made anew.
    if (index < 0) {
        RebuildSections();
        return;
    }
    // Without this, a section written by ArrangeSection would arrange itself again, and a key
    // being checked would have its half-typed text replaced by the finished form.
    if (index == m_arranging || index == m_keyCheck)
        return;
    ArrangeSection(index);
}

void TISKnobEdit::SectionsRedisplay(int index)
{
    // SetEditorText sets m_arranging while it writes the section, which ends the circle if the
    // section asks for a redisplay in turn.
    if (index == m_arranging)
        return;
    SetEditorText(index);
}

void TISKnobEdit::RaiseValueChanged(int index) { OnValueChanged.Fire(this, index); }

void TISKnobEdit::ConnectEditor(TISAlignedEdit *editor)
{
    connect(editor, &QLineEdit::textEdited, this, [this, editor] { EditorTextEdited(editor); });
    // The editor reads the answer as soon as the signal returns, so this connection has to stay
    // direct.
    connect(editor, &TISAlignedEdit::controlKey, this,
            [this](QKeyEvent *event, bool &handled) { handled = HandleControlKey(event); });
    connect(editor, &TISAlignedEdit::keyReleased, this, [this](QKeyEvent *event) { keyReleaseEvent(event); });
    connect(editor, &TISAlignedEdit::wheelStepped, this, [this](bool up) { EditorWheelStep(up); });
    connect(editor, &TISAlignedEdit::focusGained, this, [this, editor] { EditorFocused(editor); });
    connect(editor, &TISAlignedEdit::focusLost, this,
            [this, editor](bool intoTree) { EditorFocusLost(editor, intoTree); });
}

void TISKnobEdit::EditorWheelStep(bool up)
{
    // One wheel event makes one step, whatever its size, on the same path as a button press.
    ButtonPressed(up ? pbUpButton : pbDownButton);
    m_upPressed = m_downPressed = false;
    update();
}

void TISKnobEdit::EditorFocused(TISAlignedEdit *editor)
{
    // The current editor stays set after the focus has left, so that buttons still know which
    // section they act on.
    m_current = editor;
    ShiftControls(editor);
    editor->update();
    update();
}

void TISKnobEdit::EditorFocusLost(TISAlignedEdit *editor, bool intoTree)
{
    if (m_clearingEditors)
        return;
    update();
    editor->update();
    QWidget *now = QApplication::focusWidget();
    // With the focus in the tree the section is still being edited: the tree stays open and the
    // text is left as typed.
    if (intoTree || m_dropDown->Holds(now))
        return;
    // Any other loss of focus drops the tree's choice; Tab has accepted it earlier, in the
    // editor's focusNextPrevChild.
    if (m_dropDown->IsOpen())
        CloseUp(false);
    // Whatever was typed shows in the section's own form once it is left.
    SetEditorText(editor->SectionIndex());
}

void TISKnobEdit::EditorTextEdited(TISAlignedEdit *editor)
{
    // Text that came in other than by typing (pasting, for one).
    TISKnobSection *s = m_sections->Getsection(editor->SectionIndex());
    if (!s || IsOwnerDrawnDataType(s->DataType()))
        return;
    const int saved = m_keyCheck;
    // The section's own report would otherwise rewrite the text under the user's hands. With a
    // range of 1 to 12, a pasted 13 stays in the editor but not in the section, and SetEditorText
    // replaces it when the editor is left.
    m_keyCheck = editor->SectionIndex();
    // A numeric section takes only a number in its range, which it reads
    // without fail.
    if (!IsNumericDataType(s->DataType()))
        s->SetInternalValue(editor->text());
    else if (int n = 0; knobtext::TryStrToInt(editor->text(), n) && n >= s->MinValue() && n <= s->MaxValue())
        s->SetInternalValue(editor->text());
    m_keyCheck = saved;
}

// ---------------------------------------------------------------- key check

bool TISKnobEdit::AutoCompleteText(TISAlignedEdit *editor, const QString &prospective, int caret)
{
    TISKnobSection *s = m_sections->Getsection(editor->SectionIndex());
    if (m_autoDropDown && !m_dropDown->IsOpen()) {
        // The flag makes the button look pressed while the tree opens.
        m_downPressed = true;
        DropDown();
        m_downPressed = false;
    }
    // An open tree can offer other nodes than the section's items, so what it shows is searched
    // first.
    const TKnobNodes *shown = m_dropDown->ShownNodes();
    const TKnobNodes &nodes = shown ? *shown : s->Items();
    TKnobNode *match = nullptr;
    // An empty text would be a prefix of the first node and bring it back while the user clears
    // the field.
    if (!prospective.isEmpty())
        nodes.ForEach([&](TKnobNode *n) {
            if (n->Text.startsWith(prospective, Qt::CaseInsensitive)) {
                match = n;
                // Returning false ends the walk, so the first match in node order wins.
                return false;
            }
            return true;
        });
    // The section takes the typed text even when no node matches.
    s->SetInternalValue(prospective);
    if (!match)
        return false;
    editor->setText(match->Text);
    // The selection runs backwards from the end to the caret. For "Mo" and "Monday" it is
    // setSelection(6, -4): "nday" is selected, the caret stands at 2, and the next key replaces
    // the completed part.
    editor->setSelection(match->Text.size(), caret - int(match->Text.size()));
    // setText() has just cleared the flag.
    editor->setModified(true);
    m_dropDown->Show(match);
    return true;
}

// Works out the text the key would give, lets the checker for the section's data type judge it,
// and only then changes section and editor. The result tells whether the text was accepted.
bool TISKnobEdit::ValidateInput(TISAlignedEdit *editor, QChar &key, bool &consumed)
{
    consumed = true;
    if (key == u'\r' || key == u'\n' || key == QChar(0x1B))
        return false;
    const int index = editor->SectionIndex();
    TISKnobSection *s = m_sections->Getsection(index);
    // Read-only, painted and AM/PM sections take no typed text.
    if (!s || s->ReadOnly() || IsOwnerDrawnDataType(s->DataType()) || IsAmPmSection(s->DataType()))
        return false;

    KnobInputCheck check{*s, *editor, key, ProspectiveText(*editor, key, s->MaxLength()), m_autoComplete,
                         [this, editor](const QString &prospective, int caret) {
                             return AutoCompleteText(editor, prospective, caret);
                         },
                         false};
    const QString &prospective = check.prospect.text;

    const int saved = m_keyCheck;
    // While this is set, changes the section reports do not bring its finished form into the
    // editor in the middle of typing.
    m_keyCheck = index;
    const bool verdict = InputCheckerFor(s->DataType())(check);
    // Conversion waits for the verdict, since a refused text may not be a number at all.
    if (verdict && IsNumericDataType(s->DataType()))
        s->SetInternalValue(prospective); // a number the checker has read
    // A new day, month or year can affect other sections, so they are brought into agreement after
    // the value is stored.
    if (verdict)
        ValidateAndSynchronize(index);
    m_keyCheck = saved;

    // A refused key leaves the editor as it was; clearing the editor, or
    // starting a negative number, is allowed, and the section's value stays
    // until something valid is typed.
    const bool startingNumber = prospective.isEmpty()
                                || (prospective == u"-" && IsNumericDataType(s->DataType()) && s->MinValue() < 0);
    if (!check.applied && (verdict || startingNumber)) {
        editor->setText(prospective);
        // setText() puts the caret at the end and clears the modified flag, so both are set after
        // it.
        editor->setCursorPosition(check.prospect.caret);
        editor->setModified(true);
    }
    return verdict;
}

void TISKnobEdit::ValidateAndSynchronize(int index)
{
    KnobDateSync::Step step = KnobDateSync::Step::None;
    // Typing gives no direction; only a step from ProceedButton does.
    if (m_stepping && m_stepButton == pbUpButton)
        step = KnobDateSync::Step::Up;
    else if (m_stepping && m_stepButton == pbDownButton)
        step = KnobDateSync::Step::Down;
    m_dateSync->Synchronize(index, step);
}

// ---------------------------------------------------------------- buttons

void TISKnobEdit::ProceedButton(TPressedButtons button)
{
    if (!m_current || (button != pbUpButton && button != pbDownButton))
        return;
    const int index = m_current->SectionIndex();
    TISKnobSection *s = m_sections->Getsection(index);
    if (!s)
        return;
    int next = s->ItemIndex();
    if (button == pbDownButton)
        next = next <= s->MinValue() ? s->MaxValue() : next - 1;
    else
        next = next >= s->MaxValue() ? s->MinValue() : next + 1;
    // Set before the index changes, because ValidateAndSynchronize reads the direction from it and
    // SetEditorText would otherwise show an empty numeric section as empty.
    m_stepping = true;
    m_stepButton = button;
    s->SetInternalIndex(next);
    ValidateAndSynchronize(index);
    // The editor is refreshed last, when synchronizing has had its say about the new index.
    SetEditorText(index);
    m_stepping = false;
    if (TISAlignedEdit *e = Editor(index))
        e->selectAll();
}

void TISKnobEdit::ButtonPressed(TPressedButtons button)
{
    // For the ellipsis button ProceedButton does nothing, and the event is the whole effect; it is
    // raised even when there is no editor.
    if (m_current)
        ProceedButton(button);
    OnButtonPress.Fire(this, button);
}

void TISKnobEdit::RepeatTick()
{
    // The pressed flags decide on each tick, so clearing them, as a key release or wheel step
    // does, ends the repetition without touching the timer.
    if (m_upPressed)
        ButtonPressed(pbUpButton);
    else if (m_downPressed)
        ButtonPressed(pbDownButton);
    else
        StopRepeat();
}

void TISKnobEdit::StopRepeat()
{
    m_repeat.stop();
    update();
}

void TISKnobEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    bool editorFocused = false;
    for (TISAlignedEdit *e : m_editors)
        editorFocused |= e->hasFocus();
    // A button acts on the current editor, so one must have the focus before the press is handled.
    if (!editorFocused && !m_editors.empty())
        m_editors.front()->setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (!ButtonRect().contains(pos))
        return;
    switch (m_buttonType) {
    case tbtEllipsis:
        m_downPressed = true;
        // repaint() draws at once, where update() would wait for the event loop; the button looks
        // pressed even while a handler keeps control.
        repaint();
        ButtonPressed(pbEllipsis);
        m_downPressed = false;
        update();
        break;
    case tbtDropDown:
        m_downPressed = true;
        repaint();
        if (m_dropDown->IsOpen())
            CloseUp(true);
        else
            DropDown();
        // The pop-up takes the mouse: its release never comes back here.
        m_downPressed = false;
        update();
        break;
    case tbtSpin:
        (UpButtonRect().contains(pos) ? m_upPressed : m_downPressed) = true;
        update();
        // The press marks one half and starts the timer; RepeatTick does the stepping.
        m_repeat.start();
        break;
    default:
        break;
    }
}

void TISKnobEdit::mouseReleaseEvent(QMouseEvent *event)
{
    m_upPressed = m_downPressed = false;
    m_repeat.stop();
    update();
    QFrame::mouseReleaseEvent(event);
}

// Returns true when the key was used up. An unhandled key can come here twice, from the editor's
// signal and then from keyPressEvent, so each false result must leave the state unchanged.
bool TISKnobEdit::HandleControlKey(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    const TISKnobSection *s = m_current ? m_sections->Getsection(m_current->SectionIndex()) : nullptr;
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
        // With no tree open these keys are left alone and can reach the window around the control,
        // for its default and cancel buttons.
        if (m_dropDown->IsOpen()) {
            CloseUp(key != Qt::Key_Escape);
            return true;
        }
        return false;
    case Qt::Key_Tab: case Qt::Key_Backtab:
        if (m_dropDown->IsOpen()) {
            CloseUp(true);
            if (m_current)
                focusNextPrevChild(key == Qt::Key_Tab);
            return true;
        }
        return false;
    case Qt::Key_Space: case Qt::Key_Insert:
        if (s && s->DataType() == tdtCheck && !s->ReadOnly()) {
            ProceedButton(pbDownButton);
            return true;
        }
        return false;
    case Qt::Key_Up:
        if (m_buttonType == tbtSpin) {
            // The flag only gives the pressed look here, as the timer is not started;
            // keyReleaseEvent clears it, and a held key repeats by its own events.
            m_upPressed = true;
            update();
            ButtonPressed(pbUpButton);
            return true;
        }
        if (m_dropDown->IsOpen() && alt) {
            CloseUp(true);
            return true;
        }
        return false;
    case Qt::Key_Down:
        if ((alt && m_buttonType == tbtDropDown) || m_buttonType == tbtSpin) {
            m_downPressed = true;
            update();
            if (m_buttonType == tbtDropDown) {
                // Alt+Down on an open tree drops its choice and opens it afresh.
                if (m_dropDown->IsOpen())
                    CloseUp(false);
                DropDown();
                // The tree takes the keyboard: the key's release goes there.
                m_downPressed = false;
            } else {
                ButtonPressed(pbDownButton);
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TISKnobEdit::keyPressEvent(QKeyEvent *event)
{
    if (!HandleControlKey(event))
        QFrame::keyPressEvent(event);
}

void TISKnobEdit::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        m_upPressed = m_downPressed = false;
        update();
        // Editors also send their releases here and read the accepted state as the answer, so both
        // ways out have to set it.
        event->accept();
        return;
    }
    event->ignore();
}

// ---------------------------------------------------------------- drop-down tree

void TISKnobEdit::DropDown() { m_dropDown->Open(); }

void TISKnobEdit::CloseUp(bool accept) { m_dropDown->Close(accept); }

// ---------------------------------------------------------------- painting

void TISKnobEdit::DrawButton(QPainter &p)
{
    const QRect b = ButtonRect();
    if (b.isEmpty())
        return;
    QStyle *st = style();
    auto panel = [&](const QRect &r, bool pressed) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None)
                    | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
        if (!m_ctl3D)
            opt.features |= QStyleOptionButton::Flat;
        st->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
    };
    auto arrow = [&](const QRect &r, QStyle::PrimitiveElement pe, bool pressed) {
        QStyleOption opt;
        opt.initFrom(this);
        // A pressed arrow moves one pixel down and right, as the ellipsis dots do.
        opt.rect = pressed ? r.translated(1, 1) : r;
        opt.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        st->drawPrimitive(pe, &opt, &p, this);
    };
    switch (m_buttonType) {
    case tbtEllipsis: {
        panel(b, m_downPressed);
        // The dots grow with the button and are one dot apart: a width of 16 gives dots of 2
        // pixels at steps of 4.
        const int dot = m_buttonWidth <= 7 ? 1 : m_buttonWidth / 8;
        const int shift = m_downPressed ? 1 : 0;
        const QPoint c = b.center() + QPoint(shift, shift);
        for (int k = -1; k <= 1; ++k)
            p.fillRect(QRect(c.x() - dot / 2 + k * 2 * dot, c.y() - dot / 2, dot, dot), isEnabled() ? Qt::black : kDisabledText);
        break;
    }
    case tbtSpin:
        panel(UpButtonRect(), m_upPressed);
        arrow(UpButtonRect().adjusted(2, 1, -2, -1), QStyle::PE_IndicatorArrowUp, m_upPressed);
        panel(DownButtonRect(), m_downPressed);
        arrow(DownButtonRect().adjusted(2, 1, -2, -1), QStyle::PE_IndicatorArrowDown, m_downPressed);
        break;
    case tbtDropDown:
        panel(b, m_downPressed);
        arrow(b.adjusted(2, 2, -2, -2), QStyle::PE_IndicatorArrowDown, m_downPressed);
        break;
    default:
        break;
    }
}

void TISKnobEdit::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect client = ClientArea();
    // Only the ground, the separators and the button are painted here; the editors are child
    // widgets and draw themselves on top.
    p.fillRect(client, isEnabled() ? palette().color(QPalette::Base) : kDisabledFace);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : kDisabledText);
    const QFontMetrics fm(font());
    for (TISAlignedEdit *e : m_editors) {
        const TISKnobSection *s = m_sections->Getsection(e->SectionIndex());
        if (!s)
            continue;
        const QRect g = e->geometry();
        const int lsw = TextWidth(fm, s->LeftSeparator());
        const int dy = s->ShowBorder() ? 2 : 0;
        if (lsw > 0)
            p.drawText(QRect(g.left() - m_spacing - lsw, client.top(), lsw, client.height()),
                       int(Qt::AlignLeft | Qt::AlignVCenter), s->LeftSeparator());
        if (!s->RightSeparator().isEmpty())
            p.drawText(QRect(g.right() + 1, client.top() + dy, TextWidth(fm, s->RightSeparator()), client.height()),
                       int(Qt::AlignLeft | Qt::AlignVCenter), s->RightSeparator());
    }
    DrawButton(p);
}

void TISKnobEdit::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // A resize made by the layout itself must not start another layout.
    if (!m_autoSizing)
        ReArrangeSections();
}

void TISKnobEdit::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    ReArrangeSections();
}

void TISKnobEdit::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        for (TISAlignedEdit *e : m_editors) {
            e->setEnabled(isEnabled());
            // The colours depend on the enabled state and are set in ArrangeSection, which also
            // refreshes the text and so raises OnValueChanged.
            ArrangeSection(e->SectionIndex());
        }
        update();
        break;
    case QEvent::FontChange:
        for (TISAlignedEdit *e : m_editors)
            e->setFont(font());
        ReArrangeSections();
        break;
    case QEvent::LayoutDirectionChange:
        for (TISAlignedEdit *e : m_editors)
            ArrangeSection(e->SectionIndex());
        ReArrangeSections();
        break;
    default:
        break;
    }
}
