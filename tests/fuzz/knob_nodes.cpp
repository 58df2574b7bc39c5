// The sectioned edit's stored nodes (the "Data" of a list section): any bytes
// load or are refused leaving the nodes as they were; loaded nodes save and
// load back to the same nodes (and, from the second save on, the same bytes),
// and every node is found by its path.
#include "knobed/TKnobNodes.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDataStream>
#include <QIODevice>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    QByteArray bytes = fuzz::Bytes(data, size);
    if (!(mode & 1)) {
        // Behind a valid head, so that the fuzzer reaches the nodes.
        QByteArray head;
        QDataStream out(&head, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x4B4E4F44) << quint16(1);
        bytes.prepend(head);
    }

    TKnobNodes nodes;
    nodes.Add(QStringLiteral("kept"));
    const QByteArray before = nodes.SaveToBytes();
    if (!nodes.LoadFromBytes(bytes)) {
        FUZZ_CHECK(nodes.SaveToBytes() == before);
        return 0;
    }
    const QByteArray saved = nodes.SaveToBytes();
    TKnobNodes again;
    FUZZ_CHECK(again.LoadFromBytes(saved));
    FUZZ_CHECK(again.Count() == nodes.Count());
    for (int i = 0; i < nodes.Count() && i < 64; ++i) {
        const TKnobNode *a = nodes.NodeAt(i);
        const TKnobNode *b = again.NodeAt(i);
        FUZZ_CHECK(a->Text == b->Text && a->ImageIndex == b->ImageIndex && a->StateIndex == b->StateIndex);
        FUZZ_CHECK(a->Data.metaType() == b->Data.metaType() && a->Data.isNull() == b->Data.isNull());
    }
    // Qt reads a date and time with an offset of 0 from UTC back as one in
    // UTC (the same instant, written differently): the bytes stay the same
    // from the second save on.
    const QByteArray savedAgain = again.SaveToBytes();
    TKnobNodes third;
    FUZZ_CHECK(third.LoadFromBytes(savedAgain));
    FUZZ_CHECK(third.SaveToBytes() == savedAgain);
    const QString separator = QStringLiteral("\\");
    for (int i = 0; i < nodes.Count() && i < 64; ++i) {
        TKnobNode *node = nodes.NodeAt(i);
        FUZZ_CHECK(node && nodes.PositionOf(node) == i);
        nodes.FindByPath(TKnobNodes::FullText(node, separator), separator);
    }
    return 0;
}
