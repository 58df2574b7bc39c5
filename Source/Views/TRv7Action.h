#pragma once
// An action that takes part in the shortcut system: the views publish theirs
// through their action lists and the main window keeps its own and one proxy
// per published tag, all of this class. The tag names the action in the
// keyboard map (its category in the map is the tag divided by 100); the
// shortcut is kept in the system's 16-bit form and handed to Qt as a key
// sequence. The action's visibility doubles as its permission.
#include "platform/ShortCutText.h"

#include <QAction>
#include <QString>

class TRv7Action : public QAction
{
    Q_OBJECT
public:
    explicit TRv7Action(QObject *owner = nullptr);
    // The name is also the object name; the caption is the action's text.
    TRv7Action(int tag, const QString &name, const QString &caption, const QString &category, bool visible,
               QObject *owner = nullptr);
    ~TRv7Action() override;

    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    QString GetName() const { return objectName(); }
    QString GetCaption() const { return text(); }
    QString GetCategory() const { return m_category; }
    void SetCategory(const QString &category) { m_category = category; }

    platform::TShortCut GetShortCut() const { return m_shortCut; }
    // 0 takes the key away.
    void SetShortCut(platform::TShortCut shortCut);

private:
    int m_tag = 0;
    QString m_category;
    platform::TShortCut m_shortCut = 0;
};
