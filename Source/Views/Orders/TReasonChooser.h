#pragma once
// The reason lists of the short-sell and approval prompt, the remark window
// and the reject window: the language choice fills the list from the
// Chinese or the English reasons, and a click on a reason copies it into
// the reason edit. English is chosen first.
#include <QObject>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QRadioButton;

class TReasonChooser : public QObject
{
public:
    TReasonChooser(QRadioButton *chinese, QRadioButton *english, QListWidget *list, QLineEdit *edit,
                   QStringList chineseReasons, QStringList englishReasons);

    void ShowLanguage(bool chinese);

private:
    QRadioButton *m_chinese;
    QRadioButton *m_english;
    QListWidget *m_list;
    QLineEdit *m_edit;
    QStringList m_chineseReasons;
    QStringList m_englishReasons;
};
