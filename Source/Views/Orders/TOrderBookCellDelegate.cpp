#include "Source/Views/Orders/TOrderBookCellDelegate.h"

#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "knobed/TTolvPlug.h"
#include "platform/Colors.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

const QLatin1String kColorTag("<Color=");

// Where the leading tag ends ('>'), or -1 without one.
qsizetype TagEnd(const QString &text)
{
    return text.startsWith(kColorTag, Qt::CaseInsensitive) ? text.indexOf(u'>') : -1;
}

} // namespace

QColor TOrderBookCellDelegate::ColorNamed(const QString &name)
{
    platform::TColor color;
    if (platform::TryStringToColor(name, color))
        return platform::ToQColor(color);
    return QColor::fromString(name);
}

QColor TOrderBookCellDelegate::SplitColorTag(const QString &text, QString *rest)
{
    const qsizetype end = TagEnd(text);
    if (end < 0) {
        if (rest)
            *rest = text;
        return {};
    }
    const QString name = text.mid(kColorTag.size(), end - kColorTag.size()).trimmed();
    if (rest)
        *rest = text.mid(end + 1);
    return ColorNamed(name);
}

QColor TOrderBookCellDelegate::TagColor(const QString &name) const
{
    if (const auto at = m_tagColors.constFind(name); at != m_tagColors.cend())
        return *at;
    // A few scheme colours in practice; bounded all the same.
    if (m_tagColors.size() >= 1024)
        m_tagColors.clear();
    const QColor color = ColorNamed(name);
    m_tagColors.insert(name, color);
    return color;
}

void TOrderBookCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // As SplitColorTag, with the tag's colour remembered by name.
    const qsizetype end = TagEnd(option->text);
    if (end < 0)
        return;
    const QColor color = TagColor(option->text.mid(kColorTag.size(), end - kColorTag.size()).trimmed());
    option->text = option->text.mid(end + 1);
    if (color.isValid())
        option->palette.setColor(QPalette::Text, color);
}

void TOrderBookCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TOrderBookGridModel *>(index.model());
    const int kind = model ? model->ColumnKind(index.column()) : index.data(TOrderBookGridModel::KindRole).toInt();
    if (kind != tdtCheck && kind != tdtButton) {
        // A selected row or the focus cell: the style lays the cell out.
        const QStyle::State own = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing;
        if (model && !(option.state & own) && !(option.features & QStyleOptionViewItem::WrapText))
            PaintPlainText(painter, option, index, *model);
        else
            PaintText(painter, option, index);
        return;
    }
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    if (kind == tdtCheck) {
        QStyleOptionButton box;
        box.rect = option.rect;
        const int side = std::min(option.rect.height() - 2, 13);
        box.rect = QRect(option.rect.center().x() - side / 2, option.rect.center().y() - side / 2, side, side);
        // A tick cell reads "1" when ticked.
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ||
                            index.data(Qt::DisplayRole).toString() == QLatin1String("1");
        box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
        return;
    }
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.text = index.data(TOrderBookGridModel::CaptionRole).toString();
    const auto image = TTolvPlugImageType(index.data(TOrderBookGridModel::ImageRole).toInt());
    if (const QImage *picture = TTolvPlug::GetInstanse().GetImage(image)) {
        button.icon = QIcon(QPixmap::fromImage(*picture));
        button.iconSize = QSize(12, 12);
    }
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

const QStaticText &TOrderBookCellDelegate::LaidOut(const QString &text, const QFont &font) const
{
    // Texts laid out in another font are of no more use; a bounded store,
    // emptied when full, holds what a few screens of rows show.
    constexpr qsizetype kKept = 8192;
    if (font != m_laidOutFont || m_laidOut.size() >= kKept || m_laidOutCut.size() >= kKept) {
        m_laidOut.clear();
        m_laidOutCut.clear();
        m_laidOutFont = font;
    }
    auto at = m_laidOut.find(text);
    if (at == m_laidOut.end()) {
        // The text may view a cell's characters: the store keeps its own.
        const QString owned(text.constData(), text.size());
        QStaticText laidOut(owned);
        // Never markup: a cell is plain text whatever it holds.
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font);
        at = m_laidOut.insert(owned, laidOut);
    }
    return *at;
}

const QStaticText &TOrderBookCellDelegate::LaidOutCut(const QStyleOptionViewItem &option, const QString &text,
                                                      int width) const
{
    // Asked after LaidOut, which dropped what another font laid out.
    const int cut = width * 4 + int(option.textElideMode);
    auto at = m_laidOutCut.find(std::pair<QString, int>(text, cut));
    if (at == m_laidOutCut.end()) {
        QStaticText laidOut(option.fontMetrics.elidedText(text, option.textElideMode, width));
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), option.font);
        at = m_laidOutCut.insert(std::pair<QString, int>(QString(text.constData(), text.size()), cut), laidOut);
    }
    return *at;
}

void TOrderBookCellDelegate::DrawText(QPainter *painter, const QStyleOptionViewItem &option, QStyle *style,
                                      const QString &text, const QColor &color, Qt::Alignment alignment) const
{
    // The text where and in the colour the style puts it: the cell less
    // the focus margin, the cell's alignment, the selected text colour on
    // a selected row, else the tag's colour or the grid's text colour.
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setPen(color.isValid() && !selected
                        ? color
                        : option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const QStaticText *laidOut = &LaidOut(text, option.font);
    // Too wide for its column: cut as the style cuts it.
    if (laidOut->size().width() > textRect.width())
        laidOut = &LaidOutCut(option, text, textRect.width());
    const QSize size = laidOut->size().toSize();
    painter->drawStaticText(QStyle::alignedRect(option.direction, alignment, size, textRect).topLeft(), *laidOut);
    painter->restore();
}

void TOrderBookCellDelegate::PaintText(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const bool plain = opt.icon.isNull() &&
                       !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText)) &&
                       !opt.text.contains(u'\n') && !(opt.state & QStyle::State_Editing);
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    const QString text = opt.text;
    opt.text.clear();
    // Ground and selection as the style draws them; the one cell with the
    // focus goes the style's whole way for its focus frame.
    if (opt.state & QStyle::State_HasFocus)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    else
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (text.isEmpty())
        return;
    // The tag's colour is already the option's text colour.
    DrawText(painter, opt, style, text, QColor(), opt.displayAlignment);
}

void TOrderBookCellDelegate::PaintPlainText(QPainter *painter, const QStyleOptionViewItem &option,
                                            const QModelIndex &index, const TOrderBookGridModel &model) const
{
    const QString text = model.DisplayText(index);
    if (text.contains(u'\n')) {
        PaintText(painter, option, index);
        return;
    }
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The row's ground, read once for the row's cells in this paint.
    const TOrderBookNode *row = TOrderBookGridModel::NodeOf(index);
    if (row != m_groundRow || option.rect.top() != m_groundTop || m_groundSerial != m_paintSerial) {
        m_groundRow = row;
        m_groundTop = option.rect.top();
        m_groundSerial = m_paintSerial;
        m_groundColor = model.RowBackground(row);
        m_groundBrush = m_groundColor.isValid() ? QBrush(m_groundColor) : QBrush();
    }
    // Unselected and not under the mouse, the style's item ground is the
    // option's brush and nothing else: filled here, without the style's
    // colour set-up at every cell.
    if (!(option.state & QStyle::State_MouseOver)) {
        if (m_groundColor.isValid())
            painter->fillRect(option.rect, m_groundBrush);
        else if (option.backgroundBrush.style() != Qt::NoBrush)
            painter->fillRect(option.rect, option.backgroundBrush);
    } else {
        PaintGround(painter, option, index, style);
    }
    if (text.isEmpty())
        return;
    // As SplitColorTag, without copying: the row's cells share one tag.
    QColor color;
    QString shown = text;
    if (const qsizetype end = TagEnd(text); end >= 0) {
        const QStringView name = QStringView(text).mid(kColorTag.size(), end - kColorTag.size()).trimmed();
        if (!m_lastTagSet || name != m_lastTag) {
            m_lastTag = name.toString();
            m_lastTagColor = TagColor(m_lastTag);
            m_lastTagSet = true;
        }
        color = m_lastTagColor;
        shown = QString::fromRawData(text.constData() + end + 1, text.size() - end - 1);
        if (shown.isEmpty())
            return;
    }
    DrawText(painter, option, style, shown, color, model.Columns()[index.column()].Alignment);
}

void TOrderBookCellDelegate::PaintGround(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index, QStyle *style) const
{
    const QWidget *widget = option.widget;
    // The style's ground option: the grid's palette and font taken once,
    // the cell's place and state set for each cell.
    if (!m_groundSet || m_ground.widget != widget || m_ground.palette.cacheKey() != option.palette.cacheKey()) {
        m_ground = option;
        m_ground.text.clear();
        m_ground.icon = QIcon();
        m_groundSet = true;
    }
    m_ground.rect = option.rect;
    m_ground.state = option.state;
    m_ground.features = option.features;
    m_ground.viewItemPosition = option.viewItemPosition;
    m_ground.direction = option.direction;
    m_ground.index = index;
    m_ground.backgroundBrush = m_groundColor.isValid() ? m_groundBrush : option.backgroundBrush;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &m_ground, painter, widget);
}

QSize TOrderBookCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (RowHeight > 0)
        size.setHeight(RowHeight);
    return size;
}
