/*
 * Moves text between a price item's line attributes and a plain text memo, one attribute to one
 * memo block, rewriting as little of the memo as it can.
 */
#include "tickpanes/AttributeLines.h"

#include "tolvlib/TAttrObject.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kFirstLineAttr = 200;
constexpr int kLastLineAttr = 299;

} // namespace

QStringList AttributeLines(const TAttrObject &item)
{
    // Scans down for the last attribute with text. With text in 200 and 203 alone, four lines come
    // back, two of them empty; with none, last ends at 199 and the list is empty.
    int last = kLastLineAttr;
    while (last >= kFirstLineAttr && item.getValue(last).isEmpty())
        --last;
    QStringList lines;
    lines.reserve(last - kFirstLineAttr + 1);
    for (int id = kFirstLineAttr; id <= last; ++id)
        lines << item.getValue(id);
    return lines;
}

int MemoLineCount(const QPlainTextEdit &memo)
{
    const QTextDocument *doc = memo.document();
    // An empty QTextDocument still has one block, so blockCount alone would report one line.
    return doc->isEmpty() ? 0 : doc->blockCount();
}

QString MemoLine(const QPlainTextEdit &memo, int index)
{
    if (index < 0 || index >= MemoLineCount(memo))
        return QString();
    return memo.document()->findBlockByNumber(index).text();
}

int ShowMemoLines(QPlainTextEdit &memo, const QStringList &lines)
{
    // A line of the feed may hold a line break of its own; the memo would
    // show it as two lines and the counts would never agree again.
    QStringList shown = lines;
    for (QString &line : shown)
        for (QChar &c : line)
            if (c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator)
                c = u' ';
    if (MemoLineCount(memo) != shown.size()) {
        memo.setUpdatesEnabled(false);
        memo.setPlainText(shown.join(u'\n'));
        memo.setUpdatesEnabled(true);
        return int(shown.size());
    }
    int written = 0;
    QTextDocument *doc = memo.document();
    QTextCursor cursor(doc);
    for (int i = 0; i < shown.size(); ++i) {
        const QTextBlock block = doc->findBlockByNumber(i);
        if (block.text() == shown[i])
            continue;
        // The edit block opens at the first differing line, so an unchanged text causes no edit.
        if (written == 0)
            cursor.beginEditBlock();
        cursor.setPosition(block.position());
        // length() counts the block separator; leaving it unselected keeps the line from merging
        // with the next.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(shown[i]);
        ++written;
    }
    if (written > 0)
        cursor.endEditBlock();
    return written;
}
