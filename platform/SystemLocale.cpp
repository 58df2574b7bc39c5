/*
 * Chooses the default LCID: a nonzero process setting wins, then the first non-empty locale
 * variable, then US English. The setting is one atomic integer, so threads may read and set it
 * without a lock.
 */
#include "platform/SystemLocale.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<int> g_lcid{0};

struct LocaleId {
    const char *name; // language_TERRITORY, or a bare language
    int lcid;
};

const LocaleId kLocales[] = {
    {"zh_CN", 2052}, {"zh_SG", 4100}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh_MO", 5124}, {"zh", 2052},
    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129}, {"en_IE", 6153},
    {"en_ZA", 7177}, {"en_IN", 16393}, {"en_SG", 18441}, {"en_HK", 15369}, {"en", 1033},
    {"ja_JP", 1041}, {"ja", 1041}, {"ko_KR", 1042}, {"ko", 1042},
    {"de_DE", 1031}, {"de", 1031}, {"fr_FR", 1036}, {"fr", 1036},
};

} // namespace

int LCIDFromLocaleName(const QString &name)
{
    QString n = name.trimmed();
    // "en_GB.UTF-8" and "en_GB@euro" are both cut to "en_GB"; the hyphen step after the loop turns
    // "zh-TW" into "zh_TW".
    for (const QChar stop : {u'.', u'@'}) {
        const qsizetype at = n.indexOf(stop);
        if (at >= 0)
            n.truncate(at);
    }
    n.replace(u'-', u'_');
    if (n.isEmpty() || n == QLatin1String("C") || n == QLatin1String("POSIX"))
        return LCID_ENGLISH_US;
    // "de_AT" has no row of its own, so its language part "de" finds 1031 in the second loop.
    const QString language = n.section(u'_', 0, 0);
    for (const LocaleId &l : kLocales)
        if (n.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0)
            return l.lcid;
    // A territory the table lacks: the language's own default.
    for (const LocaleId &l : kLocales)
        if (language.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0)
            return l.lcid;
    return 0;
}

int SystemDefaultLCID()
{
    if (const int fixed = g_lcid.load())
        return fixed;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        // The first non-empty variable settles it: an unknown locale there gives 0, and later
        // variables are not tried.
        if (!value.isEmpty())
            return LCIDFromLocaleName(QString::fromLatin1(value));
    }
    return LCID_ENGLISH_US;
}

void SetSystemDefaultLCID(int lcid)
{
    g_lcid.store(lcid);
}

} // namespace platform
