#pragma once
// A page control whose tabs the user makes, renames and deletes; the last
// tab, "+ New", adds a tab when chosen. The real tabs are pages
// 0 .. count - 2. Tab names are unique without regard to case: TabNames
// holds them upper-cased. A host attaches its content to each new sheet and
// frees it from a sheet about to go through the two events. Renaming a tab
// also renames the account model's custom group of that name, so a host
// keeping one group per tab (the custom account groups) keeps its groups.
// Not a registered view. Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QTabWidget;

class TCustomPageCtrlFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TCustomPageCtrlFrm(QWidget *owner = nullptr);
    ~TCustomPageCtrlFrm() override;

    void InitialPageCtrlFrm();
    // Adds a sheet named ValidateName(name) at index (just before "+ New"
    // when out of range), activates it and raises OnAddTabSheet.
    QWidget *addNewTabSheet(int index, const QString &name);
    // Never "+ New" and never the only page; raises OnDeleteTabSheet before
    // the sheet goes.
    void deleteTabSheet(int index);
    // A name not in use: an empty one becomes DefaultTabName; a used one
    // gets the first free number appended.
    QString ValidateName(const QString &name) const;
    void MaintainNameList(const QString &name, bool remove);
    // From the account model's custom groups.
    void RefreshNameList();
    int GenTabSeedID() { return ++TabSeed; }

    // --- what the user does
    void actRenameExecute();
    void actNewTabExecute();
    void actDeleteTabExecute();
    void actDeleteOtherTabsExecute();

    void updateColor();
    void updateFont();

    // --- pages
    QTabWidget *PageControl() const { return m_pages; }
    int RealTabCount() const;
    QWidget *ActiveSheet() const;
    int ActiveIndex() const;
    QString TabCaption(int index) const;
    void SetTabCaption(int index, const QString &caption);
    void SetActiveIndex(int index);
    QWidget *Sheet(int index) const;
    QMenu *PopupMenu() const { return m_popup; }

    int TabSeed = 0;
    QString DefaultTabName;
    QStringList TabNames;
    tolvEvent<QWidget *> OnAddTabSheet;
    tolvEvent<QWidget *> OnDeleteTabSheet;

private:
    void CurrentChanged(int index);
    void ApplyTabStyle();

    QTabWidget *m_pages = nullptr;
    QWidget *m_addNewPage = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_fontItem = nullptr;
    QAction *m_fontSeparator = nullptr;
    bool m_changing = false;
};
