#pragma once
// The installation's branding: captions, company and product names in up to
// three languages, and the icon, read once from ".\ApplicationInfo.txt" so
// that one program can be branded per deployment.
//
// The file is GB18030 (code page 54936) text. Each line is trimmed; empty
// lines and lines starting with ";" are skipped; "[AppInfo]" (any case)
// discards every value read before it; any other line with "=" sets the
// trimmed name to the trimmed value when both are non-empty (a later line
// replaces an earlier one). Other lines, other section lines included, are
// ignored, and the values after them are still read.
#include "Source/Core/Text/TKeyStringList.h"

#include <QByteArray>
#include <QString>

class TUserConfigMgr;

class TRV7AppInfoSettings
{
public:
    // Created, and the file in the current folder read, on the first call.
    static TRV7AppInfoSettings *GetInstance();
    static QString FileName();

    // Reads the file (a missing one leaves every value empty); the language
    // is read from the configuration at every call.
    TRV7AppInfoSettings(const QString &fileName, const TUserConfigMgr &config);
    TRV7AppInfoSettings(const TRV7AppInfoSettings &) = delete;
    TRV7AppInfoSettings &operator=(const TRV7AppInfoSettings &) = delete;

    // For "Language" 2 the key + "_ZHH", for 3 the key + "_CHS"; when that is
    // empty (or for other languages) the plain key; else empty.
    QString GetAppCaption() const { return Localized(QStringLiteral("AppCaption")); }
    QString GetAboutFmCaption() const { return Localized(QStringLiteral("AboutFormCaption")); }
    QString GetCompanyName() const { return Localized(QStringLiteral("CompanyName")); }
    QString GetFileDescription() const { return Localized(QStringLiteral("FileDescription")); }
    QString GetProductName() const { return Localized(QStringLiteral("ProductName")); }
    // "AppIconPath", or ".\picture\AppIcon.ico" when empty.
    QString GetAppIconPath() const;

    // Adds the values of a file's content (bytes as read) to the list.
    static void Parse(const QByteArray &content, TKeyStringList &values);

    TKeyStringList Values;

private:
    QString Localized(const QString &key) const;

    const TUserConfigMgr &m_config;
};
