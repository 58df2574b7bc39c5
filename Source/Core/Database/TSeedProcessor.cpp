#include "Source/Core/Database/TSeedProcessor.h"

namespace {

std::unique_ptr<TSeedProcessor> &Installed()
{
    static std::unique_ptr<TSeedProcessor> processor;
    return processor;
}

// Unsigned so that the step past the largest value wraps instead of being
// undefined; all bits set is the "not started" value.
quint32 &GroupCounter()
{
    static quint32 counter = 0xFFFFFFFFu;
    return counter;
}

} // namespace

TSeedProcessor *TSeedProcessor::GetInstance() { return Installed().get(); }

void TSeedProcessor::SetInstance(std::unique_ptr<TSeedProcessor> processor) { Installed() = std::move(processor); }

TSeedProcessor::TSeedProcessor(const QString &) {}

TSeedProcessor::~TSeedProcessor() = default;

void TSeedProcessor::initGroupKey() { GroupCounter() = 1u; }

qint32 TSeedProcessor::getLastGroupID()
{
    quint32 &counter = GroupCounter();
    if (counter == 0xFFFFFFFFu)
        initGroupKey();
    else
        ++counter;
    return qint32(counter);
}

TSeedAttr *TSeedProcessor::StoreSeed(const QString &key, qint32 seed)
{
    if (TSeedAttr *held = Seeds.GetItem(key)) {
        held->SeedID = seed;
        return held;
    }
    return Seeds.Add(key, std::make_unique<TSeedAttr>(key, seed));
}
