#pragma once
// Records publish some of their values by name: the order book's columns
// and the formatter ask for "RPrice", "RFill_Qty", "RUser" and so on. Each
// record class keeps one table from property name to getter; a subclass
// starts from its base's table and adds (or re-points) names. Names compare
// without regard to letter case.
//
// A getter answers a QVariant whose type is the property's kind: int or
// qint64 for integers, double for floating point, QString for texts, bool
// for flags. An invalid QVariant means the value is not available now (for
// example an amount whose currency ratio is unknown).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The exact class of a record, as the formatter's order texts go by it. A
// subclass does not count as its base: one that only adds statistics (an
// order book row) reports Other.
enum class TRecordClass { Other, ExchangeOrder, ClientOrder, Trade, ManualTrade };

// A note a reader leaves on a record for itself: what it keeps for the
// record (an order book view its row), under a token of its own, so that
// the record's next report finds it without a look-up in the reader's own
// tables, far apart in memory. Only a hint: the reader checks the token and
// what the note names before it trusts it, and another reader may write
// over it. A copy of a record starts without one.
struct TReaderNote {
    quint64 Token = 0;
    void *Value = nullptr;

    TReaderNote() = default;
    TReaderNote(const TReaderNote &) {}
    TReaderNote &operator=(const TReaderNote &) { return *this; }
};

class TPublishedRecord
{
public:
    virtual ~TPublishedRecord() = default;
    virtual TRecordClass recordClass() const = 0;
    // False when the record publishes no property of that name; value is
    // then left alone.
    virtual bool readProperty(const QString &name, QVariant &value) = 0;

    mutable TReaderNote ReaderNote;
    // A token no reader has had before in the process's life.
    static quint64 NewReaderToken();
};

template <class T>
class TPropertyTable
{
public:
    using Getter = std::function<QVariant(T &)>;

    TPropertyTable() = default;
    // Every property of the base table, read through the base part of T.
    template <class Base>
    explicit TPropertyTable(const TPropertyTable<Base> &base)
    {
        for (auto it = base.m_getters.cbegin(); it != base.m_getters.cend(); ++it) {
            const typename TPropertyTable<Base>::Getter g = it.value();
            m_getters.insert(it.key(), [g](T &record) { return g(static_cast<Base &>(record)); });
        }
    }

    // A name added again replaces the earlier getter (a subclass re-declaring
    // a property with its own meaning).
    TPropertyTable &add(const QString &name, Getter getter)
    {
        m_getters.insert(name.toUpper(), std::move(getter));
        return *this;
    }

    bool read(T &record, const QString &name, QVariant &value) const
    {
        const auto it = m_getters.constFind(name.toUpper());
        if (it == m_getters.cend())
            return false;
        value = it.value()(record);
        return true;
    }

    bool contains(const QString &name) const { return m_getters.contains(name.toUpper()); }
    // The names in upper case, in no particular order.
    QStringList names() const { return m_getters.keys(); }
    int count() const { return int(m_getters.size()); }

private:
    template <class>
    friend class TPropertyTable;
    QHash<QString, Getter> m_getters;
};
