#pragma once
// Records filled from the values a feed item already holds. The order data
// feed keeps every order, sub-order and trade as an item whose values were
// read from the wire once; rendering them as a line again only to cut that
// line up once more cost as much as merging the record into the store.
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
