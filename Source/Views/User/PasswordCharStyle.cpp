/*
 * Answers the style hint for the masking character with a chosen one and passes the other hints
 * on.
 */
#include "Source/Views/User/PasswordCharStyle.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

class PasswordCharStyle : public QProxyStyle
{
public:
    explicit PasswordCharStyle(QChar ch) : m_char(ch) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_char.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_char;
};

} // namespace

void SetPasswordChar(QLineEdit *edit, QChar ch)
{
    auto *style = new PasswordCharStyle(ch);
    // QWidget::setStyle takes no ownership, so the parent is what deletes the style along with the
    // edit.
    style->setParent(edit);
    edit->setStyle(style);
}
