#include "Source/Core/Records/TDDSRecord.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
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
    TDDSLineText text;
    struct Scope {
        TDDSLineText *&current;
        TDDSLineText *outer;
        ~Scope() { current = outer; }
    } scope{m_lineText, m_lineText};
    m_lineText = &text;
    ReadPairs(line);
}

void TDDSRecord::ReadPairs(const QByteArray &line)
{
    // updateField's two steps, in line: a call of a member of this library
    // per pair goes through its symbol table.
    DDSForEachNumberedPair(line, [this](bool converted, int id, QByteArrayView tag, QByteArrayView value) {
        if (!converted || ReadField(id, value) == TFieldRead::Invalid)
            LogInvalid(value, tag);
    });
}

TFieldRead TDDSRecord::StoreCommaText(QByteArrayView value, QStringList &field)
{
    if (m_lineText)
        m_lineText->AssignCommaText(value, field);
    else
        field = platform::FromCommaText(platform::ToUnicode(value));
    return TFieldRead::Stored;
}

void TDDSRecord::LogInvalid(QByteArrayView value, QByteArrayView tag) const
{
    tolvLogMsg(QString::fromLatin1(m_invalidText).arg(platform::ToUnicode(value), platform::ToUnicode(tag)),
               tolvLogInfo);
}
