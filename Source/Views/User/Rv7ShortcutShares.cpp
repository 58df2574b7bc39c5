/*
 * Keeps the keyboard map as one shared list of lines and moves it between files, the live actions
 * and the keyboard editors. A load empties the list, lets the registry unbind, fills the list from
 * the file and lets the registry bind. A save takes the lock, merges repeated keys and puts a
 * whole new file in place of the old one, so it writes whatever the last load or edit left in the
 * list. The caption and preset tables are built once, on first use, and turn tags into texts and
 * key names into tags.
 */
#include "Source/Views/User/Rv7ShortcutShares.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/FileNameSeam.h"
#include "platform/Locations.h"
#include "platform/LockFile.h"
#include "platform/ReplacementFile.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/tolvLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLockFile>

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace Rv7ShortcutShares {

namespace {

const QString kSection = QStringLiteral("KEYBOARD_MAP");
const QString kExportName = QStringLiteral("Velmora.kbd");
const QString kExportExt = QStringLiteral("kbd");
const QString kExportFilter = QStringLiteral("Keyboard map files(*.kbd)|*.kbd");

// Makes the folder with its missing parents first, so some callers use this only for that effect
// and drop the result.
QString UserDocumentFolder()
{
    const QString folder = TUserConfigMgr::GetInstance()->GetUserDocumentPath();
    QDir().mkpath(folder);
    return folder;
}

// Holds a pointer to the resource, so the text itself is fetched only when the table is filled.
struct CaptionRow
{
    int tag;
    const TResourceText *text;
};

// A text's place in its block decides its tag: in the block from 501, ActivateAll stands tenth and
// gets 510, the tag "keyActivateAll" has in the presets. A text put in the middle of a block would
// shift the captions of all tags after it, so a new one belongs at the end.
QHash<int, QString> BuildCaptions()
{
    using namespace Rv7ResourceLabel;
    // Tags of one category that read the same texts in the same order.
    const auto entry = [](int first, std::initializer_list<const TResourceText *> texts) {
        std::vector<CaptionRow> rows;
        int tag = first;
        for (const TResourceText *text : texts)
            rows.push_back({tag++, text});
        return rows;
    };
    // The block from 901 holds sixteen texts and ends at 916. SellAllPosition has a block of its
    // own to land on 918, which leaves 917 without a caption. The blocks from 1200, 1300 and 1400
    // start on the round hundred. The blocks from 501 and 601 share most texts but not their
    // order: Cancel is 501 in one and 602 in the other.
    std::vector<std::vector<CaptionRow>> blocks = {
        entry(1, {&BuySubmit, &SellSubmit, &Clear, &FocusOnAccount, &AskPrcFocusOnQty, &BidPrcFocusOnQty,
                  &BidPrcWhenZeroFocusOnQty, &AskPrcWhenZeroFocusOnQty, &BidPrcFocusOnQty, &AskPrcFocusOnQty,
                  &CallMaxQty, &FocusOnSymbol}),
        entry(101, {&SetBuy, &SetSell, &Work, &Submit, &Store, &FocusOnAccount, &Clear, &AskPrcFocusOnQty,
                    &BidPrcFocusOnQty, &BidPrcWhenZeroFocusOnQty, &AskPrcWhenZeroFocusOnQty, &BidPrcFocusOnQty,
                    &AskPrcFocusOnQty, &CallMaxQty, &FocusOnSymbol, &OpenEndSubmit}),
        entry(201, {&BuySubmit, &Clear, &FocusOnAccount, &SellSubmit, &AskPrcFocusOnQty, &BidPrcFocusOnQty,
                    &BidPrcWhenZeroFocusOnQty, &AskPrcWhenZeroFocusOnQty, &BidPrcFocusOnQty, &AskPrcFocusOnQty,
                    &CallMaxQty, &FocusOnSymbol, &BuyMOSubmit, &SellMOSubmit}),
        entry(301, {&BuySubmit, &SellSubmit, &FocusOnAccount, &AskPrcFocusOnBuyQty, &BidPrcFocusOnSellQty,
                    &BidPrcWhenZeroFocusOnQty, &AskPrcWhenZeroFocusOnQty, &BidPrcFocusOnBuyQty,
                    &AskPrcFocusOnSellQty, &CallMaxQty, &FocusOnSymbol}),
        entry(401, {&BulkCancel}),
        entry(501, {&Cancel, &CancelAll, &ChangeFocusOnPrice, &Activate, &Inactivate, &Approve, &Reject, &Confirm,
                    &Work, &ActivateAll, &InactivateAll, &CancelLastNewOrder, &CancelReplace, &CancelReverse,
                    &FocusOnOrderBook, &FocusOnViewList, &ShowPendQueuPartOrdersOnly, &ShowAllOrders,
                    &ShowRejeOrdersOnly, &Print, &OpenSearchOrderForm, &FocusOnFilterValue,
                    &ShowCompPCXLOrdersOnly, &ChangeFocusOnQty, &ExpandCollapse, &OneSpreadPlusOrder,
                    &OneSpreadMinusOrder}),
        entry(601, {&ChangeFocusOnPrice, &Cancel, &Activate, &Inactivate, &CancelAll, &Approve, &Reject, &Confirm,
                    &Work, &ActivateAll, &InactivateAll, &CancelLastNewOrder, &CancelReplace, &CancelReverse,
                    &FocusOnOrderBook, &FocusOnViewList, &ShowPendQueuPartOrdersOnly, &ShowAllOrders,
                    &ShowRejeOrdersOnly, &Print, &OpenSearchOrderForm, &FocusOnFilterValue,
                    &ShowCompPCXLOrdersOnly, &ChangeFocusOnQty, &ExpandCollapse}),
        entry(801, {&OpenAccuntExplorer, &CloseOnePosition, &CloseAllPositionByAccount, &SwitchToMultiPrice,
                    &ToggleFuturesMultiPrice, &OpenBulkCancel, &SwitchToAMSPrice, &OpenPositionView,
                    &AutoFilterByAccount, &AutoFilterBySymbol, &LockUI}),
        entry(901, {&SetAO, &SetBuy, &SetSell, &Clear, &FocusOnAccount, &AskPrcBuySideConfigurable,
                    &BidPrcSellSideConfigurable, &BidPrcWhenZeroConfigurable, &AskPrcWhenZeroConfigurable,
                    &BidPrcBuySideConfigurable, &AskPrcSellSideConfigurable, &CallMaxQty, &FocusOnSymbol,
                    &CopyPosition, &SetOddLot, &Submit}),
        entry(918, {&SellAllPosition}),
        entry(1200, {&HitBuy, &HitSell, &JoinBuy, &JoinSell}),
        entry(1300, {&BuySubmit, &SellSubmit, &Clear, &FocusOnAccount, &AskPrcFocusOnQty, &BidPrcFocusOnQty,
                     &BidPrcWhenZeroFocusOnQty, &AskPrcWhenZeroFocusOnQty, &BidPrcFocusOnQty, &AskPrcFocusOnQty,
                     &CallMaxQty, &FocusOnSymbol}),
        entry(1400, {&SubmitChangeOrder}),
        entry(1501, {&Quantity1, &Quantity2, &Quantity3, &Quantity4, &Quantity5, &Quantity6, &Quantity7,
                     &Quantity8, &Quantity9, &Quantity10}),
        entry(1601, {&SetBuy, &SetSell, &Submit, &FocusOnAccount, &Clear, &AskPrcFocusOnQty, &BidPrcFocusOnQty,
                     &BidPrcWhenZeroFocusOnQty, &AskPrcWhenZeroFocusOnQty, &BidPrcFocusOnQty, &AskPrcFocusOnQty,
                     &CallMaxQty, &FocusOnSymbol}),
        entry(8001, {&BuySubmit, &SellSubmit, &Cancel, &CancelAllBuy, &CanceAllSell, &NextClickNTradeForm,
                     &PreClickNTradeForm, &MoveNextNode, &MovePreNode}),
    };
    QHash<int, QString> captions;
    // No tag occurs in two blocks. If one did, the later block would replace the caption of the
    // earlier one.
    for (const std::vector<CaptionRow> &block : blocks) {
        for (const CaptionRow &row : block)
            captions.insert(row.tag, row.text->Fetch());
    }
    return captions;
}

// The names are spelled in mixed case, so they are stored case-folded, and
// GetPresetShortCutTagByName folds the name it looks up in the same way. The last two names carry
// -1, which is also the answer for an unknown name, so a caller cannot tell the two cases apart.
QHash<QString, int> BuildPresets()
{
    static const std::pair<const char *, int> kPresets[] = {
        {"KeyAcShortCut", 801}, {"KeyCloseOnePosition", 802}, {"KeyCloseAllPositionByAccount", 803},
        {"KeySwitchToMultiPrice", 804}, {"keyToggleFuturesMultiPrice", 805}, {"KeyBulkCancelForm", 806},
        {"keySwitchToAMSprice", 807}, {"KeyPositionViewForm", 808}, {"keyOrderCancel", 501}, {"keyCancelAll", 502},
        {"keyChangePrice", 503}, {"keyActivate", 504}, {"keyInactivate", 505}, {"keyReply", 508},
        {"keyActivateAll", 510}, {"keyInactivateAll", 511}, {"keyCancelLastNewOrder", 512},
        {"keyCancelNReplace", 513}, {"keyCancelNReverse", 514}, {"keyFocusOrderBook", 515}, {"keyOrdbkPage", 516},
        {"keyOrderEnq", 517}, {"keyOrderAllEnq", 518}, {"keyOrderRejEnq", 519}, {"keyPrint", 520},
        {"keySearchOrder", 521}, {"keySetFilterFocus", 522}, {"keyTranEnq", 523}, {"keyChangeQty", 524},
        {"keyZoom", 525}, {"keyPlus1S", 526}, {"keyMinus1S", 527}, {"keyAO", 901}, {"keyBuy", 902},
        {"keySell", 903}, {"keyClearOrderEntry", 904}, {"keyAcEntry", 905}, {"keyBuyTran", 906},
        {"keySellTran", 907}, {"keyBuyQueue", 908}, {"keySellQueue", 909}, {"keyBuyBestBid", 910},
        {"keySellBestAsk", 911}, {"keyCallMaxQty", 912}, {"keyOrderEntry", 913}, {"keyCopyPosition", 914},
        {"keyOddLot", 915}, {"keySubmit", 916}, {"keySellAllPosition", 918}, {"keyShowAcctOrder", -1},
        {"keyShowSymbolOrder", -1},
    };
    QHash<QString, int> presets;
    for (const auto &[name, tag] : kPresets)
        presets.insert(QString::fromLatin1(name).toCaseFolded(), tag);
    return presets;
}

// The lines of the file's first section "KEYBOARD_MAP", read as an ini
// file is, except that a line is a section header only when it closes its
// bracket and a line starting with ";" that holds a "=" is a key: the keys
// "[" and ";" are key texts of the map ("[=503"), and read as a header or a
// comment they would drop their own line and, for "[", every line after it.
QStringList ReadMapLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringList lines;
    bool inSection = false;
    bool seen = false;
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QByteArray trimmed = raw.trimmed();
        if (trimmed.startsWith('[') && trimmed.contains(']')) {
            const QString name = platform::ToUnicode(trimmed.mid(1, trimmed.indexOf(']') - 1)).trimmed();
            // The first section of the name wins.
            inSection = !seen && name.compare(kSection, Qt::CaseInsensitive) == 0;
            // This must follow the line above, which needs the old value of seen; the other way
            // round the first section would shut itself out.
            seen = seen || inSection;
            continue;
        }
        // Splitting at the first "=" still keeps a map line whose key is "=", because the halves
        // are joined again below: "==503" splits into an empty name and the value "=503" and comes
        // out as "==503". FileBytes later finds the tag after the last "=".
        const qsizetype eq = raw.indexOf('=');
        if (!inSection || eq < 0)
            continue;
        QByteArray value = raw.mid(eq + 1).trimmed();
        // One pair of matching quotes around the value is dropped, so "503" in quotes gives 503.
        // The size check keeps a single quote character from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        lines << platform::ToUnicode(raw.left(eq)).trimmed() + u'=' + platform::ToUnicode(value);
    }
    return lines;
}

// The file's bytes: the map's lines in section "KEYBOARD_MAP", each
// shortcut text once (compared as ini keys are: blanks around it ignored,
// without regard to case) with the tag of its last line, at the place of
// its first.
QByteArray FileBytes(const QStringList &map)
{
    // keys holds the entries in file order, and at gives the index of each folded name in it. An
    // index stays right while the vector grows, which a pointer or iterator would not. The lines
    // "F5=501", "F6=502", "f5=503" give "F5=503", "F6=502": the spelling and place of the first
    // line, the tag of the last.
    std::vector<std::pair<QString, QString>> keys;
    QHash<QString, std::size_t> at;
    for (const QString &line : map) {
        // The tag is a number, so the last "=" splits: "=" is a key text.
        const qsizetype split = line.lastIndexOf(u'=');
        // A line without "=" is kept as a name with an empty value.
        const QString name = split < 0 ? line : line.left(split);
        const QString value = split < 0 ? QString() : line.mid(split + 1);
        const QString folded = name.trimmed().toCaseFolded();
        const auto found = at.constFind(folded);
        if (found != at.cend()) {
            keys[*found].second = value;
            continue;
        }
        at.insert(folded, keys.size());
        keys.emplace_back(name, value);
    }
    // The text goes out through FromUnicode and comes back through ToUnicode in ReadMapLines, so
    // the two conversions and the section name have to stay in step.
    QByteArray bytes = QByteArrayLiteral("[KEYBOARD_MAP]\r\n");
    for (const auto &[name, value] : keys)
        bytes += platform::FromUnicode(name) + '=' + platform::FromUnicode(value) + "\r\n";
    return bytes;
}

// Writes the file as a whole new file beside the target, then puts it in
// the target's place in one rename.
bool WriteWholeFile(const QString &fileName, const QStringList &map)
{
    platform::ReplacementFile file(fileName);
    // The first step that fails ends the chain, so a file that was not written completely is not
    // committed.
    if (!file.Open() || !file.Write(FileBytes(map)) || !file.Commit())
        return false;
    // The new file is already in place here, so a warning is logged and the save still counts as
    // done.
    if (!file.Warning().isEmpty())
        tolvLogMsg(QStringLiteral("Keyboard mapping ") + fileName + QStringLiteral(" saved, but ") + file.Warning(),
                   tolvLogWarning);
    return true;
}

// New files that a copy killed while saving left beside the map. Only the
// holder of the lock writes them, so under the lock none is in use.
void RemoveLeftNewFiles(const QString &fileName)
{
    for (const QString &left : platform::ReplacementFile::LeftCopies(fileName))
        QFile::remove(left);
}

void TellSaveFailed()
{
    RV7MessageDlg(Rv7ResourceLabel::SaveFileFailed.Fetch(), TMsgDlgType::Error, platform::mbOK, 0);
}

} // namespace

// Hands out the list itself, not a copy: a change made through the reference is what the next save
// writes.
QStringList &ShortCutMap()
{
    static QStringList map;
    return map;
}

// The name is put together at each call, so it follows the login id the session model gives at
// that moment.
QString UserKeyboardFileName()
{
    return platform::PathJoin(TUserConfigMgr::GetInstance()->GetUserDocumentPath(),
                              QStringLiteral("VelmoraKDB_") +
                                  TUserConfigMgr::FileNameSafe(TRv7BaseSessionModel::GetInstance()->GetLoginID()) +
                                  QStringLiteral(".vkbd"));
}

QString DefaultKeyboardFileName()
{
    return platform::PathJoin(platform::ProgramFolder(), QStringLiteral("VelmoraKBD_Default.vkbd"));
}

void AutoLoadKeyboard()
{
    UserDocumentFolder();
    const QString user = UserKeyboardFileName();
    // The default map is only read. AutoSaveKeyboard writes to the user's file, and once that
    // exists it is the one chosen here.
    LoadCustomKeyboard(QFileInfo::exists(user) ? user : DefaultKeyboardFileName());
}

void LoadDefaultKeyboard()
{
    LoadCustomKeyboard(DefaultKeyboardFileName());
}

void LoadCustomKeyboard(const QString &fileName)
{
    QStringList &map = ShortCutMap();
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry gets the empty map before the file's lines, so that keys of the old map do not
    // stay bound beside the new ones. The reference is to the shared list, so the assignment below
    // also replaces what ShortCutMap returns.
    map.clear();
    registry->LoadShortCut(nullptr, &map, true);
    // Repeated shortcut texts stay in the list as the file has them; they are merged only when
    // FileBytes writes the map.
    map = ReadMapLines(fileName);
    tolvLogMsg(QStringLiteral("Keyboard mapping ") + fileName + QStringLiteral(" loaded: ") +
                   platform::ToCommaText(map),
               tolvLogInfo);
    registry->LoadShortCut(nullptr, &map, false);
}

bool AutoSaveKeyboard()
{
    // The lock file and the new file are both made beside the target, so the folder has to exist
    // before the save starts.
    UserDocumentFolder();
    return SynchronizeSaveKeyboard(UserKeyboardFileName());
}

// Each path that returns false has shown the message once, so a caller need not tell the user
// again. SaveCustomKeyboard itself only logs.
bool SynchronizeSaveKeyboard(const QString &fileName)
{
    QLockFile lock(platform::NameBeside(fileName, QStringLiteral(".lock")));
    // A save takes well under a second: a copy that holds the lock for the
    // whole wait is stuck, and this save gives up rather than freeze the
    // window. A lock left by a copy that ended is taken over.
    if (!platform::TakeLockFile(lock)) {
        tolvLogMsg(fileName + QStringLiteral(" Mutex Timeout[TRv7CustomKeyBoardFrm.Synchronize]"), tolvLogInfo);
        TellSaveFailed();
        return false;
    }
    RemoveLeftNewFiles(fileName);
    const bool saved = SaveCustomKeyboard(fileName);
    // The lock is given back before a failure is shown, so a message left open does not hold up
    // the save of another copy.
    lock.unlock();
    if (!saved)
        TellSaveFailed();
    return saved;
}

bool SaveCustomKeyboard(const QString &fileName)
{
    if (!WriteWholeFile(fileName, ShortCutMap())) {
        tolvLogMsg(QStringLiteral("Keyboard mapping ") + fileName + QStringLiteral(" save failed"), tolvLogError);
        return false;
    }
    // The lines are read back from the file rather than taken from the list, so the log shows the
    // map after repeated keys were merged.
    tolvLogMsg(QStringLiteral("Keyboard mapping ") + fileName + QStringLiteral(" save: ") +
                   platform::ToCommaText(ReadMapLines(fileName)),
               tolvLogInfo);
    return true;
}

QString SaveShortcutKeyboardToFile()
{
    platform::FileNameRequest request;
    request.save = true;
    request.title = QStringLiteral("Save ShortCut Map File");
    request.fileName = kExportName;
    request.defaultExt = kExportExt;
    request.filter = kExportFilter;
    request.initialDir = UserDocumentFolder();
    request.overwritePrompt = true;
    if (!platform::ShowFileNameRequest(request))
        return {};
    // The result is not looked at here: the returned name tells which file was chosen, not that it
    // was written, and a failed save has already been shown to the user.
    SynchronizeSaveKeyboard(request.fileName);
    return request.fileName;
}

QString LoadShortcutKeyboradFromFile()
{
    platform::FileNameRequest request;
    request.title = QStringLiteral("Load ShortCut Map File");
    request.fileMustExist = true;
    request.fileName = kExportName;
    request.defaultExt = kExportExt;
    request.filter = kExportFilter;
    request.initialDir = UserDocumentFolder();
    if (!platform::ShowFileNameRequest(request))
        return {};
    // This replaces the map in memory and the live bindings. The user's own file keeps its old
    // content until the next AutoSaveKeyboard.
    LoadCustomKeyboard(request.fileName);
    return request.fileName;
}

QString GetShortcutCaptionByTag(int tag)
{
    static const QHash<int, QString> captions = BuildCaptions();
    return captions.value(tag);
}

// These captions are fetched at every call, unlike those of GetShortcutCaptionByTag, which stay as
// first fetched.
QString GetShortcutCategoryCaptionByTag(int tag, bool newCategoryStyle)
{
    using namespace Rv7ResourceLabel;
    // Tag 918 gives 9 and tag 8001 gives 80. Rounding toward zero puts tags 1 to 99 in category 0,
    // and -1 as well, so a caller that got -1 from GetPresetShortCutTagByName has to test for it
    // before asking for a category.
    switch (tag / 100) {
    case 0: return (newCategoryStyle ? StandardOrderEntry : EnterOrder).Fetch();
    case 1: return (newCategoryStyle ? AdvancedOrderTypes : EnterGenericOrder).Fetch();
    case 2: return (newCategoryStyle ? FuturesOrderEntry : EnterFuture).Fetch();
    case 3: return (newCategoryStyle ? SmartPriceTaker : EnterFloating).Fetch();
    case 4: return BulkCancel.Fetch();
    case 5: return OrderBook.Fetch();
    case 6: return QuickPad.Fetch();
    case 8: return Global.Fetch();
    case 9: return PowerOrders.Fetch();
    case 12: return FlashTradeFutures.Fetch();
    case 13: return FOManualTrades.Fetch();
    case 14: return ChangeOrder.Fetch();
    case 15: return OEQuantityButtons.Fetch();
    case 16: return CustomizedOrderEntry.Fetch();
    case 80: return ClickAndTrade.Fetch();
    default: return {};
    }
}

int GetPresetShortCutTagByName(const QString &name)
{
    static const QHash<QString, int> presets = BuildPresets();
    return presets.value(name.toCaseFolded(), -1);
}

void ForEachEditableAction(const std::function<void(TRv7Action *)> &take)
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // Only the registry's own actions are chosen by category; a visible view below offers its
    // whole list.
    for (TRv7Action *action : registry->GetShortCutActions()) {
        const QString category = action->GetCategory();
        if (category == u"Main" || category == u"Change Order" || category == u"OE Qty Buttons")
            take(action);
    }
    for (int i = 0; i < registry->GetFunctionCount(); ++i) {
        const TRv7FunctionBase *function = registry->GetFunctionByIndex(i);
        TFrameRv7Base *view = function->GetFunctionFrame();
        // The action list is read from the frame, so a function without one is passed over, as is
        // a hidden one.
        if (!view || !function->GetIsVisible())
            continue;
        for (TRv7Action *action : view->GetActionList())
            take(action);
    }
}

// The answer follows the rule of QObject::eventFilter: true stops the event, false lets it go on
// to the edit.
bool FilterKeyCapture(QEvent *event, const std::function<bool(int key, Qt::KeyboardModifiers)> &keyDown)
{
    switch (event->type()) {
    // Qt sends this event before it tries the shortcuts. Accepting it makes Qt deliver the key as
    // an ordinary KeyPress, which then arrives in the case below; without that, a key already
    // bound would run its action instead of being captured.
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return false;
    // An Escape press that no shortcut takes comes through here too, so keyDown has to answer
    // false for it if the window is to get it.
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        return keyDown(key->key(), key->modifiers());
    }
    // The release is held back whatever keyDown answered for the press, except for Escape.
    case QEvent::KeyRelease:
        return static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape;
    // Composed text arrives without a key press of its own, so it has to be stopped here to stay
    // out of the edit.
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace Rv7ShortcutShares
