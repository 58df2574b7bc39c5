#pragma once
// Seeds read at once from the broker database by its stored procedure.
#include "Source/Core/Database/TSeedProcessor.h"

class TdbSeedProcessor : public TSeedProcessor
{
public:
    // The stored procedure; it answers the next seed of the key in "SeedNext".
    static inline const QString SeedProcedure = QStringLiteral("sp_GetNextSeedNoOutPut");

    // Reads from the database of that name (through the database link).
    explicit TdbSeedProcessor(const QString &name);

    // Reload reads anew; otherwise the cached seed, read when not cached.
    // -1 (cached too) when the database cannot give one.
    qint32 getNextSeedID(const QString &seedKey, bool reload) override;
    // Runs the procedure; -1 for an empty key or no row. Raises
    // std::runtime_error when the database fails.
    qint32 getSeedIDFromDB(const QString &seedKey);

    QString DatabaseName() const { return m_name; }

private:
    qint32 ReadSeed(const QString &seedKey);

    QString m_name;
};
