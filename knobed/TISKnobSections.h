#pragma once
// The sections of one sectioned edit, with the text of the whole control
// (reading and writing it per editor preset), the presets themselves, the
// date/time format scanner and the painter that draws one section value into
// a rectangle (also used by grids that paint cells with a section's look).
#include "knobed/KnobTypes.h"
#include "knobed/TISKnobSection.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QDataStream;
class QPainter;

// Pictures drawn in image sections, all of one size.
struct TKnobImageList {
    int Width = 16;
    int Height = 16;
    QList<QPixmap> Images;
    int Count() const { return int(Images.size()); }
};

// What a collection needs from the control that shows it. A collection used
// for painting grid cells has no owner.
class TISKnobSectionsOwner
{
public:
    virtual QColor SectionsDefaultColor() const = 0;
    virtual QColor SectionsDefaultFontColor() const = 0;
    virtual bool SectionsOwnerLoading() const = 0;
    // Stores the editor type without rebuilding anything.
    virtual void SectionsEditorTypeStored(TEditorType type) = 0;
    virtual void SectionsSetRightAligned(bool value) = 0;
    virtual void SectionsSetSpacing(int value) = 0;
    // A section's properties changed (index), or the whole collection (-1).
    virtual void SectionsChanged(int index) = 0;
    // Shows the section's value again (after an undo).
    virtual void SectionsRedisplay(int index) = 0;

protected:
    ~TISKnobSectionsOwner() = default;
};

class TISKnobSections
{
public:
    explicit TISKnobSections(TISKnobSectionsOwner *owner = nullptr);
    ~TISKnobSections();
    TISKnobSections(const TISKnobSections &) = delete;
    TISKnobSections &operator=(const TISKnobSections &) = delete;

    TISKnobSectionsOwner *Owner() const { return m_owner; }
    int Count() const { return int(m_sections.size()); }
    // None for an index outside the collection.
    TISKnobSection *Getsection(int index) const;
    int IndexOf(const TISKnobSection *section) const;
    TISKnobSection *AddSection();
    void RemoveSection(int index);
    void Clear();

    QString GetText() const;
    // Raises knobtext::EConvertError when the text is not the number, date
    // or time the preset reads.
    void SetText(const QString &text);
    void GetTranslatedText(QString &result) const { result += GetText(); }
    void ScanText(const QString &text);
    void ScanDateTimeString(const QString &format, bool monthNames, bool hours24);
    void RebuildEditors(TEditorType type);
    void SetEditorType(TEditorType type) { m_editorType = type; }
    TEditorType EditorType() const { return m_editorType; }
    bool Rebuilding() const { return m_rebuilding; }
    bool Updating() const { return m_updating; }

    // Change notification of a section, or of the whole collection (none).
    void Update(TISKnobSection *section);

    // Paints section `index` with `text` (or its own value) into `rect`.
    void DrawEditorImage(QPainter &canvas, const QString &text, QRect rect, int index, bool focused,
                         bool ctl3D, bool rightToLeft, bool useText, bool noBackground,
                         const TKnobImageList *images) const;
    static void DrawColor(QPainter &canvas, const QColor &color, QRect &swatch, const QRect &cell);
    static void Drawimage(QPainter &canvas, const TKnobImageList *images, bool rightToLeft, QRect &rect,
                          int imageIndex);

    // All sections with their stored properties; Load replaces the sections
    // and returns false (leaving them as they were) on unreadable data.
    void SaveToStream(QDataStream &out) const;
    bool LoadFromStream(QDataStream &in);

private:
    friend class TISKnobSection;
    TISKnobSection *AddBuilt(TIsDataType type, TAlignment alignment);
    void SetDateParts(const QDateTime &value);
    void SetTimeParts(const QTime &value);
    void SetSpacing(int value);

    TISKnobSectionsOwner *m_owner;
    std::vector<std::unique_ptr<TISKnobSection>> m_sections;
    TEditorType m_editorType = tetSimple;
    bool m_rebuilding = false;
    bool m_updating = false;
};
