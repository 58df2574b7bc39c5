/*
 * Builds the text of the box for a general error and shows it; the text building is static, so it
 * works without an alerter object, and an empty text means no box.
 */
#include "Source/WorkModes/TAEAlerter.h"

#include "Source/Core/Text/Rv7ErrorTexts.h"
#include "platform/IniFile.h"
#include "tolvlib/TAttrObject.h"

#include <QCoreApplication>

TAEAlerter::TAEAlerter(TOrderSettingReader reader, QObject *parent) : TAlerter(std::move(reader), parent) {}

QString TAEAlerter::GeneralErrorText(const TAttrObject &message)
{
    const QString code = message.getValue(39);
    if (code == QLatin1String("110") || code == QLatin1String("130") || code == QLatin1String("-2"))
        return QString();
    int number = 0;
    QString text;
    // A code that is no number skips both lookups, so its box carries attribute 25; the code still
    // stands in the brackets as it came.
    if (platform::ParseDelphiInt(code, number)) {
        text = GetITSErrorMsg(number);
        if (text.isEmpty())
            text = GetSSMErrorMsg(number);
    }
    if (text.isEmpty())
        text = message.getValue(25);
    return QCoreApplication::translate("TAEAlerter", "Error ") + QLatin1Char('(') + code + QStringLiteral("):") +
           text;
}

void TAEAlerter::processGeneralErr(const TAttrObject &message)
{
    const QString text = GeneralErrorText(message);
    if (!text.isEmpty())
        ShowErrorBox(text);
}
