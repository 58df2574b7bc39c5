#pragma once
// Asking the processor early for a text's buffer header.
//
// A QString's characters live in a shared buffer whose header (its reference
// count) comes first. Code that is about to give back or overwrite many
// texts that have long left the caches (a store of thousands of orders being
// merged or freed, the record text pool handing out buffers given back long
// ago) waits on each header in turn; asked for a few texts ahead, the waits
// overlap with the work on the texts before. docs/speed.md has what each use
// measured.
//
// The header is taken from the text's own data pointer, never worked back
// from the address of the characters: where a buffer keeps its header is Qt's
// business. With a compiler that has no prefetch, or a Qt other than the 6
// whose data pointer this reads, the call does nothing.
//
// Always inlined: g++ counts a prefetch as no effect at all, so a function
// that only prefetches and stays a call of its own is left out of the build,
// and every call to it with it.
#include <QString>
#include <QtGlobal>

#if defined(__GNUC__) || defined(__clang__)
#define ZORVAL_PREFETCH_INLINE [[gnu::always_inline]] inline
#else
#define ZORVAL_PREFETCH_INLINE inline
#endif

namespace textprefetch {

enum class Use {
    Read,  // the count is about to be read (a copy, a compare)
    Write, // the count is about to change (the text is given back or freed)
};

// The header of text's buffer; nothing for a text without a buffer of its
// own (null, or a literal). Nothing is written through it here: Qt hands the
// header out only through a non-const text.
ZORVAL_PREFETCH_INLINE void Header(const QString &text, Use use = Use::Read)
{
#if (defined(__GNUC__) || defined(__clang__)) && QT_VERSION_MAJOR == 6
    if (const QArrayData *header = const_cast<QString &>(text).data_ptr().d_ptr()) {
        if (use == Use::Write)
            __builtin_prefetch(header, 1);
        else
            __builtin_prefetch(header);
    }
#else
    Q_UNUSED(text);
    Q_UNUSED(use);
#endif
}

} // namespace textprefetch
