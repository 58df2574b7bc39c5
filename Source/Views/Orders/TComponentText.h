#pragma once
// The platform's component text form, as stored order book layouts hold it:
//
//   object TOrderBookInfo
//     Top = 10
//     ViewName = 'Orders'#13'2'
//     ColNames.Strings = (
//       'ORDER_NO'
//       'ACCOUNT')
//     OBFont.Style = [fsBold]
//   end
//
// Blocks follow one another. The writer puts one property on a line,
// indented two blanks per level; texts in single quotes with an inner quote
// doubled and every character outside printable ASCII as "#" and its code.
// The reader takes every form the platform itself wrote as well: a text cut
// into pieces joined by "+" at the end of a line, "#39" for a quote, "#$41"
// in hexadecimal, a named component ("object Name: TClass"), CR LF or LF.
//
// The reader only turns text into blocks of named values; what a property
// means, and whether its value has the right kind, is the reader's caller's
// business.
#include "platform/Colors.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

struct TTextValue {
    enum class TKind { Integer, Float, String, Ident, Set, Strings, Other };
    TKind Kind = TKind::Other;
    qint64 Integer = 0;
    // The text of a string, the name of an identifier.
    QString Text;
    // Set members or list entries.
    QStringList Items;
};

struct TTextProperty {
    QString Name;
    TTextValue Value;
};

struct TTextObject {
    QString ClassName;
    QString Name;
    std::vector<TTextProperty> Properties;
    // Components nested in the block (nothing the order book reads).
    int ChildCount = 0;
};

class TComponentTextReader
{
public:
    explicit TComponentTextReader(const QString &text);

    // Reads the next block. False at the end of the text, and false with
    // Error() set when the text is not in the component text form; the
    // reader then stays there.
    bool Next(TTextObject &object);
    const QString &Error() const { return m_error; }

private:
    struct TToken {
        enum class TType { End, Ident, Integer, Float, String, Symbol };
        TType Type = TType::End;
        QString Text;
        qint64 Integer = 0;
        int Line = 1;
    };

    TToken Scan();
    void Advance() { m_token = Scan(); }
    bool Fail(const QString &what);
    bool ReadObject(TTextObject &object, int depth);
    bool ReadValue(TTextValue &value, int depth);
    bool ReadString(QString &text);
    bool IsSymbol(QChar c) const { return m_token.Type == TToken::TType::Symbol && m_token.Text == c; }
    bool IsIdent(const char *word) const;

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    TToken m_token;
    QString m_error;
};

class TComponentTextWriter
{
public:
    void BeginObject(const QString &className, const QString &name = QString());
    void EndObject();
    void Ident(const QString &name, const QString &ident);
    void Integer(const QString &name, qint64 value);
    void String(const QString &name, const QString &value);
    void Set(const QString &name, const QStringList &members);
    // Written only when the list holds entries.
    void Strings(const QString &name, const QStringList &entries);
    const QString &Text() const { return m_text; }

    // A text in quotes, as the writer puts it.
    static QString Quote(const QString &text);

private:
    void Line(const QString &text);

    QString m_text;
    int m_depth = 0;
};

// A font as the platform stores it: height in pixels at 96 dots per inch
// (negative: the character height without leading), style as the bits of
// fsBold, fsItalic, fsUnderline and fsStrikeOut.
struct TStoredFont {
    int Charset = 1; // DEFAULT_CHARSET
    platform::TColor Color = platform::clWindowText;
    int Height = -11;
    QString Name = QStringLiteral("MS Sans Serif");
    int Pitch = 0; // fpDefault
    int Style = 0;

    bool operator==(const TStoredFont &) const = default;

    // Points as the platform computes them from the height.
    int PointSize() const;
    QFont ToQFont() const;
    static TStoredFont FromQFont(const QFont &font, platform::TColor color);

    // The sub-properties under the prefix ("OBFont."): charset, colour,
    // height, name, pitch (when not the default), style.
    void Write(TComponentTextWriter &writer, const QString &prefix) const;
    // One sub-property (name without the prefix); false with the reason
    // when the name is unknown or the value of the wrong kind.
    bool Read(const QString &name, const TTextValue &value, QString &error);
};
