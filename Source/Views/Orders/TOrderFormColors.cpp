/*
 * Reads the user's colour scheme into a plain struct and turns it into one style sheet for an
 * order window. The scheme's name is looked up first and then serves as the section its nine
 * colours are read from.
 */
#include "Source/Views/Orders/TOrderFormColors.h"

#include "Source/Core/Config/TUserConfigMgr.h"

#include <QWidget>

namespace {

QString Css(platform::TColor color)
{
    // Gives "#rrggbb", the form a style sheet takes; any transparency is dropped.
    return platform::ToQColor(color).name();
}

} // namespace

TOrderFormColors TOrderFormColors::FromScheme()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    const auto color = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    // Filled by position, so this order must match the order of the struct's fields.
    return {color("BackColor"),       color("DataColor"),       color("LabelFontColor"),
            color("GridBackColor"),   color("ButtonBackColor"), color("ButtonFontColor"),
            color("coBorderColor"),   color("coCheckTickColor"), color("coCheckBackColor")};
}

void ApplyOrderFormColors(QWidget *form, const TOrderFormColors &c)
{
    // Replaces the form's whole sheet. The arguments follow the place numbers, not the struct:
    // checkTick is %7 and border %8, although border comes first in the struct.
    form->setStyleSheet(
        QStringLiteral("QDialog { background: %1; }"
                       "QLabel, QRadioButton, QGroupBox { color: %2; }"
                       "QGroupBox { border: 1px solid %8; margin-top: 8px; padding-top: 4px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; }"
                       "QPlainTextEdit, QListWidget, QLineEdit { background: %3; color: %4; border: 1px solid %8; }"
                       "QPushButton { background: %5; color: %6; border: 1px solid %8; padding: 3px 12px; }"
                       "QPushButton:focus { border: 2px solid %8; }"
                       "QRadioButton::indicator:checked { background: %7; border: 3px solid %9; border-radius: 6px; }"
                       "QRadioButton::indicator:unchecked { background: %9; border: 1px solid %8; border-radius: 6px; }")
            .arg(Css(c.back), Css(c.labelFont), Css(c.gridBack), Css(c.data), Css(c.buttonBack), Css(c.buttonFont),
                 Css(c.checkTick), Css(c.border), Css(c.checkBack)));
}
