/*
 * Shows the about box and fills its labels from two sources: the installation's application
 * information first, the program's version information where that is empty. The constructor sets
 * only the built-in logo and the OK button, so a prototype carries no program texts; Clone makes a
 * new box and runs Fill on it. The title is worked out separately, from the same application
 * information and the connection mode.
 */
#include "Source/Views/System/TiAboutFrm.h"

#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "tolvlib/TProgramVersionInfo.h"
#include "tolvlib/tolvLog.h"
#include "ui_TiAboutFrm.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace {

// The logo the program brings along: the product's initial on its colours.
QPixmap BuiltInLogo()
{
    QPixmap logo(65, 65);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 65, 65);
    fill.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    fill.setColorAt(1, QColor(0x0b, 0x2a, 0x52));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Inset by 2 pixels on every side (2 + 61 + 2 = 65), so a white rim stays around the coloured
    // plate.
    painter.drawRoundedRect(QRectF(2, 2, 61, 61), 10, 10);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xf2, 0xb1, 0x34));
    painter.drawText(QRect(0, 0, 65, 65), Qt::AlignCenter, QStringLiteral("V"));
    return logo;
}

QString Either(const QString &own, const QString &fallback)
{
    return own.isEmpty() ? fallback : own;
}

} // namespace

TiAboutFrm::TiAboutFrm(QWidget *owner) : TFrameRv7Base(owner), ui(std::make_unique<Ui::TiAboutFrm>())
{
    ui->setupUi(this);
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    ui->Image1->setPixmap(BuiltInLogo());
    connect(ui->but_OK, &QPushButton::clicked, this, [this] { Close(); });
}

TiAboutFrm::~TiAboutFrm() = default;

QLabel *TiAboutFrm::Image1() const { return ui->Image1; }
QLabel *TiAboutFrm::lbl_AppName() const { return ui->lbl_AppName; }
QLabel *TiAboutFrm::lb_version() const { return ui->lb_version; }
QLabel *TiAboutFrm::lb_build() const { return ui->lb_build; }
QPlainTextEdit *TiAboutFrm::lb_Copyright() const { return ui->lb_Copyright; }
QPushButton *TiAboutFrm::but_OK() const { return ui->but_OK; }

QString TiAboutFrm::GetMenuCaption() const { return Rv7ResourceLabel::About.Fetch() + QStringLiteral("..."); }

QString TiAboutFrm::GetTitleCaption() const
{
    return TitleFor(*TRV7AppInfoSettings::GetInstance(), TRv7ApplicationProfile::GetInstance()->ConnectionMode);
}

QString TiAboutFrm::TitleFor(const TRV7AppInfoSettings &info, short connectionMode)
{
    // A configured caption replaces the whole title, and neither the label nor the mode is looked
    // at then.
    const QString caption = info.GetAboutFmCaption();
    if (!caption.isEmpty())
        return caption;
    QString word;
    // Each word begins with its own space, so it joins the label directly. A mode without a case
    // of its own gets the plain word.
    switch (connectionMode) {
    case TRv7ApplicationProfile::IMode: word = QStringLiteral(" iVelmora"); break;
    case TRv7ApplicationProfile::AEMode: word = QStringLiteral(" Velmora AE"); break;
    default: word = QStringLiteral(" Velmora"); break;
    }
    return Rv7ResourceLabel::About.Fetch() + word;
}

TFrameRv7Base *TiAboutFrm::Clone()
{
    // The new box has no parent; it belongs to whoever asked for the clone.
    auto *box = new TiAboutFrm(nullptr);
    box->Fill(*TRV7AppInfoSettings::GetInstance());
    return box;
}

void TiAboutFrm::Fill(const TRV7AppInfoSettings &info)
{
    const QString logo = LogoFileName();
    // The path is relative, so it is looked up from the working directory. A missing file is
    // normal and leaves no trace, while one that exists but cannot be read is logged. In both
    // cases the logo set by the constructor stays and m_builtInLogo keeps its value.
    if (QFileInfo::exists(logo)) {
        QPixmap picture;
        if (picture.load(logo)) {
            ui->Image1->setPixmap(picture);
            m_builtInLogo = false;
        } else {
            tolvLogMsg(QStringLiteral("Load logo file failed.use default logo"), tolvLogInfo);
        }
    }
    const TProgramVersionInfo version;
    // The program's own name reads in the dealer's language; a broker's
    // configured name as the broker wrote it.
    const QByteArray product = version.GetVersionString(8).toUtf8();
    // The lookup key is the name read at run time; tr gives back the same text when no translation
    // is loaded for it.
    ui->lbl_AppName->setText(Either(info.GetProductName(), tr(product.constData())));
    QStringList memo;
    memo << Either(info.GetCompanyName(), version.GetVersionString(1));
    memo << Either(info.GetFileDescription(), version.GetVersionString(2));
    // The notices of the program's own version information follow.
    if (const QString copyright = version.GetVersionString(5); !copyright.isEmpty())
        memo << copyright;
    ui->lb_Copyright->setPlainText(memo.join(u'\n'));
    ui->lb_version->setText(tr("Version ") + version.GetVersionString(9));
    ui->lb_build->setText(tr("Build ") + version.GetVersionString(3));
}
