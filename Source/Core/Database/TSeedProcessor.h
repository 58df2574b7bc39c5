#pragma once
// The source of the seeds that order entry builds group and order numbers
// from: a cache of seeds by key that a work-mode variant fills from its
// server, and the process-wide group counter.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

#include <memory>

class TSeedAttr
{
public:
    TSeedAttr(const QString &key, qint32 seed) : SeedKey(key), SeedID(seed) {}
    QString SeedKey;
    // Replaced in place when a new seed arrives.
    qint32 SeedID;
};

class TSeedProcessor
{
public:
    // The installed processor, nullptr when none is installed. SetInstance
    // frees the one installed before; nullptr uninstalls.
    static TSeedProcessor *GetInstance();
    static void SetInstance(std::unique_ptr<TSeedProcessor> processor);

    // The name is the variant's (the database one reads from it).
    explicit TSeedProcessor(const QString &name = QString());
    virtual ~TSeedProcessor();
    TSeedProcessor(const TSeedProcessor &) = delete;
    TSeedProcessor &operator=(const TSeedProcessor &) = delete;

    // The seed of the key; -1 when it is not available (yet).
    virtual qint32 getNextSeedID(const QString &seedKey, bool reload) = 0;
    // The process-wide group counter: 1 on the first call (initGroupKey),
    // then one more on every call; a counter holding all bits set restarts at 1.
    virtual qint32 getLastGroupID();
    // Starts the process-wide group counter shared by every order entry
    // window: it becomes 1.
    static void initGroupKey();

    // Seed key to seed.
    TOwnedElHashList<TSeedAttr> Seeds;

protected:
    // The key's cache entry, made or given the seed.
    TSeedAttr *StoreSeed(const QString &key, qint32 seed);
};
