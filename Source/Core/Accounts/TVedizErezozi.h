#pragma once
// The global profile the main window installs at start, and the small
// routines entry views share: picking an account the login may use and
// reading a yes/no setting. (Moving the focus along a row of fields is
// Source/Views/Rv7WindowHelpers.h, grid column widths as text
// Source/Views/Rv7ColumnWidths.h.)
//
// Main thread only.
#include "tolvlib/TElHashList.h"

#include <QList>
#include <QString>
#include <QStringList>

class TVedizErezozi
{
public:
    TVedizErezozi();
    ~TVedizErezozi();
    TVedizErezozi(const TVedizErezozi &) = delete;
    TVedizErezozi &operator=(const TVedizErezozi &) = delete;

    // The installed profile, nullptr before the main window installed one.
    static TVedizErezozi *GetInstance();
    // Borrowed: the installer keeps the profile alive while installed.
    static void SetInstance(TVedizErezozi *profile);

    // The profile's file beside the program; the update check reads it on
    // its own, nothing reads it through this object.
    QString FileName;
    TElHashList<QString> Items;
    QStringList Lines;
};

// Replaces an account the login may not use: an account the model does not
// know, or one owned by a user the login may not access, becomes the user
// profile's dummy account; an empty account becomes the first account of
// the model the login may use, when there is one.
void setAccountAccessable(QString &account);

// True when the text begins with Y or y.
bool strToBool(const QString &text);
