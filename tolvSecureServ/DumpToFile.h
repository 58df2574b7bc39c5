#pragma once
// Appending text to a file, as the line logs of the message clients do.
#include <QString>

// Appends text (in the system code page) to the file, creating it when
// missing, followed by a line end when newLine is set. Failures are ignored.
void DumpToFile(const QString &fileName, const QString &text, bool newLine);
// Appends the text's bytes (system code page) without a line end, creating
// the file when missing. Failures are ignored.
void DumpToBinaryFile(const QString &fileName, const QString &text);
