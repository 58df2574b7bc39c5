// The sectioned edit's text and stored data. Any stored data is loaded (or
// refused, leaving the sections as they were); loaded data saves and loads
// back to the same bytes. Any text is set into every preset and any format
// scanned; whole-number text reads as the number it writes.
#include "knobed/KnobText.h"
#include "knobed/TISKnobSections.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const uint8_t type = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);
    TISKnobSections sections;

    switch (mode % 4) {
    case 0: {
        // Stored data behind a valid header, so the fuzzer reaches the sections.
        QByteArray stored;
        {
            QDataStream head(&stored, QIODevice::WriteOnly);
            head << quint32(0x4B4E4F42) << quint16(1);
        }
        stored = (mode & 0x40) ? bytes : stored + bytes;
        QDataStream in(stored);
        if (sections.LoadFromStream(in)) {
            // Crafted data may name the properties in any order; what the
            // control writes itself reads back and writes the same bytes.
            const auto save = [](const TISKnobSections &from) {
                QByteArray bytes;
                QDataStream out(&bytes, QIODevice::WriteOnly);
                from.SaveToStream(out);
                return bytes;
            };
            TISKnobSections once, twice;
            const QByteArray saved = save(sections);
            QDataStream first(saved);
            FUZZ_CHECK(once.LoadFromStream(first));
            const QByteArray canonical = save(once);
            QDataStream second(canonical);
            FUZZ_CHECK(twice.LoadFromStream(second));
            const QByteArray again = save(twice);
            if (again != canonical)
                std::fprintf(stderr, "saved %s\nagain %s\n", canonical.toHex().constData(), again.toHex().constData());
            FUZZ_CHECK(again == canonical);
        }
        break;
    }
    case 1: {
        sections.RebuildEditors(TEditorType(type % (tetPassword + 1)));
        const QString text = QString::fromUtf8(bytes);
        try {
            sections.SetText(text);
        } catch (const knobtext::EConvertError &) {
        }
        sections.GetText();
        try {
            sections.ScanText(text);
        } catch (const knobtext::EConvertError &) {
        }
        sections.GetText();
        break;
    }
    case 2:
        sections.ScanDateTimeString(QString::fromUtf8(bytes), mode & 0x10, mode & 0x20);
        sections.GetText();
        break;
    case 3: {
        const QString text = QString::fromUtf8(bytes);
        int value = 0;
        if (knobtext::TryStrToInt(text, value))
            FUZZ_CHECK(knobtext::StrToInt(QString::number(value)) == value);
        try {
            knobtext::StrToInt64(text);
        } catch (const knobtext::EConvertError &) {
        }
        break;
    }
    }
    return 0;
}
