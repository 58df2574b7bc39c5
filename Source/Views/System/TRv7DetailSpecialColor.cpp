/*
 * Edits a list of IDs, each with its own colour, as rows of an edit, a colour button and a delete
 * mark. The settings hold the list as two comma texts matched by position. Initialize moves older
 * single-ID settings into them, builds the rows through InitializeUI and AddRow, and writes the
 * lists back. Adding and deleting change only the rows on screen; SaveConfig is what stores them.
 */
#include "Source/Views/System/TRv7DetailSpecialColor.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/CommaText.h"
#include "platform/NumberParse.h"
#include "tolvPlotvane/TColorBtn.h"
#include "ui_TRv7DetailSpecialColor.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString kPreference = QStringLiteral("Preference");
const QString kIds = QStringLiteral("DetailSpecialBroker");
const QString kColors = QStringLiteral("DetailSpecialBrokerColor");
const QString kSchemeColor = QStringLiteral("coSpecialBrokerColor");
constexpr int kFirstTop = 25;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 22;

} // namespace

TRv7DetailSpecialColor::TRv7DetailSpecialColor(QWidget *owner)
    : TFrameRv7Base(owner), ui(std::make_unique<Ui::TRv7DetailSpecialColor>())
{
    ui->setupUi(this);
    ui->splitter->setSizes({width() - 38, 38});
    connect(ui->AddBtn, &QToolButton::clicked, this, [this] { AddBtnClick(); });
    connect(ui->deletebtn, &QToolButton::clicked, this, [this] { deletebtnClick(); });
    // Needs setupUi first, as the rows are placed in a widget of the form. When nothing is stored,
    // one blank row follows, unless the limit is below 1.
    Initialize();
    if (m_rows.empty())
        AddBtnClick();
}

// Runs while the form object still exists, which ClearAll needs to reach the rows' host.
TRv7DetailSpecialColor::~TRv7DetailSpecialColor() { ClearAll(); }

QToolButton *TRv7DetailSpecialColor::AddButton() const { return ui->AddBtn; }
QToolButton *TRv7DetailSpecialColor::DeleteButton() const { return ui->deletebtn; }

platform::TColor TRv7DetailSpecialColor::DefaultColor() const
{
    return TUserConfigMgr::GetInstance()->GetColorValue(m_scheme, kSchemeColor);
}

void TRv7DetailSpecialColor::Initialize()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    int max = 0;
    // Text that is not a whole number, or no text, gives a limit of 3. Only AddBtnClick checks the
    // limit; a longer stored list is shown in full.
    MaxBrokers = platform::TryStrToIntFull(
                     config->GetStrValue(kPreference, QStringLiteral("MaxDetailSpecialBroker")).trimmed().toUtf8(), max)
                     ? max
                     : 3;
    m_scheme = config->GetStrValue(kPreference, QStringLiteral("Color"));

    const QString legacyKey = QStringLiteral("SpecialBroker");
    // With the old flag set, the old ID moves only into an empty list, so it cannot overwrite
    // newer entries. With the flag off, the old ID and the scheme's colour are erased.
    if (config->GetBooleanValue(kPreference, QStringLiteral("SpecBrokerChecked"))) {
        const QString legacy = config->GetStrValue(kPreference, legacyKey);
        if (config->GetStrValue(kPreference, kIds).isEmpty() && !legacy.isEmpty()) {
            config->StoreIniValue(kPreference, kIds, platform::ToCommaText({legacy}));
            config->StoreIniValue(kPreference, legacyKey, QString());
            // Read before the scheme's entry is emptied below, or the moved ID would lose its
            // colour.
            QString color = config->GetStrValue(m_scheme, kSchemeColor);
            if (color.isEmpty())
                color = platform::ColorToText(0);
            config->StoreIniValue(kPreference, kColors, platform::ToCommaText({color}));
            if (!m_scheme.isEmpty())
                config->StoreIniValue(m_scheme, kSchemeColor, QString());
        }
    } else {
        config->StoreIniValue(kPreference, legacyKey, QString());
        if (!m_scheme.isEmpty())
            config->StoreIniValue(m_scheme, kSchemeColor, QString());
    }

    const QString idText = config->GetStrValue(kPreference, kIds);
    const QString colorText = config->GetStrValue(kPreference, kColors);
    InitializeUI(idText.isEmpty() ? QStringList() : platform::FromCommaText(idText),
                 colorText.isEmpty() ? QStringList() : platform::FromCommaText(colorText));
    // Evens out the stored lists: three filled IDs with two colours come up as three rows in the
    // default colour and are saved with three colours.
    SaveConfig();
}

void TRv7DetailSpecialColor::InitializeUI(const QStringList &ids, const QStringList &colors)
{
    const platform::TColor fallback = DefaultColor();
    if (ids.isEmpty())
        return;
    // Unequal counts leave no way to tell which colour belongs to which ID, so every row then gets
    // the default.
    const bool colorsApply = colors.size() == ids.size();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        platform::TColor color = fallback;
        if (colorsApply && !platform::TryStringToColor(colors[i], color))
            color = fallback;
        AddRow(ids[i], color);
    }
}

void TRv7DetailSpecialColor::AddRow(const QString &id, platform::TColor color)
{
    QWidget *host = ui->sbInputContents;
    const int top = m_rows.empty() ? kFirstTop : m_rows.back().IdEdit->y() + kRowStep;
    Row row;
    row.IdEdit = new QLineEdit(host);
    row.IdEdit->setGeometry(6, top, 200, kRowHeight);
    row.IdEdit->setText(id);
    row.ColorButton = new TColorBtn(host, color);
    row.ColorButton->setGeometry(215, top, 38, kRowHeight);
    row.DeleteMark = new QCheckBox(host);
    row.DeleteMark->setGeometry(260, top, 15, kRowHeight);
    for (QWidget *w : {static_cast<QWidget *>(row.IdEdit), static_cast<QWidget *>(row.ColorButton),
                       static_cast<QWidget *>(row.DeleteMark)})
        w->show();
    m_rows.push_back(row);
    // The third row, at 25 + 2 * 28 = 81, makes the host at least 81 + 22 + 3 = 106 high.
    host->setMinimumHeight(top + kRowHeight + 3);
}

void TRv7DetailSpecialColor::AddBtnClick()
{
    if (int(m_rows.size()) >= MaxBrokers)
        return;
    AddRow(QString(), DefaultColor());
}

// Rebuilds the rows to close the gaps: with the second of three filled rows deleted, the third
// moves from 81 to 53. Rows with a blank ID go too, marked or not.
void TRv7DetailSpecialColor::deletebtnClick()
{
    if (m_rows.empty())
        return;
    QStringList ids;
    QStringList colors;
    for (const Row &row : m_rows) {
        const QString id = row.IdEdit->text().trimmed();
        if (row.DeleteMark->isChecked() || id.isEmpty())
            continue;
        ids << id;
        colors << platform::ColorToText(row.ColorButton->Color());
    }
    ClearAll();
    InitializeUI(ids, colors);
}

void TRv7DetailSpecialColor::SaveConfig()
{
    QStringList ids;
    QStringList colors;
    for (const Row &row : m_rows) {
        const QString id = row.IdEdit->text().trimmed();
        // Both lists are read back pairwise: a colour without its ID would
        // shift every colour after it and make the counts differ.
        if (id.isEmpty())
            continue;
        ids << id;
        colors << platform::ColorToText(row.ColorButton->Color());
    }
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    config->StoreIniValue(kPreference, kIds, platform::ToCommaText(ids));
    config->StoreIniValue(kPreference, kColors, platform::ToCommaText(colors));
}

// The rows hold plain pointers, so the list must be emptied along with the widgets; the next
// AddRow then starts at the first position again.
void TRv7DetailSpecialColor::ClearAll()
{
    for (const Row &row : m_rows) {
        delete row.IdEdit;
        delete row.ColorButton;
        delete row.DeleteMark;
    }
    m_rows.clear();
    ui->sbInputContents->setMinimumHeight(0);
}
