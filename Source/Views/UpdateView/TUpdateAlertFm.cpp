/*
 * Asks whether to go on with an update and returns the answer as a modal result, while the check
 * box writes its preference independently of that answer. ApplyForce() belongs before the window
 * is shown; from then on reject() does nothing and btUpdate is the user's way to end the dialog.
 */
#include "Source/Views/UpdateView/TUpdateAlertFm.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/MessageSeam.h"
#include "ui_TUpdateAlertFm.h"

TUpdateAlertFm::TUpdateAlertFm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TUpdateAlertFm>())
{
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btUpdate, &QPushButton::clicked, this, [this] { done(platform::mrYes); });
    connect(ui->btCancel, &QPushButton::clicked, this, [this] { done(platform::mrNo); });
    // clicked() comes from the user's click and not from setChecked(), so setting the box by
    // program stores nothing.
    connect(ui->cbxNeverShow, &QCheckBox::clicked, this, [](bool checked) {
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"),
                                                     QStringLiteral("NeverShowUpdateAlert"),
                                                     checked ? QStringLiteral("Y") : QStringLiteral("N"));
    });
}

TUpdateAlertFm::~TUpdateAlertFm() = default;

QCheckBox *TUpdateAlertFm::cbxNeverShow() const { return ui->cbxNeverShow; }

QPushButton *TUpdateAlertFm::btUpdate() const { return ui->btUpdate; }

QPushButton *TUpdateAlertFm::btCancel() const { return ui->btCancel; }

void TUpdateAlertFm::ApplyForce()
{
    m_forced = true;
    ui->btCancel->hide();
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Undoes the constructor's setFixedSize().
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TUpdateAlertFm::reject()
{
    if (!m_forced)
        done(platform::mrNo);
}
