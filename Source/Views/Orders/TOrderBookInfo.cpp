/*
 * Moves the description of an order book view between three forms: a live view, the fields in
 * memory, and a block of component text. The constructor copies a view's state into the fields and
 * setup() gives part of it back to another view. Write() and Read() are the two directions of the
 * text form and must agree on property names and kinds of value, while the view set functions
 * repeat them block by block. The two fonts stay unset until a view, a setter, a text or the first
 * reader fills them, and then keep that value.
 */
#include "Source/Views/Orders/TOrderBookInfo.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/TFilterControl.h"
#include "tolvlib/tolvLog.h"

#include <limits>

namespace {

const QString kClassName = QStringLiteral("TOrderBookInfo");
const QString kInvalidValue = QStringLiteral("Invalid property value");

// Read() casts a position in kFormTypes straight to TFormType and Write() indexes the table by the
// enum's number, so its order must follow the enum. The view types are mapped one by one instead.
const char *const kViewTypes[] = {"vGrid", "vTree"};
const char *const kFormTypes[] = {"ftNormal", "ftQuick", "ftWork", "ftStore"};

// Compares without regard to case, so "FTWORK" is found at 2 in kFormTypes. The size comes from
// the array's type, so a lengthened table is searched in full.
template <size_t N>
int IndexOf(const char *const (&names)[N], const QString &name)
{
    for (size_t i = 0; i < N; ++i)
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

TOrderBookInfo::TOrderBookInfo(QObject *, TOrderBookBaseView *view) : m_view(view)
{
    // Without a view the fields keep the defaults of their declarations and both fonts stay unset,
    // which is the state Read() starts from in ReadViewSet().
    if (!view)
        return;
    const QRect bounds = view->geometry();
    Top = bounds.top();
    Left = bounds.left();
    Height = bounds.height();
    Width = bounds.width();
    OBClassName = QString::fromLatin1(view->metaObject()->className());
    if (view->Filter())
        Filter = view->Filter()->toString();
    ViewName = view->ViewName;
    ViewType = view->ViewType;
    ColNames = view->getColumnHeader();
    // A QFont carries no colour, so the body font is stored with the window text colour; the
    // title's colour is asked of the view separately.
    m_obFont = TStoredFont::FromQFont(view->getfont(), platform::clWindowText);
    m_headFont = TStoredFont::FromQFont(view->GetTitleFont(), view->GetTitleFontColor());
    SortOrder = view->getSortedField();
    ColWidth = view->getColWidth();
    Formtype = view->FormType();
    isNeedSort = view->isNeedSort;
    FMultiSortAsc = view->FMultiSortAsc;
}

void TOrderBookInfo::setup(TOrderBookBaseView *view) const
{
    if (!view)
        return;
    // Qt takes x, y, width, height, which is not the order in which the fields are declared and
    // written.
    view->setGeometry(Left, Top, Width, Height);
    // Handed over even when empty, unlike in Write(), which leaves an empty filter out.
    if (view->Filter())
        view->Filter()->fromString(Filter);
    view->ViewName = ViewName;
    view->setfont(OBFont().ToQFont());
    view->SetTitleFont(HeadFont().ToQFont(), HeadFont().Color);
    view->SetFormType(Formtype);
}

TStoredFont TOrderBookInfo::DefaultFont()
{
    return TStoredFont();
}

// Looked up in two steps: "Preference" holds the names of the font and colour sections in use, and
// the values are then read from those sections.
TStoredFont TOrderBookInfo::ConfiguredTitleFont()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString fontSection = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("FontStyle"));
    const QString colorSection = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    return TStoredFont::FromQFont(config->GetFontValue(fontSection, QStringLiteral("TitleFont")),
                                  config->GetColorValue(colorSection, QStringLiteral("TitleFontColor")));
}

const TStoredFont &TOrderBookInfo::OBFont() const
{
    if (!m_obFont)
        m_obFont = DefaultFont();
    return *m_obFont;
}

// The configured font is taken once, at the first call; a later change of the configuration does
// not reach this description.
const TStoredFont &TOrderBookInfo::HeadFont() const
{
    if (!m_headFont)
        m_headFont = ConfiguredTitleFont();
    return *m_headFont;
}

// Both fonts are fetched through their getters, so one that was unset is filled and written out: a
// description read back from this text no longer follows the configured title font. Name and Tag
// are not written, though Read() accepts them.
void TOrderBookInfo::Write(TComponentTextWriter &writer) const
{
    writer.BeginObject(kClassName);
    writer.Ident(QStringLiteral("ViewType"), QString::fromLatin1(kViewTypes[ViewType == vTree ? 1 : 0]));
    writer.Integer(QStringLiteral("Top"), Top);
    writer.Integer(QStringLiteral("Left"), Left);
    writer.Integer(QStringLiteral("Height"), Height);
    writer.Integer(QStringLiteral("Width"), Width);
    if (!Filter.isEmpty())
        writer.String(QStringLiteral("Filter"), Filter);
    if (!ViewName.isEmpty())
        writer.String(QStringLiteral("ViewName"), ViewName);
    if (!OBClassName.isEmpty())
        writer.String(QStringLiteral("OBClassName"), OBClassName);
    writer.Strings(QStringLiteral("ColNames.Strings"), ColNames);
    writer.Strings(QStringLiteral("SortOrder.Strings"), SortOrder);
    writer.Strings(QStringLiteral("ColWidth.Strings"), ColWidth);
    OBFont().Write(writer, QStringLiteral("OBFont."));
    // The clamp keeps the index inside the table: a form type of 7 would be written as "ftStore",
    // one of -1 as "ftNormal".
    writer.Ident(QStringLiteral("Formtype"), QString::fromLatin1(kFormTypes[std::clamp(int(Formtype), 0, 3)]));
    writer.Ident(QStringLiteral("isNeedSort"), isNeedSort ? QStringLiteral("True") : QStringLiteral("False"));
    writer.Ident(QStringLiteral("FMultiSortAsc"), FMultiSortAsc ? QStringLiteral("True") : QStringLiteral("False"));
    HeadFont().Write(writer, QStringLiteral("HeadFont."));
    writer.EndObject();
}

QString TOrderBookInfo::ToText() const
{
    TComponentTextWriter writer;
    Write(writer);
    return writer.Text();
}

// Properties may come in any order, and a repeated one overwrites the earlier value. Those the
// text lacks keep what the object already holds, so a fresh object is needed for each block. A
// failure leaves the properties before it already applied.
bool TOrderBookInfo::Read(const TTextObject &object, QString &error)
{
    using TKind = TTextValue::TKind;
    if (object.ClassName.compare(kClassName, Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("Class %1 not found").arg(object.ClassName);
        return false;
    }
    if (object.ChildCount > 0) {
        error = QStringLiteral("A TOrderBookInfo holds no components");
        return false;
    }
    // A "Name" property further down replaces the name from the block's heading.
    Name = object.Name;
    for (const TTextProperty &property : object.Properties) {
        const QString &name = property.Name;
        const TTextValue &value = property.Value;
        const auto is = [&](const char *word) { return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
        // Each of these helpers leaves its field alone when the value is of the wrong kind. A
        // number beyond 32 bits, such as 3000000000, is refused rather than cut to fit.
        const auto integer = [&](int &field) {
            if (value.Kind != TKind::Integer || value.Integer < std::numeric_limits<qint32>::min() ||
                value.Integer > std::numeric_limits<qint32>::max())
                return false;
            field = int(value.Integer);
            return true;
        };
        const auto text = [&](QString &field) {
            if (value.Kind != TKind::String)
                return false;
            field = value.Text;
            return true;
        };
        const auto list = [&](QStringList &field) {
            if (value.Kind != TKind::Strings)
                return false;
            field = value.Items;
            return true;
        };
        const auto flag = [&](bool &field) {
            if (value.Kind != TKind::Ident)
                return false;
            if (value.Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                field = true;
            else if (value.Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                field = false;
            else
                return false;
            return true;
        };
        bool ok = false;
        if (is("ViewType")) {
            const int index = value.Kind == TKind::Ident ? IndexOf(kViewTypes, value.Text) : -1;
            ok = index >= 0;
            if (ok)
                ViewType = index == 1 ? vTree : vGrid;
        } else if (is("Top")) {
            ok = integer(Top);
        } else if (is("Left")) {
            ok = integer(Left);
        } else if (is("Height")) {
            ok = integer(Height);
        } else if (is("Width")) {
            ok = integer(Width);
        } else if (is("Filter")) {
            ok = text(Filter);
        } else if (is("ViewName")) {
            ok = text(ViewName);
        } else if (is("OBClassName")) {
            ok = text(OBClassName);
        } else if (is("ColNames.Strings")) {
            ok = list(ColNames);
        } else if (is("SortOrder.Strings")) {
            ok = list(SortOrder);
        } else if (is("ColWidth.Strings")) {
            ok = list(ColWidth);
        } else if (is("Formtype")) {
            const int index = value.Kind == TKind::Ident ? IndexOf(kFormTypes, value.Text) : -1;
            ok = index >= 0;
            if (ok)
                Formtype = TFormType(index);
        } else if (is("isNeedSort")) {
            ok = flag(isNeedSort);
        } else if (is("FMultiSortAsc")) {
            ok = flag(FMultiSortAsc);
        } else if (is("Name")) {
            ok = text(Name);
        } else if (is("Tag")) {
            // The helper fills an int while Tag is wider, hence the local; tags are thereby held
            // to the 32-bit range too.
            int tag = 0;
            ok = integer(tag);
            Tag = tag;
        } else if (name.startsWith(QLatin1String("OBFont."), Qt::CaseInsensitive) ||
                   name.startsWith(QLatin1String("HeadFont."), Qt::CaseInsensitive)) {
            const bool head = name.startsWith(QLatin1String("HeadFont."), Qt::CaseInsensitive);
            std::optional<TStoredFont> &font = head ? m_headFont : m_obFont;
            // Each font property arrives on its own, so the first one lays down a complete font
            // and the next ones change that same font. What the text does not mention keeps the
            // default's value.
            if (!font)
                font = head ? ConfiguredTitleFont() : DefaultFont();
            // Passes on the part after the first dot, so "HeadFont.Color" arrives as "Color". The
            // font reports its own reason on failure.
            if (!font->Read(name.mid(name.indexOf(u'.') + 1), value, error))
                return false;
            // ok is still false here, so going on to the check below would refuse a font property
            // that was read well.
            continue;
        } else {
            // One unknown name refuses the whole block, so a property added to Write() needs its
            // branch here as well.
            error = QStringLiteral("Property %1 does not exist").arg(name);
            return false;
        }
        if (!ok) {
            error = kInvalidValue;
            return false;
        }
    }
    return true;
}

// Null entries are passed over, so the text can hold fewer blocks than the list has entries.
QString TOrderBookInfo::WriteViewSet(const std::vector<std::unique_ptr<TOrderBookInfo>> &infos)
{
    TComponentTextWriter writer;
    for (const auto &info : infos)
        if (info)
            info->Write(writer);
    return writer.Text();
}

// Appends to infos without clearing it. Of three well-formed blocks whose second has an unknown
// property, two are added and the result is still true: refused blocks show only in the log.
bool TOrderBookInfo::ReadViewSet(const QString &text, std::vector<std::unique_ptr<TOrderBookInfo>> &infos,
                                 QString *error)
{
    TComponentTextReader reader(text);
    TTextObject object;
    while (reader.Next(object)) {
        auto info = std::make_unique<TOrderBookInfo>();
        QString reason;
        if (!info->Read(object, reason)) {
            tolvLogMsg(QStringLiteral("Cannot convert object from stream: ") + reason, tolvLogError);
            continue;
        }
        infos.push_back(std::move(info));
    }
    // The loop ends both at the end of the text and at a form error; only the reader's error text
    // tells them apart. It is handed over on success too, then empty.
    if (error)
        *error = reader.Error();
    return reader.Error().isEmpty();
}
