#pragma once
// The symbol names a record shows (English and Chinese) come from the
// symbol's price item. A record asks once; when the item holds no data yet
// it waits for the item's first data with one registration, which it takes
// back when the data came or when the record goes first.
#include <QPointer>
#include <QString>

#include <functional>

class TsubItem;
class TsubMgr;

class TSymbolNameWait
{
public:
    explicit TSymbolNameWait(const void *owner) : m_owner(owner) {}
    ~TSymbolNameWait() { Cancel(); }
    TSymbolNameWait(const TSymbolNameWait &) = delete;
    TSymbolNameWait &operator=(const TSymbolNameWait &) = delete;

    // The symbol's item of the current price manager when it already holds
    // data; else nullptr, and arrived is called (once) when data come. Also
    // nullptr, waiting for nothing, without a manager or a symbol.
    TsubItem *Ask(const QString &symbol, std::function<void(TsubItem *)> arrived);
    // Takes the registration back.
    void Cancel();
    // True while a registration waits for the item's data.
    bool Waiting() const { return !m_symbol.isEmpty(); }

    // The English name (attribute 21) and the Chinese one (attribute 36,
    // which holds Big5 bytes whatever the system code page is).
    static QString EnglishName(const TsubItem *item);
    static QString ChineseName(const TsubItem *item);

private:
    const void *m_owner;
    QPointer<TsubMgr> m_manager;
    QString m_symbol;
};
