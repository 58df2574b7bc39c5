#include "Source/Core/Records/TDDSRecord.h"

#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/tolvLog.h"

void TDDSRecord::updateField(QByteArrayView tag, QByteArrayView value)
{
    int id = 0;
    if (!platform::TryStrToInt(tag, id) || ReadField(id, value) == TFieldRead::Invalid)
        LogInvalid(value, tag);
}

void TDDSRecord::updateField(const QString &tag, const QString &value)
{
    updateField(QByteArrayView(platform::FromUnicode(tag)), QByteArrayView(platform::FromUnicode(value)));
}

void TDDSRecord::ApplyCommand(const QByteArray &line)
{
    DDSForEachPair(line, [this](QByteArrayView tag, QByteArrayView value) { updateField(tag, value); });
}

void TDDSRecord::LogInvalid(QByteArrayView value, QByteArrayView tag) const
{
    tolvLogMsg(QString::fromLatin1(m_invalidText).arg(platform::ToUnicode(value), platform::ToUnicode(tag)),
               tolvLogInfo);
}
