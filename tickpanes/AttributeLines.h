#pragma once
// Text pages carried by a price item: news articles and the exchange's
// information pages arrive as lines in attributes 200 to 299, and the panes
// show them in a read-only memo.
#include <QStringList>

class QPlainTextEdit;
class TAttrObject;

// The lines of the item: attributes 200 up to the highest one holding text
// (empty attributes below it give empty lines); none when all are empty.
QStringList AttributeLines(const TAttrObject &item);

// The memo's lines: none for an empty memo.
int MemoLineCount(const QPlainTextEdit &memo);
QString MemoLine(const QPlainTextEdit &memo, int index);

// Shows the lines: when their count differs from the memo's, the memo is
// rebuilt in one go; otherwise only lines whose text differs are replaced,
// so the rest is not redrawn. Returns how many lines were written.
int ShowMemoLines(QPlainTextEdit &memo, const QStringList &lines);
