// The order book view's filter bar: the status boxes, the field list with
// its comparison and value editors, "Go" and "More", the label that shows a
// multi filter in force; the filters other parts of the client lay over the
// user's own (an account, a symbol, the entry windows' auto filter) and the
// way back to it; applying the filter to the whole view; the quick search
// over the view's rows and the "STAT" totals window.
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"

#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Orders/TFilterCondition.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TOrderCompare.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Orders/TMultiFilterFrm.h"
#include "Source/Views/Orders/TOrderBookCellDelegate.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"
#include "Source/Views/Orders/TOrgFilterObj.h"
#include "Source/Views/Orders/TQuickSearch.h"
#include "Source/Views/Orders/TTFilledShare.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/tolvLog.h"
#include "ui_TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TOrderBookGrid.h"

#include <QHeaderView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// PublishFilterUser adds the user to this list of TGlobalSelection and ReleaseFilterUser takes it
// out again; both have to name the same list.
constexpr int kUserFilterList = 4008;
// These keys are the names in the "name=value" lines of a multi filter and the entries of
// FilterKeyList. They are compared as text, so changing one would stop stored filters from
// matching.
const QString kAccountKey = QStringLiteral("RAccount");
const QString kSymbolKey = QStringLiteral("RSymbol");
const QString kUserKey = QStringLiteral("RUser");
const QString kExeTimeKey = QStringLiteral("REXE_Time");

QString Tr(const char *text)
{
    return QCoreApplication::translate("TOrderBookFlyTreeView", text);
}

// Without a session the answer is no. An entitled session is offered fewer comparisons: the second
// one is dropped from the bar.
bool MultiInstanceEntitled()
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    return session && session->CheckEntitlement(QStringLiteral("MULTIINSTANE"));
}

bool IsIMode()
{
    return Rv7ConnectionMode() == cmIMode;
}

// Runs of commas and white space count as one cut, and empty pieces are dropped: "A1, B2,,C3"
// gives A1, B2 and C3.
QStringList Pieces(const QString &text)
{
    static const QRegularExpression cut(QStringLiteral("[,\\s]+"));
    return text.split(cut, Qt::SkipEmptyParts);
}

QString NameOf(const QString &line)
{
    return TFilterControl::ItemName(line);
}

QString ValueOf(const QString &line)
{
    return TFilterControl::ItemValue(line);
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Label clicks toggle their boxes; focus paints the entry fields; Enter
// and leaving drive the value editor.
class TFilterBarEvents : public QObject
{
public:
    // The view is the parent, so the filter object is deleted with it. One instance watches the
    // labels and both entry fields.
    TFilterBarEvents(TOrderBookFlyTreeView *view, QHash<QObject *, QCheckBox *> labels, QWidget *value,
                     QWidget *fieldName)
        : QObject(view), m_view(view), m_labels(std::move(labels)), m_value(value), m_fieldName(fieldName)
    {
    }
    // Has to be set before the object is installed on an editor: the focus events call it without
    // a test, and calling an empty std::function throws.
    std::function<void(QWidget *, bool)> paint;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The lookup gives null for the two editors, which is how labels and editors are told
        // apart.
        if (QCheckBox *box = m_labels.value(watched)) {
            if (event->type() == QEvent::MouseButtonRelease && box->isEnabled()) {
                // Toggling emits the box's toggled signal, so a click on the label applies the
                // filter just as a click on the box does. A disabled box ignores its label.
                box->toggle();
                return true;
            }
            return false;
        }
        // The cast holds because InitFilterBar installs the filter on widgets only.
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            paint(widget, true);
            break;
        case QEvent::FocusOut:
            paint(widget, false);
            // Both editors are repainted, but only the value editor has something to do when it is
            // left.
            if (watched == m_value)
                m_view->FilterFieldValueExit();
            break;
        case QEvent::MouseButtonPress:
            if (watched == m_value && widget->isEnabled() && widget->isVisible())
                widget->setFocus();
            break;
        case QEvent::KeyPress:
            if (watched == m_value && IsEnter(static_cast<QKeyEvent *>(event)->key())) {
                // The keypad's Enter is passed on as Return too. Returning true keeps the key from
                // the line edit, whose own handling would otherwise follow.
                m_view->FilterFieldValueKeyDown(Qt::Key_Return);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    TOrderBookFlyTreeView *m_view;
    QHash<QObject *, QCheckBox *> m_labels;
    QWidget *m_value;
    QWidget *m_fieldName;
};

} // namespace

// --- the bar

void TOrderBookFlyTreeView::AddFilterField(const QString &name, const QString &key)
{
    // The combo box and FilterKeyList run in step: item i shows the name and entry i holds its
    // key. Fields must be added through here, or every lookup by index goes wrong.
    ui->FilterFieldName->addItem(name);
    FilterKeyList << key;
}

QStringList TOrderBookFlyTreeView::ComparisonItems(bool exeTime) const
{
    // Execution time is compared as a range, other fields by equality. A session with the
    // multi-instance entitlement gets only the first entry of either pair.
    QStringList items{exeTime ? QStringLiteral(">=") : QStringLiteral("=")};
    if (!MultiInstanceEntitled())
        items << (exeTime ? QStringLiteral("<") : QStringLiteral("<>"));
    return items;
}

void TOrderBookFlyTreeView::InitFilterBar()
{
    InstallFilterBarSteps();
    // The filter stores these two texts whatever the combo shows, and they are matched by index.
    // For the execution time ">=" is therefore stored as "=" and "<" as "<>".
    FilterStateList = {QStringLiteral("="), QStringLiteral("<>")};
    if (MultiInstanceEntitled())
        FilterStateList.removeAll(QStringLiteral("<>"));
    ui->FilterFieldState->clear();
    ui->FilterFieldState->addItems(ComparisonItems(false));
    ui->FilterFieldState->setCurrentIndex(0);

    // The form's own items give way to the list this deployment offers.
    ui->FilterFieldName->clear();
    // Cleared together with the combo box, since the two lists are read by the same index.
    FilterKeyList.clear();
    const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const bool qtx = profile && profile->CustomView;
    // The symbol must stay the first field: getfiltertypes, FilterFieldValueKeyDown and
    // FilterFieldValueExit recognise it by index 0 when they convert symbols.
    AddFilterField(Tr("SYMBOL"), kSymbolKey);
    // In this mode the account key is absent from the list, and FilterByAcct and
    // handleShowAcctOrder then return without doing anything.
    if (!IsIMode())
        AddFilterField(Tr("A/C"), kAccountKey);
    AddFilterField(Tr("EXE TIME"), kExeTimeKey);
    // Only the caption differs for a fund book; the key, and so the stored filter, is the same.
    AddFilterField(IsFundBook() ? Tr("D/W") : Tr("B/S"), QStringLiteral("ROrder_Side"));
    if (!qtx) {
        AddFilterField(Tr("USER"), kUserKey);
        AddFilterField(Tr("SOURCE"), QStringLiteral("ROrder_Source"));
        AddFilterField(Tr("REMARK"), QStringLiteral("RRemark"));
        AddFilterField(Tr("APPR"), QStringLiteral("RDummyApproval"));
        AddFilterField(Tr("APPR ID"), QStringLiteral("RApproval_ID"));
        AddFilterField(Tr("ALLOC"), QStringLiteral("RAllocate"));
        AddFilterField(Tr("REF_ID"), QStringLiteral("RRef_ID"));
    }
    AddFilterField(Tr("ORDER_NO"), QStringLiteral("ROrder_No"));
    // An empty column list counts as no restriction, so the field is offered then too.
    if (m_currentColumns.isEmpty() || m_currentColumns.contains(QStringLiteral("DEST_BROKER")))
        AddFilterField(Tr("DEST_BRK"), QStringLiteral("RDest_Broker"));
    ui->FilterFieldName->setCurrentIndex(0);

    // The account and user editors stand where the value editor stands.
    const int at = ui->Panel1Layout->indexOf(ui->FilterFieldValue) + 1;
    m_filterAcctEdit = new TAccountEdit(ui->Panel1);
    m_filterAcctEdit->setObjectName(QStringLiteral("FilterAcctEdit"));
    m_filterAcctEdit->IsAcctGroupList = true;
    m_filterUserEdit = new TAccountEdit(ui->Panel1);
    m_filterUserEdit->setObjectName(QStringLiteral("FilterUserEdit"));
    m_filterUserEdit->IsUserList = true;
    // Both editors are inserted at the same index, so the one inserted last, the account editor,
    // stands directly after the value editor and pushes the user editor behind it.
    // FilterFieldNameChange shows at most one of the two.
    for (TAccountEdit *edit : {m_filterUserEdit, m_filterAcctEdit}) {
        edit->setFixedWidth(160);
        edit->hide();
        ui->Panel1Layout->insertWidget(at, edit);
        edit->OnKeyDown.Set(this, [this](QObject *, int key) {
            if (IsEnter(key))
                FilterFieldValueKeyDown(key);
        });
    }
    // Leaving the account editor applies the filter only if its text differs from the one last
    // applied by "Go". Just tabbing through it does not reload the view.
    m_filterAcctEdit->OnExit.Set(this, [this](QObject *) {
        if (m_filterAcctEdit->text() != LastAccountFilter)
            FilterFieldValueKeyDown(Qt::Key_Return);
    });
    ui->dtExeTime->setTime(QTime::currentTime());

    // cbMember and cbClient have no entry here, so they change only through the boxes themselves.
    QHash<QObject *, QCheckBox *> labels{{ui->lbComp, ui->CompBox}, {ui->lbPart, ui->PartBox}, {ui->lbReje, ui->RejeBox},
                                         {ui->lbInac, ui->InacBox}, {ui->lbCanc, ui->CancBox}, {ui->lbConf, ui->ConfBox},
                                         {ui->lbPend, ui->PendBox}, {ui->lbQueu, ui->QueueBox}, {ui->lbPCXL, ui->PCBox}};
    auto *events = new TFilterBarEvents(this, labels, ui->FilterFieldValue, ui->FilterFieldName);
    // Set before the filters are installed below, because the first focus event already calls it.
    events->paint = [this](QWidget *editor, bool active) { PaintEntry(editor, active); };
    m_barEvents = events;
    for (QObject *label : labels.keys())
        label->installEventFilter(events);
    ui->FilterFieldValue->installEventFilter(events);
    ui->FilterFieldName->installEventFilter(events);

    for (QCheckBox *box : StatusBoxes()) {
        // Checked before the signal is connected, so the starting state triggers no filtering.
        // setfilterdisplay relies on all boxes being on, as it only clears some of them.
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { StatusBoxClick(); });
    }
    // activated is emitted for the user's choices only. Code that sets the index itself has to
    // call FilterFieldNameChange afterwards, as the methods below do.
    connect(ui->FilterFieldName, &QComboBox::activated, this, [this] { FilterFieldNameChange(); });
    connect(ui->GoFilterBtn, &QPushButton::clicked, this, [this] { GoFilterBtnClick(); });
    connect(ui->btnSTAT, &QPushButton::clicked, this, [this] { btnSTATClick(); });
    connect(ui->SearchBtn, &QToolButton::clicked, this, [this] { SearchBtnClick(); });
    connect(ui->FilterFieldValue, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!FilterValueUpperCase || text == text.toUpper())
            return;
        // setText moves the cursor to the end, so its place is kept and put back; otherwise typing
        // in the middle of a symbol would jump. setText does not emit textEdited, so the handler
        // does not call itself.
        const int cursor = ui->FilterFieldValue->cursorPosition();
        ui->FilterFieldValue->setText(text.toUpper());
        ui->FilterFieldValue->setCursorPosition(cursor);
    });
}

QList<QCheckBox *> TOrderBookFlyTreeView::StatusBoxes() const
{
    // The first nine boxes are order states, the last two choose member and client orders.
    // SetBoxes sets only the nine.
    return {ui->CompBox, ui->PartBox, ui->RejeBox, ui->InacBox, ui->CancBox, ui->ConfBox,
            ui->PendBox, ui->QueueBox, ui->PCBox, ui->cbMember, ui->cbClient};
}

void TOrderBookFlyTreeView::PaintEntry(QWidget *editor, bool active)
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    if (!config || !editor)
        return;
    // A scheme set on this view goes before the one in the user's preferences.
    const QString scheme = m_scheme.isEmpty()
                               ? config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"))
                               : m_scheme;
    const QString back = active ? QStringLiteral("coEntryActiveBground") : QStringLiteral("coEntryInactiveBground");
    const QString fore = active ? QStringLiteral("coEntryActiveFground") : QStringLiteral("coEntryInactiveFground");
    QPalette palette = editor->palette();
    // An empty setting leaves the editor's present colour in place rather than being turned into a
    // number.
    if (!config->GetStrValue(scheme, back).trimmed().isEmpty())
        palette.setColor(QPalette::Base, platform::ToQColor(platform::TColor(config->GetIntValue(scheme, back)), palette));
    if (!config->GetStrValue(scheme, fore).trimmed().isEmpty())
        palette.setColor(QPalette::Text, platform::ToQColor(platform::TColor(config->GetIntValue(scheme, fore)), palette));
    editor->setPalette(palette);
}

QString TOrderBookFlyTreeView::FilterValueOf(const QString &key) const
{
    // Four editors share the place of the value, and the key decides which one holds it.
    // PutFilterValue is the counterpart and has to make the same choice.
    if (key == kAccountKey)
        return m_filterAcctEdit->text();
    if (key == kUserKey)
        return m_filterUserEdit->text();
    if (key == kExeTimeKey)
        return ui->dtExeTime->time().toString(QStringLiteral("HH:mm:ss"));
    return ui->FilterFieldValue->text();
}

void TOrderBookFlyTreeView::PutFilterValue(const QString &key, const QString &value)
{
    if (key == kAccountKey) {
        m_filterAcctEdit->setText(value);
    } else if (key == kUserKey) {
        m_filterUserEdit->setText(value);
    } else if (key == kExeTimeKey) {
        // Single digits are accepted: "9:5:0" is read and comes back from FilterValueOf as
        // "09:05:00". A text that is no time is replaced by the current time.
        QTime time = QTime::fromString(value.trimmed(), QStringLiteral("H:m:s"));
        if (!time.isValid())
            time = QTime::currentTime();
        ui->dtExeTime->setTime(time);
    } else {
        ui->FilterFieldValue->setText(value);
    }
}

TFilterTypes TOrderBookFlyTreeView::getfiltertypes()
{
    const int field = ui->FilterFieldName->currentIndex();
    // With no field selected the index is -1 and CurFilterField keeps its earlier key; the value
    // is then read from the editor belonging to that key.
    if (field >= 0 && field < FilterKeyList.size())
        CurFilterField = FilterKeyList.at(field);
    CurFilterValue = FilterValueOf(CurFilterField);
    const int state = ui->FilterFieldState->currentIndex();
    // Taken by index from the stored texts, not from what the combo shows, so an execution time
    // with ">=" yields "=".
    CurFilterState = state >= 0 && state < FilterStateList.size() ? FilterStateList.at(state) : QString();
    // Field 0 is the symbol; no other value goes through the conversion.
    if (field == 0)
        CurFilterValue = Convertsymbol(CurFilterValue);
    TFilterTypes types;
    const auto add = [&types](const QCheckBox *box, TFilterTypes these) {
        if (box->isChecked())
            types |= these;
    };
    add(ui->CompBox, ftComplete);
    add(ui->PartBox, ftPartial);
    add(ui->RejeBox, ftReject);
    add(ui->InacBox, ftInactive);
    add(ui->CancBox, ftCancel);
    add(ui->ConfBox, ftConfirm);
    add(ui->PendBox, ftPend);
    add(ui->QueueBox, ftQueueing);
    // One box stands for two types: partly cancelled and partly rejected orders are let in or kept
    // out together.
    add(ui->PCBox, TFilterTypes(ftPartCancel) | ftPartialReject);
    add(ui->cbMember, ftMember);
    add(ui->cbClient, ftClient);
    // Client orders are always included in this mode, whatever cbClient says.
    if (IsIMode())
        types |= ftClient;
    return types;
}

void TOrderBookFlyTreeView::GoFilterBtnClick()
{
    // Also refreshes CurFilterField, CurFilterValue and CurFilterState, which the rest of the
    // method uses.
    CurFilterTypes = getfiltertypes();
    const int field = ui->FilterFieldName->currentIndex();
    if (field >= 0 && field < FilterKeyList.size() && FilterKeyList.at(field) == kAccountKey) {
        // Remembered so that leaving the account editor with the same text does not apply the
        // filter a second time.
        LastAccountFilter = CurFilterValue;
        // The value may name several accounts, and each is refreshed before the rows are filtered.
        for (const QString &piece : Pieces(CurFilterValue)) {
            // One account that cannot be refreshed does not stop the others.
            try {
                RefreshAccount(piece.trimmed());
            } catch (const std::exception &error) {
                tolvLogMsg(QStringLiteral("RefreshAccount %1: %2").arg(piece, QString::fromLocal8Bit(error.what())),
                           tolvLogError);
            }
        }
    }
    m_filter->select(CurFilterTypes, CurFilterField, CurFilterValue, CurFilterState);
    applyFilterAll();
    QLineEdit *value = ui->FilterFieldValue;
    // The flag holds for one call. Filters laid on from other windows clear it beforehand so that
    // the focus stays where the user is working, and it is set again right after this test.
    if (FocusValueAfterGo && value->isVisible() && value->isEnabled())
        value->setFocus();
    FocusValueAfterGo = true;
    value->selectAll();
}

void TOrderBookFlyTreeView::EnableFilter(bool)
{
    // The argument is not used: switching on and switching off both apply what the bar holds now.
    GoFilterBtnClick();
}

void TOrderBookFlyTreeView::StatusBoxClick()
{
    // Before the bar is set from the filter the view is restoring its
    // boxes: nothing is applied.
    if (!FilterBoxesReady)
        return;
    CurFilterTypes = getfiltertypes();
    // The whole bar is selected again, not just the boxes, so a value typed but not yet confirmed
    // takes effect here too. Unlike "Go", this neither refreshes accounts nor moves the focus.
    m_filter->select(CurFilterTypes, CurFilterField, CurFilterValue, CurFilterState);
    applyFilterAll();
}

void TOrderBookFlyTreeView::SetBoxes(const std::initializer_list<bool> &states)
{
    // A book of completed or of working orders keeps its own preset: its
    // boxes are disabled, and a shortcut's preset must not undo it either.
    if (!BookStates().isEmpty()) {
        HoldBookStates();
        return;
    }
    // Comp, Inac, Pend, Part, Reje, Canc, Queue, Conf, PC.
    QCheckBox *boxes[] = {ui->CompBox, ui->InacBox, ui->PendBox, ui->PartBox, ui->RejeBox,
                          ui->CancBox, ui->QueueBox, ui->ConfBox, ui->PCBox};
    // The values pair with the boxes by position, so a preset may hold nine at most; a tenth would
    // run past the array. The boxes' signals stay on, and each box that changes applies the filter
    // once FilterBoxesReady is set.
    int i = 0;
    for (const bool on : states)
        boxes[i++]->setChecked(on);
}

TFilterTypes TOrderBookFlyTreeView::BookStates() const
{
    // What the boxes of filtercomp and filterqueu stand for.
    switch (OrderBookType()) {
    // Agrees with filtercomp, which checks CompBox and PCBox, the latter standing for both partial
    // types. The next case agrees with filterqueu in the same way.
    case 1: return TFilterTypes(ftComplete) | ftPartCancel | ftPartialReject;
    case 2: return TFilterTypes(ftPend) | ftPartial | ftQueueing;
    default: return {};
    }
}

void TOrderBookFlyTreeView::HoldBookStates()
{
    const TFilterTypes states = BookStates();
    if (states.isEmpty())
        return;
    // ftPartCancel alone is enough to decide PCBox, because BookStates gives it and
    // ftPartialReject only together.
    const std::pair<QCheckBox *, TFilterType> boxes[] = {
        {ui->CompBox, ftComplete}, {ui->PartBox, ftPartial}, {ui->RejeBox, ftReject},   {ui->InacBox, ftInactive},
        {ui->CancBox, ftCancel},   {ui->ConfBox, ftConfirm}, {ui->PendBox, ftPend},     {ui->QueueBox, ftQueueing},
        {ui->PCBox, ftPartCancel}};
    for (const auto &[box, type] : boxes) {
        // Set quietly: each box's own re-application would show the rows
        // of a half-set preset.
        const QSignalBlocker quiet(box);
        box->setChecked(states.contains(type));
    }
    // Exactly the states the boxes stand for, as a click on them would
    // choose: a stored "APPR" would let waiting orders in by the approval
    // bit.
    TFilterTypes types = states;
    // Member and client are not order states, so the filter's choice of them is carried over;
    // every other type outside the preset is dropped.
    for (const TFilterType kind : {ftMember, ftClient})
        if (m_filter->FilterTypes().contains(kind))
            types |= kind;
    if (IsIMode())
        types |= ftClient;
    CurFilterTypes = types;
    // Only the types are replaced; the field, value and comparison are handed back as they were.
    if (!(m_filter->FilterTypes() == types))
        m_filter->select(types, m_filter->FilterField(), m_filter->FilterValue(), m_filter->FilterState());
}

void TOrderBookFlyTreeView::filtercomp()
{
    // The first and the ninth value are on: CompBox and PCBox.
    SetBoxes({true, false, false, false, false, false, false, false, true});
}

void TOrderBookFlyTreeView::filterqueu()
{
    // Values three, four and seven are on: PendBox, PartBox and QueueBox.
    SetBoxes({false, false, true, true, false, false, true, false, false});
}

void TOrderBookFlyTreeView::filterall()
{
    // Only the nine state boxes are switched on; cbMember and cbClient keep their setting.
    SetBoxes({true, true, true, true, true, true, true, true, true});
}

void TOrderBookFlyTreeView::filterreje()
{
    // The fifth value is RejeBox.
    SetBoxes({false, false, false, false, true, false, false, false, false});
}

void TOrderBookFlyTreeView::FilterFieldNameChange()
{
    // Fits the rest of the bar to the chosen field: it rebuilds the comparisons and shows the
    // matching editor, but applies nothing. Callers set the combo's index first and fill in the
    // value afterwards.
    const int field = ui->FilterFieldName->currentIndex();
    if (field < 0 || field >= FilterKeyList.size())
        return;
    const QString key = FilterKeyList.at(field);
    const bool exeTime = key == kExeTimeKey;
    // Read before the list is cleared, since clearing loses the index. The position is kept, not
    // the text: "<>" at index 1 becomes "<" when the execution time is chosen. If the new list is
    // shorter, index 0 is used.
    const int state = ui->FilterFieldState->currentIndex();
    ui->FilterFieldState->clear();
    ui->FilterFieldState->addItems(ComparisonItems(exeTime));
    ui->FilterFieldState->setCurrentIndex(state >= 0 && state < ui->FilterFieldState->count() ? state : 0);
    // The conditions in this and the next three lines exclude one another, so exactly one of the
    // four editors is left showing.
    m_filterAcctEdit->setVisible(key == kAccountKey);
    m_filterUserEdit->setVisible(key == kUserKey);
    ui->dtExeTime->setVisible(exeTime);
    ui->FilterFieldValue->setVisible(key != kAccountKey && key != kUserKey && !exeTime);
    QLineEdit *value = ui->FilterFieldValue;
    // isHidden looks at the editor's own flag only, so the upper case rule is also set while the
    // view itself is not on screen. Taking the focus further down needs isVisible, which includes
    // the parents.
    if (value->isEnabled() && !value->isHidden()) {
        const TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
        // The rule is touched only when the setting starts with Y or y; the symbol field then
        // turns upper case on and other fields turn it off.
        if (profile && profile->getValue(QStringLiteral("CLIENT APP"), QStringLiteral("capslock_amsprice"))
                           .startsWith(u'Y', Qt::CaseInsensitive))
            setFilterNameUppCase(ui->FilterFieldName->currentText() == Tr("SYMBOL"));
        // Only a user already working in this view is moved to the value:
        // a filter laid on from the entry window must not take the focus
        // from the field the dealer is typing in.
        const QWidget *focus = QApplication::focusWidget();
        if (value->isVisible() && (!focus || focus == this || isAncestorOf(focus)))
            value->setFocus();
    }
}

void TOrderBookFlyTreeView::setFilterNameUppCase(bool upper)
{
    // The text already there is converted at once; what is typed later is handled by the
    // textEdited handler in InitFilterBar. Switching the rule off leaves the text as it is.
    FilterValueUpperCase = upper;
    if (upper)
        ui->FilterFieldValue->setText(ui->FilterFieldValue->text().toUpper());
}

void TOrderBookFlyTreeView::FilterFieldValueKeyDown(int key)
{
    if (!IsEnter(key))
        return;
    if (ui->FilterFieldName->currentIndex() == 0) {
        // Each symbol in the list is converted on its own and the results are joined with commas,
        // so input separated by blanks comes back comma separated.
        if (const TConvertSymbolMgr *convert = TConvertSymbolMgr::SymbolMapCtrl()) {
            QStringList converted;
            for (const QString &piece : Pieces(ui->FilterFieldValue->text()))
                converted << convert->GetSymbol(piece.trimmed());
            ui->FilterFieldValue->setText(converted.join(u','));
        }
    }
    GoFilterBtnClick();
    // Saved after applying, because the comparison is read from the filter, which "Go" has just
    // set. A filter confirmed with Enter thus becomes the one handleRecoverOrgFilter returns to.
    saveOriginalFiterValue();
}

void TOrderBookFlyTreeView::FilterFieldValueExit()
{
    // Leaving the editor only converts a symbol in place; the filter is not applied until Enter or
    // "Go".
    if (ui->FilterFieldName->currentIndex() != 0)
        return;
    if (const TConvertSymbolMgr *convert = TConvertSymbolMgr::SymbolMapCtrl())
        ui->FilterFieldValue->setText(convert->GetSymbol(ui->FilterFieldValue->text()));
}

// --- the bar from the filter, and filters from outside

void TOrderBookFlyTreeView::setfilterdisplay()
{
    const TFilterTypes types = m_filter->FilterTypes();
    // The view's copies are taken straight from the filter, so they are right even if the bar has
    // no entry for its field.
    CurFilterTypes = types;
    CurFilterField = m_filter->FilterField();
    CurFilterValue = m_filter->FilterValue();
    CurFilterState = m_filter->FilterState();
    // A field that this view does not offer gives -1, and the bar then stays on the field it
    // shows.
    const int field = int(FilterKeyList.indexOf(CurFilterField));
    if (field >= 0 && field < ui->FilterFieldName->count()) {
        ui->FilterFieldName->setCurrentIndex(field);
        FilterFieldNameChange();
        PutFilterValue(CurFilterField, CurFilterValue);
    }
    const int state = int(FilterStateList.indexOf(CurFilterState));
    if (state >= 0 && state < ui->FilterFieldState->count())
        ui->FilterFieldState->setCurrentIndex(state);
    const std::pair<QCheckBox *, TFilterType> boxes[] = {
        {ui->CompBox, ftComplete}, {ui->PartBox, ftPartial},  {ui->RejeBox, ftReject},     {ui->InacBox, ftInactive},
        {ui->CancBox, ftCancel},   {ui->ConfBox, ftConfirm},  {ui->PendBox, ftPend},       {ui->QueueBox, ftQueueing},
        {ui->PCBox, ftPartCancel}, {ui->cbMember, ftMember}, {ui->cbClient, ftClient}};
    // Boxes are only switched off here, never on, which builds on InitFilterBar having checked
    // them all.
    for (const auto &[box, type] : boxes)
        if (!types.contains(type))
            box->setChecked(false);
    // Comes after the loop: with the flag set earlier on the first run, each cleared box would
    // write a half-restored set of types back into the filter.
    FilterBoxesReady = true;
    // A multi filter has no single field to show, so the label takes the bar's place.
    if (m_filter->IsMultiFilter())
        InvisibleFilter();
}

void TOrderBookFlyTreeView::setCustomFilter(const QString &text)
{
    m_filter->fromString(text);
    // A book of completed or of working orders takes the text's field
    // condition and keeps its own states.
    const bool ownStates = !BookStates().isEmpty();
    // Done before the types are read below, because this call can replace the types the text
    // brought with the book's own.
    if (ownStates)
        HoldBookStates();
    const int field = int(FilterKeyList.indexOf(m_filter->FilterField()));
    // An index of -1 deselects the combo when the text names a field that is not offered; the
    // editors then stay as they are.
    ui->FilterFieldName->setCurrentIndex(field);
    if (field >= 0) {
        FilterFieldNameChange();
        PutFilterValue(m_filter->FilterField(), m_filter->FilterValue());
    }
    // A copy taken before the boxes change. Each changed box may write new types into the filter
    // through StatusBoxClick, and the remaining boxes must still follow the text.
    const TFilterTypes types = m_filter->FilterTypes();
    // A text without any types leaves the boxes as they stand instead of clearing them all.
    if (ownStates || types.isEmpty())
        return;
    const std::pair<QCheckBox *, TFilterTypes> boxes[] = {
        {ui->CompBox, ftComplete}, {ui->PartBox, ftPartial}, {ui->RejeBox, ftReject},  {ui->InacBox, ftInactive},
        {ui->CancBox, ftCancel},   {ui->ConfBox, ftConfirm}, {ui->PendBox, ftPend},    {ui->QueueBox, ftQueueing},
        {ui->PCBox, TFilterTypes(ftPartCancel) | ftPartialReject}, {ui->cbMember, ftMember}, {ui->cbClient, ftClient}};
    // One common bit is enough, so PCBox is checked when the text has either ftPartCancel or
    // ftPartialReject.
    for (const auto &[box, these] : boxes)
        box->setChecked((types.mask() & these.mask()) != 0);
}

void TOrderBookFlyTreeView::FilterByAcct(const QString &account)
{
    const int field = int(FilterKeyList.indexOf(kAccountKey));
    if (field < 0)
        return;
    // Setting the index from code emits no activated signal, so the next line has to switch the
    // editors itself.
    ui->FilterFieldName->setCurrentIndex(field);
    FilterFieldNameChange();
    m_filterAcctEdit->setText(account);
    GoFilterBtnClick();
}

void TOrderBookFlyTreeView::handleShowAcctOrder(const QString &account)
{
    const int field = int(FilterKeyList.indexOf(kAccountKey));
    if (field < 0 || field >= ui->FilterFieldName->count())
        return;
    // The same account already in the bar means nothing to do, which spares a reload when the
    // entry window reports it repeatedly.
    if (ui->FilterFieldName->currentIndex() == field && m_filterAcctEdit->text() == account)
        return;
    ui->FilterFieldName->setCurrentIndex(field);
    FilterFieldNameChange();
    m_filterAcctEdit->setText(account);
    // The comparison goes back to equality; a "<>" left by the user would show every account but
    // the wanted one.
    ui->FilterFieldState->setCurrentIndex(0);
    // Keeps the focus out of this view for the coming "Go", since the request came from elsewhere.
    FocusValueAfterGo = false;
    GoFilterBtnClick();
}

void TOrderBookFlyTreeView::handleShowSymbolOrder(const QString &symbol)
{
    // Remembered before the checks, so it is up to date even if the bar has no symbol field or
    // already shows this symbol.
    AutoFilterSymbol = symbol;
    const int field = int(FilterKeyList.indexOf(kSymbolKey));
    if (field < 0 || field >= ui->FilterFieldName->count())
        return;
    if (ui->FilterFieldName->currentIndex() == field && ui->FilterFieldValue->text() == symbol)
        return;
    ui->FilterFieldName->setCurrentIndex(field);
    FilterFieldNameChange();
    ui->FilterFieldValue->setText(symbol);
    ui->FilterFieldState->setCurrentIndex(0);
    // Clears the one-time focus flag for the same reason as in handleShowAcctOrder.
    FocusValueAfterGo = false;
    GoFilterBtnClick();
}

void TOrderBookFlyTreeView::ShowAutoFilterOrder(const QString &text, const QString &state)
{
    m_filter->SetIsMultiFilter(true);
    m_filter->SetMultiFilterState(state);
    // The comparison is made after SetMultiFilter has taken the text in, list against list, so the
    // text itself need not be identical. isVisibleTo judges the label as if this view were
    // showing, so a view that is off screen can skip the reload as well.
    const QStringList before = m_filter->MultiFilter();
    m_filter->SetMultiFilter(text);
    if (m_filter->MultiFilter() == before && ui->lbFilterText->isVisibleTo(this))
        return;
    InvisibleFilter();
    applyFilterAll();
}

void TOrderBookFlyTreeView::handleAutoFilterOrder(const QStringList &list, int mode)
{
    // The user's filter is saved only if nothing is saved yet. Saving on each call would replace
    // it with the automatic filter laid on by the call before.
    if (!m_savedUserFilter) {
        m_savedUserFilter = std::make_unique<TOrgFilterObj>();
        saveOriginalFiterValue();
    }
    QString symbol, account;
    bool hasSymbol = false, hasAccount = false;
    // If a name comes more than once, its last value counts.
    for (const QString &line : list) {
        const QString name = NameOf(line).trimmed();
        if (name == kSymbolKey) {
            symbol = ValueOf(line).trimmed();
            hasSymbol = true;
        } else if (name == kAccountKey) {
            account = ValueOf(line).trimmed();
            hasAccount = true;
        }
    }
    // The conditions this call sets, by name (an empty value: none).
    QList<std::pair<QString, QString>> chosen;
    // Mode 1 takes the account, 2 the symbol, 3 both, and 0 whichever has a value. For "RSymbol="
    // with "RAccount=A1", mode 0 takes the account only, while mode 3 also takes the empty symbol,
    // which removes a symbol condition further down.
    const bool takeSymbol = hasSymbol && (mode == 2 || mode == 3 || (mode == 0 && !symbol.isEmpty()));
    const bool takeAccount = hasAccount && (mode == 1 || mode == 3 || (mode == 0 && !account.isEmpty()));
    // In the order the lines came.
    for (const QString &line : list) {
        const QString name = NameOf(line).trimmed();
        if (name == kSymbolKey && takeSymbol && !chosen.contains({kSymbolKey, symbol}))
            chosen.append({kSymbolKey, symbol});
        else if (name == kAccountKey && takeAccount && !chosen.contains({kAccountKey, account}))
            chosen.append({kAccountKey, account});
    }

    // The new conditions are laid over the user's saved lines, not over the filter now in force,
    // so those of earlier calls do not pile up.
    if (m_savedUserFilter->IsMulti) {
        QStringList lines = m_savedUserFilter->MultiFilter;
        for (const auto &entry : std::as_const(chosen)) {
            const QString &name = entry.first;
            const QString &value = entry.second;
            // Gives lines.size() when no line has this name; the tests below read that as not
            // found.
            const qsizetype at = std::find_if(lines.cbegin(), lines.cend(),
                                              [&name](const QString &line) { return NameOf(line).trimmed() == name; }) -
                                 lines.cbegin();
            // With RSymbol and RUser saved, a new symbol replaces the RSymbol line, an empty
            // symbol removes it, and an account is appended as a third line. RUser is untouched in
            // each case.
            if (value.isEmpty()) {
                if (at < lines.size())
                    lines.removeAt(at);
            } else if (at < lines.size()) {
                lines[at] = name + u'=' + getStoreText(value);
            } else {
                lines.append(name + u'=' + getStoreText(value));
            }
        }
        ShowAutoFilterOrder(lines.join(u','), QStringLiteral("="));
        return;
    }
    // A saved single-field filter is not merged: the given conditions stand in its place until it
    // is recovered.
    QStringList given;
    for (const auto &[name, value] : std::as_const(chosen))
        if (!value.isEmpty())
            given << name + u'=' + getStoreText(value);
    // The bar can show only one field, so two conditions need a multi filter.
    if (given.size() >= 2) {
        ShowAutoFilterOrder(given.join(u','), QStringLiteral("="));
        return;
    }
    // Brings back the bar's own controls before a single condition is put into them. Nothing is
    // applied yet; each branch below leads to that.
    if (m_filter->IsMultiFilter())
        resetFilterField();
    if (given.isEmpty()) {
        // No condition has a value, so the text editor is emptied and the filter applied again
        // without taking the focus.
        ui->FilterFieldValue->clear();
        FocusValueAfterGo = false;
        GoFilterBtnClick();
    } else if (takeSymbol && !symbol.isEmpty()) {
        // At this point exactly one condition was given; it is the symbol if that was taken with a
        // value, otherwise the account.
        handleShowSymbolOrder(symbol);
    } else {
        handleShowAcctOrder(account);
    }
}

// --- the user's own filter

void TOrderBookFlyTreeView::saveOriginalFiterValue()
{
    if (!m_savedUserFilter)
        m_savedUserFilter = std::make_unique<TOrgFilterObj>();
    TOrgFilterObj &saved = *m_savedUserFilter;
    // Cleared first so that a saved single field does not keep the lines of an earlier multi
    // filter, or the reverse.
    saved.clearValue();
    if (m_filter->IsMultiFilter()) {
        saved.IsMulti = true;
        saved.MultiFilter = m_filter->MultiFilter();
        saved.FilterState = m_filter->MultiFilterState();
        return;
    }
    const int field = ui->FilterFieldName->currentIndex();
    saved.FilterKey = field >= 0 && field < FilterKeyList.size() ? FilterKeyList.at(field) : QString();
    // The value comes from the bar's editor, while the comparison below comes from the filter and
    // so is the one last selected.
    saved.FilterValue = FilterValueOf(saved.FilterKey);
    saved.FilterState = m_filter->FilterState();
}

void TOrderBookFlyTreeView::clearOriginalFiterValue()
{
    // The object exists afterwards even if nothing was saved before. handleAutoFilterOrder tests
    // only for its existence, so it takes no new copy of the user's filter after this call.
    if (!m_savedUserFilter)
        m_savedUserFilter = std::make_unique<TOrgFilterObj>();
    m_savedUserFilter->clearValue();
}

void TOrderBookFlyTreeView::handleRecoverOrgFilter()
{
    // No filter was ever saved for this view, so there is nothing to go back to.
    if (!m_savedUserFilter)
        return;
    const TOrgFilterObj saved = *m_savedUserFilter;
    if (saved.IsMulti) {
        ShowAutoFilterOrder(saved.MultiFilter.join(u','), saved.FilterState);
        return;
    }
    // Leaves the multi filter first, as the saved field needs the bar's own controls again.
    resetFilterField();
    const int field = int(FilterKeyList.indexOf(saved.FilterKey));
    if (field < 0)
        return;
    ui->FilterFieldName->setCurrentIndex(field);
    FilterFieldNameChange();
    // The value and the comparison are put in after FilterFieldNameChange, which picks the editor
    // and rebuilds the comparison list.
    PutFilterValue(saved.FilterKey, saved.FilterValue);
    const int state = int(FilterStateList.indexOf(saved.FilterState));
    ui->FilterFieldState->setCurrentIndex(state >= 0 && state < ui->FilterFieldState->count() ? state : 0);
    GoFilterBtnClick();
}

// --- the multi filter in the bar

void TOrderBookFlyTreeView::InvisibleFilter()
{
    for (QWidget *control : {static_cast<QWidget *>(ui->FilterFieldName), static_cast<QWidget *>(ui->FilterFieldState),
                             static_cast<QWidget *>(ui->FilterFieldValue), static_cast<QWidget *>(m_filterAcctEdit),
                             static_cast<QWidget *>(m_filterUserEdit), static_cast<QWidget *>(ui->dtExeTime),
                             static_cast<QWidget *>(ui->GoFilterBtn)})
        control->hide();
    // Builds the label's text, the comparison in brackets and then the values: a symbol 700 with
    // side 0 reads "[=]700," followed by the word for Buy. An empty comparison is shown as "=".
    const QString state = m_filter->MultiFilterState();
    QString text = u'[' + (state.isEmpty() ? QStringLiteral("=") : state) + u']';
    for (const QString &line : m_filter->MultiFilter()) {
        const QString name = NameOf(line).trimmed();
        if (name.isEmpty())
            continue;
        const QString value = ValueOf(line);
        // Sides are stored as numbers and shown as words; a value other than 0 or 1 adds nothing
        // to the label.
        if (name == QLatin1String("ROrder_Side")) {
            if (value.trimmed() == QLatin1String("0"))
                text += Tr("Buy") + u',';
            else if (value.trimmed() == QLatin1String("1"))
                text += Tr("Sell") + u',';
        } else if (name == QLatin1String("ROrder_Instruct")) {
            int index = -1;
            QString instruct;
            m_filter->GetInstructName(value, index, instruct);
            text += (instruct.compare(QLatin1String("Cash"), Qt::CaseInsensitive) == 0 ? Tr("Cash") : instruct) + u',';
        } else {
            text += value + u',';
        }
    }
    // Each value brought its own comma, so the last one is cut off. Without any lines the text
    // ends in the bracket and is left alone.
    if (text.endsWith(u','))
        text.chop(1);
    ui->lbFilterText->setText(text);
    ui->lbFilterText->show();
}

void TOrderBookFlyTreeView::resetFilterField()
{
    // Only the filter's state and the bar are reset; the rows do not change until a caller applies
    // the filter, as ClearMultiFilters does.
    m_filter->SetIsMultiFilter(false);
    m_filter->SetMultiFilter(QString());
    ui->lbFilterText->hide();
    for (QWidget *control : {static_cast<QWidget *>(ui->FilterFieldName), static_cast<QWidget *>(ui->FilterFieldState),
                             static_cast<QWidget *>(ui->FilterFieldValue), static_cast<QWidget *>(ui->GoFilterBtn)})
        control->show();
    // The loop shows the plain value editor whatever the field is. This call then swaps in the
    // account, user or time editor where the current field needs it.
    FilterFieldNameChange();
}

void TOrderBookFlyTreeView::ClearMultiFilters()
{
    resetFilterField();
    applyFilterAll();
}

// --- switches

void TOrderBookFlyTreeView::SetDateFilter(bool flag)
{
    // The date field goes to the end of the list, so the symbol keeps index 0. It has to be added
    // after InitFilterBar, which empties both lists.
    DateFilterOn = flag;
    if (flag)
        AddFilterField(Tr("Date"), QStringLiteral("Date"));
}

void TOrderBookFlyTreeView::SetApprFilter(bool flag)
{
    ApprFilterOn = flag;
    // The filter keeps its own copy of the flag, so both have to be set together.
    m_filter->SetApprFilter(flag);
}

void TOrderBookFlyTreeView::SetOpenEndShowComp(bool flag)
{
    OpenEndShowComp = flag;
    // The comparison object is reached through Instance() and not owned by this view, so the flag
    // set there reaches beyond it, unlike the one in m_filter.
    TOrderCompare::Instance().SetOpenEndShowComp(flag);
    m_filter->SetOpenEndShowComp(flag);
}

// --- applying

void TOrderBookFlyTreeView::PublishFilterUser()
{
    // Works out which user's orders the filter asks for and registers that user in the shared
    // list. The account and the user are collected first, then checked, and an account finally
    // decides the user.
    QString account, user;
    if (m_filter->IsMultiFilter()) {
        for (const QString &line : m_filter->MultiFilter()) {
            const QString name = NameOf(line).trimmed();
            if (name == kAccountKey)
                account = TFilterCondition::getFFilterValue(ValueOf(line)).trimmed();
            else if (name == kUserKey)
                user = TFilterCondition::getFFilterValue(ValueOf(line)).trimmed();
        }
    } else if (CurFilterField == kAccountKey) {
        account = CurFilterValue.trimmed();
    } else if (CurFilterField == kUserKey) {
        user = CurFilterValue.trimmed();
    }
    TAccountModel *accounts = TAccountModel::GetInstance();
    const TUserProfile *profile = TUserProfile::IsInstalled() ? TUserProfile::GetInstance() : nullptr;
    const auto accessible = [profile](const QString &id) { return profile && profile->isAccessableUser(id); };
    // "U1(T)" and "U1(H)" name the user U1 rather than an account.
    if (account.endsWith(QLatin1String("(T)")) || account.endsWith(QLatin1String("(H)"))) {
        user = account.chopped(3).trimmed();
        account.clear();
    } else if (!account.isEmpty() && !(accounts && accounts->isValidateAcctID(account)) && !accessible(account)) {
        // A name that is neither a valid account nor an accessible user is dropped, so a
        // half-typed account registers nobody.
        account.clear();
    }
    if (!user.isEmpty() && !accessible(user))
        user.clear();
    if (!account.isEmpty()) {
        // An account stands for the user in its record, and this overrides a user given beside it.
        // Without a record the name itself may be a user id.
        if (const TAccount *record = accounts ? accounts->GetAccountInfo(account) : nullptr)
            user = record->UserId;
        else if (accessible(account))
            user = account;
    }
    // If no user results, the one registered before stays in the list; only another user or
    // ReleaseFilterUser removes it.
    if (user.isEmpty() || user == SharedFilterUser)
        return;
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    // The view holds one entry at most, so the old user is taken out before the new one is added.
    if (!SharedFilterUser.isEmpty())
        selection->RemoveListValue(kUserFilterList, SharedFilterUser);
    SharedFilterUser = user;
    selection->AddListValue(kUserFilterList, user);
}

void TOrderBookFlyTreeView::ReleaseFilterUser()
{
    // A closed view no longer keeps its user's orders subscribed.
    if (SharedFilterUser.isEmpty())
        return;
    TGlobalSelection::GetInstance()->RemoveListValue(kUserFilterList, SharedFilterUser);
    // Emptied so that a second call finds nothing to remove and a later filter can register the
    // same user again.
    SharedFilterUser.clear();
}

void TOrderBookFlyTreeView::applyFilterAll()
{
    // The flag is up only while PublishFilterUser runs. Should the change of the shared list lead
    // back here, that inner call returns and the outer one does the reload.
    if (ApplyingFilter)
        return;
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    // The user is published only when the session lists instances.
    if (session && !session->InstanceList.isEmpty()) {
        ApplyingFilter = true;
        PublishFilterUser();
        ApplyingFilter = false;
    }
    ++FilterApplications;
    TOrderList orders;
    // The view's own source goes first, then the common order list, whose empty places are
    // skipped, and last the orders loaded into this view.
    if (OrderSource) {
        orders = OrderSource();
    } else if (const TTOLVOrderBaseList *list = TTOLVOrderBaseList::GetInstance()) {
        const int count = list->getOrderCount();
        for (int i = 0; i < count; ++i)
            if (TtolvOrder *order = list->getOrderByIndex(i))
                orders.append(order);
    } else {
        orders = m_loadedOrders;
    }
    // The orders are gathered before this point, so the rows are rebuilt from a finished list.
    RefreshAllList();
    displayAll(orders);
    // Sorting follows the refill and is done only with real-time sorting on and a sort field or
    // multi sort set.
    if (OBSortRealTime && (!SortField.isEmpty() || IsMultiSort))
        SortOrderBookAfterReload();
    // The earlier selection belongs to the rows before the reload, so it is dropped before
    // SetSelectRow runs.
    SelectedNodeList.clear();
    DeselectAll();
    SetSelectRow();
    Refresh();
}

// --- focus and the bar's panel

void TOrderBookFlyTreeView::focusfilter()
{
    if (ui->FilterFieldName->isVisible() && ui->FilterFieldName->isEnabled())
        ui->FilterFieldName->setFocus();
}

void TOrderBookFlyTreeView::FsetFilterFocus()
{
    focusfilter();
}

void TOrderBookFlyTreeView::focusorderbook()
{
    // Without the focus the selected rows are not reset either, so a hidden or disabled grid makes
    // this call do nothing.
    if (ui->OrderGrid->isVisible() && ui->OrderGrid->isEnabled()) {
        ui->OrderGrid->setFocus();
        resetSelectedNodeList();
    }
}

void TOrderBookFlyTreeView::HandleShowHideBtn(bool flag)
{
    ui->Panel1->setVisible(flag);
}

void TOrderBookFlyTreeView::initializeOrderBook()
{
    // The set-up runs once however often this is called. setfilterdisplay ends it for the boxes:
    // from then on a click on them applies the filter.
    if (m_initialised)
        return;
    initialize();
    setfilterdisplay();
    setbutton(QString(), {});
    m_initialised = true;
}

// --- "More"

void TOrderBookFlyTreeView::InstallFilterBarSteps()
{
    TFilterBarSeam &bar = FilterBar();
    // ShowMultiFilter stands for the whole set: once it is there, none of the steps is replaced.
    // They capture nothing and get the view as an argument, so one set serves any view.
    if (bar.ShowMultiFilter)
        return;
    bar.ShowMultiFilter = [](TOrderBookFlyTreeView &view) {
        TMultiFilterFrm form(&view);
        // The form works on the view's own filter object, not on a copy, and does not own it.
        form.FilterControl = view.m_filter.get();
        form.Execute();
    };
    bar.InvisibleFilter = [](TOrderBookFlyTreeView &view) { view.InvisibleFilter(); };
    bar.saveOriginalFiterValue = [](TOrderBookFlyTreeView &view) { view.saveOriginalFiterValue(); };
    bar.FilterFieldNameChange = [](TOrderBookFlyTreeView &view) { view.FilterFieldNameChange(); };
    bar.clearOriginalFiterValue = [](TOrderBookFlyTreeView &view) { view.clearOriginalFiterValue(); };
    bar.applyFilterAll = [](TOrderBookFlyTreeView &view) { view.applyFilterAll(); };
}

// --- quick search

void TOrderBookFlyTreeView::searchbook()
{
    TQuickSearch search(this);
    search.UseSearchHandler = true;
    // The search goes back into this view for each text; the dialog is a local, so the handler
    // does not outlive the call.
    search.SearchHandler = [this](QObject *, const QString &text) { return SearchRows(text); };
    search.Execute();
}

void TOrderBookFlyTreeView::quicksearch()
{
    searchbook();
    resetSelectedNodeList();
}

void TOrderBookFlyTreeView::SearchBtnClick()
{
    // The rows selected by the search become the selection list once the dialog has closed.
    searchbook();
    resetSelectedNodeList();
}

bool TOrderBookFlyTreeView::SearchRows(const QString &text)
{
    // Both sides are trimmed and put in upper case, so the case does not matter. An empty text is
    // contained in every cell and so matches every row shown.
    const QString wanted = text.trimmed().toUpper();
    QList<TOrderBookNode *> rows;
    // Collects the rows parent first, in the tree's order from top to bottom; the loop below
    // depends on that order to find the topmost match. Rows that are not shown are sorted out
    // there.
    const std::function<void(TOrderBookNode *)> walk = [&](TOrderBookNode *node) {
        for (const auto &child : node->Children) {
            rows.append(child.get());
            walk(child.get());
        }
    };
    walk(m_model->Root());
    BeginUpdate();
    // The old selection goes first, so a search without a match leaves no row selected.
    DeselectAll();
    TOrderBookNode *topmost = nullptr;
    const int columns = m_model->columnCount();
    // From the bottom up, so that the last match met is the topmost one.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        TOrderBookNode *row = rows.at(i);
        if (!IsRowShown(row))
            continue;
        const QModelIndex at = m_model->IndexOf(row);
        // The row's own text is tried before the cells. The cells go by model column, so text in a
        // column the user has hidden is found as well.
        bool match = row->Text().trimmed().toUpper().contains(wanted);
        for (int c = 0; c < columns && !match; ++c) {
            QString cell;
            // The colour tag is cut off so that the search sees only the text on screen and does
            // not match on the tag.
            TOrderBookCellDelegate::SplitColorTag(m_model->data(at.siblingAtColumn(c)).toString(), &cell);
            match = cell.trimmed().toUpper().contains(wanted);
        }
        if (match) {
            SelectRow(row);
            topmost = row;
        }
    }
    EndUpdate();
    // Called after the selection has changed, whether or not anything was found.
    setbutton(QString(), {});
    if (!topmost)
        return false;
    const QModelIndex at = m_model->IndexOf(topmost);
    TOrderBookGrid *grid = ui->OrderGrid;
    // The grid scrolls only if the cell is not wholly in view, so a match already on screen does
    // not make the rows jump.
    if (!grid->viewport()->rect().contains(grid->visualRect(at)))
        grid->scrollTo(at, QAbstractItemView::PositionAtCenter);
    return true;
}

// --- "STAT"

void TOrderBookFlyTreeView::btnSTATClick()
{
    DisplayTotalBuyNSell();
}

TTFilledShare *TOrderBookFlyTreeView::FilledShare() const
{
    // The member is kept under a more general type; only DisplayTotalBuyNSell fills it here,
    // always with a TTFilledShare, which is what makes the cast valid. Null stays null.
    return static_cast<TTFilledShare *>(m_filledShare.data());
}

void TOrderBookFlyTreeView::DisplayTotalBuyNSell()
{
    // One window per view: a second press raises it with fresh figures.
    TTFilledShare *share = FilledShare();
    if (!share) {
        share = new TTFilledShare(this);
        // The window asks for its orders through this callback instead of keeping a list, so a
        // refresh works with what the view holds at that moment. It is set before the first
        // refresh.
        share->SetOrderListProvider(
            [this](QList<TtolvOrder *> &orders, bool skipWorkChildren) { getVisibleOrderList(orders, skipWorkChildren); });
        m_filledShare = share;
    }
    // Runs for a new window and for one already open alike, and before showing, so that old
    // figures do not appear first.
    share->RefreshFilledShare();
    share->show();
    share->raise();
}
