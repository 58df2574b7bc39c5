/*
 * Joins a preset panel and a tabbed shortcut editor in one dialog. The tabs do the editing and
 * report each change through OnAssignShortCut, which passes it to the registry. Loading a file or
 * applying a style changes the shared map outside the tabs, so both paths then mark the tabs
 * modified and refresh them. Closing hands over to the tabs' AutoSave.
 */
#include "Source/Views/User/TRv7CustomKeyboardTabFrm.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/Views/User/TRv7PresetShortcutFrme.h"
#include "Source/Views/User/TRv7ShortcutTabFrme.h"
#include "ui_TRv7CustomKeyboardTabFrm.h"

#include <QEvent>

namespace Shares = Rv7ShortcutShares;

TRv7CustomKeyboardTabFrm::TRv7CustomKeyboardTabFrm(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7CustomKeyboardTabFrm>())
{
    ui->setupUi(this);
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(ui->btnLoad, &QPushButton::clicked, this, [this] { btnLoadClick(); });
}

TRv7CustomKeyboardTabFrm::~TRv7CustomKeyboardTabFrm() = default;

QPushButton *TRv7CustomKeyboardTabFrm::btnSave() const { return ui->btnSave; }
QPushButton *TRv7CustomKeyboardTabFrm::btnLoad() const { return ui->btnLoad; }

QString TRv7CustomKeyboardTabFrm::GetMenuCaption() const
{
    return Rv7ResourceLabel::CustomizeKeyboard.Fetch();
}

QString TRv7CustomKeyboardTabFrm::GetTitleCaption() const
{
    return Rv7ResourceLabel::CustomizeKeyboard.Fetch();
}

TFrameRv7Base *TRv7CustomKeyboardTabFrm::Clone()
{
    // Both child frames are made here, not in the constructor, so a frame that was not cloned has
    // null m_preset and m_tabs; the handlers check m_tabs for that reason.
    auto *frame = new TRv7CustomKeyboardTabFrm;
    frame->InitializeFrame();
    return frame;
}

void TRv7CustomKeyboardTabFrm::InitializeFrame()
{
    m_preset = new TRv7PresetShortcutFrme(ui->pnlPreset);
    ui->pnlPreset->layout()->addWidget(m_preset);
    ui->pnlPreset->hide();
    // Bound before m_tabs exists, so the handler has to cope with a null tab frame.
    m_preset->OnStyle.Set(this, &TRv7CustomKeyboardTabFrm::HandlePresetShortcutListEvent);
    m_preset->Init();

    m_tabs = new TRv7ShortcutTabFrme(ui->pnlTabs);
    ui->pnlTabs->layout()->addWidget(m_tabs);
    // Bound before Init, so the tabs never run without a receiver for their changes.
    m_tabs->OnAssignShortCut.Set(this, [this](const QString &tag, bool assign, platform::TShortCut shortCut) {
        TRv7MainControl::GetInstance()->UpdateShortCut(this, tag, assign, shortCut);
    });
    // The tabs get the height the other two parts leave, so the preset frame must be initialised
    // first. With 60 for the preset and 40 for the bottom panel, 630 - 60 - 40 leaves 530.
    m_tabs->Init(DefaultWidth, DefaultHeight - m_preset->height() - ui->pnlBottom->maximumHeight());
}

void TRv7CustomKeyboardTabFrm::ProcessCloseEvent(QObject *)
{
    if (m_tabs)
        m_tabs->AutoSave();
}

void TRv7CustomKeyboardTabFrm::ProcessShowEvent(QObject *) {}

void TRv7CustomKeyboardTabFrm::btnSaveClick()
{
    Shares::SaveShortcutKeyboardToFile();
}

void TRv7CustomKeyboardTabFrm::btnLoadClick()
{
    if (Shares::LoadShortcutKeyboradFromFile().isEmpty() || !m_tabs)
        return;
    m_tabs->SetModified(true);
    m_tabs->pgc1Change();
}

void TRv7CustomKeyboardTabFrm::HandlePresetShortcutListEvent(const QStringList &lines)
{
    QStringList &map = Shares::ShortCutMap();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    map.clear();
    registry->LoadShortCut(this, &map, true);
    for (const QString &line : lines) {
        const qsizetype split = line.indexOf(u'=');
        if (split < 0)
            continue;
        const QString name = line.left(split);
        const QString value = line.mid(split + 1);
        // Skips incomplete lines and keys already in the map, so the first of two lines with the
        // same key counts.
        if (name.isEmpty() || value.isEmpty() || TRv7ShortcutTabFrme::IndexOfMapName(value) >= 0)
            continue;
        // Each name the shared table knows is taken, whether or not an action with that tag is
        // listed; -1 means unknown.
        const int tag = Shares::GetPresetShortCutTagByName(name);
        if (tag != -1)
            map.append(value + u'=' + QString::number(tag));
    }
    registry->LoadShortCut(this, &map, false);
    if (m_tabs) {
        m_tabs->SetModified(true);
        m_tabs->pgc1Change();
    }
}

void TRv7CustomKeyboardTabFrm::changeEvent(QEvent *event)
{
    // Renews the form's own texts when the language changes; the base still gets the event.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    TFrameRv7Base::changeEvent(event);
}
