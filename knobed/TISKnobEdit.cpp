#include "knobed/TISKnobEdit.h"

#include "knobed/KnobColors.h"
#include "knobed/KnobText.h"
#include "knobed/TISAlignedEdit.h"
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

TISKnobEdit::TISKnobEdit(QWidget *parent) : QFrame(parent), m_sections(std::make_unique<TISKnobSections>(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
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
    if (m_tree) {
        m_tree->hide();
        m_tree.reset();
    }
    m_droppedDown = false;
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
    m_images = images;
    ReArrangeSections();
    update();
}

void TISKnobEdit::SetButtonType(TButtonType value)
{
    if (value == m_buttonType)
        return;
    if (m_buttonType == tbtDropDown) {
        CloseUp(false);
        m_tree.reset();
    }
    m_buttonType = value;
    ReArrangeSections();
    update();
}

void TISKnobEdit::SetSpacing(int value)
{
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
    setFrameStyle(value ? (QFrame::StyledPanel | QFrame::Sunken) : (QFrame::Box | QFrame::Plain));
    ReArrangeSections();
    update();
}

void TISKnobEdit::SetEditorType(TEditorType value)
{
    if (value == m_editorType && m_sections->Count() > 0)
        return;
    m_editorType = value;
    m_sections->SetEditorType(value);
    if (value == tetCustom || m_loading)
        return;
    RebuildSections();
}

QString TISKnobEdit::Text() const { return m_sections->GetText(); }

void TISKnobEdit::SetText(const QString &text)
{
    m_sections->SetText(text);
    for (int i = 0; i < SectionCount(); ++i)
        SetEditorText(i);
    update();
}

QString TISKnobEdit::SectionText(int index) const
{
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
    s->SetInternalValue(text);
    if (TISAlignedEdit *e = Editor(index))
        e->setText(text);
}

int TISKnobEdit::EditorIndex() const { return m_current ? m_current->SectionIndex() : -1; }

void TISKnobEdit::SetEditorIndex(int index)
{
    if (index < 0 || index >= SectionCount() || int(m_editors.size()) != SectionCount())
        return;
    if (TISAlignedEdit *e = Editor(index)) {
        m_current = e;
        e->setFocus(Qt::OtherFocusReason);
    }
}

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
    m_readOnly = value;
    for (int i = 0; i < SectionCount(); ++i)
        m_sections->Getsection(i)->SetReadOnly(value);
}

TPopupTree *TISKnobEdit::DropdownCtl() const { return m_droppedDown ? m_tree.get() : nullptr; }
bool TISKnobEdit::DropdownVisible() const { return m_droppedDown && m_tree && m_tree->isVisible(); }

QString TISKnobEdit::GetCheckText(int index) const
{
    if (m_droppedDown && m_tree && m_tree->Model() && EditorIndex() == index)
        return m_tree->Model()->CheckText();
    const TISKnobSection *s = m_sections->Getsection(index);
    return s ? s->CheckText() : QString();
}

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
    const int x = layoutDirection() == Qt::RightToLeft ? c.left() : c.right() + 1 - m_buttonWidth;
    return QRect(x, c.top(), m_buttonWidth, c.height());
}

QRect TISKnobEdit::UpButtonRect() const
{
    const QRect b = ButtonRect();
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

int TISKnobEdit::DaysInMonth(int month, int year)
{
    switch (month) {
    case 2: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    case 4: case 6: case 9: case 11:
        return 30;
    default:
        return 31;
    }
}

// ---------------------------------------------------------------- editors

void TISKnobEdit::RebuildSections()
{
    if (m_droppedDown)
        CloseUp(false);
    m_clearingEditors = true;
    for (TISAlignedEdit *e : m_editors)
        delete e;
    m_editors.clear();
    m_current = nullptr;
    if (!m_loading && m_editorType != tetCustom)
        m_sections->RebuildEditors(m_editorType);
    m_clearingEditors = false;

    for (int i = 0; i < SectionCount(); ++i) {
        const TISKnobSection *s = m_sections->Getsection(i);
        if (s->DataType() == tdtButton)
            continue;
        auto *editor = new TISAlignedEdit(this, i);
        editor->SetOwnerDrawn(IsOwnerDrawnDataType(s->DataType()));
        editor->setFont(font());
        if (!s->PasswordChar().isNull())
            editor->setEchoMode(QLineEdit::Password);
        m_editors.push_back(editor);
        ArrangeSection(i);
        editor->setEnabled(isEnabled());
        editor->show();
    }
    ReArrangeSections();
    m_current = m_editors.empty() ? nullptr : m_editors.front();
    update();
}

void TISKnobEdit::ArrangeSection(int index)
{
    TISKnobSection *s = m_sections->Getsection(index);
    if (!s)
        return;
    const int saved = m_arranging;
    m_arranging = index;
    if (TISAlignedEdit *e = Editor(index)) {
        e->setReadOnly(s->ReadOnly() || IsOwnerDrawnDataType(s->DataType()));
        e->SetEditAlignment(s->Alignment());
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
    if (s->Items().Count() > 0) {
        s->m_minValue = 0;
        s->m_maxValue = s->Items().Count() - 1;
    }
    SetEditorText(index);
    m_arranging = saved;
}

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
        if (e->text() != value)
            e->setText(value);
        e->setModified(false);
        if (e->OwnerDrawn() && !m_sections->Rebuilding())
            e->update();
    }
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
    int sum = client.left();
    const bool single = SectionCount() == 1;
    for (int i = 0; i < SectionCount(); ++i) {
        TISKnobSection *s = m_sections->Getsection(i);
        TISAlignedEdit *e = Editor(i);
        const int lsw = TextWidth(fm, s->LeftSeparator());
        const int rsw = TextWidth(fm, s->RightSeparator());
        int w = s->Width();
        if (w < 1) {
            switch (s->DataType()) {
            case tdtInteger: {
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
                s->m_maxLength = 4;
                break;
            case tdtColor: w = WidestItem(fm, s->Items()) + 2 + client.height() + 4; break;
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
                s->m_maxLength = 2;
                break;
            }
            if (e && !e->OwnerDrawn())
                w += kEditMargins;
        }
        if (e) {
            e->setMaxLength(s->MaxLength() > 0 ? s->MaxLength() : 32767);
            const int x = sum + lsw + m_spacing;
            int width = single ? client.right() + 1 - x - rsw - m_spacing : w + (s->ShowBorder() ? 2 : 0);
            width = std::max(width, 0);
            e->setGeometry(x, client.top(), width, client.height());
            sum += lsw + m_spacing + width + rsw + m_spacing;
        }
    }
    TISAlignedEdit *last = m_editors.back();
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
        if (shift > 0)
            for (TISAlignedEdit *e : m_editors)
                e->move(e->x() + shift, e->y());
    }
    update();
}

void TISKnobEdit::ShiftControls(TISAlignedEdit *editor)
{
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
    update();
}

void TISKnobEdit::SectionsChanged(int index)
{
    if (m_clearingEditors || m_sections->Rebuilding())
        return;
    if (index < 0) {
        RebuildSections();
        return;
    }
    if (index == m_arranging || index == m_keyCheck)
        return;
    ArrangeSection(index);
}

void TISKnobEdit::SectionsRedisplay(int index)
{
    if (index == m_arranging)
        return;
    SetEditorText(index);
}

void TISKnobEdit::RaiseValueChanged(int index) { OnValueChanged.Fire(this, index); }

void TISKnobEdit::EditorFocused(TISAlignedEdit *editor)
{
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
    if (intoTree || (m_tree && now && (now == m_tree.get() || m_tree->isAncestorOf(now))))
        return;
    if (m_droppedDown)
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
    m_keyCheck = editor->SectionIndex();
    try {
        if (!IsNumericDataType(s->DataType()))
            s->SetInternalValue(editor->text());
        else if (int n = 0; knobtext::TryStrToInt(editor->text(), n) && n >= s->MinValue() && n <= s->MaxValue())
            s->SetInternalValue(editor->text());
    } catch (const knobtext::EConvertError &) {
    }
    m_keyCheck = saved;
}

// ---------------------------------------------------------------- key check

bool TISKnobEdit::AutoCompleteText(TISAlignedEdit *editor, const QString &prospective, int caret)
{
    TISKnobSection *s = m_sections->Getsection(editor->SectionIndex());
    if (m_autoDropDown && !m_droppedDown) {
        m_downPressed = true;
        DropDown();
        m_downPressed = false;
    }
    const TKnobNodes &nodes = (m_droppedDown && m_tree && m_tree->Model()) ? m_tree->Model()->Nodes() : s->Items();
    TKnobNode *match = nullptr;
    if (!prospective.isEmpty())
        nodes.ForEach([&](TKnobNode *n) {
            if (n->Text.startsWith(prospective, Qt::CaseInsensitive)) {
                match = n;
                return false;
            }
            return true;
        });
    s->SetInternalValue(prospective);
    if (!match)
        return false;
    editor->setText(match->Text);
    editor->setSelection(match->Text.size(), caret - int(match->Text.size()));
    editor->setModified(true);
    if (m_droppedDown && m_tree) {
        m_downPressed = true;    // showing the match is no choice yet
        m_tree->SelectNode(match);
        m_downPressed = false;
    }
    return true;
}

bool TISKnobEdit::ValidateInput(TISAlignedEdit *editor, QChar &key, bool &consumed)
{
    consumed = true;
    if (key == u'\r' || key == u'\n' || key == QChar(0x1B))
        return false;
    const int index = editor->SectionIndex();
    TISKnobSection *s = m_sections->Getsection(index);
    if (!s || s->ReadOnly() || IsOwnerDrawnDataType(s->DataType()) || IsAmPmSection(s->DataType()))
        return false;

    // The text the editor would show after this key.
    const QString text = editor->text();
    const bool erase = key == u'\b' || key.isNull();
    QString prospective;
    int caret = 0;
    if (editor->hasSelectedText() && editor->selectedText() == text) {
        prospective = erase ? QString() : QString(key);
        caret = int(prospective.size());
    } else if (!editor->hasSelectedText()) {
        caret = editor->cursorPosition();
        prospective = text;
        if (key == u'\b') {
            if (caret > 0)
                prospective.remove(--caret, 1);
        } else if (key.isNull()) {
            prospective.remove(caret, 1);
        } else {
            prospective.insert(caret++, key);
        }
    } else {
        caret = editor->selectionStart();
        prospective = text;
        prospective.remove(caret, int(editor->selectedText().size()));
        if (!erase)
            prospective.insert(caret++, key);
    }
    if (s->MaxLength() > 0 && prospective.size() > s->MaxLength()) {
        prospective = text;
        caret = editor->cursorPosition();
    }

    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    bool verdict = true;
    bool applied = false;    // the editor shows what it should already
    auto inRange = [&](int lo, int hi) {
        const int n = knobtext::StrToInt(prospective);
        return n >= lo && n <= hi;
    };
    auto names = [&](const auto &list, int digits) {
        if (key.isDigit() && key.digitValue() >= 1 && key.digitValue() <= digits) {
            const int n = key.digitValue();
            editor->setText(list[size_t(n - 1)]);
            editor->selectAll();
            s->m_value = QString(key);
            s->SetInternalIndex(n);
            applied = true;
            return;
        }
        applied = true;
        if (!m_autoComplete || prospective.isEmpty()) {
            verdict = false;
            return;
        }
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].startsWith(prospective, Qt::CaseInsensitive)) {
                editor->setText(list[k]);
                editor->setSelection(int(list[k].size()), caret - int(list[k].size()));
                s->SetInternalIndex(int(k) + 1);
                s->m_value = list[k];
                return;
            }
        verdict = false;
    };

    const int saved = m_keyCheck;
    m_keyCheck = index;
    try {
        switch (s->DataType()) {
        case tdtInteger: verdict = inRange(s->MinValue(), s->MaxValue()); break;
        case tdtString: case tdtMultiline:
            if (m_autoComplete && s->Items().Count() > 0)
                applied = AutoCompleteText(editor, prospective, caret);
            else
                s->SetInternalValue(prospective);
            break;
        case tdtDDD: names(fs.ShortDayNames, 7); break;
        case tdtDDDD: names(fs.LongDayNames, 7); break;
        case tdtMMM: names(fs.ShortMonthNames, 9); break;
        case tdtMMMM: names(fs.LongMonthNames, 9); break;
        case tdtD: case tdtDD: verdict = inRange(1, 31); break;
        case tdtM: case tdtMM: verdict = inRange(1, 12); break;
        case tdtYY: verdict = inRange(0, 99); break;
        case tdtYYYY: verdict = inRange(0, std::numeric_limits<int>::max()); break;
        case tdt24H: case tdt24HH: verdict = inRange(0, 23); break;
        case tdt12H: case tdt12HH: verdict = inRange(1, 12); break;
        case tdtN: case tdtNN: case tdtS: case tdtSS: verdict = inRange(0, 59); break;
        default: break;
        }
        if (verdict && IsNumericDataType(s->DataType()))
            s->SetInternalValue(prospective);
        if (verdict)
            ValidateAndSynchronize(index);
    } catch (const knobtext::EConvertError &) {
        verdict = false;
    }
    m_keyCheck = saved;

    // A refused key leaves the editor as it was; clearing the editor, or
    // starting a negative number, is allowed, and the section's value stays
    // until something valid is typed.
    const bool startingNumber = prospective.isEmpty()
                                || (prospective == u"-" && IsNumericDataType(s->DataType()) && s->MinValue() < 0);
    if (!applied && (verdict || startingNumber)) {
        editor->setText(prospective);
        editor->setCursorPosition(caret);
        editor->setModified(true);
    }
    return verdict;
}

void TISKnobEdit::ValidateAndSynchronize(int index)
{
    TISKnobSection *si = m_sections->Getsection(index);
    if (!si)
        return;
    TISKnobSection *daySec = nullptr, *monthSec = nullptr, *yearSec = nullptr, *ampmSec = nullptr;
    for (int k = 0; k < SectionCount(); ++k) {
        TISKnobSection *s = m_sections->Getsection(k);
        if (IsDaySection(s->DataType()))
            daySec = s;
        else if (IsMonthSection(s->DataType()))
            monthSec = s;
        else if (IsYearSection(s->DataType()))
            yearSec = s;
        else if (IsAmPmSection(s->DataType()))
            ampmSec = s;
    }
    const int month = monthSec ? monthSec->ItemIndex() : 1;
    const int year = yearSec ? yearSec->ItemIndex() : 1;

    if (ampmSec) {
        const int hour = si->ItemIndex();
        int ampm = ampmSec->ItemIndex();
        if (Is24HourSection(si->DataType()))
            ampm = (hour < 0 || hour > 11) ? 1 : 0;
        else if (Is12HourSection(si->DataType()) && m_stepping
                 && ((m_stepButton == pbUpButton && hour == 12) || (m_stepButton == pbDownButton && hour == 11)))
            ampm = ampm == 1 ? 0 : 1;
        if (ampm != ampmSec->ItemIndex() && (Is24HourSection(si->DataType()) || Is12HourSection(si->DataType()))) {
            ampmSec->SetInternalIndex(ampm);
            SetEditorText(m_sections->IndexOf(ampmSec));
        }
    }

    const int days = DaysInMonth(month, year);
    auto cutDay = [&](TISKnobSection *day) {
        if (day->MaxValue() == days)
            return false;
        const bool cut = day->ItemIndex() > days;
        if (cut)
            day->SetInternalIndex(days);
        day->m_minValue = 1;
        day->m_maxValue = days;
        if (cut)
            SetEditorText(m_sections->IndexOf(day));
        return cut;
    };
    if (daySec)
        cutDay(daySec);

    const int day = daySec ? daySec->ItemIndex() : 1;
    const QDate date(year, std::clamp(month, 1, 12), std::clamp(day, 1, days));
    const int weekday = date.isValid() ? date.dayOfWeek() % 7 + 1 : -1;
    for (int k = 0; k < SectionCount(); ++k) {
        TISKnobSection *s = m_sections->Getsection(k);
        if (k == index)
            continue;
        if (IsWeekdaySection(s->DataType()) && weekday > 0) {
            s->SetInternalIndex(weekday);
            SetEditorText(k);
        } else if (IsMonthNumberSection(si->DataType()) && IsMonthNameSection(s->DataType())) {
            s->SetInternalIndex(si->ItemIndex());
            SetEditorText(k);
        } else if (IsMonthNameSection(si->DataType()) && IsMonthNumberSection(s->DataType())) {
            s->SetInternalIndex(si->ItemIndex());
            SetEditorText(k);
        } else if (IsMonthNumberSection(si->DataType()) && IsDaySection(s->DataType()) && s != daySec) {
            if (cutDay(s))
                ValidateAndSynchronize(k);
        }
    }
    RaiseValueChanged(index);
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
    m_stepping = true;
    m_stepButton = button;
    s->SetInternalIndex(next);
    ValidateAndSynchronize(index);
    SetEditorText(index);
    m_stepping = false;
    if (TISAlignedEdit *e = Editor(index))
        e->selectAll();
}

void TISKnobEdit::ButtonPressed(TPressedButtons button)
{
    if (m_current)
        ProceedButton(button);
    OnButtonPress.Fire(this, button);
}

void TISKnobEdit::RepeatTick()
{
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
    if (!editorFocused && !m_editors.empty())
        m_editors.front()->setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    if (!ButtonRect().contains(pos))
        return;
    switch (m_buttonType) {
    case tbtEllipsis:
        m_downPressed = true;
        repaint();
        ButtonPressed(pbEllipsis);
        m_downPressed = false;
        update();
        break;
    case tbtDropDown:
        m_downPressed = true;
        repaint();
        if (m_droppedDown)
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

bool TISKnobEdit::HandleControlKey(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    const TISKnobSection *s = m_current ? m_sections->Getsection(m_current->SectionIndex()) : nullptr;
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
        if (m_droppedDown) {
            CloseUp(key != Qt::Key_Escape);
            return true;
        }
        return false;
    case Qt::Key_Tab: case Qt::Key_Backtab:
        if (m_droppedDown) {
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
            m_upPressed = true;
            update();
            ButtonPressed(pbUpButton);
            return true;
        }
        if (m_droppedDown && alt) {
            CloseUp(true);
            return true;
        }
        return false;
    case Qt::Key_Down:
        if ((alt && m_buttonType == tbtDropDown) || m_buttonType == tbtSpin) {
            m_downPressed = true;
            update();
            if (m_buttonType == tbtDropDown) {
                if (m_droppedDown)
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
        event->accept();
        return;
    }
    event->ignore();
}

// ---------------------------------------------------------------- drop-down tree

void TISKnobEdit::PrepareDropDown(TPopupTree *tree)
{
    const int index = m_current->SectionIndex();
    TISKnobSection *s = m_sections->Getsection(index);
    OnPrepareDropDown.Fire(this, index, tree);

    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    TKnobNodes nodes;
    auto numbers = [&nodes](int from, int to) {
        for (int n = from; n <= to; ++n)
            nodes.Add(QString::number(n));
    };
    bool generated = true;
    switch (s->DataType()) {
    case tdtD: case tdtDD: {
        const QDate today = QDate::currentDate();
        int month = today.month(), year = today.year();
        for (int k = SectionCount() - 1; k >= 0; --k) {
            const TISKnobSection *o = m_sections->Getsection(k);
            if (IsMonthSection(o->DataType()))
                month = o->ItemIndex();
            else if (IsYearSection(o->DataType()))
                year = o->ItemIndex();
        }
        numbers(1, DaysInMonth(month, year));
        break;
    }
    case tdtDDD: for (const QString &n : fs.ShortDayNames) nodes.Add(n); break;
    case tdtDDDD: for (const QString &n : fs.LongDayNames) nodes.Add(n); break;
    case tdtM: case tdtMM: case tdt12H: case tdt12HH: numbers(1, 12); break;
    case tdtMMM: for (const QString &n : fs.ShortMonthNames) nodes.Add(n); break;
    case tdtMMMM: for (const QString &n : fs.LongMonthNames) nodes.Add(n); break;
    case tdt24H: case tdt24HH: numbers(0, 23); break;
    case tdtN: case tdtNN: case tdtS: case tdtSS: numbers(0, 59); break;
    default:
        nodes = s->Items();
        generated = false;
        break;
    }

    TKnobTreeModel::Options options;
    options.columns = std::max(1, s->DropDownColCount());
    options.structureColumn = s->DropDownStructureCol();
    options.checkBoxes = m_editorType == tetDropDownCheckList;
    options.colorSwatches = s->DataType() == tdtColor;
    const bool images = s->DataType() == tdtColor || IsImageSection(s->DataType());
    options.images = IsImageSection(s->DataType()) ? m_images : nullptr;
    options.separator = s->ItemSeparator();
    for (int c = 0; c < options.columns; ++c)
        options.alignments.push_back(s->GetColAlignment(c));
    tree->SetNodes(nodes, options);

    QTreeView *view = tree->View();
    const bool plain = (m_editorType >= tetImage && m_editorType <= tetColor) || m_editorType == tetDropDownList
                       || m_editorType == tetDropDown;
    view->setRootIsDecorated(!plain);
    if (images && m_images)
        view->setIndentation(m_images->Width);
    else if (options.checkBoxes)
        view->setIndentation(view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4);
    else
        view->setIndentation(3);
    view->setWordWrap(m_current->MultiLine());
    tree->SetSizeGrip(m_dropDownSized);

    if (const TISKnobSection *first = m_sections->Getsection(0)) {
        QPalette pal = view->palette();
        pal.setColor(QPalette::Base, first->Color());
        pal.setColor(QPalette::Text, first->FontColor());
        view->setPalette(pal);
    }

    int treeWidth = width();
    if (options.columns > 1) {
        int sum = 0;
        for (int c = 0; c < options.columns; ++c) {
            view->setColumnWidth(c, s->GetColWidth(c));
            sum += s->GetColWidth(c);
        }
        if (nodes.Count() > m_dropDownRows)
            sum += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        treeWidth = std::max(treeWidth, sum + 4);
    }
    const int rows = std::min(m_dropDownRows, std::max(nodes.Count(), 1));
    tree->resize(treeWidth, tree->HeightForRows(rows));

    if (options.checkBoxes) {
        const auto checked = tree->Model()->SetCheckText(s->Value());
        if (!checked.empty())
            view->scrollTo(tree->Model()->IndexOf(checked.front()));
    } else {
        s->UpdateSelNode();
        const int position = generated ? s->ItemIndex() - s->MinValue()
                                       : (s->SelNode() ? s->Items().PositionOf(s->SelNode()) : -1);
        tree->SelectNode(tree->Model()->Nodes().NodeAt(position));
    }
    tree->Model()->OnToggled = [this] { TreeToggled(); };
}

void TISKnobEdit::DropDown()
{
    if (!m_current || m_droppedDown)
        return;
    TISKnobSection *s = m_sections->Getsection(m_current->SectionIndex());
    if (!s)
        return;
    if (!m_tree)
        m_tree = std::make_unique<TPopupTree>(this);
    m_tree->setFont(font());
    s->SetUndoValue();
    const bool wasDown = m_downPressed;
    m_downPressed = true;    // choices shown while opening are no choice yet
    PrepareDropDown(m_tree.get());
    m_downPressed = wasDown;

    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    QScreen *scr = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = scr ? scr->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    int y = topLeft.y() + height();
    if (y + m_tree->height() > area.bottom() + 1)
        y = topLeft.y() - m_tree->height();
    m_tree->setGeometry(topLeft.x(), y, m_tree->width(), m_tree->height());
    m_droppedDown = true;
    m_tree->show();
    update();
}

void TISKnobEdit::CloseUp(bool accept)
{
    if (!m_droppedDown || m_closing)
        return;
    m_closing = true;
    const int index = m_current ? m_current->SectionIndex() : -1;
    TISKnobSection *s = m_sections->Getsection(index);
    if (accept && s)
        OnCloseUp.Fire(this, index, accept, m_tree.get());
    if (s) {
        if (accept) {
            try {
                s->SetInternalValue(m_current->text());
            } catch (const knobtext::EConvertError &) {
                s->UndoValue();
            }
            SetEditorText(index);
        } else {
            s->UndoValue();
        }
    }
    m_droppedDown = false;
    if (m_tree) {
        m_tree->hide();
        // The tree may be closing from one of its own event handlers.
        m_tree.release()->deleteLater();
    }
    m_closing = false;
    if (m_current)
        m_current->update();
    update();
}

void TISKnobEdit::TreeRowSelected(int position)
{
    if (m_downPressed || m_closing || !m_current || position < 0)
        return;
    const int index = m_current->SectionIndex();
    TISKnobSection *s = m_sections->Getsection(index);
    if (!s)
        return;
    s->SetInternalIndex(position + s->MinValue());
    if (m_editorType != tetDropDownCheckList) {
        ValidateAndSynchronize(index);
        SetEditorText(index);
        m_current->update();
    }
}

void TISKnobEdit::TreeToggled()
{
    if (!m_current || !m_tree || !m_tree->Model())
        return;
    const int index = m_current->SectionIndex();
    TISKnobSection *s = m_sections->Getsection(index);
    const QString text = m_tree->Model()->CheckText();
    const int saved = m_arranging;
    m_arranging = index;
    s->SetInternalValue(text);
    m_arranging = saved;
    m_current->setText(text);
    m_current->update();
}

void TISKnobEdit::TreeHidden()
{
    if (m_droppedDown && !m_closing)
        CloseUp(false);
}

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
        opt.rect = pressed ? r.translated(1, 1) : r;
        opt.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
        st->drawPrimitive(pe, &opt, &p, this);
    };
    switch (m_buttonType) {
    case tbtEllipsis: {
        panel(b, m_downPressed);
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
