#include "Source/Views/Orders/TOrderBookCellDelegate.h"

#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "knobed/TTolvPlug.h"
#include "platform/Colors.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

QColor TOrderBookCellDelegate::SplitColorTag(const QString &text, QString *rest)
{
    static const QLatin1String tag("<Color=");
    const qsizetype end = text.startsWith(tag, Qt::CaseInsensitive) ? text.indexOf(u'>') : -1;
    if (end < 0) {
        if (rest)
            *rest = text;
        return {};
    }
    const QString name = text.mid(tag.size(), end - tag.size()).trimmed();
    if (rest)
        *rest = text.mid(end + 1);
    platform::TColor color;
    if (platform::TryStringToColor(name, color))
        return platform::ToQColor(color);
    return QColor::fromString(name);
}

void TOrderBookCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    QString rest;
    const QColor color = SplitColorTag(option->text, &rest);
    option->text = rest;
    if (color.isValid())
        option->palette.setColor(QPalette::Text, color);
}

void TOrderBookCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const int kind = index.data(TOrderBookGridModel::KindRole).toInt();
    if (kind != tdtCheck && kind != tdtButton) {
        QStyledItemDelegate::paint(painter, option, index);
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

QSize TOrderBookCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (RowHeight > 0)
        size.setHeight(RowHeight);
    return size;
}
