/*
 * Seeds the value with the first option, builds the dialog's controls by hand in font-based units
 * and runs it, either through exec or through an installed responder. The combo's index steers the
 * rest: it picks the offered text, decides which characters the edit's key filter lets through and
 * selects the check made on OK. OK closes the dialog only when CheckInput passes, and only then
 * are the edit's text and the kind handed to the caller. The control pointers are set while the
 * dialog is built and cleared before it is deleted, so handlers test them first.
 */
#include "Source/Views/Orders/TTOLVInputBox.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "jyxComponent/TjyxButton.h"
#include "tickpanes/RV7Dialogs.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

namespace {

// One responder serves every box in the process. Being a function-local static, it is built at the
// first call and can be used from another file's static initialisation.
TTOLVInputBox::TResponder &Responder()
{
    static TTOLVInputBox::TResponder responder;
    return responder;
}

// The box is not a QObject and has no tr(), so the translation context is named by hand here.
QString TOLVInputBoxTr(const char *text)
{
    return QCoreApplication::translate("TTOLVInputBox", text);
}

// The edit's key filter: printable characters only go through the box's
// rule; editing keys and shortcuts pass.
class TKeyFilter : public QObject
{
public:
    // The edit is passed as parent, so the filter dies with it. The box outlives both, because the
    // form is deleted before RV7InputQueryL returns.
    TKeyFilter(TTOLVInputBox *box, QObject *parent) : QObject(parent), m_box(box) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Arrow keys give no text, and Backspace or Ctrl+V give a control character, so these
        // reach the edit unfiltered.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() != 1 || !text[0].isPrint())
            return false;
        // Returning true swallows the key press, hence the negation.
        return !m_box->EditKeyPress(text[0]);
    }

private:
    TTOLVInputBox *m_box;
};

// Multiplies in 64 bits before dividing, so rounding happens once: a width of 7 makes 164 units 7
// * 164 / 4 = 287 pixels, where dividing first would give 164.
int Units(int value, int count, int divisor)
{
    return int((qint64(value) * count) / divisor);
}

} // namespace

// Hands back the previous responder so that the caller can restore it; setting an empty one brings
// the modal loop back.
TTOLVInputBox::TResponder TTOLVInputBox::SetResponder(TResponder responder)
{
    TResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

TTOLVInputBox::TTOLVInputBox(const QString &caption, const QString &prompt, const QString &options,
                             const QStringList &kinds, QString &value, int &kindIndex, bool &accepted)
    : m_optionsText(options), m_options(SplitOptions(options))
{
    // Written before the dialog opens, so after Cancel the caller's variable holds option 0, not
    // what it held before the call.
    value = m_options.value(0);
    RV7InputQueryL(caption, prompt, kinds, value, kindIndex, accepted);
}

TTOLVInputBox::~TTOLVInputBox() = default;

QStringList TTOLVInputBox::SplitOptions(const QString &options)
{
    if (!options.contains(u'|'))
        return {TOLVHttpDecode(options.trimmed())};
    QStringList pieces = options.split(u'|');
    const QString last = pieces.takeLast();
    QStringList result;
    for (const QString &piece : std::as_const(pieces))
        result << TOLVHttpDecode(piece.trimmed());
    // Tested before trimming: "A|B|" gives two options, while "A|B| " gives a third, empty one.
    // Decoding comes after the split, so a bar it produces stays inside its option.
    if (!last.isEmpty())
        result << TOLVHttpDecode(last.trimmed());
    return result;
}

bool TTOLVInputBox::InvestorKeyAllowed(QChar c)
{
    // Character 8 is Backspace. The ranges are spelled out because QChar's own letter test would
    // also accept letters outside ASCII.
    return c == QChar(8) || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool TTOLVInputBox::IsInvestorID(const QString &text)
{
    if (text.size() != 10)
        return false;
    // The key rule admits Backspace, which is no part of an id, so it is refused separately.
    for (const QChar c : text)
        if (c == QChar(8) || !InvestorKeyAllowed(c))
            return false;
    return true;
}

QSize TTOLVInputBox::GetAveCharSize(const QFontMetrics &metrics)
{
    QString letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += QLatin1Char(c);
    for (char c = 'a'; c <= 'z'; ++c)
        letters += QLatin1Char(c);
    // 52 is the number of letters measured, both cases; an advance of 364 gives an average width
    // of 7.
    return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

void TTOLVInputBox::RV7InputQueryL(const QString &caption, const QString &prompt, const QStringList &kinds,
                                   QString &value, int &kindIndex, bool &accepted)
{
    accepted = false;
    auto *form = new QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    form->setObjectName(QStringLiteral("TTOLVInputBoxForm"));
    // The form must survive its closing, as its result and the controls' contents are read
    // afterwards; it is deleted explicitly at the end.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    m_form = form;
    form->setWindowTitle(caption);
    // Horizontal sizes count quarters of the average letter width, vertical ones eighths of the
    // font height, so the layout grows with the font. With a 7 by 16 letter, h(180) is 315 and
    // v(14) is 28.
    const QSize unit = GetAveCharSize(QFontMetrics(form->font()));
    const auto h = [&](int n) { return Units(unit.width(), n, 4); };
    const auto v = [&](int n) { return Units(unit.height(), n, 8); };

    m_combo = new TColorCombobox(form);
    m_combo->setObjectName(QStringLiteral("ComboBox"));
    m_combo->addItems(kinds);
    // Chosen before the change signal is connected: ComboBoxChange would otherwise run while there
    // is no edit yet.
    m_combo->setCurrentIndex(kinds.isEmpty() ? -1 : 0);
    m_combo->setGeometry(h(8), v(8), h(164), m_combo->sizeHint().height());

    m_label = new QLabel(prompt, form);
    m_label->setObjectName(QStringLiteral("Prompt"));
    m_label->setWordWrap(true);
    m_label->setMaximumWidth(h(164));
    // QRect's bottom() is the last row inside the rectangle, so the + 1 reaches the first row
    // below it and the 5 is the real gap. An empty prompt takes no height.
    m_label->setGeometry(m_combo->x(), m_combo->geometry().bottom() + 1 + 5, h(164),
                         prompt.isEmpty() ? 0 : m_label->heightForWidth(h(164)));

    m_edit = new TColorEdit(form);
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setGeometry(m_label->x(), m_label->geometry().bottom() + 1 + 5, h(164), m_edit->sizeHint().height());
    // A longer initial text is shown whole; typing cannot lengthen it.
    m_edit->setMaxLength(std::max(255, int(value.size())));
    m_edit->setText(value);
    m_edit->setCursorPosition(int(value.size()));
    // Lowering the limit cuts text that is longer, hence the max: a 20-character value leaves a
    // limit of 120, a 200-character one a limit of 200. Texts set later by ComboBoxChange are held
    // to this limit too.
    m_edit->setMaxLength(std::max(120, int(value.size())));
    m_edit->installEventFilter(new TKeyFilter(this, m_edit));

    m_ok = new TjyxButton(form);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setText(TOLVInputBoxTr("OK"));
    m_ok->setDefault(true);
    m_ok->setGeometry(h(38), m_edit->geometry().bottom() + 1 + 15, h(50), v(14));
    m_cancel = new TjyxButton(form);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cancel->setText(TOLVInputBoxTr("Cancel"));
    m_cancel->setGeometry(h(92), m_ok->y(), h(50), v(14));
    form->setFixedSize(h(180), m_cancel->geometry().bottom() + 1 + 13);

    QWidget::setTabOrder(m_edit, m_ok);
    QWidget::setTabOrder(m_ok, m_cancel);
    QWidget::setTabOrder(m_cancel, m_combo);
    QObject::connect(m_combo, &QComboBox::currentIndexChanged, form, [this] { ComboBoxChange(m_combo); });
    // Goes through BtnOnClick and not straight to accept, so that a failed check keeps the dialog
    // open. Cancel skips the check.
    QObject::connect(m_ok, &QPushButton::clicked, form, [this] { BtnOnClick(); });
    QObject::connect(m_cancel, &QPushButton::clicked, form, &QDialog::reject);
    updateColor();

    int result = QDialog::Rejected;
    if (Responder()) {
        form->show();
        m_edit->setFocus();
        Responder()(*this);
        // show() does not block, so the responder has to finish the dialog itself. Accepting both
        // sets the result and hides the form; both are required here.
        result = m_form && form->result() == QDialog::Accepted && !form->isVisible() ? QDialog::Accepted : QDialog::Rejected;
    } else {
        m_edit->setFocus();
        result = form->exec();
    }
    if (result == QDialog::Accepted) {
        // Handed back as it stands in the edit: CheckInput trims an investor id only for its test.
        value = m_edit->text();
        kindIndex = m_combo->currentIndex();
        accepted = true;
    }
    // Cleared before the form is deleted, so that the accessors return null and the guards in the
    // handlers never meet a dead control.
    m_form = nullptr;
    m_label = nullptr;
    m_edit = nullptr;
    m_combo = nullptr;
    m_ok = nullptr;
    m_cancel = nullptr;
    delete form;
}

void TTOLVInputBox::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!config || !m_form)
        return;
    // The preference holds the scheme's name, which is also the name of the section its colours
    // are read from.
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // A colour the scheme does not name keeps the control's own, rather
    // than black.
    const auto apply = [&](const char *key, const std::function<void(platform::TColor)> &set) {
        if (!config->GetStrValue(scheme, QString::fromLatin1(key)).trimmed().isEmpty())
            set(config->GetColorValue(scheme, QString::fromLatin1(key)));
    };
    apply("BackColor", [this](platform::TColor c) {
        QPalette palette = m_form->palette();
        palette.setColor(QPalette::Window, platform::ToQColor(c));
        m_form->setPalette(palette);
        m_form->setAutoFillBackground(true);
    });
    apply("LabelFontColor", [this](platform::TColor c) {
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, platform::ToQColor(c));
        m_label->setPalette(palette);
    });
    apply("ButtonBackColor", [this](platform::TColor c) {
        m_ok->SetColor(c);
        m_cancel->SetColor(c);
    });
    apply("ButtonFontColor", [this](platform::TColor c) {
        m_ok->SetFontColor(c);
        m_cancel->SetFontColor(c);
    });
    apply("DataColor", [this](platform::TColor c) {
        m_edit->SetFontColor(c);
        m_combo->SetFontColor(c);
    });
    apply("coEntryInactiveBground", [this](platform::TColor c) { m_edit->SetColor(c); });
    apply("NormalInputBackColor", [this](platform::TColor c) { m_combo->SetColor(c); });
    apply("coBorderColor", [this](platform::TColor c) { m_combo->SetBorderColor(c); });
    apply("coArrowColor", [this](platform::TColor c) { m_combo->SetArrowColor(c); });
}

// Switching the kind replaces whatever was typed with that kind's offered text; an index other
// than 0 or 1 leaves the text alone. A missing option gives an empty text.
void TTOLVInputBox::ComboBoxChange(QObject *sender)
{
    if (!m_combo || sender != m_combo)
        return;
    const int index = m_combo->currentIndex();
    if (index == 0)
        m_edit->setText(m_options.value(0));
    else if (index == 1)
        m_edit->setText(m_options.value(1));
    if (m_edit->isVisible() && m_edit->isEnabled()) {
        // A free message is continued at its end, while an offered id is selected whole so that
        // typing replaces it.
        if (index == 0)
            m_edit->setCursorPosition(int(m_edit->text().size()));
        else if (index == 1)
            m_edit->selectAll();
        m_edit->setFocus();
    }
}

// Only kind 1 restricts keys; with no combo, everything passes.
bool TTOLVInputBox::EditKeyPress(QChar key)
{
    return !m_combo || m_combo->currentIndex() != 1 || InvestorKeyAllowed(key);
}

// Shows its own warning and returns false when the text does not fit the kind. For kind 1
// "ABCDE12345" passes, while "ABCDE1234", with nine characters, does not.
bool TTOLVInputBox::CheckInput()
{
    if (!m_edit || !m_combo)
        return false;
    const QString text = m_edit->text();
    QString warning;
    if (m_combo->currentIndex() == 1) {
        // Pasted text passes the key filter: the whole id is checked here.
        if (!IsInvestorID(text.trimmed()))
            warning = TOLVInputBoxTr("Investor ID only allow 10 characters.");
    } else if (text.contains(u'\r') || text.contains(u'\n')) {
        warning = TOLVInputBoxTr("The message can not hold a line break.");
    }
    if (warning.isEmpty())
        return true;
    RV7MessageDlg(warning, TMsgDlgType::Warning, platform::mbOK, 0);
    if (m_edit && m_edit->isVisible() && m_edit->isEnabled())
        m_edit->setFocus();
    return false;
}

void TTOLVInputBox::BtnOnClick()
{
    if (m_form && CheckInput())
        m_form->accept();
}
