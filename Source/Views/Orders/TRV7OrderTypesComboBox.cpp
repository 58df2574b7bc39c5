/*
 * Offers a chosen set of order types under translated captions while callers work with
 * untranslated names. InitUI fills the box and a parallel list of names, and GetOrderType and
 * SetOrderType translate between row and name through that list, so both must keep the same order
 * and length. The background follows the focus through two scheme colours.
 */
#include "Source/Views/Orders/TRV7OrderTypesComboBox.h"

#include "Source/Views/Orders/TEntryEditBase.h"

#include <QCoreApplication>

namespace {

// The name is what callers compare and is not translated. The caption is just marked for
// translation here and translated in Caption.
struct TypeEntry {
    const char *name;
    const char *caption;
};

// The internal names and their captions; the captions are the string
// table's texts (context "TRV7OrderTypesComboBox").
constexpr TypeEntry kTypes[] = {
    {"DayOrder", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Day Order")},
    {"Market Order", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Market Order")},
    {"Limit Order", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Limit Order")},
    {"Stop Close", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Stop Close")},
    {"Trail Stop", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Trail Stop")},
    {"Close Reverse", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Close&Reverse")},
    {"Trail Close", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Trail Close")},
    {"Adjust Position", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Position Adjustment")},
    {"Trace", QT_TRANSLATE_NOOP("TRV7OrderTypesComboBox", "Trace Order")},
};

// Names a selection may stand for. "FAK" and "FOK" are recognised but never
// offered, so they never come back from the list.
constexpr const char *kRecognised[] = {"DayOrder",      "FAK",         "FOK",
                                       "Market Order",  "Limit Order", "Stop Close",
                                       "Trail Stop",    "Close Reverse", "Trail Close",
                                       "Adjust Position", "Trace"};

} // namespace

TRV7OrderTypesComboBox::TRV7OrderTypesComboBox(QWidget *owner) : TColorCombobox(owner)
{
    setEditable(false);
    SetBackground("coEntryInactiveBground");
}

TRV7OrderTypesComboBox::~TRV7OrderTypesComboBox() = default;

const QStringList &TRV7OrderTypesComboBox::KnownTypes()
{
    static const QStringList names = [] {
        QStringList out;
        for (const TypeEntry &entry : kTypes)
            out << QString::fromLatin1(entry.name);
        return out;
    }();
    return names;
}

QString TRV7OrderTypesComboBox::Caption(const QString &name)
{
    // An unknown name gives an empty text, which InitUI takes as the sign to leave it out; "FAK"
    // and "FOK" end up here.
    for (const TypeEntry &entry : kTypes)
        if (name == QLatin1String(entry.name))
            return QCoreApplication::translate("TRV7OrderTypesComboBox", entry.caption);
    return {};
}

void TRV7OrderTypesComboBox::InitUI(const std::optional<QStringList> &names)
{
    // Entries are drawn by the box at one fixed height.
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    // No list keeps the present entries and selection, whereas an empty list clears the box.
    if (!names)
        return;
    // Keeps listeners from reacting to index changes while the box and the name list are out of
    // step.
    const QSignalBlocker quiet(this);
    clear();
    m_names.clear();
    for (const QString &name : *names) {
        const QString caption = Caption(name);
        if (caption.isEmpty())
            continue;
        // Box row and name are added together so their indexes agree: "DayOrder", "FAK", "Trace"
        // gives two rows, with "Trace" at index 1 in both.
        addItem(caption);
        m_names << name;
    }
    // When "DayOrder" is not offered the index is -1, so nothing is selected and GetOrderType
    // returns an empty text.
    setCurrentIndex(int(m_names.indexOf(QStringLiteral("DayOrder"))));
}

QString TRV7OrderTypesComboBox::GetOrderType() const
{
    // The index is -1 without a selection, hence the range test before the name list is read.
    const int index = currentIndex();
    for (const char *name : kRecognised)
        if (index >= 0 && index < m_names.size() && m_names.at(index) == QLatin1String(name))
            return m_names.at(index);
    return {};
}

bool TRV7OrderTypesComboBox::SetOrderType(const QString &name)
{
    const qsizetype index = m_names.indexOf(name);
    // A name that is not offered leaves the selection alone.
    if (index < 0)
        return false;
    // Signals are not blocked here as they are in InitUI, so listeners hear of a changed
    // selection.
    setCurrentIndex(int(index));
    return true;
}

void TRV7OrderTypesComboBox::SetBackground(const char *schemeKey)
{
    // The colour is looked up by key at each call, not stored in the box.
    SetColor(TEntryEditBase::EntryColour(QString::fromLatin1(schemeKey)));
}

void TRV7OrderTypesComboBox::focusInEvent(QFocusEvent *event)
{
    SetBackground("coEntryActiveBground");
    TColorCombobox::focusInEvent(event);
}

void TRV7OrderTypesComboBox::focusOutEvent(QFocusEvent *event)
{
    SetBackground("coEntryInactiveBground");
    TColorCombobox::focusOutEvent(event);
}
