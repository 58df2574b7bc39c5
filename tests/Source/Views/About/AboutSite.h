#pragma once
// An about box filled in a folder of its own: with or without the
// installation's application information, with or without a logo file.
#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/System/TiAboutFrm.h"
#include "tests/support/WorkingFolder.h"

#include <QDir>

#include <memory>

namespace abouttest {

// Branding of a broker, as its installation writes it (GB18030 text).
inline const QByteArray kInfoFile = "[AppInfo]\nProductName=Harbour Trader\nCompanyName=Harbour Securities Ltd.\n"
                                    "FileDescription=Harbour Securities trading client\n"
                                    "AboutFormCaption=About Harbour Trader\n";

struct AboutSite {
    testsupport::WorkingFolder here;
    std::unique_ptr<TRV7AppInfoSettings> info;

    explicit AboutSite(bool withInfo)
    {
        if (withInfo)
            here.Write(QStringLiteral("ApplicationInfo.txt"), kInfoFile);
        info = std::make_unique<TRV7AppInfoSettings>(here.filePath(QStringLiteral("ApplicationInfo.txt")),
                                                     *TUserConfigMgr::GetInstance());
    }
    bool Logo(const QByteArray &bytes) const
    {
        return QDir(here.path()).mkpath(QStringLiteral("picture"))
               && here.Write(QStringLiteral("picture/Logo.bmp"), bytes);
    }
    std::unique_ptr<TiAboutFrm> Open() const
    {
        auto box = std::make_unique<TiAboutFrm>();
        box->Fill(*info);
        return box;
    }
};

} // namespace abouttest
