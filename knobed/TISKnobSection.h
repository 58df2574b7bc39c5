#pragma once
// One section of the sectioned edit: its kind of value, range, separators,
// colours and list of choices, and the value itself (as text and as item
// index). Sections live in a TISKnobSections collection, which owns them.
#include "knobed/KnobTypes.h"
#include "knobed/TKnobNodes.h"

#include <QChar>
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

class TISKnobSections;

class TISKnobSection
{
public:
    explicit TISKnobSection(TISKnobSections *collection = nullptr);
    ~TISKnobSection();
    TISKnobSection(const TISKnobSection &) = delete;
    TISKnobSection &operator=(const TISKnobSection &) = delete;

    TISKnobSections *Collection() const { return m_collection; }
    int Index() const;

    // Published properties; every setter notifies the owner when the value changes.
    TIsDataType DataType() const { return m_dataType; }
    void SetDataType(TIsDataType value);
    int DropDownColCount() const { return m_dropDownColCount; }
    void SetDropDownColCount(int value);
    int DropDownStructureCol() const { return m_dropDownStructureCol; }
    void SetDropDownStructureCol(int value);
    QString ItemSeparator() const { return m_itemSeparator; }
    void SetItemSeparator(const QString &value);
    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor &value);
    QColor Color() const { return m_color; }
    void SetColor(const QColor &value);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &value);
    QChar PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(QChar value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    QString LeftSeparator() const { return m_leftSeparator; }
    void SetLeftSeparator(const QString &value);
    QString RightSeparator() const { return m_rightSeparator; }
    void SetRightSeparator(const QString &value);
    bool ShowBorder() const { return m_showBorder; }
    void SetShowBorder(bool value);
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value);          // whole-number sections only
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value);          // whole-number sections only
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);         // text sections only
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    const TKnobNodes &Items() const { return m_items; }
    // Changes the choices in place; call ItemsChanged afterwards.
    TKnobNodes &MutableItems() { return m_items; }
    void SetItems(const TKnobNodes &items);
    QString Value() const { return m_value; }
    void SetValue(const QString &value) { SetInternalValue(value); }
    int Width() const { return m_width; }
    void SetWidth(int value);
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int value) { SetInternalIndex(value); }
    bool CustomDrawOn() const { return m_customDrawOn; }
    void SetCustomDrawOn(bool value);
    QColor TickColor() const { return m_tickColor; }
    void SetTickColor(const QColor &value);
    TTolvPlugImageType BtnImageType() const { return m_btnImageType; }
    void SetBtnImageType(TTolvPlugImageType value);

    // The choice matching the value, or none.
    TKnobNode *SelNode() const { return m_selNode; }

    // Raises knobtext::EConvertError for a numeric section given a text
    // that is no number; the section is then left unchanged.
    void SetInternalValue(const QString &text);
    void SetInternalIndex(int index);
    void UpdateSelNode();
    void ItemsChanged();
    QString FullNodeText(const TKnobNode *node) const;
    int GetRealMaxValue() const { return m_items.Count(); }
    void Validate();
    void Assign(const TISKnobSection &source);

    void SetUndoValue();
    void UndoValue();

    // For the editing control, which shows the section again itself: these
    // apply to every kind, skip the range rules and announce nothing.
    // The range the editor allows (a day section narrowed to its month, a
    // list section to its choices).
    void SetShownRange(int minValue, int maxValue);
    // The length limit that fits the editor's width.
    void SetShownLength(int maxLength);
    // The value text as typed (a day or month name, or its digit); the item
    // index and the current choice are left to the caller.
    void SetTypedValue(const QString &text);

    int GetColWidth(int column) const;
    void SetColWidth(int column, int width);
    TAlignment GetColAlignment(int column) const;
    void SetColAlignment(int column, TAlignment alignment);

    // Comma text of the paths of every checked choice.
    QString CheckText() const;
    // The value text that shows the given item index: two digits for the
    // two-digit kinds, day and month names, years, AM/PM item texts; text
    // kinds keep their value.
    QString IndexText(int index) const;

    // Stored properties as name/value pairs, in streaming order.
    QList<QPair<QString, QVariant>> StoredProperties() const;
    // False for an unknown name or a value of the wrong kind. Raises
    // knobtext::EConvertError for a numeric value text that is no number.
    bool ReadProperty(const QString &name, const QVariant &value);

private:
    friend class TISKnobSections;
    struct Column {
        int width = 75;
        TAlignment alignment = taLeftJustify;
    };

    // The column's settings, made (with those before it) on first use.
    Column &ColumnAt(int column);
    void Changed();
    // Stores a property value; a value that differs is announced.
    template <typename T>
    void Set(T &field, const T &value)
    {
        if (!(field == value)) {
            field = value;
            Changed();
        }
    }
    // The same for a limit that only applies while `applies`: the value is
    // checked against it before it is announced.
    template <typename T>
    void SetLimit(bool applies, T &field, const T &value)
    {
        if (applies && !(field == value)) {
            field = value;
            Validate();
            Changed();
        }
    }
    void ValidateKind(bool kindChanged);
    void RefillColors();
    int ReadNumber(const QString &text) const;
    TEditorType EditorType() const;

    TISKnobSections *m_collection = nullptr;
    TIsDataType m_dataType = tdtInteger;
    int m_dropDownColCount = 1;
    int m_dropDownStructureCol = 0;
    QString m_itemSeparator = QStringLiteral(".");
    QColor m_borderColor = QColor(0, 0, 0);
    QColor m_color;
    QColor m_fontColor;
    QChar m_passwordChar = QChar(0);
    bool m_readOnly = false;
    QString m_leftSeparator;
    QString m_rightSeparator;
    bool m_showBorder = false;
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_maxLength = 0;
    TAlignment m_alignment = taCenter;
    TKnobNodes m_items;
    QString m_value;
    int m_width = 0;
    int m_itemIndex = -1;
    bool m_customDrawOn = false;
    QColor m_tickColor = QColor(32, 180, 16);
    TTolvPlugImageType m_btnImageType = oiNull;

    TKnobNode *m_selNode = nullptr;
    QString m_undoValue;
    int m_undoIndex = -1;
    std::optional<std::vector<Column>> m_columns;
};
