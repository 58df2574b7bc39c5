/*
 * Keeps one process-wide manager, built on the first GetInstance call; it stores no models, so
 * callers never share one.
 */
#include "Source/Links/TRv7ModelManager.h"

#include "Source/Links/TRv7TestingSessionModel.h"

TRv7ModelManager *TRv7ModelManager::GetInstance()
{
    static TRv7ModelManager instance;
    return &instance;
}

std::unique_ptr<TRv7BaseSessionModel> TRv7ModelManager::GetModel(int kind) const
{
    if (kind == 0)
        return std::make_unique<TRv7TestingSessionModel>();
    return nullptr;
}
