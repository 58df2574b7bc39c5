#pragma once
// A text the program composes at run time and shows to the user, named by a
// constant instead of written where it is used. The constant holds the
// module the text belongs to (its translation context) and the English text,
// which is the key of its translations in the program's translation table
// (Source/Core/i18n/texts.py). Fetch looks the text up in the language the
// language switch loaded last, every time: a caller that keeps a fetched
// text shows the old language until it fetches again.
//
// Main thread only.
#include <QString>

struct TResourceText
{
    const char *Context = nullptr;
    const char *Key = nullptr;

    // The text in the current language; the English text when the current
    // language lacks it; "" for the empty text and for a constant naming no
    // text.
    QString Fetch() const;

    bool IsNull() const { return Key == nullptr; }
};

// Declares one constant of a text module per entry of an X-macro list:
// X(Name, "English text").
#define RV7_DECLARE_RESOURCE_TEXT(context, name, text) inline constexpr TResourceText name{context, text};
