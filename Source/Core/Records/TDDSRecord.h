#pragma once
// The reading side every tag/value record shares (DDSLine.h): the walk over
// a received line, the tag's conversion and the log line for a pair that
// does not convert. A record kind supplies only its field table (ReadField)
// and its own wording of that log line.
//
// A tag or a number that does not convert is logged and leaves its field as
// it was; the rest of the line is still read. An unknown tag is ignored.
//
// Lines arrive by the thousand when the order servers replay a day's book,
// and the order store merges every pushed change through here: a line is
// read straight into the fields, with no text made per token.
#include "Source/Core/Records/DDSLine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class TDDSRecord
{
public:
    virtual ~TDDSRecord() = default;

    // Stores one received pair: the tag as decimal text, the value as single-
    // byte text in the system code page (the QString form converts to it).
    void updateField(QByteArrayView tag, QByteArrayView value);
    void updateField(const QString &tag, const QString &value);

    // Every pair of a record line in line order: the first token (the command
    // or topic word) is skipped and a tag without a value ends the line. The
    // same for a new record's image and for a change merged into a record
    // that exists.
    void ApplyCommand(const QByteArray &line);

protected:
    // invalidText is the log line of a pair that does not convert, "%1" the
    // value and "%2" the tag; it must outlive the record (a literal).
    explicit TDDSRecord(const char *invalidText) : m_invalidText(invalidText) {}
    TDDSRecord(const TDDSRecord &) = delete;
    TDDSRecord &operator=(const TDDSRecord &) = delete;

    // The field table: stores the value of one tag.
    virtual TFieldRead ReadField(int tag, QByteArrayView value) = 0;

    // The field table's text entries: while a line is applied, the texts
    // share the line's one widened buffer (TDDSLineText).
    TFieldRead StoreText(QByteArrayView value, QString &field)
    {
        if (m_lineText)
            m_lineText->Assign(value, field);
        else
            DDSReadText(value, field);
        return TFieldRead::Stored;
    }
    TFieldRead StoreCommaText(QByteArrayView value, QStringList &field);

private:
    void LogInvalid(QByteArrayView value, QByteArrayView tag) const;

    const char *m_invalidText;
    TDDSLineText *m_lineText = nullptr; // set while ApplyCommand runs
};
