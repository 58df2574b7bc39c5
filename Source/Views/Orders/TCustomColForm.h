#pragma once
// The column chooser "Customize Column": the columns a view can show but
// does not ("Default Column List"), the ones it shows in order ("Custom
// Column List"), buttons that move columns between them and reorder the
// chosen ones, and OK and Cancel. On OK both lists go back to the creator
// in a TCustomColumnFormInfo, before ShowCustomForm returns. Views convert
// their column keys to titles before and back after. One instance per use.
//
// Tests answer the chooser through SetResponder instead of a modal loop.
#include "tolvlib/tolvEvent.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QListWidget;
class QPushButton;

// The chooser's result; valid during the event only. A handler may rewrite
// CustomColumnList.
class TCustomColumnFormInfo
{
public:
    QString DefaultColumnList;
    QString CustomColumnList;
};

class TCustomColForm : public QDialog
{
    Q_OBJECT
public:
    // Stands in for the modal loop: gets the shown chooser and returns true
    // to press OK, false to cancel.
    using TResponder = std::function<bool(TCustomColForm &form)>;
    static TResponder SetResponder(TResponder responder);

    // kind names the creator ("Order Book"; empty counts as "Form"); it is
    // not shown.
    explicit TCustomColForm(const QString &kind = QString(), QWidget *owner = nullptr);
    ~TCustomColForm() override;

    QString Kind() const { return m_kind; }
    QString DefaultColumnList() const;
    void SetDefaultColumnList(const QString &commaText);
    // Reserved columns carry "***" in the list and lose it when read.
    QString CustomColumnList() const;
    void SetCustomColumnList(const QString &commaText);
    QString ReservedColumn() const { return m_reservedText; }
    void SetReservedColumn(const QString &commaText);

    // Fills the lists, shows the chooser modally; the result reaches the
    // creator only through onCustomColumnEvent.
    void ShowCustomForm(const QString &defaultText, const QString &customText);

    void LeftToRightBtnClick();
    void RightToLeftBtnClick();
    void UpBtnClick();
    void DownBtnClick();
    void OKbtnClick();
    void CancelBtnClick();
    void updateColor();

    tolvEvent<TCustomColumnFormInfo *> onCustomColumnEvent;

    // --- parts, for tests
    QListWidget *DefaultColumnListBox() const { return m_default; }
    QListWidget *CustomColumnListBox() const { return m_custom; }
    // Selects the items of the list with those texts (and no others).
    static void SelectTexts(QListWidget *list, const QStringList &texts);
    static QStringList Texts(const QListWidget *list);

private:
    QString m_kind;
    QString m_reservedText;
    std::optional<QStringList> m_reserved;
    QListWidget *m_default = nullptr;
    QListWidget *m_custom = nullptr;
    bool m_fired = false;
};
