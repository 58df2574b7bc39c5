#pragma once
// One entry of the view registry: a view (through its prototype) or a menu
// function that opens a window of its own. Name, category, group and menu
// index are read from the function whenever they are needed.
#include <QString>
#include <QStringList>

#include <cstdint>

class QObject;
class TFrameRv7Base;

class TRv7FunctionBase
{
public:
    TRv7FunctionBase() = default;
    virtual ~TRv7FunctionBase();
    TRv7FunctionBase(const TRv7FunctionBase &) = delete;
    TRv7FunctionBase &operator=(const TRv7FunctionBase &) = delete;

    virtual QString GetFunctionName() const = 0;
    // Picks the main window's top-level menu: 2 Edit, 4 Market, 5 Order,
    // 6 Trades, 7 Account, 8 Dealing, 9 Tools, 10 Report, 11 Help, 12 LME,
    // 13 Analystics; 0, 1 and 3 have no menu.
    virtual std::uint8_t GetFunctionCategory() const = 0;
    virtual int GetFunctionGroupIndex() const;
    virtual int GetFunctionMenuItemIndex() const;
    virtual QString GetMenuCaption() const = 0;
    virtual QString GetTitleCaption() const = 0;
    // The view prototype; none for a menu-only function.
    virtual TFrameRv7Base *GetFunctionFrame() const;
    virtual QString GetRequireEntitlement() const;
    virtual bool GetIsVisible() const;
    // Open parameters, each a comma text of name=value pairs.
    virtual void SetupParam(const QStringList &params);
    virtual void Execute(QObject *sender);
};
