/*
 * Edits the combined filter of an order list: the fields are filled from FilterControl and written
 * back as one text of "name=value," pairs plus a result state. Execute fills the fields through
 * FormShow, then hands the dialog to an installed responder or runs it with exec(). The OK and
 * Clear paths both end in UpdateFilterList and then Close, which drops FilterControl, so whatever
 * needs the control must run before Close, and the control must be set again before another run.
 * An event filter on the fields recolours them with the focus and turns Enter into OK.
 */
#include "Source/Views/Orders/TMultiFilterFrm.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TFilterCondition.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "platform/Colors.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "ui_TMultiFilterFrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>

namespace {

// Built on first use, so a responder can be set at any time, even while other static objects are
// still being built.
TMultiFilterFrm::TResponder &MultiFilterFrmResponder()
{
    static TMultiFilterFrm::TResponder responder;
    return responder;
}

// Without a session the answer is false, and the constructor then keeps the second result entry.
bool MultiInstanceEntitled()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QStringLiteral("MULTIINSTANE"));
}

QString NameOf(const QString &line)
{
    return TFilterControl::ItemName(line);
}

QString ValueOf(const QString &line)
{
    return TFilterControl::ItemValue(line);
}

// Qt reports the main key as Return and the keypad's as Enter.
bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

QString getStoreText(const QString &text)
{
    QString stored = text;
    // A comma ends each pair of the filter text, so commas inside a value must not survive:
    // accounts "A1,A2" are stored as "A1~A2".
    return stored.replace(u',', u'~');
}

TMultiFilterFrm::TResponder TMultiFilterFrm::SetResponder(TResponder responder)
{
    // The old responder is moved out before the new one takes its place, and a caller can put it
    // back with a second call.
    TResponder old = std::move(MultiFilterFrmResponder());
    MultiFilterFrmResponder() = std::move(responder);
    return old;
}

TMultiFilterFrm::TMultiFilterFrm(QWidget *owner) : QDialog(owner), ui(new Ui::TMultiFilterFrm)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TMultiFilterFrm"));
    // The main window maximised: the dialog stands in its middle.
    const QWidget *main = nullptr;
    // Found by class name through the meta-object, so no header of the main window is needed here.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("TFormMain"))
            main = top;
    // rect().center() is the way from the dialog's corner to its middle. With the main window's
    // centre at (959, 519) and a dialog of 400 by 300, whose centre is (199, 149), the corner goes
    // to (760, 370).
    if (main && main->isMaximized())
        move(main->geometry().center() - rect().center());
    for (QObject *edit : {static_cast<QObject *>(ui->edSymbol), static_cast<QObject *>(ui->edAccount)})
        edit->installEventFilter(this);
    // The symbol and account edits are in both loops, but Qt keeps one entry per filter object, so
    // each of their events still arrives here once.
    for (QWidget *field : {static_cast<QWidget *>(ui->edAccount), static_cast<QWidget *>(ui->edSymbol),
                           static_cast<QWidget *>(ui->edExchange), static_cast<QWidget *>(ui->edSource),
                           static_cast<QWidget *>(ui->cbBuySell), static_cast<QWidget *>(ui->cbInstruct),
                           static_cast<QWidget *>(ui->cmbResult)})
        field->installEventFilter(this);
    // The account list browses groups and takes several codes.
    ui->edAccount->IsAcctGroupList = true;
    // DownEnter checks the account itself when Enter is pressed in the field.
    ui->edAccount->ValidateOnExit = false;
    // Index 0 stands for no instruction; UpdateFilterList writes one only for a higher index.
    ui->cbInstruct->addItem(tr("N/A"));
    updateColor();
    // No exchange condition is offered: the instruction and the buttons
    // close up.
    ui->lbExchange->hide();
    ui->edExchange->hide();
    // The entries after it move up by one, so FormShow looks for the stored state by its text and
    // not by position. Index 0 keeps its place as the default.
    if (MultiInstanceEntitled())
        ui->cmbResult->removeItem(1);
    connect(ui->bOK, &QPushButton::clicked, this, &TMultiFilterFrm::bOKClick);
    connect(ui->bClear, &QPushButton::clicked, this, &TMultiFilterFrm::bClearClick);
}

TMultiFilterFrm::~TMultiFilterFrm()
{
    delete ui;
}

// Looks the field up by its object name; null when there is no such widget.
QWidget *TMultiFilterFrm::Field(const char *name) const
{
    return findChild<QWidget *>(QString::fromLatin1(name));
}

void TMultiFilterFrm::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!config)
        return;
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // A key that is blank in the scheme leaves the widget's palette as it was, so a partial scheme
    // changes just what it names.
    const auto paint = [&](QWidget *widget, QPalette::ColorRole role, const char *key) {
        if (config->GetStrValue(scheme, QString::fromLatin1(key)).trimmed().isEmpty())
            return;
        QPalette palette = widget->palette();
        palette.setColor(role, platform::ToQColor(config->GetColorValue(scheme, QString::fromLatin1(key)), palette));
        widget->setPalette(palette);
    };
    paint(this, QPalette::Window, "BackColor");
    paint(ui->Panel1, QPalette::Window, "BackColor");
    for (QWidget *label : {ui->lbAccount, ui->lbSymbol, ui->lbExchange, ui->lbSource, ui->lbBuySell, ui->lbInstruct,
                           ui->lbResult})
        paint(label, QPalette::WindowText, "LabelFontColor");
    for (QWidget *field : {static_cast<QWidget *>(ui->edAccount), static_cast<QWidget *>(ui->edSymbol),
                           static_cast<QWidget *>(ui->edExchange), static_cast<QWidget *>(ui->edSource),
                           static_cast<QWidget *>(ui->cbBuySell), static_cast<QWidget *>(ui->cbInstruct),
                           static_cast<QWidget *>(ui->cmbResult)}) {
        paint(field, QPalette::Text, "DataColor");
        paint(field, QPalette::Base, "coEntryInactiveBground");
    }
    for (QWidget *button : {ui->bOK, ui->bClear}) {
        paint(button, QPalette::Button, "ButtonBackColor");
        paint(button, QPalette::ButtonText, "ButtonFontColor");
    }
    // The symbol box paints its own face: white unless the scheme says.
    const auto has = [&](const char *key) { return !config->GetStrValue(scheme, QString::fromLatin1(key)).trimmed().isEmpty(); };
    ui->edSymbol->SetColor(has("coEntryInactiveBground") ? config->GetColorValue(scheme, QStringLiteral("coEntryInactiveBground"))
                                                          : platform::RGB(255, 255, 255));
    if (has("DataColor"))
        ui->edSymbol->SetFontColor(config->GetColorValue(scheme, QStringLiteral("DataColor")));
    if (has("coArrowColor"))
        ui->edSymbol->SetArrowColor(config->GetColorValue(scheme, QStringLiteral("coArrowColor")));
    if (config->GetStrValue(scheme, QStringLiteral("coBorderColor")).trimmed().size())
        ui->edAccount->SetBorderColor(config->GetColorValue(scheme, QStringLiteral("coBorderColor")));
    QFont big = ui->edSource->font();
    big.setPointSize(12);
    ui->edExchange->setFont(big);
    ui->edSource->setFont(big);
}

void TMultiFilterFrm::PaintEntry(QWidget *editor, bool active)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!config || !editor)
        return;
    // Read again at each focus change, so a new scheme colour is picked up the next time a field
    // gains or loses the focus.
    const QString scheme = config->GetStrValue(QStringLiteral("CLIENT APP"), QStringLiteral("color"));
    const QString key = active ? QStringLiteral("coEntryActiveBground") : QStringLiteral("coEntryInactiveBground");
    if (config->GetStrValue(scheme, key).trimmed().isEmpty())
        return;
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, platform::ToQColor(config->GetColorValue(scheme, key), palette));
    editor->setPalette(palette);
}

QString TMultiFilterFrm::MapResource(const QString &name) const
{
    // For display only: MapKey turns the translated word back into "Cash", since UpdateFilterList
    // looks the instruction up by its untranslated name.
    return name.compare(QLatin1String("Cash"), Qt::CaseInsensitive) == 0 ? tr("Cash") : name;
}

QString TMultiFilterFrm::MapKey(const QString &name) const
{
    return name == tr("Cash") ? QStringLiteral("Cash") : name;
}

void TMultiFilterFrm::FormShow()
{
    QFont eleven = ui->edAccount->font();
    eleven.setPointSize(11);
    ui->edAccount->setFont(eleven);
    ui->edSymbol->setFont(eleven);
    ui->edSymbol->setFixedHeight(ui->edAccount->sizeHint().height());
    // The defaults go in first, here and for the side below, because a stored filter names only
    // the fields that were set.
    ui->cmbResult->setCurrentIndex(0);
    if (FilterControl && !FilterControl->InstructList().isEmpty()) {
        // Filled anew at each showing, so repeated runs do not add the names twice. Without a list
        // the "N/A" entry from the constructor stays.
        ui->cbInstruct->clear();
        ui->cbInstruct->addItem(tr("N/A"));
        for (const QString &line : FilterControl->InstructList())
            ui->cbInstruct->addItem(MapResource(NameOf(line)));
        ui->cbInstruct->setCurrentIndex(0);
    }
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    if (Rv7ConnectionMode() == cmIMode && profile && !profile->GetIsMasterLogin()) {
        // A login that is not the master gets its own ID in a disabled field. bClearClick tests
        // the disabled state and leaves that text alone.
        ui->edAccount->setEnabled(false);
        const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        ui->edAccount->setText(session ? session->GetLoginID() : QString());
    }
    // Index 2 stands for no choice of side; UpdateFilterList leaves the side out of the text for
    // it.
    ui->cbBuySell->setCurrentIndex(2);
    if (!FilterControl)
        return;
    // The stored state may be missing from the box, for instance when the constructor removed that
    // entry; the first entry then stays selected.
    const int state = ui->cmbResult->findText(FilterControl->MultiFilterState());
    if (state >= 0)
        ui->cmbResult->setCurrentIndex(state);
    for (const QString &line : FilterControl->MultiFilter()) {
        const QString name = NameOf(line).trimmed();
        const QString value = TFilterCondition::getFFilterValue(ValueOf(line));
        if (name == QLatin1String("RAccount"))
            ui->edAccount->setText(value);
        else if (name == QLatin1String("RSymbol"))
            ui->edSymbol->SetSymbolText(value);
        else if (name == QLatin1String("RExchange"))
            ui->edExchange->setText(value);
        else if (name == QLatin1String("ROrder_Source"))
            ui->edSource->setText(value);
        else if (name == QLatin1String("ROrder_Side")) {
            bool ok = false;
            const int side = value.trimmed().toInt(&ok);
            // The stored side is the index itself, so "1" selects entry 1 again. A text that is no
            // number, or a number outside the box, selects entry 0.
            ui->cbBuySell->setCurrentIndex(ok && side >= 0 && side < ui->cbBuySell->count() ? side : 0);
        } else if (name == QLatin1String("ROrder_Instruct")) {
            // Starts at -1 so that an unknown code is noticed. The selection changes only if the
            // control gives an index and the box holds the name as displayed; otherwise "N/A"
            // stays.
            int index = -1;
            QString instruct;
            FilterControl->GetInstructName(ValueOf(line), index, instruct);
            const int at = ui->cbInstruct->findText(MapResource(instruct));
            if (index >= 0 && at >= 0)
                ui->cbInstruct->setCurrentIndex(at);
        }
    }
}

void TMultiFilterFrm::Execute()
{
    // Comes before the responder, which therefore meets the fields already filled.
    FormShow();
    FocusAccount();
    if (MultiFilterFrmResponder()) {
        // Takes the place of exec(), so no event loop runs. The filter is written only if the
        // responder itself sets off OK, Enter or Clear.
        MultiFilterFrmResponder()(*this);
        return;
    }
    exec();
}

void TMultiFilterFrm::UpdateFilterList()
{
    if (!FilterControl)
        return;
    FilterControl->SetMultiFilterState(ui->cmbResult->currentText());
    QString text;
    // Empty values are left out altogether. Account "A1,A2" with symbol "5" gives
    // "RAccount=A1~A2,RSymbol=5,", each pair keeping its closing comma.
    const auto part = [&text](const char *name, const QString &value) {
        if (!value.isEmpty())
            text += QString::fromLatin1(name) + u'=' + getStoreText(value) + u',';
    };
    part("RAccount", ui->edAccount->text().trimmed());
    part("RSymbol", ui->edSymbol->currentText().trimmed());
    part("RExchange", ui->edExchange->text().trimmed());
    part("ROrder_Source", ui->edSource->text().trimmed());
    // Both -1, nothing selected, and 2, no choice, leave the side out.
    if (ui->cbBuySell->currentIndex() >= 0 && ui->cbBuySell->currentIndex() != 2)
        text += QStringLiteral("ROrder_Side=%1,").arg(ui->cbBuySell->currentIndex());
    if (!FilterControl->InstructList().isEmpty() && ui->cbInstruct->currentIndex() > 0) {
        const QString key = MapKey(ui->cbInstruct->currentText());
        for (const QString &line : FilterControl->InstructList()) {
            if (NameOf(line) != key)
                continue;
            // Commas and blanks both part the codes and runs of them count as one, so a value "1,
            // 2" becomes "_1_2". No comma is left to end the pair early.
            static const QRegularExpression cut(QStringLiteral("[,\\s]+"));
            QString code;
            for (const QString &item : ValueOf(line).split(cut, Qt::SkipEmptyParts))
                code += u'_' + item;
            text += QStringLiteral("ROrder_Instruct=") + code + u',';
            // The first line of that name is used, and the key is written at most once.
            break;
        }
    }
    FilterControl->SetMultiFilter(text);
}

void TMultiFilterFrm::Close()
{
    m_closed = true;
    // Dropped so that a closed dialog no longer reaches a control that its owner may since have
    // destroyed.
    FilterControl = nullptr;
    // Clear ends here as well as OK, so the result code does not tell them apart; the difference
    // lies in what was written to the control.
    done(QDialog::Accepted);
}

void TMultiFilterFrm::bOKClick()
{
    if (FilterControl)
        FilterControl->SetIsMultiFilter(true);
    // Has to run before Close: with FilterControl gone it would return without writing anything.
    UpdateFilterList();
    Close();
}

void TMultiFilterFrm::pressEnter()
{
    bOKClick();
}

void TMultiFilterFrm::DownEnter(QObject *sender)
{
    if (sender == ui->edSymbol) {
        QString symbol = ui->edSymbol->getsym();
        if (const TConvertSymbolMgr *convert = TConvertSymbolMgr::SymbolMapCtrl())
            symbol = convert->GetSymbol(symbol);
        // Put back into the box because UpdateFilterList reads the box, not this variable. Without
        // a converter the symbol goes back as getsym gave it.
        ui->edSymbol->SetSymbolText(symbol);
    } else if (sender == ui->edAccount && !ui->edAccount->text().trimmed().isEmpty()) {
        // Enter moves no focus, so DoExit is called by hand, ahead of the check. An empty account
        // skips both and is accepted as no condition.
        ui->edAccount->DoExit();
        // An account the login does not know keeps the dialog open: the
        // user corrects it rather than filtering on nothing.
        if (!ui->edAccount->ValidateAccountId())
            return;
    }
    bOKClick();
}

void TMultiFilterFrm::bClearClick()
{
    for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->edAccount), ui->edExchange, ui->edSource})
        if (edit->isEnabled())
            edit->clear();
    if (ui->edSymbol->isEnabled())
        ui->edSymbol->SetSymbolText(QString());
    ui->cbBuySell->setCurrentIndex(2);
    // An empty box has no entry 0 to select, so -1 is given for it.
    ui->cbInstruct->setCurrentIndex(ui->cbInstruct->count() > 0 ? 0 : -1);
    ui->cmbResult->setCurrentIndex(0);
    UpdateFilterList();
    if (FilterControl) {
        FilterControl->SetMultiFilter(QString());
        // Follows the emptying of the text, since the flag is worked out from what the control
        // then holds.
        FilterControl->SetIsMultiFilter(!FilterControl->MultiFilter().isEmpty());
    }
    Close();
}

void TMultiFilterFrm::FocusAccount()
{
    if (ui->edAccount->isEnabled() && ui->edAccount->isVisible())
        ui->edAccount->setFocus();
}

bool TMultiFilterFrm::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        PaintEntry(widget, true);
        break;
    case QEvent::FocusOut:
        PaintEntry(widget, false);
        break;
    case QEvent::KeyPress:
        if (IsEnter(static_cast<QKeyEvent *>(event)->key())) {
            // These two need work before OK: the symbol is converted and the account checked,
            // which may keep the dialog open. Enter in the other fields accepts at once.
            if (watched == ui->edSymbol || watched == ui->edAccount)
                DownEnter(watched);
            else
                pressEnter();
            // Stops the key here. Passed on, it could reach QDialog, which presses the default
            // button on Enter, and the answer would be handled twice.
            return true;
        }
        break;
    default:
        break;
    }
    // Focus events come through here as well, so the fields still do their own focus handling
    // after the repaint.
    return QDialog::eventFilter(watched, event);
}

void TMultiFilterFrm::closeEvent(QCloseEvent *event)
{
    // Closing the window this way writes nothing, so the control keeps the filter it had.
    FilterControl = nullptr;
    QDialog::closeEvent(event);
}
