/*
 * Extends QAction with a tag, a category and a 16-bit shortcut; name, caption and visibility stay
 * in QAction, and SetShortCut keeps the stored key and Qt's key sequence in step.
 */
#include "Source/Views/TRv7Action.h"

TRv7Action::TRv7Action(QObject *owner)
    : QAction(owner)
{
}

TRv7Action::TRv7Action(int tag, const QString &name, const QString &caption, const QString &category, bool visible,
                       QObject *owner)
    : QAction(caption, owner)
    , m_tag(tag)
    , m_category(category)
{
    setObjectName(name);
    setVisible(visible);
}

TRv7Action::~TRv7Action() = default;

void TRv7Action::SetShortCut(platform::TShortCut shortCut)
{
    m_shortCut = shortCut;
    setShortcut(platform::ShortCutToKeySequence(shortCut));
}
