/*
 * Ties two language buttons, a list and an edit together: both toggles lead to ShowLanguage, where
 * the list gets its items. The chooser is a child of the list widget, so its opener need not keep
 * or delete it.
 */
#include "Source/Views/Orders/TReasonChooser.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

TReasonChooser::TReasonChooser(QRadioButton *chinese, QRadioButton *english, QListWidget *list, QLineEdit *edit,
                               QStringList chineseReasons, QStringList englishReasons)
    : QObject(list)
    , m_chinese(chinese)
    , m_english(english)
    , m_list(list)
    , m_edit(edit)
    , m_chineseReasons(std::move(chineseReasons))
    , m_englishReasons(std::move(englishReasons))
{
    connect(chinese, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ShowLanguage(true);
    });
    connect(english, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ShowLanguage(false);
    });
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { m_edit->setText(item->text()); });
    english->setChecked(true);
    // If English was already checked, setChecked emits no toggle, so the list is filled here too.
    ShowLanguage(false);
}

void TReasonChooser::ShowLanguage(bool chinese)
{
    QRadioButton *button = chinese ? m_chinese : m_english;
    if (!button->isChecked()) {
        button->setChecked(true); // fills the list through its toggle
        return;
    }
    // Without the clear, addItems would append the second language below the first.
    m_list->clear();
    m_list->addItems(chinese ? m_chineseReasons : m_englishReasons);
}
