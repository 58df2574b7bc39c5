/*
 * Edit box that reads and writes a price in plain or bond notation and steps it by button, arrow
 * key or wheel. The value is not stored apart from the text: GetValue parses what is shown and
 * SetValue rewrites it. In plain notation the text shows the price times the symbol's display
 * multiplier, which GetValue divides out. A step goes through UpClick or DownClick to AdjustValue,
 * which joins the two, and ends in Stepped.
 */
#include "Source/Views/Orders/TPriceEntryEdit.h"

#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Views/Orders/TEntryEditText.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/MessageSeam.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "platform/SoundSeam.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int kDisplayRatioAttr = 1504;

} // namespace

TPriceEntryEdit::TPriceEntryEdit(QWidget *owner) : TEntryEditBase(owner) {}

TPriceEntryEdit::~TPriceEntryEdit() = default;

// Returns 0 for "no scaling": no symbol, no price source, or a ratio that is missing, unreadable
// or too near zero to divide by. Callers test for 0 before using it.
double TPriceEntryEdit::Multiplier() const
{
    TsubMgr *prices = TsubMgr::last();
    if (Symbol.isEmpty() || !prices)
        return 0;
    const QString ratio = prices->SymbolOfStatic(Symbol)->getValue(kDisplayRatioAttr);
    double m = 0;
    if (ratio.isEmpty() || !platform::TryParseDouble(ratio, m) || !std::isfinite(m) || std::fabs(m) <= 0.000001)
        return 0;
    return m;
}

double TPriceEntryEdit::CheckValue(double value) const
{
    return InBounds(value, MinValue, MaxValue);
}

// Text that cannot be read counts as 0. With a multiplier of 100, a plain text of 250 gives 2.5.
double TPriceEntryEdit::GetValue() const
{
    if (InBondMode()) {
        const int style = BondPriceStyle();
        return entryedit::isBondValueValid(text(), style) ? entryedit::genBondValueByStr(text(), Denominator, style)
                                                          : 0.0;
    }
    const auto read = entryedit::PlainPrice(text(), platform::GlobalFormatSettings());
    double value = read ? *read : 0.0;
    if (value < 0 && !Negative)
        value = 0;
    if (const double m = Multiplier(); m != 0)
        value /= m;
    return value;
}

void TPriceEntryEdit::SetValue(double value)
{
    // NaN or infinity leaves the text as it stands.
    if (!std::isfinite(value))
        return;
    if (InBondMode()) {
        const int style = BondPriceStyle();
        if (!entryedit::isBondValueValid(text(), style)) {
            TellInvalidBondText();
            return;
        }
        if (style == 1 && !Symbol.isEmpty() && TsubMgr::last())
            setText(DisplayFormat(Symbol, value, -1, false, false, true, Denominator).trimmed());
        else if (style == 1)
            // The space form, so that what is written reads back.
            setText(BondFormatPrice(value, Denominator, false));
        else
            setText(entryedit::BondFormatFloat(Denominator, value));
        return;
    }
    // The limits apply to the price itself, so they are checked before scaling; 2.5 with a
    // multiplier of 100 is then written as 250.
    double shown = CheckValue(value);
    if (const double m = Multiplier(); m != 0)
        shown *= m;
    setText(platform::FormatFloat(QStringLiteral("#,##0.######"), shown));
}

void TPriceEntryEdit::TellInvalidBondText()
{
    // Values are written from feed and bus handlers too: the box waits for
    // the event loop, and one box tells of any number of refused writes.
    if (m_telling)
        return;
    m_telling = true;
    // With this as context, Qt drops the call if the edit is destroyed before it runs.
    QTimer::singleShot(0, this, [this] {
        m_telling = false;
        platform::MessageRequest request;
        request.caption = tr("System Alert");
        request.text = tr("Input price value invalid!");
        request.type = platform::MsgDlgType::Error;
        request.buttons = platform::mbOK;
        request.parent = this;
        // The edit may be destroyed while the box is open; the guarded pointer is null then and
        // the focus step is skipped.
        QPointer<TPriceEntryEdit> self(this);
        platform::ShowMessageRequest(request);
        if (self && self->isEnabled() && self->isVisible())
            self->setFocus(Qt::OtherFocusReason);
    });
}

void TPriceEntryEdit::SetSpread(const TSpreadTable *spread)
{
    m_spread = spread;
    if (SpreadButtonVisible) {
        UpButton()->setVisible(spread != nullptr);
        DownButton()->setVisible(spread != nullptr);
    }
}

void TPriceEntryEdit::SetButtonVisible(bool visible)
{
    m_buttonVisible = visible;
    UpButton()->setVisible(visible);
    DownButton()->setVisible(visible);
}

void TPriceEntryEdit::AdjustValue(bool up)
{
    const double value = GetValue();
    // The spread table decides the next price when there is one, otherwise the fixed Increment: 10
    // with 0.5 steps up to 10.5. A step below zero stops at 0 unless Negative is set.
    double next = m_spread ? m_spread->GetNextPriceFast(value, up ? 1 : -1) : (up ? value + Increment : value - Increment);
    if (next < 0 && !Negative)
        next = 0;
    SetValue(next);
}

void TPriceEntryEdit::UpClick(QObject *sender)
{
    Q_UNUSED(sender);
    if (isReadOnly())
        platform::Beep();
    else
        AdjustValue(true);
    Stepped();
}

void TPriceEntryEdit::DownClick(QObject *sender)
{
    Q_UNUSED(sender);
    if (isReadOnly())
        platform::Beep();
    else
        AdjustValue(false);
    Stepped();
}

bool TPriceEntryEdit::IsValidChar(QChar c) const
{
    const char16_t code = c.unicode();
    bool valid = (c >= u'0' && c <= u'9') || c == u' ' || c == u'-' || c == u'/' ||
                 c == platform::GlobalFormatSettings().DecimalSeparator || (code < 32 && code != u'\r');
    // With typing off, printable characters and backspace are refused, while other control codes,
    // such as the 3 of Ctrl+C, still pass.
    if (!EditorEnabled && (code >= 32 || code == u'\b'))
        valid = false;
    return valid;
}

// Returns true only when the key was used for a step.
bool TPriceEntryEdit::HandleKeyDown(QKeyEvent *e)
{
    const int key = e->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // Buttons that follow the ladder are hidden without one, and so the
    // arrows do not step either.
    if (SpreadButtonVisible && !m_spread)
        return false;
    if (key == Qt::Key_Up)
        UpClick(this);
    else
        DownClick(this);
    return true;
}

void TPriceEntryEdit::Leave()
{
    // A blank box stays blank here; going on would read it as 0 and write that back.
    if (!AutoFillNullToZero && text().trimmed().isEmpty())
        return;
    // Reading and writing back also tidies the text: with no multiplier and within the limits,
    // 1234.50 becomes 1,234.5.
    SetValue(CheckValue(GetValue()));
}

void TPriceEntryEdit::wheelEvent(QWheelEvent *e)
{
    QLineEdit::wheelEvent(e);
    const int delta = e->angleDelta().y();
    if (delta > 0)
        UpClick(this);
    else if (delta < 0)
        DownClick(this);
    // Accepted even when nothing stepped, so that the wheel does not also scroll a parent widget.
    e->accept();
}
