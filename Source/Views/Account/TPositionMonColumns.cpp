/*
 * Ties together the forms a position monitor column takes: a keyword in settings, an attribute
 * number in code and layouts, and a translated caption on screen. One static table feeds the
 * lookups between them. SetTotalColumnList builds the full column list from keywords;
 * LayoutColumns swaps captions for numbers in a copy meant for saving, and RestoreLayoutColumns
 * checks a read layout against the full list and puts the captions back. The Chinese-name column
 * is one table row standing for two attributes, chosen by language.
 */
#include "Source/Views/Account/TPositionMonColumns.h"

#include <QCoreApplication>

#include <memory>

namespace PositionMonColumns {
namespace {

// Has to equal the context given in the QT_TRANSLATE_NOOP entries, or translate finds no match and
// the captions stay untranslated.
const char *const kContext = "TRv7PositionMonFrm";

struct ColumnDef {
    const char *Keyword;
    int Attr; // the Chinese-name column is resolved by language
    // Null where CaptionOf composes the text itself, as for Avg_Long and Avg_Short.
    const char *Caption;
    TMyAlign Align;
    int Width;
};

// A placeholder kept apart from -1, the answer for an unknown keyword. AttrOfKeyword replaces it,
// so SetTotalColumnList does not put it into a column list.
constexpr int kChineseName = -2;

const ColumnDef kColumns[] = {
    {"Symbol", kSymbol, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Symbol"), taLeft, 80},
    {"CN_NAME", kChineseName, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Name (Chi)"), taLeft, 80},
    {"Name", kName, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Name"), taLeft, 80},
    {"L_PRICE", kNominal, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Nominal"), taRight, 80},
    {"Initial_Qty", kInitialQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Initial Qty"), taRight, 80},
    {"L/S", kLongShort, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "L/S"), taLeft, 40},
    {"Qty", kQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Qty"), taRight, 80},
    {"Available_Qty", kAvailableQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Available Qty"), taRight, 80},
    {"PendingOpenQty", kPendingOpenQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "PendingOpenQty"), taRight, 80},
    {"PendingCloseQty", kPendingCloseQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "PendingCloseQty"), taRight, 80},
    {"OpenQty", kOpenQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "OpenQty"), taRight, 80},
    {"CloseQty", kCloseQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "CloseQty"), taRight, 80},
    {"Today_Qty", kTodayQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Today Qty"), taRight, 80},
    {"Last_Qty", kLastQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "LastDay Qty"), taRight, 80},
    {"AVG_PRICE", kAvgPrice, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Avg Price"), taRight, 80},
    {"P/L", kPL, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "P/L"), taRight, 80},
    {"PrincipalType", kPrincipalType, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "PrincipalType"), taLeft, 80},
    {"EXCHANGE", kExchange, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Exchange"), taLeft, 80},
    {"LongQty", kLongQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Long Qty"), taRight, 80},
    {"ShortQty", kShortQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Short Qty"), taRight, 80},
    {"Avg_Long", kAvgLong, nullptr, taRight, 80},
    {"Avg_Short", kAvgShort, nullptr, taRight, 80},
    {"Real_PL", kRealPL, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Realized P/L"), taRight, 80},
    {"Currency", kCurrency, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Currency"), taLeft, 50},
    {"PClose", kPrevClose, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "P Close"), taRight, 80},
    {"Contract_Size", kContractSize, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Contract"), taRight, 80},
    {"Base_PL", kBasePL, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "P/L(Base Ccy)"), taRight, 80},
    {"Base_RealPL", kBaseRealPL, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Realized P/L(Base Ccy)"), taRight, 80},
    {"Unrealized_PL", kUnrealizedPL, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Unrealized P/L"), taRight, 80},
    {"Total_PL", kTotalPL, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Total P/L"), taRight, 80},
    {"Closing_Date", kClosingDate, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Last Day for Open"), taLeft, 80},
    {"Bid/Ask", kBidAsk, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Bid/Ask"), taRight, 80},
    {"Closing_Qty", kClosingQty, QT_TRANSLATE_NOOP("TRv7PositionMonFrm", "Closing Qty"), taRight, 80},
};

// Same words in the same order as the first eighteen rows of kColumns. A word missing from that
// table would be dropped silently by SetTotalColumnList.
const char *const kDefaultKeywords[] = {"Symbol",         "CN_NAME",         "Name",    "L_PRICE",   "Initial_Qty",
                                        "L/S",            "Qty",             "Available_Qty", "PendingOpenQty",
                                        "PendingCloseQty", "OpenQty",        "CloseQty", "Today_Qty", "Last_Qty",
                                        "AVG_PRICE",      "P/L",             "PrincipalType", "EXCHANGE"};

QString Tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

const ColumnDef *FindKeyword(const QString &keyword)
{
    // Spaces around the word and letter case do not matter, so " l_price" finds L_PRICE.
    const QString key = keyword.trimmed();
    for (const ColumnDef &c : kColumns)
        if (key.compare(QLatin1String(c.Keyword), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ColumnDef *FindAttr(int attr)
{
    // Both language variants are folded into the one table row, so either number leads back to
    // CN_NAME.
    if (attr == kChineseName950 || attr == kChineseName936)
        attr = kChineseName;
    for (const ColumnDef &c : kColumns)
        if (c.Attr == attr)
            return &c;
    return nullptr;
}

QString CaptionOf(const ColumnDef &c)
{
    // The two average rows have a null Caption, so they must be handled before the last line.
    // Untranslated, the first reads Avg Price(Long).
    if (c.Attr == kAvgLong)
        return Tr("Avg Price") + u'(' + Tr("Long") + u')';
    if (c.Attr == kAvgShort)
        return Tr("Avg Price") + u'(' + Tr("Short") + u')';
    return Tr(c.Caption);
}

} // namespace

QStringList GetDefaultColList()
{
    QStringList list;
    for (const char *k : kDefaultKeywords)
        list << QString::fromLatin1(k);
    return list;
}

QStringList AllKeywords()
{
    QStringList list;
    for (const ColumnDef &c : kColumns)
        list << QString::fromLatin1(c.Keyword);
    return list;
}

int AttrOfKeyword(const QString &keyword, bool simplifiedChinese)
{
    const ColumnDef *c = FindKeyword(keyword);
    if (!c)
        return -1;
    if (c->Attr == kChineseName)
        return simplifiedChinese ? kChineseName936 : kChineseName950;
    return c->Attr;
}

QString KeywordOfAttr(int attr)
{
    const ColumnDef *c = FindAttr(attr);
    return c ? QString::fromLatin1(c->Keyword) : QString();
}

QString CaptionOfAttr(int attr)
{
    const ColumnDef *c = FindAttr(attr);
    return c ? CaptionOf(*c) : QString();
}

void SetTotalColumnList(const QString &keywords, bool simplifiedChinese, TcolList &out)
{
    out.clear();
    QStringList words = keywords.split(u',', Qt::SkipEmptyParts);
    bool any = false;
    // SkipEmptyParts removes empty pieces but keeps blank ones: " , " leaves two words made of
    // spaces. Only a word with some text counts, else the default list is used. A list of nothing
    // but unknown words still counts, and then no column is added.
    for (const QString &w : std::as_const(words))
        any = any || !w.trimmed().isEmpty();
    if (!any)
        words = GetDefaultColList();
    for (const QString &word : std::as_const(words)) {
        const ColumnDef *c = FindKeyword(word);
        if (!c)
            continue;
        out.AddColumn(AttrOfKeyword(word, simplifiedChinese), CaptionOf(*c), c->Align, c->Width, -1, csNormal);
    }
}

TcolList LayoutColumns(const TcolList &shown)
{
    TcolList saved;
    for (int i = 0; i < shown.getCount(); ++i) {
        auto column = std::make_shared<Tcolinfo>();
        column->Assign(*shown.getColInfo(i));
        // The label becomes the attribute number, which does not change with the language as a
        // caption does. Writing it to a fresh copy leaves the captions of the shown columns alone.
        column->showLabel = QString::number(column->attr);
        saved.setColInfo(saved.getCount(), column);
    }
    return saved;
}

void RestoreLayoutColumns(TcolList &read, const TcolList &total)
{
    // Runs backwards because Delete(i) moves the later columns down, which would make a forward
    // loop skip one.
    for (int i = read.getCount() - 1; i >= 0; --i) {
        const Tcolinfo *column = read.getColInfo(i);
        int attr = column->attr;
        bool present = total.indexOf(QString::number(attr)) >= 0;
        // A layout saved under one Chinese variant may be read under the other. If kChineseName950
        // is not in total but kChineseName936 is, the column is kept and its attribute changed to
        // kChineseName936.
        if (!present && (attr == kChineseName950 || attr == kChineseName936)) {
            const int other = attr == kChineseName950 ? kChineseName936 : kChineseName950;
            if (total.indexOf(QString::number(other)) >= 0) {
                present = true;
                attr = other;
            }
        }
        const QString caption = CaptionOfAttr(attr);
        if (!present || caption.isEmpty()) {
            read.Delete(i);
            continue;
        }
        // A new object is put in place so that a list sharing the old one does not change with it.
        // It is filled from column before setColInfo replaces that entry.
        auto fresh = std::make_shared<Tcolinfo>();
        fresh->Assign(*column);
        fresh->attr = attr;
        fresh->showLabel = caption;
        read.setColInfo(i, fresh);
    }
}

TcolList ColumnsOfCaptions(const QStringList &captions, const TcolList &total)
{
    TcolList columns;
    // The result follows the order of captions, not that of total. The match is exact, so the
    // captions must be in the language total was built in; one without a match is skipped, and
    // columns that share a caption all come in.
    for (const QString &caption : captions)
        for (int i = 0; i < total.getCount(); ++i)
            if (total.getColInfo(i)->showLabel == caption)
                columns.setColInfo(columns.getCount(), total.getColInfoPtr(i));
    return columns;
}

} // namespace PositionMonColumns
