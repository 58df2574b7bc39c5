#include "tolvlib/TProgramVersionInfo.h"

#include "tolvlib/tolvVersionValues.h"

#include <QCoreApplication>
#include <QFileInfo>

TProgramVersionInfo::TProgramVersionInfo()
{
    if (QCoreApplication::instance())
        m_fileName = QCoreApplication::applicationFilePath();
    else
        m_fileName = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QString TProgramVersionInfo::GetVersionString(int index) const
{
    switch (index) {
    case 0: return QStringLiteral(TOLV_VER_LANGUAGE);
    case 1: return QStringLiteral(TOLV_VER_COMPANY);
    case 2: return QStringLiteral(TOLV_VER_DESCRIPTION);
    case 3: return QStringLiteral(TOLV_VER_FILEVERSION);
    case 4: return QStringLiteral(TOLV_VER_INTERNAL);
    case 5: return QStringLiteral(TOLV_VER_COPYRIGHT);
    case 6: return QStringLiteral(TOLV_VER_TRADEMARKS);
    case 7: return QStringLiteral(TOLV_VER_ORIGINAL);
    case 8: return QStringLiteral(TOLV_VER_PRODUCT);
    case 9: return QStringLiteral(TOLV_VER_FILEVERSION);
    case 10: return QStringLiteral(TOLV_VER_COMMENTS);
    default: return QString();
    }
}

int TProgramVersionInfo::GetVersionNumber(int index) const
{
    switch (index) {
    case 0: return TOLV_VER_MAJOR;
    case 1: return TOLV_VER_MINOR;
    case 2: return TOLV_VER_RELEASE;
    case 3: return TOLV_VER_BUILD;
    default: return 0;
    }
}

QString TProgramVersionInfo::Translation() const { return QStringLiteral(TOLV_VER_TRANSLATION); }
