/*
 * Answers the registry's questions about a view by passing each one to the prototype given at
 * construction; nothing is cached here. The pointer is used without a test, so it must not be
 * null: TRv7MainControl::RegisterFrame turns null away and FreeFunctions deletes the wrapper
 * before the prototype. SetupParam and Execute are not overridden, so on a view's entry they do
 * nothing.
 */
#include "Source/Views/TRv7FrameWrapperFunction.h"

#include "Source/Views/TFrameRv7Base.h"

TRv7FrameWrapperFunction::TRv7FrameWrapperFunction(TFrameRv7Base *prototype)
    : m_prototype(prototype)
{
}

TRv7FrameWrapperFunction::~TRv7FrameWrapperFunction() = default;

QString TRv7FrameWrapperFunction::GetFunctionName() const
{
    return m_prototype->GetFrameName();
}

std::uint8_t TRv7FrameWrapperFunction::GetFunctionCategory() const
{
    return m_prototype->GetFrameCategory();
}

int TRv7FrameWrapperFunction::GetFunctionGroupIndex() const
{
    return m_prototype->GetFrameGroupIndex();
}

int TRv7FrameWrapperFunction::GetFunctionMenuItemIndex() const
{
    return m_prototype->GetFrameMenuItemIndex();
}

QString TRv7FrameWrapperFunction::GetMenuCaption() const
{
    return m_prototype->GetMenuCaption();
}

QString TRv7FrameWrapperFunction::GetTitleCaption() const
{
    return m_prototype->GetTitleCaption();
}

TFrameRv7Base *TRv7FrameWrapperFunction::GetFunctionFrame() const
{
    return m_prototype;
}

QString TRv7FrameWrapperFunction::GetRequireEntitlement() const
{
    return m_prototype->GetRequireEntitlement();
}

bool TRv7FrameWrapperFunction::GetIsVisible() const
{
    return m_prototype->GetIsVisible();
}
