#pragma once
// The registry entry of a view: everything is asked of the view's
// prototype. The prototype is borrowed; whoever registered it keeps it
// alive for as long as the wrapper.
#include "Source/Views/TRv7FunctionBase.h"

class TRv7FrameWrapperFunction : public TRv7FunctionBase
{
public:
    explicit TRv7FrameWrapperFunction(TFrameRv7Base *prototype);
    ~TRv7FrameWrapperFunction() override;

    QString GetFunctionName() const override;
    std::uint8_t GetFunctionCategory() const override;
    int GetFunctionGroupIndex() const override;
    int GetFunctionMenuItemIndex() const override;
    QString GetMenuCaption() const override;
    QString GetTitleCaption() const override;
    TFrameRv7Base *GetFunctionFrame() const override;
    QString GetRequireEntitlement() const override;
    bool GetIsVisible() const override;

private:
    TFrameRv7Base *m_prototype;
};
