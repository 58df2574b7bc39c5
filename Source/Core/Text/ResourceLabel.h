#pragma once
// Texts shared by the order layers and the views: order sides, cash
// directions, order status abbreviations and the upper-case column captions
// of order lists. EmptyText is the status that shows as nothing.
//
// Each constant names its text; Fetch gives it in the current language
// (TResourceText). A text is added here and to the translation table
// (Source/Core/i18n/texts.py) together: one missing from the table shows in
// English in every language.
#include "Source/Core/Text/TResourceText.h"

#include <span>

// clang-format off
#define RV7_RESOURCE_LABEL_TEXTS(X) \
    X(Buy, "BUY") \
    X(Sell, "SELL") \
    X(Unknown, "UNKNOWN") \
    X(Deposit, "DEPOSIT") \
    X(Withdraw, "WITHDRAW") \
    X(Reje, "Reje") \
    X(Pend, "Pend") \
    X(Part, "Part") \
    X(Inac, "Inac") \
    X(Queu, "Queu") \
    X(Canc, "Canc") \
    X(Conf, "Conf") \
    X(Comp, "Comp") \
    X(EmptyText, "") \
    X(Unkn, "Unkn") \
    X(Alloc, "Alloc") \
    X(Done, "Done") \
    X(Symbol, "SYMBOL") \
    X(AC, "A/C") \
    X(ExeTime, "EXE TIME") \
    X(BS, "B/S") \
    X(User, "USER") \
    X(Source, "SOURCE") \
    X(Remark, "REMARK") \
    X(ApprID, "APPR ID")
// clang-format on

namespace ResourceLabel {

inline constexpr const char *Context = "ResourceLabel";

#define RV7_RESOURCE_LABEL_TEXTS_DECLARE(name, text) RV7_DECLARE_RESOURCE_TEXT(Context, name, text)
RV7_RESOURCE_LABEL_TEXTS(RV7_RESOURCE_LABEL_TEXTS_DECLARE)
#undef RV7_RESOURCE_LABEL_TEXTS_DECLARE

// Every constant of the module, in declaration order.
std::span<const TResourceText> All();

} // namespace ResourceLabel
