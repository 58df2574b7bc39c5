#pragma once
// What fills the order entry window "QTXEntry" from outside: the name=value
// parameters it is opened with (a close from the position window opens it
// in a close mode, locked to that one closing order), orders copied over the
// event bus, an order or linked group to amend (the window then lives in the
// change-order form) and the fixed fields of its saved layout data.
//
// Owned by the window it fills, which it borrows; it sets the window's
// fields and controls as the user would, so the window's own handlers run.
// Main thread only.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class TRv7QTXEntryFrm;
class TtolvOrder;

class TQTXEntryFill
{
public:
    explicit TQTXEntryFill(TRv7QTXEntryFrm &entry);
    TQTXEntryFill(const TQTXEntryFill &) = delete;
    TQTXEntryFill &operator=(const TQTXEntryFill &) = delete;

    // Open parameters: the first item is a comma text of name=value pairs
    // ("Symbol", "Account", "Qty", "OrderType" (the side), "OpenClose",
    // "CloseMode", "OpenMode").
    void SetupParam(const QStringList &params);
    // An order announced on "CID_COPYORDER" (the publisher's).
    void CopyOrder(TtolvOrder *order);
    // The type and prices of a copied order or group.
    void CopyOrderType(const TtolvOrder *order);
    // Fills the window with an order or group to amend; from then on the
    // window amends and never places.
    bool CopyChangeOrder(const TtolvOrder *order);
    // Writes the amendment into order; false when the window's checks
    // refuse it.
    bool GetChangeOrder(TtolvOrder &order);
    // The fixed fields: "Symbol"/"FixSymbol", "OrderType"/"FixOrderType",
    // "Account"/"FixAccount", "Qty"/"FixQty". The window's controls exist.
    QByteArray LayoutData() const;
    void SetLayoutData(const QByteArray &bytes);
    // An instruction text's values by name: ";" and ":" count as ","; the
    // first of a name counts.
    static QHash<QString, QString> InstructionValues(const QString &text);

private:
    TRv7QTXEntryFrm &m_entry;
};
