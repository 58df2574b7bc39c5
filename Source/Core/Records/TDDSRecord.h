#pragma once
// The reading side every tag/value record shares (DDSLine.h): the walk over
// a received line, the tag's conversion and the log line for a pair that
// does not convert. A record kind supplies only its field table (ReadField)
// and its own wording of that log line.
//
// A tag or a number that does not convert is logged and leaves its field as
// it was; the rest of the line is still read. An unknown tag is ignored.
//
// Lines arrive by the thousand when the order servers replay a day's book,
// and the order store merges every pushed change through here: a line is
// read straight into the fields, with no text made per token.
#include "Source/Core/Records/DDSLine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// A record kind's field table: which field of R the value of a tag goes to,
// and as what. A tag is found by one look-up in a byte index rather than by a
// chain of comparisons per kind; a subclass starts from its base's table and
// adds (or re-points) its own tags.
template <class R>
class TDDSFieldTable
{
public:
    // Custom: a tag the record reads in code (its ReadField), such as one
    // value that sets two fields.
    enum Kind : quint8 { Text, Integer, Price, CommaText, Custom, Quantity };
    struct Field {
        Kind kind = Text;
        QString R::*text = nullptr;
        qint32 R::*integer = nullptr;
        TPrice R::*price = nullptr;
        QStringList R::*list = nullptr;
        TQuantity R::*quantity = nullptr;
    };

    TDDSFieldTable() = default;
    // Every field of the base table, as a field of R.
    template <class Base>
    explicit TDDSFieldTable(const TDDSFieldTable<Base> &base) : m_slots(base.m_slots)
    {
        m_fields.reserve(base.m_fields.size());
        for (const auto &f : base.m_fields) {
            Field g;
            g.kind = Kind(f.kind);
            g.text = f.text;
            g.integer = f.integer;
            g.price = f.price;
            g.list = f.list;
            g.quantity = f.quantity;
            m_fields.push_back(g);
        }
    }

    TDDSFieldTable &AddText(int tag, QString R::*field) { return Add(tag, Field{Text, field, nullptr, nullptr, nullptr}); }
    TDDSFieldTable &AddInteger(int tag, qint32 R::*field) { return Add(tag, Field{Integer, nullptr, field, nullptr, nullptr}); }
    TDDSFieldTable &AddPrice(int tag, TPrice R::*field) { return Add(tag, Field{Price, nullptr, nullptr, field, nullptr}); }
    TDDSFieldTable &AddCommaText(int tag, QStringList R::*field)
    {
        return Add(tag, Field{CommaText, nullptr, nullptr, nullptr, field});
    }
    TDDSFieldTable &AddCustom(int tag) { return Add(tag, Field{Custom, nullptr, nullptr, nullptr, nullptr}); }
    // A quantity (DDSStoreQuantity): a negative value is refused.
    TDDSFieldTable &AddQuantity(int tag, TQuantity R::*field)
    {
        return Add(tag, Field{Quantity, nullptr, nullptr, nullptr, nullptr, field});
    }

    // nullptr for a tag the table does not hold.
    const Field *Find(int tag) const
    {
        if (unsigned(tag) >= m_slots.size())
            return nullptr;
        const quint8 at = quint8(m_slots[unsigned(tag)]);
        return at ? &m_fields[at - 1] : nullptr;
    }

    // The table as a line walk reads it, held in locals for the walk: a
    // tag's slot gives its kind and its field's place in one load, so the
    // store for the kind can start while the field's entry is still read.
    struct Slots {
        const quint16 *byTag; // kind << 8 | place in fields + 1; 0 for none
        unsigned size;
        const Field *fields;
    };
    Slots Lookup() const { return Slots{m_slots.data(), unsigned(m_slots.size()), m_fields.data()}; }

private:
    template <class>
    friend class TDDSFieldTable;

    TDDSFieldTable &Add(int tag, const Field &field)
    {
        if (unsigned(tag) >= m_slots.size())
            m_slots.resize(unsigned(tag) + 1, 0);
        quint16 &slot = m_slots[unsigned(tag)];
        if (quint8(slot)) {
            m_fields[quint8(slot) - 1] = field;
        } else {
            Q_ASSERT(m_fields.size() < 255);
            m_fields.push_back(field);
            slot = quint16(m_fields.size());
        }
        slot = quint16(quint8(slot) | (unsigned(field.kind) << 8));
        return *this;
    }

    std::vector<quint16> m_slots; // tag -> kind << 8 | place in m_fields + 1, 0 for none
    std::vector<Field> m_fields;
};

class TDDSRecord
{
public:
    virtual ~TDDSRecord() = default;

    // Stores one received pair: the tag as decimal text, the value as single-
    // byte text in the system code page (the QString form converts to it).
    void updateField(QByteArrayView tag, QByteArrayView value);
    void updateField(const QString &tag, const QString &value);

    // Every pair of a record line in line order: the first token (the command
    // or topic word) is skipped and a tag without a value ends the line. The
    // same for a new record's image and for a change merged into a record
    // that exists.
    void ApplyCommand(const QByteArray &line);

protected:
    // invalidText is the log line of a pair that does not convert, "%1" the
    // value and "%2" the tag; it must outlive the record (a literal).
    explicit TDDSRecord(const char *invalidText) : m_invalidText(invalidText) {}
    TDDSRecord(const TDDSRecord &) = delete;
    TDDSRecord &operator=(const TDDSRecord &) = delete;

    // The field table: stores the value of one tag.
    virtual TFieldRead ReadField(int tag, QByteArrayView value) = 0;

    // Every pair of the line (ApplyCommand's walk), each through ReadField.
    // A kind with a field table answers it with ApplyFields instead.
    virtual void ReadPairs(const QByteArray &line);

    // The walk with the field table's stores in line: an image is some
    // thirty pairs, and a virtual call, a table guard and a switch per pair
    // cost as much as finding the pair. Custom entries go to ReadField.
    template <class R>
    void ApplyFields(const TDDSFieldTable<R> &table, R &record, const QByteArray &line)
    {
        using Table = TDDSFieldTable<R>;
        // Captured member by member: a copy of the whole struct into the
        // walk's closure is one sixteen-byte load of two narrower stores just
        // made, which waits for them to land instead of being forwarded.
        const typename Table::Slots lookup = table.Lookup();
        const quint16 *const byTag = lookup.byTag;
        const unsigned tags = lookup.size;
        const typename Table::Field *const fields = lookup.fields;
        DDSForEachNumberedPair(line, [this, byTag, tags, fields, &record](bool converted, int id, QByteArrayView tag,
                                                                          QByteArrayView value) {
            if (!converted) {
                LogInvalid(value, tag);
                return;
            }
            const unsigned slot = unsigned(id) < tags ? byTag[unsigned(id)] : 0u;
            if (!slot)
                return;
            const typename Table::Field *f = fields + (quint8(slot) - 1);
            // Tested in turn, most frequent first, rather than by a jump
            // table: the kinds along a line follow the same pattern line
            // after line, which conditional branches predict from their
            // history, while one indirect jump for every pair mostly does not.
            TFieldRead read = TFieldRead::Stored;
            const auto kind = typename Table::Kind(slot >> 8);
            if (kind == Table::Text)
                StoreText(value, record.*(f->text));
            else if (kind == Table::Integer)
                read = DDSStoreInteger(value, record.*(f->integer));
            else if (kind == Table::Price)
                read = DDSStorePrice(value, record.*(f->price));
            else if (kind == Table::Quantity)
                read = DDSStoreQuantity(value, record.*(f->quantity));
            else if (kind == Table::CommaText)
                StoreCommaText(value, record.*(f->list));
            else
                read = ReadField(id, value); // Custom
            if (read == TFieldRead::Invalid)
                LogInvalid(value, tag);
        });
    }

    // The field table's text entries: while a line is applied, the texts
    // take their buffers from the pool of released ones (TDDSLineText).
    TFieldRead StoreText(QByteArrayView value, QString &field)
    {
        if (m_lineText)
            m_lineText->Assign(value, field);
        else
            DDSReadText(value, field);
        return TFieldRead::Stored;
    }
    TFieldRead StoreCommaText(QByteArrayView value, QStringList &field);

    // The entry of a field table for tag stored into record (this record).
    template <class R>
    TFieldRead StoreField(const TDDSFieldTable<R> &table, R &record, int tag, QByteArrayView value)
    {
        const auto *f = table.Find(tag);
        if (!f)
            return TFieldRead::Unknown;
        switch (f->kind) {
        case TDDSFieldTable<R>::Text: return StoreText(value, record.*(f->text));
        case TDDSFieldTable<R>::Integer: return DDSStoreInteger(value, record.*(f->integer));
        case TDDSFieldTable<R>::Price: return DDSStorePrice(value, record.*(f->price));
        case TDDSFieldTable<R>::CommaText: return StoreCommaText(value, record.*(f->list));
        case TDDSFieldTable<R>::Quantity: return DDSStoreQuantity(value, record.*(f->quantity));
        case TDDSFieldTable<R>::Custom: return TFieldRead::Unknown; // the record's own code reads it
        }
        return TFieldRead::Unknown;
    }

    void LogInvalid(QByteArrayView value, QByteArrayView tag) const;

private:

    const char *m_invalidText;
    TDDSLineText *m_lineText = nullptr; // set while ApplyCommand runs
    QByteArrayView m_line;              // the line ApplyCommand reads, for the log
};
