#pragma once
// The drop-down list of order types in the order entry window. It keeps two
// parallel lists: the captions it shows (in the client's language) and the
// internal names of the same entries, which the rest of order entry compares
// against. Which names are offered is the window's choice; the list shows
// them and translates between its selection and the internal name.
// Main thread only.
#include "jyxComponent/TColorCombobox.h"

#include <QString>
#include <QStringList>

#include <optional>

class TRV7OrderTypesComboBox : public TColorCombobox
{
    Q_OBJECT
public:
    explicit TRV7OrderTypesComboBox(QWidget *owner = nullptr);
    ~TRV7OrderTypesComboBox() override;

    // Every internal name the list knows, in the order of its table.
    static const QStringList &KnownTypes();
    // The caption of an internal name in the current language; empty for a
    // name the list does not know.
    static QString Caption(const QString &name);

    // With names: the lists are rebuilt from them in their order, unknown
    // names skipped, and "DayOrder" selected when it was given (else no
    // selection). Without names only the drawing style is set.
    void InitUI(const std::optional<QStringList> &names);
    // The internal name of the selected entry; empty without a selection.
    QString GetOrderType() const;
    void GetOrderType(QString &name) const { name = GetOrderType(); }
    // Selects the entry of the name; an unknown name changes nothing.
    // True when the name was found.
    bool SetOrderType(const QString &name);
    const QStringList &InternalNames() const { return m_names; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetBackground(const char *schemeKey);

    QStringList m_names;
};
