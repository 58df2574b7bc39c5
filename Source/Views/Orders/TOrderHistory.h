#pragma once
// The three small lists above the views of an order book window, each a
// drop-down of one-line summaries through which the user jumps to a record
// in the shown view: the latest orders (at most 200), the trades, and the
// user's own orders waiting for approval (status 5).
//
// Each list keeps its entries itself and hands them to its drop-down at
// most once per refresh tick, so that a burst of updates costs one change
// of the drop-down. Entries borrow their records from the order store; a
// refill replaces every reference. Only a choice of the user raises
// OnHistorySelect, never a selection made by the list itself.
#include "Source/Views/Orders/THistoryIndex.h"
#include "tolvlib/tolvEvent.h"

#include <QFrame>
#include <QHash>
#include <QString>
#include <QStringList>

#include <deque>
#include <limits>
#include <memory>
#include <vector>

class QTimer;
class TColorCombobox;
class TFormatter;
class TTOLVOrderBaseList;
class TtolvOrder;
class TtolvTrade;

class THistoryModel;

// What the three lists share: the drop-down, its colours and the tick that
// brings it up to date. The drop-down reads a copy of the entries taken at
// the last tick through a model, and formats only the lines it shows.
class THistoryFrame : public QFrame
{
    Q_OBJECT
public:
    explicit THistoryFrame(QWidget *owner, const QString &comboName);
    ~THistoryFrame() override;

    // Raised with the chosen record's number.
    tolvEvent<const QString &> OnHistorySelect;

    TColorCombobox *Combo() const { return m_combo; }
    // The lines and the selected position as the list holds them now.
    QStringList Lines() const;
    int SelectedIndex() const { return m_selected; }
    int Count() const { return int(m_live); }
    // Hands what changed to the drop-down now (the tick does it otherwise).
    void Sync();
    // Whether the list or its drop-down holds the record; the drop-down's
    // records are told by address only, so a record gone since is never
    // read.
    bool Holds(const void *record) const;
    // Times the drop-down was refilled.
    int SyncCount() const { return m_syncs; }
    virtual void updateColor();
    // The line of a record the list holds.
    virtual QString LineOf(void *record) const = 0;
    // The key (number) of a record the list holds.
    virtual const QString &KeyOf(const void *record) const = 0;

protected:
    // A key with its hash worked out once for a look-up and the push after.
    struct TKey {
        explicit TKey(QStringView key) : Text(key), Hash(THistoryIndex::HashOf(key)) {}
        QStringView Text;
        uint32_t Hash;
    };
    struct Line {
        // nullptr: an empty place that a moved or dropped line left.
        void *record = nullptr;
        // The key's hash in the index.
        uint32_t hash = 0;
        // The key: its characters here when they fit (every order and trade
        // number does), so that a line holds no share of a record's text
        // and letting the oldest line go reads nothing of a record long
        // gone from the caches; a longer key in longKey.
        uint32_t size = 0;
        static constexpr uint32_t kInline = 20;
        char16_t chars[kInline] = {};
        QString longKey;

        Line() = default;
        Line(const TKey &key, void *what);
        QStringView Key() const { return size <= kInline ? QStringView(chars, size) : QStringView(longKey); }
    };
    // A line by its place in the list, counted from a base that goes below
    // zero as lines go on top; kNone: not listed.
    using TLine = THistoryIndex::TLine;
    static constexpr TLine kNone = THistoryIndex::kNone;
    // The line of the key, or kNone. With the record the line borrows, a
    // line that holds it is taken without reading its key: the store keeps
    // one record per number.
    TLine Find(QStringView key, const void *record = nullptr) const { return Find(TKey(key), record); }
    TLine Find(const TKey &key, const void *record = nullptr) const;
    Line &LineAt(TLine line) { return m_lines[size_t(line - m_base)]; }
    // How many lines stand before it (a walk: for the short lists).
    int PositionOf(TLine line) const;
    // Adds a line on top (the newest) or at the bottom (the oldest).
    void PushFront(const TKey &key, void *record);
    void PushBack(const TKey &key, void *record);
    void PushFront(QStringView key, void *record) { PushFront(TKey(key), record); }
    void PushBack(QStringView key, void *record) { PushBack(TKey(key), record); }
    void MoveToFront(TLine line);
    void Erase(TLine line);
    void EraseOldest();
    bool IsEmpty() const { return m_live == 0; }
    void Clear();
    int m_selected = -1;
    void Changed();
    // The colour section's key that colours the text.
    virtual QString FontColorKey(const QString &section) const;
    // The user picked position index of what the drop-down shows.
    void Chosen(int index);

private:
    friend class THistoryModel;
    // Newest first, in one run of memory, so that a tick reads the trade
    // list of the day (no maximum) as one sweep: a line moved to the top
    // or dropped leaves an empty place behind, and the list closes up its
    // places when they outnumber its lines. The index holds each key's
    // place counted from a base that moves as lines go on top.
    std::deque<Line> m_lines;
    TLine m_base = 0;
    size_t m_live = 0;
    THistoryIndex m_index;
    void TrimEnds();
    void CloseUp();
    // Drops the line of a key about to be pushed again.
    void Forget(const TKey &key);
    TColorCombobox *m_combo = nullptr;
    THistoryModel *m_model = nullptr;
    QTimer *m_tick = nullptr;
    // The records the drop-down shows, as of the last Sync: addresses only,
    // so that a tick copies no text (the trade list has no maximum).
    std::vector<void *> m_shown;
    int m_syncs = 0;
};

class TOrderHistory : public THistoryFrame
{
    Q_OBJECT
public:
    explicit TOrderHistory(QWidget *owner = nullptr);
    ~TOrderHistory() override;

    void sethist(TTOLVOrderBaseList *orderList);
    void appendhist(TtolvOrder *order, bool refresh);
    QString OrderLine(TtolvOrder *order) const;
    QString LineOf(void *record) const override;
    const QString &KeyOf(const void *record) const override;

    bool OpenEndShowComp = false;
    // 0 normal, 1 completed, 2 outstanding orders.
    int OrderBookType = 0;
    // 0 ordinary, 1 fund book.
    int OrderBookClass = 0;
    bool ShowOthersOrder = false;
    int MaxEntries = 200;

private:
    // Steps 1 to 3 of the admission (whose, group member, fund book).
    bool Admitted(TtolvOrder *order) const;
    // Step 4: the book type's statuses.
    bool StatusAdmitted(TtolvOrder *order) const;
    std::unique_ptr<TFormatter> m_formatter;
};

class TTradeHistory : public THistoryFrame
{
    Q_OBJECT
public:
    explicit TTradeHistory(QWidget *owner = nullptr);
    ~TTradeHistory() override;

    void sethist(TTOLVOrderBaseList *orderList);
    void appendhist(TtolvTrade *trade, bool refresh);
    QString TradeLine(TtolvTrade *trade) const;
    QString LineOf(void *record) const override;
    const QString &KeyOf(const void *record) const override;

    bool ShowOthersOrder = false;

private:
    bool Admitted(TtolvTrade *trade) const;
    std::unique_ptr<TFormatter> m_formatter;
};

class TApprovalOrderHistory : public THistoryFrame
{
    Q_OBJECT
public:
    explicit TApprovalOrderHistory(QWidget *owner = nullptr);
    ~TApprovalOrderHistory() override;

    void sethist(TTOLVOrderBaseList *orderList);
    void appendhist(TtolvOrder *order);
    static QString ApprovalLine(TtolvOrder *order);
    QString LineOf(void *record) const override;
    const QString &KeyOf(const void *record) const override;
    // Every user's waiting orders may be seen: never in this system.
    static bool CheckEntitle() { return false; }

    // The list is in use; while off both fill operations do nothing.
    bool ApprovalHist = false;
    bool Entitled = false;

protected:
    QString FontColorKey(const QString &section) const override;
};
