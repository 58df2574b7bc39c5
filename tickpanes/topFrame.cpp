#include "tickpanes/topFrame.h"

#include "jyxComponent/TColorCombobox.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TcolList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvIniFile.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>
#include <memory>

namespace {

const char *const kDefaultChoices[] = {
    "MOVEUPSEHK=Top Up Stocks",
    "MOVEDOWNSEHK=Top Down Stocks",
    "ACTTURNSEHK=Most Active Stocks by Turnover",
    "ACTVOLSEHK=Most Active Stocks by Volume",
    "MOVEUPWSEHK=Top Up Warrants",
    "MOVEDOWNWSEHK=Top Down Warrants",
    "ACTTURNWSEHK=Most Active Warrants by Turnover",
    "ACTVOLWSEHK=Most Active Warrants by Volume",
};

struct ColumnSets {
    TcolList upDown;
    TcolList volume;
    TcolList turnover;
    bool built = false;
};

ColumnSets &Sets()
{
    static ColumnSets sets;
    return sets;
}

// Keys in the order they are tried against the shown text.
const std::array<const char *, 4> kKeys = {"Up", "Down", "Volume", "Turnover"};

void Fill(TcolList &list, int attr, const QString &caption)
{
    list.clear();
    list.AddColumn(0, getResourceStr(QString(), 0), taLeft, 0, -1);
    list.AddColumn(NameColumnAttr(), getResourceStr(QString(), NameColumnAttr()), taLeft, 0, -1);
    list.AddColumn(attr, caption, taRight, 0, -1);
    list.AddColumn(3, getResourceStr(QString(), 3), taRight, 0, -1);
}

} // namespace

void TTopPriceFr::setupDefaultColumns()
{
    ColumnSets &s = Sets();
    Fill(s.upDown, 130, QStringLiteral("%Change"));
    Fill(s.volume, 17, getResourceStr(QString(), 17));
    Fill(s.turnover, 38, getResourceStr(QString(), 38));
    if (!s.built) {
        s.built = true;
        TPropertySetting::AddOnLanguageChanged(&Sets(), [] { setupDefaultColumns(); });
    }
}

TcolList *TTopPriceFr::columnSet(const QString &key)
{
    if (!Sets().built)
        setupDefaultColumns();
    if (key == u"Up" || key == u"Down")
        return &Sets().upDown;
    if (key == u"Volume")
        return &Sets().volume;
    if (key == u"Turnover")
        return &Sets().turnover;
    return nullptr;
}

TTopPriceFr::TTopPriceFr(QWidget *parent)
    : QFrame(parent), m_topBox(new TColorCombobox(this)), m_multiPrice(new TmultiPriceFr(this))
{
    if (!Sets().built)
        setupDefaultColumns();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_topBox);
    layout->addWidget(m_multiPrice, 1);
    m_multiPrice->autoExpand = false;
    // Ranks move: a symbol that climbs is put into its new row while its old
    // row still shows it, so the old row must give it up instead of the new
    // row refusing it.
    m_multiPrice->CheckDuplicateSymbol = false;

    m_choices = tolvIniFile()->ReadSectionValues(QStringLiteral("TOPCHOICE"));
    if (m_choices.isEmpty())
        for (const char *c : kDefaultChoices)
            m_choices << QString::fromLatin1(c);
    for (const QString &line : m_choices) {
        const int eq = line.indexOf(u'=');
        m_topBox->addItem(eq < 0 ? QString() : line.mid(eq + 1));
    }
    m_topBox->setCurrentIndex(-1);
    connect(m_topBox, &QComboBox::currentIndexChanged, this, &TTopPriceFr::topChange);
    // After the class-wide column sets are rebuilt, show the new captions.
    TPropertySetting::AddOnLanguageChanged(this, [this] {
        if (m_multiPrice->getColList())
            m_multiPrice->setColList(m_multiPrice->getColList());
    });
}

TTopPriceFr::~TTopPriceFr()
{
    TPropertySetting::DeleteOnLanguageChanged(this);
    if (m_item && m_manager)
        m_item->DeleteOnData(static_cast<QObject *>(this), tolvHandlerKey::Of(&TTopPriceFr::processMessage));
}

QString TTopPriceFr::codeAt(int index) const
{
    if (index < 0 || index >= m_choices.size())
        return QString();
    const QString &line = m_choices[index];
    const int eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString TTopPriceFr::shownTextOf(const QString &code) const
{
    for (const QString &line : m_choices) {
        const int eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq) == code)
            return line.mid(eq + 1);
    }
    return QString();
}

void TTopPriceFr::topChange() { setSymbol(codeAt(m_topBox->currentIndex())); }

void TTopPriceFr::chooseColumns(const QString &shownText)
{
    for (const char *key : kKeys)
        if (shownText.contains(QLatin1String(key))) {
            m_multiPrice->setColList(columnSet(QLatin1String(key)));
            return;
        }
}

void TTopPriceFr::setSymbol(const QString &code)
{
    if (m_item) {
        if (m_manager)
            m_item->DeleteOnData(static_cast<QObject *>(this), tolvHandlerKey::Of(&TTopPriceFr::processMessage));
        m_item = nullptr;
        m_manager = nullptr;
        m_multiPrice->clear();
    }
    m_code = code;
    TsubMgr *mgr = TsubMgr::last();
    if (code.isEmpty() || !mgr)
        return;
    const QString shown = shownTextOf(code);
    {
        const QSignalBlocker block(m_topBox);
        const int i = m_topBox->findText(shown);
        if (i >= 0)
            m_topBox->setCurrentIndex(i);
        else
            m_topBox->setCurrentText(shown);
    }
    m_item = mgr->symbolOf(code);
    m_manager = mgr;
    m_item->AddOnData(static_cast<QObject *>(this), TsubItem::Handler([this](TsubItem *s) { processMessage(s); }),
                      tolvHandlerKey::Of(&TTopPriceFr::processMessage));
    chooseColumns(shown);
    if (m_item->State == 1)
        processMessage(m_item);
}

void TTopPriceFr::processMessage(TsubItem *item)
{
    if (!item || item != m_item)
        return;
    // A ranking fills a top-20 list: ranks past its twentieth row are not
    // shown, and each would cost a row and a subscription of its own.
    for (int rank = 0; rank < kShownRanks; ++rank) {
        const QString symbol = item->getValue(200 + rank);
        if (symbol.isEmpty())
            break;
        m_multiPrice->setSymbol(rank, symbol);
    }
}
