#pragma once
// The stored description of one order book view: where it stands, its
// filter, name, columns, sort, widths, fonts and form type. It is taken
// from a live view when the window's layout is saved, written in the
// component text form (TComponentText.h), read back when the layout is
// restored and given back to a new view.
//
// Text form of one description: a block "object TOrderBookInfo" ... "end",
// the properties in this order: ViewType, Top, Left, Height, Width, Filter,
// ViewName, OBClassName (the three texts only when not empty), the lists
// ColNames, SortOrder, ColWidth ("Name.Strings = (...)", only when they
// hold entries), the font OBFont, Formtype, isNeedSort, FMultiSortAsc and
// the font HeadFont. A view set is such blocks one after the other.
//
// A font that a text does not carry reads as the platform's default font
// (OBFont) or as the configured title font and colour (HeadFont: "TitleFont"
// of the font section "Preference"/"FontStyle", "TitleFontColor" of the
// colour section "Preference"/"Color").
#include "Source/Views/Orders/TComponentText.h"
#include "Source/Views/Orders/TOrderBookBaseView.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TOrderBookInfo
{
public:
    // Takes everything from the view when one is given; the owner is not
    // used (descriptions are kept by their container).
    explicit TOrderBookInfo(QObject *owner = nullptr, TOrderBookBaseView *view = nullptr);

    // Bounds, filter, name, fonts and form type; the rest is the
    // container's to apply around this call.
    void setup(TOrderBookBaseView *view) const;

    TOBVViewType ViewType = vGrid;
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
    QString Filter;
    QString ViewName;
    // Class of the view it was taken from; never applied.
    QString OBClassName;
    QStringList ColNames;
    QStringList SortOrder;
    QStringList ColWidth;
    TFormType Formtype = ftNormal;
    bool isNeedSort = false;
    bool FMultiSortAsc = false;
    // The inherited component name and tag; empty and 0 here.
    QString Name;
    qint64 Tag = 0;

    // Made on first read when the description holds none.
    const TStoredFont &OBFont() const;
    const TStoredFont &HeadFont() const;
    void SetOBFont(const TStoredFont &font) { m_obFont = font; }
    void SetHeadFont(const TStoredFont &font) { m_headFont = font; }

    // The view the description was taken from (not stored).
    TOrderBookBaseView *SourceView() const { return m_view.data(); }

    void Write(TComponentTextWriter &writer) const;
    QString ToText() const;
    // One block's values; false with the reason on the first property that
    // cannot be read (the description is then not to be used).
    bool Read(const TTextObject &object, QString &error);

    // A view set: the blocks one after the other.
    static QString WriteViewSet(const std::vector<std::unique_ptr<TOrderBookInfo>> &infos);
    // Reads block after block. A block that cannot be read is skipped and
    // logged ("Cannot convert object from stream: " and the reason, error
    // level). False, with the reason, when the text is not in the
    // component text form; what was read before that stays in infos.
    static bool ReadViewSet(const QString &text, std::vector<std::unique_ptr<TOrderBookInfo>> &infos,
                            QString *error = nullptr);

    // The platform's default font and the configured title font.
    static TStoredFont DefaultFont();
    static TStoredFont ConfiguredTitleFont();

private:
    mutable std::optional<TStoredFont> m_obFont;
    mutable std::optional<TStoredFont> m_headFont;
    QPointer<TOrderBookBaseView> m_view;
};
