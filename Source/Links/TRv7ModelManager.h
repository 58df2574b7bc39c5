#pragma once
// The registry of the program's models by kind: kind 0 is the session model.
#include <memory>

class TRv7BaseSessionModel;

class TRv7ModelManager
{
public:
    static TRv7ModelManager *GetInstance();
    // Kind 0: a new session model (the caller owns it); any other kind: none.
    std::unique_ptr<TRv7BaseSessionModel> GetModel(int kind) const;
};
