#pragma once
// Risk attributes the client has asked the risk server for (approval limits,
// closing dates, ...), kept current by the server's updates. The base class
// holds the table, the update rules and the closing-date logic; each work
// mode installs a variant that subscribes and fetches attributes its way.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

#include <memory>

class TsubItem;

enum class TRiskManRecordStatus : quint8 {
    rmRecStatusNull = 0,
    rmRecStatusTrue = 1,
    rmRecStatusFalse = 2,
    // Asked of the trading server, the answer not in yet.
    rmRecStatusRequested = 3,
};

// One attribute of a service, keyed by what it belongs to.
class TRiskManRecord
{
public:
    // Scope + #1 + KeyTag + #1 + KeyValue + #1 + AttrName.
    static QString MakeKey(const QString &scope, const QString &keyTag, const QString &keyValue,
                           const QString &attrName);

    QString Key;
    TRiskManRecordStatus State = TRiskManRecordStatus::rmRecStatusNull;
    QString AttrName;
    QString Value;
    QString Scope;
    // What KeyValue names: "13" a user, "141" a market, "0" a symbol.
    QString KeyTag;
    QString KeyValue;
};

class TRiskManModel
{
public:
    // Fired with the record of every update; a record made for the
    // announcement only is freed afterwards, so listeners copy what they keep.
    static inline const TNotifyChannel<const TRiskManRecord *> AttributeUpdateChannel{
        QStringLiteral("CID_RISKMANATTRIBUTEUPDATE")};

    // Attribute ids of the server's items.
    enum : int { AttrName = 0, AttrKeyValue = 9, AttrKeyTag = 11, AttrScope = 20, AttrValue = 25, AttrState = 187 };

    // The installed model (nullptr until one is installed); SetInstance frees
    // the one installed before, nullptr uninstalls.
    static TRiskManModel *GetInstance();
    static void SetInstance(std::unique_ptr<TRiskManModel> model);

    // Makes a model and lets it subscribe its attribute feed (which a
    // constructor cannot do through a virtual call).
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args &&...args)
    {
        auto model = std::make_unique<T>(std::forward<Args>(args)...);
        model->SubscribeAttribute();
        return model;
    }

    TRiskManModel();
    virtual ~TRiskManModel();
    TRiskManModel(const TRiskManModel &) = delete;
    TRiskManModel &operator=(const TRiskManModel &) = delete;

    // A closing-position date parameter from the server.
    virtual void HandleClosePosDateParamUpdate(TsubItem *item);
    // The record under the key; made (state null, empty value) and kept when
    // missing. Variants fetch the value.
    virtual TRiskManRecord *GetRiskmanRecord(const QString &scope, const QString &keyTag, const QString &keyValue,
                                             const QString &attrName);
    virtual void ClearRiskmanRecord(const QString &scope, const QString &keyTag, const QString &keyValue,
                                    const QString &attrName);
    virtual void ClearAllRiskmanRecord();
    // Empty here; variants subscribe their feed and route its items to
    // HandleAttributeUpdate.
    virtual void SubscribeAttribute();
    // One attribute item from the server.
    virtual void HandleAttributeUpdate(TsubItem *item);
    // The "ClosingDate" record of the symbol ("ORD", "141", symbol), made
    // when missing; nullptr for an empty symbol.
    virtual TRiskManRecord *GetSymbolClosingDateTime(const QString &symbol);

    void RegisterAttributeCallBack(void *custom, TChangeNotifyEvent callback, const QObject *guard = nullptr);
    void RemoveAttributeCallBack(const void *custom);
    TChangeNotifier &Notifier() { return m_notifier; }

    // The table, for readers.
    const TElHashList<TRiskManRecord> &Records() const { return m_records.List(); }
    // Without making one.
    TRiskManRecord *FindRecord(const QString &key) const { return m_records.GetItem(key); }

protected:
    void Announce(const TRiskManRecord *record);

private:
    // Puts a "ClosingDate" record back to not loaded, fetches it again and
    // announces it.
    void RefetchClosingDate(const QString &key);

    TOwnedElHashList<TRiskManRecord> m_records;
    TChangeNotifier m_notifier;
};

// The model with the approval limits the order actions and the order book read.
class TUserRiskManModel : public TRiskManModel
{
public:
    // The user's "APPRLMTDW" / "APPRLMTUP" through the installed model (this
    // one when none is installed): the number when the record is loaded
    // true and its value parses, otherwise -1.
    double GetApprovalLimitLowerBound(const QString &user);
    double GetApprovalLimitUpperBound(const QString &user);

private:
    double ApprovalLimit(const QString &user, const QString &attrName);
};
