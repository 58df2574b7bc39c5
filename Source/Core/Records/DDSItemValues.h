#pragma once
// Records filled from the values a feed item already holds. The order data
// feed keeps every order, sub-order and trade as an item whose values were
// read from the wire once; rendering them as a line again only to cut that
// line up once more cost as much as merging the record into the store.
#include <QByteArray>
#include <QLatin1StringView>

#include <memory>

class TAttrObject;
class TDDSRecord;

// Every value of the item in the item's order, each as the pair of a line
// would be read (tag, then the value in the system code page): the record
// ends up as it would from the item's rendered text, and a value the field
// table does not take is logged the same way.
void DDSApplyValues(TDDSRecord &record, const TAttrObject &values);

// A new record of the kind, filled from the item's values.
template <class Record>
std::unique_ptr<Record> DDSCreateFromValues(const TAttrObject &values)
{
    auto record = std::make_unique<Record>();
    DDSApplyValues(*record, values);
    return record;
}

// An item's text as the feed handlers log it: a prefix, then the item's
// rendered values (TAttrObject::getAttrValueList) as single bytes. Nearly
// every item is plain ASCII, and then one rendering serves both the log line
// and the record: the record reads it as the order servers' lines are read
// (one shared text buffer per record instead of one per text field), which
// ends up as filling it from the values would. A holder is reused from item
// to item, so its buffer is not allocated again.
class TDDSItemText
{
public:
    // Renders the item; false when a value or the key is not plain ASCII or
    // holds "|" (such an item is logged and read from its values as before).
    bool Render(QLatin1StringView prefix, const TAttrObject &values);
    // Prefix and rendered values: the log line.
    QLatin1StringView Line() const { return QLatin1StringView(m_text.constData(), m_text.size()); }
    // The rendered values as a record line: the key takes the place of a
    // line's command word, which reading skips. Valid until the next Render.
    QByteArray RecordLine() const
    {
        return QByteArray::fromRawData(m_text.constData() + m_prefix, m_text.size() - m_prefix);
    }
    // A new record of the kind read from the rendered values.
    template <class Record>
    std::unique_ptr<Record> Create() const
    {
        return Record::CreateFromCommand(RecordLine());
    }

private:
    QByteArray m_text;
    qsizetype m_prefix = 0;
};
