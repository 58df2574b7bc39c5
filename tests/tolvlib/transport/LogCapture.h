#pragma once
// Collects every log line written while it lives.
#include "tolvlib/tolvLog.h"

#include <QString>
#include <QStringList>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    QStringList Lines() const;
    // Lines containing the text.
    QStringList Matching(const QString &text) const;
    int Count(const QString &text) const { return int(Matching(text).size()); }
    void Clear();
};
