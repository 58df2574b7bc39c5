/*
 * Converts price alerts to and from text with one "id=value" line per alert, in the system code
 * page. Reading gathers the alerts it can parse and reports the rest through complete and
 * problems; saving can first keep a copy of a file that was not fully read.
 */
#include "Source/WorkModes/TPriceAlertFile.h"

#include "platform/CodePage.h"
#include "platform/DamagedCopy.h"

#include <QFile>
#include <QSaveFile>

TPriceAlertFileContent ReadPriceAlertText(const QByteArray &bytes)
{
    TPriceAlertFileContent c;
    c.exists = true;
    const QString text = platform::ToUnicode(bytes);
    int lineNo = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // A line ends at CR LF, a lone LF or a lone CR, as the class
        // library's string lists read it.
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = text.mid(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == u'\r') {
            ++pos;
            if (pos < text.size() && text[pos] == u'\n')
                ++pos;
        } else if (pos < text.size()) {
            ++pos;
        }
        // Blank lines are counted too, so the number in a problem text matches the line in the
        // file.
        ++lineNo;
        // Only the first equals sign splits the line: "7=a=b" has the value "a=b". A line without
        // one, or with nothing after it, is passed over and does not make the content incomplete.
        const qsizetype eq = line.indexOf(u'=');
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (value.isEmpty())
            continue;
        auto alert = std::make_unique<TPriceAlertObj>();
        QString error;
        if (!alert->SetValue(value, &error)) {
            c.complete = false;
            c.problems << QStringLiteral("line %1 skipped: %2").arg(lineNo).arg(error);
            continue;
        }
        // A loaded alert waits for the user to start it again.
        alert->IsMonitor = false;
        c.alerts.push_back(std::move(alert));
    }
    return c;
}

TPriceAlertFileContent ReadPriceAlertFile(const QString &fileName)
{
    QFile f(fileName);
    // A missing file is an empty but complete result, unlike one that exists and cannot be opened.
    if (!f.exists())
        return {{}, false, true, {}};
    if (!f.open(QIODevice::ReadOnly)) {
        TPriceAlertFileContent c;
        c.exists = true;
        c.complete = false;
        c.problems << f.errorString();
        return c;
    }
    return ReadPriceAlertText(f.readAll());
}

QByteArray WritePriceAlertText(const std::vector<const TPriceAlertObj *> &alerts)
{
    QByteArray out;
    for (const TPriceAlertObj *a : alerts) {
        out += platform::FromUnicode(QString(a->Id + u'=' + a->ToString()));
        out += "\r\n";
    }
    return out;
}

bool SavePriceAlertFile(const QString &fileName, const QByteArray &bytes, bool keepDamaged, QString *error)
{
    // The copy comes first, and a failed copy stops the save; otherwise the lines that could not
    // be read would be overwritten and lost.
    if (keepDamaged && !platform::KeepDamagedCopy(fileName)) {
        if (error)
            *error = QStringLiteral("the unread file could not be kept as %1.damaged").arg(fileName);
        return false;
    }
    QSaveFile f(fileName);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
    // short write leaves the old file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}
