/*
 * Holds the state of one section: its kind, limits, choices, value text and numeric index, and
 * keeps these in step. Text enters through SetInternalValue and numbers through SetInternalIndex,
 * and both look for a matching node among the choices. ValidateKind derives length, range and
 * alignment from the kind, so it runs after a change of kind, choices or a whole assignment.
 * Changes are reported to the owning collection through Changed, while undo, typed text and shown
 * limits bypass that report. StoredProperties and ReadProperty save and restore a section as named
 * values whose order matters.
 */
#include "knobed/TISKnobSection.h"
#include "platform/CommaText.h"

#include "knobed/KnobColors.h"
#include "knobed/KnobText.h"
#include "knobed/TISKnobSections.h"
#include "platform/Colors.h"
#include "platform/FormatSettings.h"

TISKnobSection::TISKnobSection(TISKnobSections *collection) : m_collection(collection)
{
    // A section may be built without a collection or owner; it then falls back to the window
    // colour and black text. The owner's defaults are read once here, so they act as starting
    // values for the section's own colours.
    TISKnobSectionsOwner *owner = collection ? collection->Owner() : nullptr;
    m_color = owner ? owner->SectionsDefaultColor() : knobcolors::ToQColor(knobcolors::clWindow);
    m_fontColor = owner ? owner->SectionsDefaultFontColor() : QColor(0, 0, 0);
}

TISKnobSection::~TISKnobSection() = default;

int TISKnobSection::Index() const { return m_collection ? m_collection->IndexOf(this) : -1; }

TEditorType TISKnobSection::EditorType() const { return m_collection ? m_collection->EditorType() : tetCustom; }

void TISKnobSection::Changed()
{
    // Without a collection there is nobody to tell, so a free-standing section changes silently.
    if (m_collection)
        m_collection->Update(this);
}

void TISKnobSection::SetDataType(TIsDataType value)
{
    if (m_dataType != value) {
        m_dataType = value;
        // The limits must fit the new kind before Changed tells the collection. Passing true also
        // clears the length limit of a text section, which a plain Validate leaves alone.
        ValidateKind(true);
        Changed();
    }
}

void TISKnobSection::SetDropDownColCount(int value) { Set(m_dropDownColCount, value); }

void TISKnobSection::SetDropDownStructureCol(int value) { Set(m_dropDownStructureCol, value); }

void TISKnobSection::SetItemSeparator(const QString &value) { Set(m_itemSeparator, value); }

void TISKnobSection::SetBorderColor(const QColor &value) { Set(m_borderColor, value); }

void TISKnobSection::SetColor(const QColor &value) { Set(m_color, value); }

void TISKnobSection::SetFontColor(const QColor &value) { Set(m_fontColor, value); }

void TISKnobSection::SetPasswordChar(QChar value) { Set(m_passwordChar, value); }

void TISKnobSection::SetReadOnly(bool value) { Set(m_readOnly, value); }

void TISKnobSection::SetLeftSeparator(const QString &value) { Set(m_leftSeparator, value); }

void TISKnobSection::SetRightSeparator(const QString &value) { Set(m_rightSeparator, value); }

void TISKnobSection::SetShowBorder(bool value) { Set(m_showBorder, value); }

// The first argument tells SetLimit whether the section is a tdtInteger one. Date and time kinds
// get fixed limits from ValidateKind instead.
void TISKnobSection::SetMinValue(int value) { SetLimit(m_dataType == tdtInteger, m_minValue, value); }

void TISKnobSection::SetMaxValue(int value) { SetLimit(m_dataType == tdtInteger, m_maxValue, value); }

void TISKnobSection::SetMaxLength(int value) { SetLimit(m_dataType == tdtString, m_maxLength, value); }

void TISKnobSection::SetAlignment(TAlignment value) { Set(m_alignment, value); }

void TISKnobSection::SetItems(const TKnobNodes &items)
{
    // The selected node points into the list about to be replaced, so it is dropped first and
    // looked up again by the current value in the new list.
    m_selNode = nullptr;
    m_items = items;
    UpdateSelNode();
    ItemsChanged();
    // Runs after ItemsChanged so that kinds with a fixed range get it back: a tdt24H section ends
    // with 0 to 23 however many choices it was given. It also lifts an index of -1, left by a
    // value without a match, to the lower limit, except for tdtROList.
    Validate();
    Changed();
}

void TISKnobSection::SetWidth(int value) { Set(m_width, value); }

void TISKnobSection::SetCustomDrawOn(bool value) { Set(m_customDrawOn, value); }

void TISKnobSection::SetTickColor(const QColor &value) { Set(m_tickColor, value); }

void TISKnobSection::SetBtnImageType(TTolvPlugImageType value) { Set(m_btnImageType, value); }

int TISKnobSection::ReadNumber(const QString &text) const
{
    const int n = knobtext::StrToInt(text);
    // A two-digit year section keeps the full year as its index, so that the
    // text "24" it shows stands for 2024 and not for the start of its range.
    if (m_dataType == tdtYY && n >= 0 && n <= 99)
        return 2000 + n;
    return n;
}

// Takes the value as text. For numeric kinds the index is worked out first, then the text is
// stored as given, because a matching choice in SetInternalIndex would have put its own text into
// m_value. Example: "24" in a tdtYY section gives index 2024 and value "24".
void TISKnobSection::SetInternalValue(const QString &text)
{
    if (text == m_value)
        return;
    if (IsNumericDataType(m_dataType)) {
        // Empty text becomes -1, which SetInternalIndex turns into the lower limit when that limit
        // is 0 or more and no choice matches.
        const int index = text.isEmpty() ? -1 : ReadNumber(text);
        SetInternalIndex(index);
    }
    m_value = text;
    // When there are choices, this lookup by text has the last word on the index; without choices
    // it returns at once and the index set above stays.
    UpdateSelNode();
    Changed();
}

// Selects by number. Choices are numbered from m_minValue in the order ForEach visits them, and a
// match sets node, value and index together. Without a match just the index is stored and Changed
// is not called, so the value text stays as it was.
void TISKnobSection::SetInternalIndex(int index)
{
    // The value of a check list comes from the ticked nodes, see CheckText, so a single index has
    // no meaning there.
    if (EditorType() == tetDropDownCheckList)
        return;
    // Counted wide: a stored lower limit near the top of the int range must
    // not wrap while the items are walked.
    qint64 count = m_minValue;
    TKnobNode *match = nullptr;
    m_items.ForEach([&](TKnobNode *node) {
        // The counter is compared before it is raised: with a lower limit of 1, index 3 meets
        // counts 1, 2 and 3 and picks the third node. Returning false ends the walk.
        if (count++ == index) {
            match = node;
            return false;
        }
        return true;
    });
    if (match) {
        m_selNode = match;
        // A tree needs the whole path, since equal texts may occur under different parents; other
        // editors show the node's own text.
        m_value = EditorType() == tetDropdownTree ? FullNodeText(match) : match->Text;
        m_itemIndex = index;
        Changed();
        return;
    }
    // An index outside the limits falls back to the lower one: 45 in a section running from 1 to
    // 31 is stored as 1.
    m_itemIndex = (index < m_minValue || index > m_maxValue) ? m_minValue : index;
}

// Finds the node again from the value text, read as a path split at the item separator. With
// choices but no match the index becomes -1; with no choices nothing is touched, so a purely
// numeric section keeps its index.
void TISKnobSection::UpdateSelNode()
{
    if (m_items.Count() == 0)
        return;
    m_selNode = m_items.FindByPath(m_value, m_itemSeparator);
    m_itemIndex = m_selNode ? m_items.PositionOf(m_selNode) : -1;
}

void TISKnobSection::ItemsChanged()
{
    // Kinds from tdtD to tdtYY keep their calendar limits even when they have choices. The test
    // relies on the order of the TIsDataType constants, so a constant inserted there changes which
    // kinds are covered.
    if (m_items.Count() > 0 && (m_dataType < tdtD || m_dataType > tdtYY)) {
        m_minValue = 0;
        m_maxValue = m_items.Count();
    }
    if (EditorType() == tetDropDownCheckList)
        m_value = CheckText();
}

QString TISKnobSection::FullNodeText(const TKnobNode *node) const { return TKnobNodes::FullText(node, m_itemSeparator); }

// Rebuilds the choices from the platform's named colours, each node carrying its colour in Data.
// The old nodes are gone afterwards, so the caller has to look up the selection again.
void TISKnobSection::RefillColors()
{
    m_items.Clear();
    m_selNode = nullptr;
    for (const platform::NamedColor &c : platform::NamedColors()) {
        TKnobNode *node = m_items.Add(QString::fromLatin1(c.name));
        node->Data = knobcolors::ToQColor(knobcolors::TColor(c.value));
    }
}

void TISKnobSection::Validate() { ValidateKind(false); }

// Works in three steps: length limit by kind, then range and alignment by kind, then the index
// pulled into that range. It does not touch the value text and does not call Changed, which is
// left to the callers.
void TISKnobSection::ValidateKind(bool kindChanged)
{
    switch (m_dataType) {
    case tdtString:
        // The length limit is the one setting a text section has of its
        // own; only a change of kind resets it.
        if (kindChanged)
            m_maxLength = 0;
        break;
    case tdtInteger: case tdtDDD: case tdtDDDD: case tdtMMMM:
        m_maxLength = 0;
        break;
    case tdtYYYY:
        m_maxLength = 4;
        break;
    case tdtMultiline: case tdtM: case tdtAP: case tdtAMPM:
        break;
    default:
        // Of the kinds not named above, those before tdtROList in the enumeration get two
        // characters; the later ones keep the length they have.
        if (m_dataType < tdtROList)
            m_maxLength = 2;
        break;
    }

    auto range = [this](int lo, int hi) {
        m_minValue = lo;
        m_maxValue = hi;
    };
    // Alignment is rewritten on each run for the date and time kinds that set it here, so an
    // alignment given to such a section lasts until the next validation.
    switch (m_dataType) {
    case tdtString: case tdtROList: case tdtImage: case tdtImageCaption: case tdtImageMemo:
        // With an empty list the existing limits stay in force.
        if (m_items.Count() > 0) {
            range(0, m_items.Count());
            UpdateSelNode();
        }
        break;
    case tdtD: case tdtDD: range(1, 31); m_alignment = taRightJustify; break;
    case tdtDDD: case tdtDDDD: range(1, 7); m_alignment = taCenter; break;
    case tdtM: case tdtMM: range(1, 12); m_alignment = taRightJustify; break;
    case tdtMMM: case tdtMMMM: range(1, 12); m_alignment = taCenter; break;
    case tdtYY: range(2000, 2099); m_alignment = taRightJustify; break;
    case tdtYYYY: range(1, 9999); m_alignment = taRightJustify; break;
    case tdt24H: case tdt24HH: range(0, 23); m_alignment = taRightJustify; break;
    case tdt12H: case tdt12HH: range(1, 12); m_alignment = taRightJustify; break;
    case tdtAP: case tdtAMPM: case tdtCheck: range(0, 1); break;
    case tdtN: case tdtNN: case tdtS: case tdtSS: range(0, 59); m_alignment = taRightJustify; break;
    case tdtColor:
        // The fill replaces whatever choices the section had, so a colour section with an owner
        // ends up with the colour table even after SetItems.
        if (m_collection && m_collection->Owner()) {
            RefillColors();
            range(0, m_items.Count());
            UpdateSelNode();
        }
        break;
    default:
        break;
    }
    // Example: an index of 31 left from a day section becomes 1 when the kind changes to tdtMM. A
    // tdtROList section is exempt and can keep -1, meaning that its value matches no choice.
    if (m_dataType != tdtROList && (m_itemIndex < m_minValue || m_itemIndex > m_maxValue))
        m_itemIndex = m_minValue;
}

void TISKnobSection::Assign(const TISKnobSection &source)
{
    // Assigning a section to itself would otherwise drop its selected node and report a change
    // that did not happen.
    if (&source == this)
        return;
    m_maxLength = source.m_maxLength;
    m_dataType = source.m_dataType;
    m_width = source.m_width;
    m_alignment = source.m_alignment;
    m_minValue = source.m_minValue;
    m_maxValue = source.m_maxValue;
    m_showBorder = source.m_showBorder;
    m_leftSeparator = source.m_leftSeparator;
    m_rightSeparator = source.m_rightSeparator;
    m_readOnly = source.m_readOnly;
    m_fontColor = source.m_fontColor;
    m_color = source.m_color;
    m_value = source.m_value;
    m_itemIndex = source.m_itemIndex;
    m_items = source.m_items;
    // The source's node belongs to the source's list, so the pointer is not copied. Validate finds
    // the matching node in the copied list for the kinds that look it up there.
    m_selNode = nullptr;
    Validate();
    Changed();
}

// Remembers value and index as a pair for UndoValue; a later call overwrites the earlier pair, so
// there is a single level of undo.
void TISKnobSection::SetUndoValue()
{
    m_undoValue = m_value;
    m_undoIndex = m_itemIndex;
}

void TISKnobSection::UndoValue()
{
    m_value = m_undoValue;
    m_itemIndex = m_undoIndex;
    // UpdateSelNode may set the index to -1, so the restored one is kept aside first.
    const int index = m_itemIndex;
    UpdateSelNode();
    // A section without a matching choice keeps the index it had.
    if (!m_selNode)
        m_itemIndex = index;
    // The owner is asked to show the section again directly, without going through Changed.
    if (m_collection && m_collection->Owner())
        m_collection->Owner()->SectionsRedisplay(Index());
}

// Writes the limits as they are, with no check of the kind and no report to the collection. They
// last until ValidateKind next sets a range for this kind.
void TISKnobSection::SetShownRange(int minValue, int maxValue)
{
    m_minValue = minValue;
    m_maxValue = maxValue;
}

void TISKnobSection::SetShownLength(int maxLength) { m_maxLength = maxLength; }

// Stores the text alone: index and selected node still describe the previous value until one of
// the other setters or UpdateSelNode runs.
void TISKnobSection::SetTypedValue(const QString &text) { m_value = text; }

int TISKnobSection::GetColWidth(int column) const
{
    if (m_columns && column >= 0 && column < int(m_columns->size()))
        return (*m_columns)[size_t(column)].width;
    // Columns without a stored width are 75 wide. Asking does not create the column table, which
    // matters because StoredProperties writes column data just when that table exists.
    return 75;
}

// Creates the table on first use and grows it to hold the column. The column must not be negative,
// which both callers check. The reference is good until the next growth, so use it at once.
TISKnobSection::Column &TISKnobSection::ColumnAt(int column)
{
    if (!m_columns)
        m_columns.emplace(size_t(std::max(m_dropDownColCount, 1)));
    if (column >= int(m_columns->size()))
        m_columns->resize(size_t(column + 1));
    return (*m_columns)[size_t(column)];
}

void TISKnobSection::SetColWidth(int column, int width)
{
    if (column >= 0)
        ColumnAt(column).width = width;
}

TAlignment TISKnobSection::GetColAlignment(int column) const
{
    if (m_columns && column >= 0 && column < int(m_columns->size()))
        return (*m_columns)[size_t(column)].alignment;
    return taLeftJustify;
}

void TISKnobSection::SetColAlignment(int column, TAlignment alignment)
{
    if (column >= 0)
        ColumnAt(column).alignment = alignment;
}

// Builds the value of a check list: the full path of each ticked node, in walking order, joined as
// comma text. The callback returns true so that the walk goes on to the end.
QString TISKnobSection::CheckText() const
{
    QStringList paths;
    m_items.ForEach([&](TKnobNode *node) {
        if (node->StateIndex == kcsChecked)
            paths << FullNodeText(node);
        return true;
    });
    return platform::ToCommaText(paths);
}

// Gives the text that stands for an index in this kind of section, without changing the section.
// Kinds that are not numeric have no such text and return the current value instead.
QString TISKnobSection::IndexText(int index) const
{
    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    auto name = [index](const auto &names) {
        // Day and month names are counted from 1, so index 1 reads element 0; an index outside the
        // list gives an empty string.
        return index >= 1 && index <= int(names.size()) ? names[size_t(index - 1)] : QString();
    };
    switch (m_dataType) {
    case tdtDD: case tdtMM: case tdt24HH: case tdt12HH: case tdtNN: case tdtSS:
        // Two digits with the sign outside the padding: 7 gives "07" and -5 gives "-05". The
        // negation is done in 64 bits because the lowest int has no positive counterpart.
        return index < 0 ? QStringLiteral("-%1").arg(-qint64(index), 2, 10, QLatin1Char('0'))
                         : QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'));
    case tdtDDD: return name(fs.ShortDayNames);
    case tdtDDDD: return name(fs.LongDayNames);
    case tdtMMM: return name(fs.ShortMonthNames);
    case tdtMMMM: return name(fs.LongMonthNames);
    // Keeps the last two digits: 2024 gives "24" and 2005 gives "05". Adding 100 before the second
    // remainder keeps negative input in range, as -1 % 100 is -1 in C++; it gives "99".
    case tdtYY: return QStringLiteral("%1").arg(((index % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
    case tdtYYYY: return QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0'));
    case tdtAP: case tdtAMPM: {
        const TKnobNode *node = index >= 0 ? m_items.NodeAt(index) : nullptr;
        return node ? node->Text : QString();
    }
    default:
        if (!IsNumericDataType(m_dataType))
            return m_value;
        return QString::number(index);
    }
}

// The order of the entries is part of the format when they are read back one by one. DataType
// leads because setting it resets length, range and alignment; ItemSeparator precedes Data and
// Value because paths are split with it.
QList<QPair<QString, QVariant>> TISKnobSection::StoredProperties() const
{
    QList<QPair<QString, QVariant>> p;
    p << qMakePair(QStringLiteral("DataType"), QVariant(int(m_dataType)))
      << qMakePair(QStringLiteral("DropDownColCount"), QVariant(m_dropDownColCount))
      << qMakePair(QStringLiteral("DropDownStructureCol"), QVariant(m_dropDownStructureCol))
      << qMakePair(QStringLiteral("ItemSeparator"), QVariant(m_itemSeparator))
      << qMakePair(QStringLiteral("BorderColor"), QVariant(m_borderColor))
      << qMakePair(QStringLiteral("Color"), QVariant(m_color))
      << qMakePair(QStringLiteral("FontColor"), QVariant(m_fontColor))
      << qMakePair(QStringLiteral("PasswordChar"), QVariant(int(m_passwordChar.unicode())))
      << qMakePair(QStringLiteral("ReadOnly"), QVariant(m_readOnly));
    if (!m_leftSeparator.isEmpty())
        p << qMakePair(QStringLiteral("LeftSeparator"), QVariant(m_leftSeparator));
    if (!m_rightSeparator.isEmpty())
        p << qMakePair(QStringLiteral("RightSeparator"), QVariant(m_rightSeparator));
    p << qMakePair(QStringLiteral("ShowBorder"), QVariant(m_showBorder));
    if (m_dataType == tdtInteger)
        p << qMakePair(QStringLiteral("MinValue"), QVariant(m_minValue))
          << qMakePair(QStringLiteral("MaxValue"), QVariant(m_maxValue));
    if (m_dataType == tdtString)
        p << qMakePair(QStringLiteral("MaxLength"), QVariant(m_maxLength));
    p << qMakePair(QStringLiteral("Alignment"), QVariant(int(m_alignment)));
    // The choices come before the value, so that reading the value finds
    // its node.
    if (m_dataType != tdtColor)
        p << qMakePair(QStringLiteral("Data"), QVariant(m_items.SaveToBytes()));
    p << qMakePair(QStringLiteral("Value"), QVariant(m_value))
      << qMakePair(QStringLiteral("Width"), QVariant(m_width))
      << qMakePair(QStringLiteral("ItemIndex"), QVariant(m_itemIndex))
      << qMakePair(QStringLiteral("CustomDrawOn"), QVariant(m_customDrawOn))
      << qMakePair(QStringLiteral("TickColor"), QVariant(m_tickColor))
      << qMakePair(QStringLiteral("BtnImageType"), QVariant(int(m_btnImageType)));
    if (m_columns) {
        QList<int> widths, alignments;
        // Writes as many columns as DropDownColCount says, whatever the size of the table; columns
        // the table lacks are written with the default width and left alignment.
        for (int c = 0; c < m_dropDownColCount; ++c) {
            widths << GetColWidth(c);
            alignments << int(GetColAlignment(c));
        }
        p << qMakePair(QStringLiteral("ColWidths"), QVariant::fromValue(widths))
          << qMakePair(QStringLiteral("ColAlignments"), QVariant::fromValue(alignments));
    }
    return p;
}

// Applies one stored property through its ordinary setter, with the same checks and notifications
// as a change at run time. Returns false for an unknown name or a value that is rejected, in which
// case the section is left as it was.
bool TISKnobSection::ReadProperty(const QString &name, const QVariant &value)
{
    auto toInt = [&value](int &out) {
        bool ok = false;
        out = value.toInt(&ok);
        return ok;
    };
    // Whole-number properties that take any value.
    using IntSetter = void (TISKnobSection::*)(int);
    static const std::pair<QStringView, IntSetter> intSetters[] = {
        {u"DropDownColCount", &TISKnobSection::SetDropDownColCount},
        {u"DropDownStructureCol", &TISKnobSection::SetDropDownStructureCol},
        {u"MinValue", &TISKnobSection::SetMinValue},
        {u"MaxValue", &TISKnobSection::SetMaxValue},
        {u"MaxLength", &TISKnobSection::SetMaxLength},
        {u"Width", &TISKnobSection::SetWidth},
        {u"ItemIndex", &TISKnobSection::SetInternalIndex},
    };
    int n = 0;
    for (const auto &[property, setter] : intSetters) {
        if (name == property) {
            if (!toInt(n))
                return false;
            (this->*setter)(n);
            return true;
        }
    }
    if (name == u"DataType") {
        // The number is checked before the cast, so that no value outside the enumeration reaches
        // the switches in ValidateKind.
        if (!toInt(n) || n < 0 || n > tdtImageMemo)
            return false;
        SetDataType(TIsDataType(n));
    } else if (name == u"ItemSeparator") {
        SetItemSeparator(value.toString());
    } else if (name == u"BorderColor" || name == u"Color" || name == u"FontColor" || name == u"TickColor") {
        if (!value.canConvert<QColor>()) return false;
        const QColor c = value.value<QColor>();
        if (name == u"BorderColor") SetBorderColor(c);
        else if (name == u"Color") SetColor(c);
        else if (name == u"FontColor") SetFontColor(c);
        else SetTickColor(c);
    } else if (name == u"PasswordChar") {
        // A QChar holds one 16-bit unit, hence the upper bound.
        if (!toInt(n) || n < 0 || n > 0xFFFF) return false;
        SetPasswordChar(QChar(n));
    } else if (name == u"ReadOnly") {
        SetReadOnly(value.toBool());
    } else if (name == u"LeftSeparator") {
        SetLeftSeparator(value.toString());
    } else if (name == u"RightSeparator") {
        SetRightSeparator(value.toString());
    } else if (name == u"ShowBorder") {
        SetShowBorder(value.toBool());
    } else if (name == u"Alignment") {
        if (!toInt(n) || n < 0 || n > taCenter) return false;
        SetAlignment(TAlignment(n));
    } else if (name == u"Data") {
        // Loaded into a local list first, so a failed load leaves the present choices untouched.
        TKnobNodes nodes;
        if (!nodes.LoadFromBytes(value.toByteArray()))
            return false;
        SetItems(nodes);
    } else if (name == u"Value") {
        SetInternalValue(value.toString());
    } else if (name == u"CustomDrawOn") {
        SetCustomDrawOn(value.toBool());
    } else if (name == u"BtnImageType") {
        if (!toInt(n) || n < 0 || n > oiChange) return false;
        SetBtnImageType(TTolvPlugImageType(n));
    } else if (name == u"ColWidths" || name == u"ColAlignments") {
        const QList<int> list = value.value<QList<int>>();
        for (int c = 0; c < list.size(); ++c) {
            if (name == u"ColWidths")
                SetColWidth(c, list[c]);
            else if (list[c] >= 0 && list[c] <= taCenter)
                SetColAlignment(c, TAlignment(list[c]));
        }
    } else {
        return false;
    }
    return true;
}
