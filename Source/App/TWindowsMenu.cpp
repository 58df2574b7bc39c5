/*
 * Keeps one checkable action per window and finds it by a serial number stored as a property on
 * the action. Serials only count up and are not reused, while the number in the text follows the
 * menu's order. The raw caption is stored too, so that the text can be rebuilt.
 */
#include "Source/App/TWindowsMenu.h"

#include "Source/Core/Text/Rv7Utils.h"

#include <QAction>
#include <QMenu>

namespace {
const char *const kSerial = "tag";
const char *const kCaption = "windowCaption";

QString ItemText(int position, const QString &caption)
{
    return QString::number(position) + u' ' + CaptionEx(caption);
}
} // namespace

int TWindowsMenu::Add(const QString &caption, std::function<void()> activate)
{
    const int serial = m_serial++;
    auto *item = new QAction(m_menu);
    item->setProperty(kSerial, serial);
    item->setProperty(kCaption, caption);
    item->setCheckable(true);
    m_menu->addAction(item);
    // The action is already in the menu, so the count is its own position: the third one gets 3.
    item->setText(ItemText(int(m_menu->actions().size()), caption));
    if (activate)
        QObject::connect(item, &QAction::triggered, item, [activate = std::move(activate)] { activate(); });
    return serial;
}

QAction *TWindowsMenu::Item(int serial) const
{
    for (QAction *item : m_menu->actions())
        if (item->property(kSerial).toInt() == serial)
            return item;
    return nullptr;
}

void TWindowsMenu::Remove(int serial)
{
    if (QAction *item = Item(serial)) {
        m_menu->removeAction(item);
        delete item;
    }
    Renumber();
}

void TWindowsMenu::Rename(int serial, const QString &caption)
{
    QAction *item = Item(serial);
    if (!item)
        return;
    item->setProperty(kCaption, caption);
    item->setText(ItemText(int(m_menu->actions().indexOf(item)) + 1, caption));
}

void TWindowsMenu::CheckOnly(int serial)
{
    // With -1 the first test fails for each item, so all end up unchecked.
    for (QAction *item : m_menu->actions())
        item->setChecked(serial >= 0 && item->property(kSerial).toInt() == serial);
}

void TWindowsMenu::Renumber()
{
    // After the second of three items goes, the old third reads 2 but keeps its serial.
    int position = 0;
    for (QAction *item : m_menu->actions())
        item->setText(ItemText(++position, item->property(kCaption).toString()));
}
