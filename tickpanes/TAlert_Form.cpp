#include "tickpanes/TAlert_Form.h"

#include "platform/CodePage.h"
#include "platform/Colors.h"
#include "platform/IniFile.h"
#include "platform/MessageSeam.h"
#include "platform/NumberFormat.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/QuoteLookups.h"
#include "tickpanes/RV7Dialogs.h"
#include "tickpanes/TAlertStream.h"
#include "tolvlib/tolvIniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"
#include "ui_TAlert_Form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPointer>

namespace {

QPointer<TAlert_Form> &Instance()
{
    static QPointer<TAlert_Form> instance;
    return instance;
}

QString Alert_FormTr(const char *text) { return QCoreApplication::translate("TAlert_Form", text); }

const QString kSection = QStringLiteral("priceAlert");
const QString kKey = QStringLiteral("alert");

QString LimitText(double v)
{
    // Written as numbers are read back: the separators are the fixed ones.
    return myFormatfloat(platform::FormatNumber(v, 3, platform::DefaultFormatSettings()), -1, false, false, false);
}

// An option control whose box, frame and mark are one colour (the palette
// before the program fills it, with no colour scheme: all black) would show
// as a solid blot with no visible state: it takes the system look instead.
template <class Toggle>
void KeepStateVisible(Toggle *toggle)
{
    if (toggle->BoxBackColor() != toggle->BorderColor() || toggle->BorderColor() != toggle->TickColor())
        return;
    toggle->SetBoxBackColor(platform::clWindow);
    toggle->SetBorderColor(platform::clBtnShadow);
    toggle->SetTickColor(platform::clWindowText);
}

} // namespace

TAlert_Form *Alert_Form() { return Instance(); }

// ---- model ------------------------------------------------------------

TAlertListModel::TAlertListModel(TAlert_Form &form) : QAbstractTableModel(&form), m_form(form) {}

int TAlertListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(1, int(m_rows.size()));
}

int TAlertListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : colCount; }

TAlert *TAlertListModel::alertAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
}

QVariant TAlertListModel::data(const QModelIndex &index, int role) const
{
    TAlert *a = alertAt(index.row());
    if (role == Qt::BackgroundRole)
        return index.row() % 2 == 1 ? QVariant(m_form.alternateColor()) : QVariant();
    if (!a || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    switch (index.column()) {
    case colSeq: return QString::number(index.row() + 1);
    case colSymbol: return a->symbol;
    case colName: return a->getName();
    case colHigh: return LimitText(a->high);
    case colLow: return LimitText(a->low);
    default: return QVariant();
    }
}

QVariant TAlertListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colSeq: return Alert_FormTr("Seq");
    case colSymbol: return Alert_FormTr("Symbol");
    case colName: return Alert_FormTr("Name");
    case colHigh: return Alert_FormTr("Higher Than");
    case colLow: return Alert_FormTr("Lower Than");
    default: return QVariant();
    }
}

Qt::ItemFlags TAlertListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (alertAt(index.row()) && (index.column() == colHigh || index.column() == colLow))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TAlertListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const bool ok = m_form.editLimit(index.row(), index.column(), value.toString());
    if (ok)
        emit dataChanged(index, index);
    return ok;
}

void TAlertListModel::Reset(std::vector<TAlert *> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// ---- window -------------------------------------------------------------

TAlert_Form::TAlert_Form(QWidget *parent, const QString &configFile, const QString &alertFile)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), m_ui(std::make_unique<Ui::TAlert_Form>()),
      m_configFile(configFile),
      m_fileName(alertFile.isEmpty() ? QStringLiteral("alert.alt") : alertFile)
{
    InstallQuoteLookups();
    m_ui->setupUi(this);
    m_alternateColor = palette().color(QPalette::Window);
    m_labelColor = m_alternateColor;
    m_model = new TAlertListModel(*this);
    m_ui->grid->setModel(m_model);
    const int widths[] = {40, 51, 124, 95, 84};
    for (int i = 0; i < TAlertListModel::colCount; ++i)
        m_ui->grid->horizontalHeader()->resizeSection(i, widths[i]);
    auto *options = new QButtonGroup(this);
    options->addButton(m_ui->promptRadio);
    options->addButton(m_ui->colorRadio);
    KeepStateVisible(m_ui->promptRadio);
    KeepStateVisible(m_ui->colorRadio);
    KeepStateVisible(m_ui->saveCheck);

    connect(m_ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->deleteButton, &QPushButton::clicked, this, &TAlert_Form::DeleteSelected);
    connect(m_ui->clearButton, &QPushButton::clicked, this, &TAlert_Form::ClearAll);

    ReadOption();
    LoadAlerts();
    adjustSize();
    setFixedSize(size());
    Instance() = this;
}

TAlert_Form::~TAlert_Form() = default;

TAlert *TAlert_Form::alertOf(const QString &symbol) const
{
    auto it = m_alerts.find(symbol);
    return it == m_alerts.end() ? nullptr : it->second.get();
}

int TAlert_Form::FindCode(const QString &symbol) const
{
    auto it = m_alerts.find(symbol);
    return it == m_alerts.end() ? -1 : int(std::distance(m_alerts.begin(), it));
}

int TAlert_Form::fitAlert(const TQuoteAttrSource &item)
{
    const QString symbol = item.value ? platform::ToUnicode(item.value(0), -1) : QString();
    TAlert *a = alertOf(symbol);
    return a ? a->fitAlert(item) : int(alNone);
}

void TAlert_Form::editSymbol(const QString &symbol)
{
    if (symbol.isEmpty())
        return;
    if (!alertOf(symbol)) {
        auto a = std::make_unique<TAlert>();
        a->symbol = symbol;
        m_alerts.emplace(symbol, std::move(a));
    }
    showAlert();
    m_ui->grid->selectRow(FindCode(symbol));
    show();
    raise();
}

void TAlert_Form::showMessage(const QString &text)
{
    platform::MessageRequest r;
    r.caption = RV7MessageCaption(TMsgDlgType::Information);
    r.text = text;
    r.type = platform::MsgDlgType::Information;
    r.buttons = platform::mbOK;
    r.modeless = true;
    r.parent = this;
    platform::ShowMessageRequest(r);
}

bool TAlert_Form::isPromptWindow() const { return m_ui->promptRadio->isChecked(); }
bool TAlert_Form::isChangeColorOnly() const { return m_ui->colorRadio->isChecked(); }

void TAlert_Form::setAlternateColor(const QColor &colour)
{
    m_alternateColor = colour;
    showAlert();
}

void TAlert_Form::setLabelColor(const QColor &colour)
{
    m_labelColor = colour;
    m_ui->grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(colour.name()));
}

bool TAlert_Form::editLimit(int row, int column, const QString &text)
{
    TAlert *a = m_model->alertAt(row);
    if (!a || (column != TAlertListModel::colHigh && column != TAlertListModel::colLow))
        return false;
    const QString t = text.trimmed().remove(u',');
    double v = 0;
    if (!t.isEmpty()) {
        bool ok = false;
        v = t.toDouble(&ok);
        if (!ok) {
            showMessage(Alert_FormTr("Invalid alert limit"));
            return false;
        }
    }
    if (column == TAlertListModel::colHigh) {
        a->high = v;
        a->highReached = false;
    } else {
        a->low = v;
        a->lowReached = false;
    }
    return true;
}

void TAlert_Form::ClearAll()
{
    for (auto &[symbol, a] : m_alerts) {
        a->high = a->low = 0;
        a->highReached = a->lowReached = false;
    }
    showAlert();
}

void TAlert_Form::DeleteSelected()
{
    const QModelIndex current = m_ui->grid->currentIndex();
    TAlert *a = current.isValid() ? m_model->alertAt(current.row()) : nullptr;
    if (!a)
        return;
    m_alerts.erase(a->symbol);
    showAlert();
}

void TAlert_Form::showAlert()
{
    std::vector<TAlert *> rows;
    rows.reserve(m_alerts.size());
    for (auto &[symbol, a] : m_alerts)
        rows.push_back(a.get());
    m_model->Reset(std::move(rows));
}

void TAlert_Form::LoadAlerts()
{
    TAlertFileContent c = ReadAlertFile(m_fileName);
    m_fileReadComplete = c.complete;
    for (const QString &p : c.problems)
        tolvLogMsg(m_fileName + ": " + p, tolvLogWarning);
    m_alerts.clear();
    for (TAlert &a : c.alerts) {
        if (a.symbol.isEmpty() || alertOf(a.symbol)) {
            tolvLogMsg(m_fileName + ": alert without symbol or repeated symbol \"" + a.symbol + "\" skipped",
                       tolvLogWarning);
            continue;
        }
        const QString symbol = a.symbol;
        m_alerts.emplace(symbol, std::make_unique<TAlert>(std::move(a)));
    }
    showAlert();
}

bool TAlert_Form::SaveAlerts()
{
    std::vector<const TAlert *> list;
    for (auto &[symbol, a] : m_alerts)
        list.push_back(a.get());
    if (!WriteAlertFile(m_fileName, list, m_fileReadComplete)) {
        tolvLogMsg("Alerts not saved to " + m_fileName + " (the file is kept as it was)", tolvLogError);
        return false;
    }
    m_fileReadComplete = true;
    return true;
}

void TAlert_Form::ReadOption()
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile(m_configFile);
    if (!ini->Exists())
        return;
    const QString option = ini->ReadString(kSection, kKey);
    if (option == u"prompt") {
        m_ui->promptRadio->setChecked(true);
    } else if (option == u"color") {
        m_ui->colorRadio->setChecked(true);
    } else {
        // Neither: both buttons clear (their group lets none be checked only this way).
        auto *group = m_ui->promptRadio->group();
        group->setExclusive(false);
        m_ui->promptRadio->setChecked(false);
        m_ui->colorRadio->setChecked(false);
        group->setExclusive(true);
        const QColor window = palette().color(QPalette::Window);
        setLabelColor(window);
        setAlternateColor(window);
    }
    m_ui->grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
}

void TAlert_Form::SaveOption()
{
    QString option;
    if (isPromptWindow())
        option = QStringLiteral("prompt");
    else if (isChangeColorOnly())
        option = QStringLiteral("color");
    if (option.isEmpty())
        return;
    tolvIniFile(m_configFile)->WriteString(kSection, kKey, option);
}

void TAlert_Form::setColorScheme(const QString &name)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile(QStringLiteral("tolvProfile.ini"));
    if (!ini->Exists())
        return;
    m_colorScheme = name.isEmpty() ? QStringLiteral("DefaultColor") : name;
    // A key that is missing or names no colour leaves that colour as it is,
    // except the two whose absence has a meaning of its own.
    auto colour = [&](const char *key, std::optional<platform::TColor> absent) -> std::optional<platform::TColor> {
        const QString text = ini->ReadString(m_colorScheme, QString::fromLatin1(key)).trimmed();
        platform::TColor c = 0;
        if (text.isEmpty())
            return absent;
        if (platform::TryStringToColor(text, c))
            return c;
        tolvLogMsg(QStringLiteral("tolvProfile.ini [%1] %2: \"%3\" is no colour").arg(m_colorScheme, key, text),
                   tolvLogWarning);
        return std::nullopt;
    };
    auto qcolour = [this](platform::TColor c) { return platform::ToQColor(c, palette()); };

    // Without a label colour the header and the alternate rows take the
    // system window colour, as when no alert option is chosen.
    const QColor systemWindow = QApplication::palette(this).color(QPalette::Window);
    if (const auto label = colour("coLabelBground", std::nullopt)) {
        setLabelColor(qcolour(*label));
        setAlternateColor(qcolour(*label));
    } else if (ini->ReadString(m_colorScheme, QStringLiteral("coLabelBground")).trimmed().isEmpty()) {
        setLabelColor(systemWindow);
        setAlternateColor(systemWindow);
    }
    if (const auto window = colour("coUIBground", std::nullopt)) {
        QPalette p = palette();
        p.setColor(QPalette::Window, qcolour(*window));
        setPalette(p);
        setAutoFillBackground(true);
        // The option controls paint their own background in the window's colour.
        for (auto *radio : {m_ui->promptRadio, m_ui->colorRadio})
            radio->SetColor(*window);
        m_ui->saveCheck->SetColor(*window);
    }
    if (const auto grid = colour("coBground", std::nullopt)) {
        QPalette p = m_ui->grid->palette();
        p.setColor(QPalette::Base, qcolour(*grid));
        m_ui->grid->setPalette(p);
    }
    if (const auto font = colour("coFground", std::nullopt)) {
        QPalette p = m_ui->grid->palette();
        p.setColor(QPalette::Text, qcolour(*font));
        m_ui->grid->setPalette(p);
        QPalette w = palette();
        w.setColor(QPalette::WindowText, qcolour(*font));
        setPalette(w);
    }
    if (const auto labelFont = colour("LabelFontColor", platform::clBlack)) {
        for (auto *radio : {m_ui->promptRadio, m_ui->colorRadio})
            radio->SetFontColor(*labelFont);
        m_ui->saveCheck->SetFontColor(*labelFont);
    }
}

void TAlert_Form::closeEvent(QCloseEvent *event)
{
    if (m_ui->saveCheck->isChecked()) {
        SaveAlerts();
        SaveOption();
    }
    // The window only hides: it lives as long as the program.
    hide();
    event->ignore();
}

void TAlert_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        m_model->RetranslateHeader();
    }
    QWidget::changeEvent(event);
}
