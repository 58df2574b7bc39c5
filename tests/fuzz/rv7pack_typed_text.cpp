// Text typed into the older package's entry controls (the quantity and the
// price spin edits): any run of key presses, typed characters, steps and
// focus changes. Typed characters the control refuses never reach its text
// (the price edit writes a long value in the exponent form itself, "1E20");
// the quantity reads to a value that is never negative; the price reads to a
// finite number, within its limits once the edit is left, and what the price
// edit writes reads back as the value written (to the digits written).
#include "rv7pack/TPriceEntryEditM.h"
#include "rv7pack/TQuantityEditM.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace {

// One input byte: a key of the controls' own (steps, multipliers, editing
// keys), a focus change, or the character it is.
void Press(QLineEdit *edit, uint8_t b)
{
    int key = 0;
    QString text;
    switch (b) {
    case 0x01: key = Qt::Key_Up; break;
    case 0x02: key = Qt::Key_Down; break;
    case 0x03: key = Qt::Key_Backspace; text = QStringLiteral("\b"); break;
    case 0x04: key = Qt::Key_Delete; break;
    case 0x05: key = Qt::Key_Home; break;
    case 0x06: key = Qt::Key_End; break;
    case 0x07: key = Qt::Key_Left; break;
    case 0x0E: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case 0x0F: {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &in);
        return;
    }
    default:
        text = QString(QChar(b));
        key = b >= 'a' && b <= 'z' ? Qt::Key_A + (b - 'a') : b < 0x80 ? QChar(b).toUpper().unicode() : 0;
        break;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &release);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::EnsureApp<QApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    if (mode & 1) {
        rv7pack::TPriceEntryEditM price;
        price.MinValue = 0.0;
        price.MaxValue = (mode & 2) ? 1000.0 : 0.0;
        price.EditorEnabled = !(mode & 4);
        for (size_t i = 0; i < size; ++i) {
            // Leaving writes the value (within its limits): it reads back.
            const double before = price.CheckValue(price.GetValue());
            Press(price.Edit(), data[i]);
            if (data[i] == 0x0F)
                FUZZ_CHECK(std::fabs(price.GetValue() - before) <= 5e-7 + std::fabs(before) * 1e-14);
            for (QChar c : price.Edit()->text())
                FUZZ_CHECK((c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u',' || c.isSpace() ||
                           c == u'E' || c == u'+');
            FUZZ_CHECK(std::isfinite(price.GetValue()));
        }
        const double left = price.CheckValue(price.GetValue());
        FUZZ_CHECK(std::isfinite(left));
        if (price.MaxValue != price.MinValue)
            FUZZ_CHECK(left >= price.MinValue && left <= price.MaxValue);
        // What the edit writes itself reads back as the value written, to
        // the digits written (six decimals, or fifteen digits in the
        // exponent form), and writes again as the same text.
        rv7pack::TPriceEntryEditM copy;
        copy.MinValue = price.MinValue;
        copy.MaxValue = price.MaxValue;
        copy.Negative = true;
        copy.SetValue(left);
        const double read = copy.GetValue();
        FUZZ_CHECK(std::fabs(read - left) <= 5e-7 + std::fabs(left) * 1e-14);
        const QString written = copy.Edit()->text();
        copy.SetValue(read);
        FUZZ_CHECK(copy.Edit()->text() == written);
    } else {
        rv7pack::TQuantityEditM quantity;
        quantity.SetLotSize(1 + (mode >> 4));
        quantity.EditorEnabled = !(mode & 4);
        for (size_t i = 0; i < size; ++i) {
            Press(quantity.Edit(), data[i]);
            for (QChar c : quantity.Edit()->text())
                FUZZ_CHECK((c >= u'0' && c <= u'9') || c == u',' || c.isSpace());
            FUZZ_CHECK(quantity.GetValue() >= 0);
        }
    }
    return 0;
}
