// The order windows: the confirmation box's password check, focus and
// placement, the reason windows' lists and answers, the reject window's
// copy, the real seam over a modal box, and their pictures.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TRejectReason.h"
#include "Source/Orders/tolvWarningBox.h"
#include "Source/Views/Orders/TMsgForm.h"
#include "Source/Views/Orders/TOrderDialogs.h"
#include "Source/Views/Orders/TRejectOrder.h"
#include "Source/Views/Orders/TRemarkFrm.h"
#include "Source/Views/Orders/TTOLVDlgbox.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// GoogleTest takes ownership of the environment and sets it up before the first test runs, so the
// settings below are in place for every test here. The pointer is kept only to make the
// registration happen during static initialisation. Color=Ocean names the section that holds the
// colours.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nConnectionMode=1\nColor=Ocean\n"
    "[Ocean]\nBackColor=$00F0E8E0\nDataColor=$00000000\nLabelFontColor=$00603000\nGridBackColor=$00FFFFFF\n"
    "ButtonBackColor=$00D8C8B0\nButtonFontColor=$00000000\ncoBorderColor=$00A08060\ncoCheckTickColor=$0010B420\n"
    "coCheckBackColor=$00FFFFFF\ncoOrdBkBuyRowBground=$00FFE0C0\ncoOrdBkSellRowBground=$00C0C0FF\n"));

// Looks through all descendants by object name and type, so a widget renamed or given another
// class shows up as a failed expectation carrying its name. The expectation does not stop the
// caller, and the null is still returned.
template <class T>
T *Child(QWidget &w, const char *name)
{
    T *child = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Makes its own model the process-wide session while it lives and takes it out again at the end.
// Tests declare it before any window, so it is destroyed after them and the windows never outlive
// the session they read.
struct Session {
    TRv7TestingSessionModel session;
    Session()
    {
        session.LoginID = "alice";
        session.Password = "pw1";
        TRv7BaseSessionModel::SetInstance(&session);
    }
    ~Session() { TRv7BaseSessionModel::SetInstance(nullptr); }
};

// English and Chinese lists hold different texts, and no text occurs in two lists, so a test can
// tell from one entry which list a window shows. The windows are given the address of the result,
// so callers keep it in a local declared before the window.
TRejectReasonbase Reasons()
{
    TRejectReasonbase r;
    r.RejectReasonEng = QStringList{"Price too far", "Account suspended"};
    r.RejectReasonChi = QStringList{QString::fromUtf8("價格偏離"), QString::fromUtf8("賬戶暫停")};
    r.PendApprovalReasonEng = QStringList{"Over limit"};
    r.PendApprovalReasonChi = QStringList{QString::fromUtf8("超出限額")};
    r.ApprovalReasonEng = QStringList{"Client called", "Dealer checked"};
    r.ApprovalReasonChi = QStringList{QString::fromUtf8("客戶來電")};
    return r;
}

// The kind indexes both tables and must be 0 to 4. Kind 0 leaves the request without colour and
// extra text; kind 2, for example, sets 0x00C0C0FF and SELL. Kinds 1 and 3 share a colour, as do 2
// and 4, so only the extra text tells those apart.
TWarningBoxRequest Request(bool password, int kind = 0)
{
    TWarningBoxRequest r;
    r.caption = "Confirm?";
    r.text = "Place order?\r\nOrder : \r\nAccount : AC1\r\nSymbol : 00005\r\nSide : Buy\r\nQuantity : 1,000\r\n"
             "Price : 45.500";
    r.passwordRow = password;
    const platform::TColor colors[] = {0, 0x00FFE0C0, 0x00C0C0FF, 0x00FFE0C0, 0x00C0C0FF};
    const char *captions[] = {"", "BUY", "SELL", "DEPOSIT", "WITHDRAW"};
    if (kind > 0) {
        r.hasColor = true;
        r.color = colors[kind];
        r.extraText = QString::fromLatin1(captions[kind]);
    }
    return r;
}

// Runs the check twice for each typed text: once by calling it directly, to see its answer and
// message, and once through Enter, to see whether the window closes.
TEST(OrderDialogs, PassWordChecking)
{
    Session s;
    struct Case {
        const char *typed;
        bool passes;
        const char *box;
    };
    // An empty field has a message of its own, apart from a wrong password. PW1 against the
    // session's pw1 shows that case counts.
    const Case cases[] = {
        {"", false, "Please enter the trading password."},
        {"pw2", false, "The password is not correct"},
        {"PW1", false, "The password is not correct"},
        {"pw1", true, ""},
    };
    for (const Case &k : cases) {
        QStringList boxes;
        // Records each message the check raises and answers it with mrOk, so the test needs nobody
        // to press a button. It refers to the list of this round and goes out of scope with it.
        platform::ScopedMessageResponder responder([&](platform::MessageRequest &r) {
            boxes << r.text;
            return int(platform::mrOk);
        });
        TTOLVDlgbox box;
        box.Prepare(Request(true));
        box.show();
        Child<QLineEdit>(box, "edtPassword")->setText(QString::fromLatin1(k.typed));
        EXPECT_EQ(box.PassWordChecking(), k.passes) << k.typed;
        // A passing check must be silent; a failing one must raise exactly one message.
        EXPECT_EQ(boxes, k.passes ? QStringList() : QStringList{QString::fromLatin1(k.box)}) << k.typed;
        // OK closes only on a passing check; Enter in the field acts as OK.
        boxes.clear();
        emit Child<QLineEdit>(box, "edtPassword")->returnPressed();
        EXPECT_EQ(box.isVisible(), !k.passes) << k.typed;
        // After a failed check the dialog is still open and its result is still the initial 0.
        // With pw1 it has closed with mrOk.
        EXPECT_EQ(box.result(), k.passes ? int(platform::mrOk) : 0) << k.typed;
    }
    TTOLVDlgbox plain;
    // Without the password row there is nothing to compare, so the check must pass although no
    // text was typed.
    plain.Prepare(Request(false));
    EXPECT_FALSE(plain.PasswordRowShown());
    EXPECT_TRUE(plain.PassWordChecking());
}

TEST(OrderDialogs, FocusByModeAndEscapeCancels)
{
    Session s;
    // mrOk and mrYes make OK the default button; mrCancel and 0 stand for the other modes, where
    // Enter must fall on Cancel.
    for (int mode : {int(platform::mrOk), int(platform::mrYes), int(platform::mrCancel), 0}) {
        TTOLVDlgbox box;
        TWarningBoxRequest r = Request(false);
        r.mode = mode;
        box.Prepare(r);
        const bool ok = mode == platform::mrOk || mode == platform::mrYes;
        EXPECT_EQ(Child<QPushButton>(box, "btnOK")->isDefault(), ok) << mode;
        EXPECT_EQ(Child<QPushButton>(box, "btnCancel")->isDefault(), !ok) << mode;
        box.show();
        // Qt's dialogs handle Escape by calling reject(), which by itself would end with
        // QDialog::Rejected. The box has to answer mrCancel instead, since callers compare with
        // the platform's values.
        box.reject();
        EXPECT_EQ(box.result(), int(platform::mrCancel));
    }
}

TEST(OrderDialogs, TheRealSeamOpensTheBoxModallyAndReportsAMove)
{
    Session s;
    // Puts the real windows behind the seam for this test only.
    TScopedOrderDialogSeam real(TOrderDialogs::Instance());
    TWarningBoxRequest r = Request(false, 2);
    r.left = 40;
    r.top = 60;
    QPoint openedAt;
    // Has to be queued before the call below, which blocks until the box closes. The timer then
    // fires inside the modal loop, when the box is the active modal widget, and the click ends
    // that loop.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        openedAt = modal->pos();
        modal->move(140, 160);
        Child<QPushButton>(*modal, "btnOK")->click();
    });
    EXPECT_EQ(TOrderDialogSeam::GetInstance()->WarningBox(r), platform::mrOk);
    EXPECT_EQ(openedAt, QPoint(40, 60));
    // The request serves both ways: it went in with 40, 60 and comes back with the place the box
    // was moved to, 140, 160.
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 160);
}

// The box opens where it was left, through the settings as the order
// actions ask: opened and closed again and again it stays put, whether the
// window manager framed it at the stored place or put its inside there (as
// one that ignores where a frame was asked for does); a place the user
// moved it to is kept, and without a stored place it opens centred and
// stores nothing.
TEST(OrderDialogs, TheBoxOpensWhereItWasLeft)
{
    Session s;
    TScopedOrderDialogSeam real(TOrderDialogs::Instance());
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString preference = QStringLiteral("Preference");
    // Writes and reads back below the same two settings that the warning box uses, so the test can
    // set a starting place and see what each closing left there.
    auto store = [&](QPoint p) {
        config->StoreIniValue(preference, QStringLiteral("ConfirmPopupLeft"), p.x());
        config->StoreIniValue(preference, QStringLiteral("ConfirmPopupTop"), p.y());
    };
    auto stored = [&] {
        return QPoint(config->GetIntValue(preference, QStringLiteral("ConfirmPopupLeft")),
                      config->GetIntValue(preference, QStringLiteral("ConfirmPopupTop")));
    };
    // What happens to the window while it is open: nothing, its inside put at the place asked for
    // the frame, or a move by the user in the first round only.
    enum class Hand { Framed, InsideThere, UserMovesFirst };
    struct Case {
        const char *name;
        Hand hand;
        QPoint start;
        QPoint left; // where the box is left after the first round
    };
    // A stored 0, 0 counts as no place stored.
    const QPoint unset(0, 0);
    const Case cases[] = {
        {"framed where asked", Hand::Framed, QPoint(197, 140), QPoint(197, 140)},
        {"inside put where asked", Hand::InsideThere, QPoint(197, 140), QPoint(197, 140)},
        {"moved once by the user", Hand::UserMovesFirst, QPoint(197, 140), QPoint(350, 420)},
        {"no place stored", Hand::Framed, unset, unset},
    };
    for (const Case &k : cases) {
        store(k.start);
        // Lives outside the rounds, because the later ones are compared with the place found in
        // the first.
        QPoint centred;
        // An error of one frame's width or height per opening would add up over the rounds, so
        // five of them show a drift that a single one could miss.
        for (int round = 0; round < 5; ++round) {
            // A value none of the cases expects, so a place that was never read cannot pass for a
            // right one.
            QPoint openedAt(-1, -1);
            bool handled = false;
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                openedAt = modal->pos();
                if (k.hand == Hand::InsideThere) {
                    // setGeometry places the area inside the frame, while pos() and move() count
                    // from the frame's corner. With a frame, pos() now differs from the place
                    // asked for, yet the stored place must not change.
                    modal->setGeometry(QRect(openedAt, modal->size()));
                    // A window manager may carry out a move later, so closing the box at once
                    // could store the old place.
                    EXPECT_TRUE(testsupport::WaitUntil([&] { return modal->geometry().topLeft() == openedAt; }));
                } else if (k.hand == Hand::UserMovesFirst && round == 0) {
                    modal->move(k.left);
                    EXPECT_TRUE(testsupport::WaitUntil([&] { return modal->pos() == k.left; }));
                }
                // A failed ASSERT in the lambda leaves only the lambda. This flag lets the test
                // outside know that all steps before the click were reached.
                handled = true;
                Child<QPushButton>(*modal, "btnCancel")->click();
            });
            // Goes through the function the order actions call, not straight to the seam, because
            // the place has to travel from the settings to the box and back. Cancel must keep the
            // place just as OK does.
            EXPECT_EQ(tolvWarningBox("Confirm?", Request(false).text, platform::mrOk, false), platform::mrCancel)
                << k.name;
            ASSERT_TRUE(handled) << k.name << " round " << round;
            if (k.start == unset) {
                // Centred: the same place each time, and nothing stored.
                if (round == 0)
                    centred = openedAt;
                EXPECT_EQ(openedAt, centred) << k.name << " round " << round;
            } else {
                // For the box moved by the user, round 0 opens at 197, 140 and rounds 1 to 4 at
                // 350, 420. In the other two cases both places are the same.
                EXPECT_EQ(openedAt, round == 0 ? k.start : k.left) << k.name << " round " << round;
            }
            EXPECT_EQ(stored(), k.left) << k.name << " round " << round;
        }
    }
    // The settings are shared by the whole process, so the place is cleared for the tests that
    // follow.
    store(unset);
}

TEST(OrderDialogs, ReasonListsFollowTheLanguageAndAClickFillsTheEdit)
{
    const TRejectReasonbase reasons = Reasons();
    TRejectOrder form(nullptr, &reasons);
    auto *list = Child<QListWidget>(form, "lstReason");
    // Must hold before an item is read, since item() gives null for a row that does not exist.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Price too far");
    // The same list widget is filled again in the other language, so the pointer fetched above
    // stays good.
    Child<QRadioButton>(form, "rbChinese")->setChecked(true);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("賬戶暫停"));
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(Child<QLineEdit>(form, "edtReason")->text(), QString::fromUtf8("賬戶暫停"));
    TRemarkFrm remark(nullptr, &reasons);
    EXPECT_EQ(Child<QListWidget>(remark, "lstReason")->count(), 2);
    TMsgForm prompt(nullptr, &reasons);
    // This text is only in the English approval-pending list, so it proves which list the prompt
    // reads.
    EXPECT_EQ(Child<QListWidget>(prompt, "lstReason")->item(0)->text(), "Over limit");
}

TEST(OrderDialogs, RejectKeepsItsOwnCopyWithTheEncodedReason)
{
    const TRejectReasonbase reasons = Reasons();
    TtolvOrder order;
    order.TolvOrderNo = "N1";
    order.Account = "AC1";
    order.Remark = "original";
    QStringList seen;
    {
        TRejectOrder form(nullptr, &reasons);
        // The first field records whether the handler was given the form itself, as 1 or 0. The
        // order passed must be a different object from the caller's.
        form.OnReject = [&](void *window, TtolvOrder *copy) {
            seen << QStringLiteral("%1 %2 %3").arg(window == &form).arg(copy->TolvOrderNo, copy->Remark);
            EXPECT_NE(copy, &order);
        };
        form.RejectOrder(order);
        form.show();
        // The text contains both characters that must be encoded: the bar becomes &#124; and the
        // comma &#44;, as the expected line below shows.
        Child<QLineEdit>(form, "edtReason")->setText("bad|price,far");
        Child<QPushButton>(form, "btnReject")->click();
        EXPECT_EQ(form.result(), int(platform::mrOk));
    }
    // A single entry also proves that the handler ran once.
    EXPECT_EQ(seen, QStringList{"1 N1 bad&#124;price&#44;far"});
    EXPECT_EQ(order.Remark, "original");
    // No handler is set here: cancelling has to close the window without one.
    TRejectOrder unbound(nullptr, &reasons);
    unbound.RejectOrder(order);
    unbound.show();
    Child<QPushButton>(unbound, "btnCancel")->click();
    EXPECT_EQ(unbound.result(), int(platform::mrCancel));
}

TEST(OrderDialogs, RemarkAndPromptAnswers)
{
    const TRejectReasonbase reasons = Reasons();
    TRemarkFrm remark(nullptr, &reasons);
    remark.show();
    Child<QLineEdit>(remark, "edtReason")->setText("Client called");
    Child<QPushButton>(remark, "btnApprove")->click();
    EXPECT_EQ(remark.result(), int(platform::mrOk));
    // The text stays readable in the window's own member after it has closed.
    EXPECT_EQ(remark.Remark, "Client called");
    const std::pair<const char *, int> buttons[] = {
        {"btnShortSell", kMsgFormShortSell}, {"btnApproval", kMsgFormApproval}, {"btnCancel", kMsgFormCancel}};
    for (const auto &[name, result] : buttons) {
        // A fresh prompt for each button, so a result cannot be left over from the one before.
        TMsgForm prompt(nullptr, &reasons);
        prompt.show();
        Child<QPushButton>(prompt, name)->click();
        EXPECT_EQ(prompt.result(), result) << name;
    }
    // With equal values the loop above would pass even if the two buttons were mixed up.
    EXPECT_NE(kMsgFormShortSell, kMsgFormApproval);
}

// Pictures: the confirmation box in the four kinds and with the password
// row, the short-sell prompt, the remark and the reject windows.
TEST(OrderDialogsScreens, Windows)
{
    Session s;
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const TRejectReasonbase reasons = Reasons();
    // The first entry is a filler, so that the names line up with the kinds of the request, which
    // start at 1.
    const char *kinds[] = {"", "buy", "sell", "deposit", "withdraw"};
    for (int kind = 1; kind <= 4; ++kind) {
        TTOLVDlgbox box;
        box.Prepare(Request(false, kind));
        box.show();
        // Lets the events that showing the window has queued, such as layout and painting, run
        // before the picture is taken.
        testsupport::Pump(30);
        // save() returns false when the file cannot be written, so a missing picture fails the
        // test.
        EXPECT_TRUE(box.grab().save(dir + QStringLiteral("/order_confirm_%1.png").arg(QString::fromLatin1(kinds[kind]))));
    }
    TTOLVDlgbox password;
    password.Prepare(Request(true, 1));
    password.show();
    testsupport::Pump(30);
    EXPECT_TRUE(password.grab().save(dir + "/order_confirm_password.png"));
    TMsgForm prompt(nullptr, &reasons);
    prompt.SetMessage("Short sell is not allowed for this account. Submit as shortsell or for approval?");
    prompt.show();
    testsupport::Pump(30);
    EXPECT_TRUE(prompt.grab().save(dir + "/order_msgform.png"));
    TRemarkFrm remark(nullptr, &reasons);
    remark.show();
    testsupport::Pump(30);
    EXPECT_TRUE(remark.grab().save(dir + "/order_remark.png"));
    TRejectOrder reject(nullptr, &reasons);
    TtolvOrder order;
    order.TolvOrderNo = "N1";
    order.Account = "AC1";
    order.Symbol = "00005";
    // The order is handed over before the window is shown, so the picture has its fields filled.
    reject.RejectOrder(order);
    reject.show();
    testsupport::Pump(30);
    EXPECT_TRUE(reject.grab().save(dir + "/order_reject.png"));
}

} // namespace
