/*
 * Offers the configured shortcut styles in a combo box and, on a button press, shows the chosen
 * style in a modal preview or hands its lines to the OnStyle handler. Init fills the box and only
 * reads the configuration. Applying reads the style's section, stores the name as the preference
 * if it differs, and then fires OnStyle; replacing the key map is left to that handler.
 */
#include "Source/Views/User/TRv7PresetShortcutFrme.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/User/TRv7ShortCutPreviewFrm.h"
#include "platform/CommaText.h"
#include "tickpanes/RV7Dialogs.h"
#include "ui_TRv7PresetShortcutFrme.h"

#include <QDialog>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

const QString kPreference = QStringLiteral("Preference");
const QString kKeyBoard = QStringLiteral("KeyBoard");

} // namespace

TRv7PresetShortcutFrme::TRv7PresetShortcutFrme(QWidget *owner)
    : QWidget(owner), ui(std::make_unique<Ui::TRv7PresetShortcutFrme>())
{
    ui->setupUi(this);
    // setupUi has just set the design height, so this must follow it; a surrounding layout can
    // then stretch only the width.
    setFixedHeight(height());
    connect(ui->btnApplyStyle, &QPushButton::clicked, this, [this] { btnApplyStyleClick(); });
    connect(ui->btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
}

TRv7PresetShortcutFrme::~TRv7PresetShortcutFrme() = default;

QComboBox *TRv7PresetShortcutFrme::cbbStyle() const { return ui->cbbStyle; }
QPushButton *TRv7PresetShortcutFrme::btnPreview() const { return ui->btnPreview; }
QPushButton *TRv7PresetShortcutFrme::btnApplyStyle() const { return ui->btnApplyStyle; }

void TRv7PresetShortcutFrme::Init()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QStringList styles =
        platform::FromCommaText(config->GetStrValue(QStringLiteral("ShortCutStyleName"), QStringLiteral("ShortCutStyle")));
    ui->cbbStyle->clear();
    ui->cbbStyle->addItems(styles);
    const QString current = config->GetStrValue(kPreference, kKeyBoard);
    // Stays -1 when the stored name matches no style, which leaves the box without a selection,
    // and Apply then asks for a choice.
    int selected = -1;
    for (int i = 0; i < styles.size(); ++i) {
        if (styles.at(i).compare(current, Qt::CaseInsensitive) == 0) {
            selected = i;
            break;
        }
    }
    ui->cbbStyle->setCurrentIndex(selected);
}

void TRv7PresetShortcutFrme::btnApplyStyleClick()
{
    if (ui->cbbStyle->currentIndex() < 0) {
        RV7MessageDlg(Rv7ResourceLabel::PleaseSelectShortcutStyle.Fetch(), TMsgDlgType::Warning, platform::mbOK, 0);
        return;
    }
    const QString style = ui->cbbStyle->currentText();
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QStringList lines = config->GetSections(style)->Lines();
    // Without a handler the stored preference is left alone too, so it does not come to name a
    // style that nobody received.
    if (!OnStyle.Assigned())
        return;
    if (config->GetStrValue(kPreference, kKeyBoard).compare(style, Qt::CaseInsensitive) != 0)
        config->StoreIniValue(kPreference, kKeyBoard, style);
    OnStyle(lines);
}

void TRv7PresetShortcutFrme::btnPreviewClick()
{
    // Lives on the stack because exec blocks until the window closes; the layout and the preview
    // are its children and go with it.
    QDialog window(this->window());
    window.setObjectName(QStringLiteral("ShortcutPreviewWindow"));
    window.setWindowTitle(Rv7ResourceLabel::ShortcutPreview.Fetch());
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setModal(true);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *preview = new TRv7ShortCutPreviewFrm(&window);
    layout->addWidget(preview);
    window.resize(m_previewSize);
    // The resize has to come before this, since centring works from the window's current size.
    if (const QMainWindow *main = TRv7Desktop::GetInstance()->MainForm()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(main->frameGeometry().center());
        window.move(frame.topLeft());
    }
    if (ui->cbbStyle->currentIndex() >= 0)
        preview->SetShortCutPreview(ui->cbbStyle->currentText());
    window.exec();
}
