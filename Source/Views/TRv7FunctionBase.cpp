/*
 * Supplies the defaults of a registry entry, so that a derived class must write only its name,
 * category and captions: indexes of 0, no prototype, no entitlement, visible, and empty SetupParam
 * and Execute.
 */
#include "Source/Views/TRv7FunctionBase.h"

TRv7FunctionBase::~TRv7FunctionBase() = default;

int TRv7FunctionBase::GetFunctionGroupIndex() const
{
    return 0;
}

int TRv7FunctionBase::GetFunctionMenuItemIndex() const
{
    return 0;
}

TFrameRv7Base *TRv7FunctionBase::GetFunctionFrame() const
{
    return nullptr;
}

QString TRv7FunctionBase::GetRequireEntitlement() const
{
    return {};
}

bool TRv7FunctionBase::GetIsVisible() const
{
    return true;
}

void TRv7FunctionBase::SetupParam(const QStringList &) {}

void TRv7FunctionBase::Execute(QObject *) {}
