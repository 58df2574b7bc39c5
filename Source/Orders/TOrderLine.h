#pragma once
// An order command line as a builder writes it: its text and what the
// sending step needs to know of it besides the text. The account (tag 10)
// and the order number (tag 6) are noted as those tags are added, so that
// the line is never read back to learn its route.
#include "Source/Core/Records/DDSLine.h"

#include <QString>

class TtolvOrder;

// The account and order number a command line names (its route) and the
// pop-up id of a new order.
struct TOrderLineFacts {
    QString account;
    QString orderNo;
    QString popupId;
    // Read from a line that came from elsewhere (the order book's edited
    // line, the bank view's instruction, a held line).
    static TOrderLineFacts FromLine(const QString &line);
    // The order's own values, for its "add|" line with its whole image.
    static TOrderLineFacts Of(const TtolvOrder &order);
};

class TOrderLine
{
public:
    explicit TOrderLine(QString head = {}) : text(std::move(head)) {}
    QString text;
    TOrderLineFacts facts;
};

// As for a plain line (DDSLine.h), noting tags 6 and 10.
void DDSAddString(TOrderLine &line, int tag, const QString &text);
void DDSAddInteger(TOrderLine &line, int tag, qint64 value);
void DDSAddDouble(TOrderLine &line, int tag, double value);
