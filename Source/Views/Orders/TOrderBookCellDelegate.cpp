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
    const int kind = index.data(TOrderBookGridModel::KindRole).toInt();
    if (kind != tdtCheck && kind != tdtButton) {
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
        QStaticText laidOut(text);
        // Never markup: a cell is plain text whatever it holds.
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font);
        at = m_laidOut.insert(text, laidOut);
    }
    return *at;
}

const QStaticText &TOrderBookCellDelegate::LaidOutCut(const QStyleOptionViewItem &option, const QString &text,
                                                      int width) const
{
    // Asked after LaidOut, which dropped what another font laid out.
    const std::pair<QString, int> key(text, width * 4 + int(option.textElideMode));
    auto at = m_laidOutCut.find(key);
    if (at == m_laidOutCut.end()) {
        QStaticText laidOut(option.fontMetrics.elidedText(text, option.textElideMode, width));
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), option.font);
        at = m_laidOutCut.insert(key, laidOut);
    }
    return *at;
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
    // The text where and in the colour the style puts it: the cell less
    // the focus margin, the cell's alignment, the selected text colour on
    // a selected row.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    const QStaticText *laidOut = &LaidOut(text, opt.font);
    // Too wide for its column: cut as the style cuts it.
    if (laidOut->size().width() > textRect.width())
        laidOut = &LaidOutCut(opt, text, textRect.width());
    const QSize size = laidOut->size().toSize();
    painter->drawStaticText(QStyle::alignedRect(opt.direction, opt.displayAlignment, size, textRect).topLeft(), *laidOut);
    painter->restore();
}

QSize TOrderBookCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (RowHeight > 0)
        size.setHeight(RowHeight);
    return size;
}
