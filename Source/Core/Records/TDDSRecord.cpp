#include "Source/Core/Records/TDDSRecord.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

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
        QByteArrayView &line;
        QByteArrayView outerLine;
        ~Scope()
        {
            current = outer;
            line = outerLine;
        }
    } scope{m_lineText, m_lineText, m_line, m_line};
    m_lineText = &text;
    m_line = line;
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

namespace {

// The field before token in line, cut as the pairs are (double-byte
// characters kept whole); empty when token is the first or not in the line.
QByteArrayView FieldBefore(QByteArrayView line, QByteArrayView token)
{
    if (token.data() < line.data() || token.data() > line.data() + line.size())
        return {};
    const QByteArray text = QByteArray::fromRawData(line.data(), line.size());
    LineParser parser(text, true, "|");
    QByteArrayView field, previous;
    while (parser.Next(field) && field.data() < token.data())
        previous = field;
    return field.data() == token.data() ? previous : QByteArrayView();
}

} // namespace

void TDDSRecord::LogInvalid(QByteArrayView value, QByteArrayView tag) const
{
    // Through the log's masking, by tag: the record does not know its line's
    // command, so a value goes when its tag is secret on any line. And a line
    // read from another field than its sender meant turns a secret into a
    // tag: a tag that is no number goes too when the field before it, read
    // as a tag, makes it a secret.
    int id = 0;
    const QByteArray shownTag = m_line.isNull() || platform::TryStrToInt(tag, id)
                                    ? tag.toByteArray()
                                    : tolvMaskPairValue(FieldBefore(m_line, tag), tag);
    tolvLogMsg(QString::fromLatin1(m_invalidText)
                   .arg(platform::ToUnicode(tolvMaskPairValue(tag, value)), platform::ToUnicode(shownTag)),
               tolvLogInfo);
}
