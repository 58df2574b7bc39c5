#include "tickpanes/TColumnFr.h"

#include "platform/IniFile.h"
#include "tickpanes/QuoteAttrMap.h"
#include "ui_TColumnFr.h"

#include <QEvent>

namespace {

struct Names {
    bool loaded = false;
    QMap<int, QString> byId;
};

Names &AttrNames()
{
    static Names names;
    return names;
}

} // namespace

bool LoadAttributeNames(const QString &iniFileName)
{
    Names &n = AttrNames();
    n.loaded = true;
    n.byId.clear();
    const platform::IniFile ini(iniFileName);
    if (!ini.Exists())
        return false;
    const QStringList lines = ini.ReadSectionValues(QStringLiteral("Map"));
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        bool ok = false;
        const int id = line.left(eq).trimmed().toInt(&ok);
        if (eq > 0 && ok)
            n.byId.insert(id, line.mid(eq + 1));
    }
    return true;
}

QString AttributeDisplayName(int attr)
{
    if (!AttrNames().loaded)
        LoadAttributeNames(QStringLiteral("tolvAttr.ini"));
    return AttrNames().byId.value(attr);
}

namespace {

// Combo box rows of the alignment box: "Left", "Center", "Right".
int AlignRow(TMyAlign a) { return a == taLeft ? 0 : (a == taCenter ? 1 : 2); }
TMyAlign AlignOfRow(int row) { return row == 0 ? taLeft : (row == 1 ? taCenter : taRight); }

} // namespace

TColumnFr::TColumnFr(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::TColumnFr>())
{
    m_ui->setupUi(this);
    connect(m_ui->captionEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_column && !m_showing)
            m_column->showLabel = text;
    });
    connect(m_ui->alignBox, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (m_column && !m_showing && row >= 0)
            m_column->alignment = AlignOfRow(row);
    });
    connect(m_ui->widthSpin, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_column && !m_showing)
            m_column->width = v;
    });
    connect(m_ui->decimalsSpin, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_column && !m_showing)
            m_column->precision = v;
    });
    connect(m_ui->attrBox, &QComboBox::currentIndexChanged, this, [this] { attrEdited(); });
    connect(m_ui->attrBox, &QComboBox::editTextChanged, this, [this] { attrEdited(); });
}

TColumnFr::~TColumnFr() = default;

void TColumnFr::attrEdited()
{
    if (!m_column || m_showing)
        return;
    const QString text = m_ui->attrBox->currentText();
    const int row = m_ui->attrBox->findText(text);
    if (row >= 0) {
        m_column->attr = m_ui->attrBox->itemData(row).toInt();
        return;
    }
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    if (ok)
        m_column->attr = id;
}

void TColumnFr::setData(const TQuoteAttrSource &sample)
{
    m_showing = true;
    m_ui->attrBox->clear();
    const QList<int> ids = sample.ids ? sample.ids() : QList<int>();
    for (int id : ids) {
        QString name = AttributeDisplayName(id);
        if (name.isEmpty())
            name = QString::number(id);
        m_ui->attrBox->addItem(name + QStringLiteral(" - ") + multiPriceAttrMap(&sample, id, -1, -1, false), id);
    }
    m_showing = false;
    if (m_column)
        setColinfo(m_column);
}

void TColumnFr::setColinfo(Tcolinfo *column)
{
    m_column = column;
    if (!column)
        return;
    m_showing = true;
    const int row = m_ui->attrBox->findData(column->attr);
    if (row >= 0) {
        m_ui->attrBox->setCurrentIndex(row);
    } else {
        m_ui->attrBox->setCurrentIndex(-1);
        m_ui->attrBox->setEditText(QString::number(column->attr));
    }
    m_ui->captionEdit->setText(column->showLabel);
    m_ui->alignBox->setCurrentIndex(AlignRow(column->alignment));
    m_ui->widthSpin->setValue(column->width);
    m_ui->decimalsSpin->setValue(column->precision);
    m_showing = false;
}

void TColumnFr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        const int align = m_ui->alignBox->currentIndex();
        m_showing = true;
        m_ui->retranslateUi(this);
        m_ui->alignBox->setCurrentIndex(align);
        m_showing = false;
    }
    QWidget::changeEvent(event);
}
