// The order book's HTML and CSV writers over cell texts from anywhere (a
// server's remark, a user's reference). The first byte chooses styles,
// percent widths and the fixed-column count; the rest are rows separated
// by 0x1e, each "level|visible|text|cell|cell" (cells may hold anything,
// line breaks too). Whatever the texts, the page has exactly the writer's
// own table cells and rows, no text can open a tag, and every CSV line
// reads back as one field per column, each a tab and the text.
#include "Source/Views/Orders/OrderbookPrint.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QGuiApplication>

namespace {

// The fields of one CSV line: quoted, quotes doubled; nullopt when the
// line is not well formed.
std::optional<QStringList> ReadCsv(const QString &line)
{
    QStringList fields;
    qsizetype i = 0;
    while (true) {
        if (i >= line.size() || line[i] != u'"')
            return std::nullopt;
        ++i;
        QString field;
        while (true) {
            if (i >= line.size())
                return std::nullopt;
            if (line[i] == u'"') {
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    field += u'"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            field += line[i++];
        }
        fields << field;
        if (i == line.size())
            return fields;
        if (line[i] != u',')
            return std::nullopt;
        ++i;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QGuiApplication>();
    const uint8_t choice = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    TOrderbookPrintGrid grid;
    grid.Columns = {{80, "No", Qt::AlignLeft}, {0, "<Side>", Qt::AlignHCenter}, {40, "", Qt::AlignRight}};
    grid.FixedColumns = (choice >> 2) & 3;
    grid.FontName = "A<b>\"";
    int visible = 0;
    for (const QString &row : text.split(QChar(0x1e))) {
        const QStringList parts = row.split(u'|');
        TOrderbookPrintRow r;
        r.Level = parts.value(0).size() % 4;
        r.Visible = !parts.value(1).isEmpty();
        r.Text = parts.value(2);
        r.Cells = {QString(), parts.value(3), parts.value(4)};
        visible += r.Visible ? 1 : 0;
        grid.Rows << r;
    }
    QStringList lines;
    ExporttoHTML(grid, lines, 0, 0, choice & 1, choice & 2);
    const QString page = lines.join(u'\n');
    FUZZ_CHECK(page.count(QStringLiteral("<td")) == 3 * (1 + visible));
    FUZZ_CHECK(page.count(QStringLiteral("<tr>")) == visible);
    FUZZ_CHECK(page.count(QStringLiteral("</tr>")) == visible);
    FUZZ_CHECK(lines.size() == 3 + 3 + 5 * visible + 1);
    // Every "<" in the page starts one of the writer's own tags.
    static const QStringList own{"<FONT", "</FONT>", "<table", "</table >", "<td", "</td>", "</p>", "<p align=",
                                 "<tr>", "</tr>", "<blockquote>", "</blockquote>"};
    for (qsizetype at = page.indexOf(u'<'); at >= 0; at = page.indexOf(u'<', at + 1)) {
        bool known = false;
        for (const QString &tag : own)
            known = known || QStringView(page).mid(at).startsWith(tag);
        FUZZ_CHECK(known);
    }
    int shares = 0;
    for (const int share : PercentWidths(grid.Columns))
        shares += share;
    FUZZ_CHECK(shares == 100);

    FUZZ_CHECK(ExporttoCSV(grid, lines));
    FUZZ_CHECK(lines.size() == 1 + visible);
    int at = 0;
    for (const TOrderbookPrintRow &row : std::as_const(grid.Rows)) {
        if (!row.Visible)
            continue;
        const std::optional<QStringList> fields = ReadCsv(lines.at(++at));
        FUZZ_CHECK(fields && fields->size() == 3);
        for (const QString &field : *fields)
            FUZZ_CHECK(field.startsWith(u'\t'));
        FUZZ_CHECK(fields->at(0) == u'\t' + QString(6 * row.Level, u' ') + DropDisplayTag(row.Text));
        FUZZ_CHECK(fields->at(2) == u'\t' + DropDisplayTag(row.Cells.at(2)));
    }
    return 0;
}
