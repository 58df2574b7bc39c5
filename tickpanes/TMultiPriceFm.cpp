/*
 * Puts a price list in a top-level window and converts between its form data and one comma text
 * that also carries the symbols. Saving appends a Symbols entry to the list's own entries; loading
 * hands the list the whole text and then fills the rows from that entry.
 */
#include "tickpanes/TMultiPriceFm.h"

#include "platform/CommaText.h"
#include "tickpanes/MultiPriceFrame.h"
#include "ui_TMultiPriceFm.h"

namespace {

const QString kSymbols = QStringLiteral("Symbols");

} // namespace

TMultiPriceFm::TMultiPriceFm(QWidget *parent) : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TMultiPriceFm>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it.
TMultiPriceFm::~TMultiPriceFm() = default;

TmultiPriceFr *TMultiPriceFm::priceFrame() const { return m_ui->priceFrame; }

QString TMultiPriceFm::JoinFormData(const QString &listFormData, const QString &commaSymbols)
{
    QStringList entries = platform::FromCommaText(listFormData);
    // The symbols are comma text themselves and go in as a single entry.
    entries << kSymbols + u'=' + commaSymbols;
    return platform::ToCommaText(entries);
}

QString TMultiPriceFm::FormDataSymbols(const QString &text)
{
    if (!text.contains(QLatin1String("SecondaryColor")))
        return text;
    for (const QString &entry : platform::FromCommaText(text)) {
        const qsizetype eq = entry.indexOf(u'=');
        // The first match wins, in any letter case: "symbols=A,B" gives "A,B".
        if (eq > 0 && QStringView(entry).left(eq).compare(kSymbols, Qt::CaseInsensitive) == 0)
            return entry.mid(eq + 1);
    }
    return QString();
}

QString TMultiPriceFm::getFormData() const
{
    return JoinFormData(priceFrame()->getFormData(), priceFrame()->getCommaSymbols());
}

void TMultiPriceFm::setFormData(const QString &text)
{
    priceFrame()->setFormData(text);
    priceFrame()->setCommaSymbols(FormDataSymbols(text));
}

void TMultiPriceFm::SetLoadColWidth(bool on)
{
    m_loadColWidth = on;
    priceFrame()->LoadColWidth = on;
}
