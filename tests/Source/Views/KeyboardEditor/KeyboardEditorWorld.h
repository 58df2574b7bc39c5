/*
 * Sets up a registry of shortcut actions around one test and takes it down again, so that an
 * editor can be driven against known tags, names and categories. The fixture shares three pieces
 * of global state with the program: the session, the map of "key=tag" lines and the registry that
 * binds those lines to actions. A test usually fills the map with Bind, opens an editor, works its
 * widgets, then reads the result back through Shares, KeyOf and the recorded boxes. The session
 * must be in place before the user's map file is named, because that name contains the login.
 */
#pragma once
// A registry as the main window leaves it: its own actions (global keys,
// the change-order submit, the quantity buttons) and two registered views
// that publish entry and order-book actions; the user "dealer" logged in;
// the message boxes answered and recorded.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/TFrameRv7Base.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "Source/Views/User/TRv7CustomKeyboardTabFrm.h"
#include "Source/Views/User/TRv7ShortcutTabFrme.h"
#include "Source/Views/User/TRv7Shortcutfrme.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace keyboardtest {

// The styles of the configuration: "Classic" binds Ctrl+B twice and names
// keys without an action; "Missing" has no section.
inline const char kMainFile[] = "[CLIENT APP]\n"
                                "NewCategoryStyle=Y\n"
                                "NewShortCutLayout=Y\n"
                                "[ShortCutStyleName]\n"
                                "ShortCutStyle=Classic,Single_Key_ShortCut,Missing\n"
                                "[Classic]\n"
                                "keyOrderCancel=Ctrl+B\n"
                                "keyCancelAll=Ctrl+B\n"
                                "KEYBUY=F2\n"
                                "keyShowAcctOrder=F3\n"
                                "keyNoSuchThing=F4\n"
                                "[Single_Key_ShortCut]\n"
                                "keyBuy=Q\n";

// A view that publishes shortcut actions, as the entry and order-book views do.
class PublishingView : public TFrameRv7Base
{
public:
    // Tag 5 becomes an action named "key5" with the caption "Action 5"; all tags of one view share
    // its category. The actions are created with the view as their last argument, while the
    // fixture's own actions are held by unique_ptr.
    PublishingView(QString name, QString category, std::vector<int> tags) : m_name(std::move(name))
    {
        for (int tag : tags) {
            auto *action = new TRv7Action(tag, QStringLiteral("key%1").arg(tag), QStringLiteral("Action %1").arg(tag),
                                          category, true, this);
            m_actions.append(action);
        }
    }
    QString GetFrameName() const override { return m_name; }
    QList<TRv7Action *> GetActionList() override { return m_actions; }

private:
    QString m_name;
    QList<TRv7Action *> m_actions;
};

// A copy of what a message box asked, since the request itself is only lent to the responder for
// the call.
struct Box
{
    QString text;
    platform::MsgDlgType type;
    int buttons;
    int defaultButton;
};

// The registry is handed raw pointers, so the actions in mainActions and the registered views must
// stay alive while a test looks tags up.
class KeyboardEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The login comes first: the file removed below is named after it, and a map left there
        // could otherwise be loaded as the user's own.
        session.LoginID = QStringLiteral("dealer");
        TRv7BaseSessionModel::SetInstance(&session);
        SetStyle(QString());
        Shares().clear();
        QFile::remove(Rv7ShortcutShares::UserKeyboardFileName());
        TRv7MainControl *registry = TRv7MainControl::GetInstance();
        for (const auto &[tag, name, category] : std::vector<std::tuple<int, const char *, const char *>>{
                 {801, "keyAcShortCut", "Main"},
                 {811, "keyManualLockUI", "Main"},
                 {1400, "keySubmitChangeOrder", "Change Order"},
                 {1501, "keyQty1", "OE Qty Buttons"},
                 {1502, "keyQty2", "OE Qty Buttons"},
                 {1503, "keyQty3", "OE Qty Buttons"}}) {
            // The one string serves as both name and caption. The pointer is registered before the
            // move, which leaves the local unique_ptr empty.
            auto action = std::make_unique<TRv7Action>(tag, name, name, category, true);
            registry->AddShortCutAction(QString::number(tag), action.get());
            mainActions.push_back(std::move(action));
        }
        // A main action the user has no right to: no row.
        mainActions.push_back(std::make_unique<TRv7Action>(806, "KeyBulkCancelForm", "KeyBulkCancelForm", "Main", false));
        // This action already lives in the vector, so its pointer is taken from there.
        registry->AddShortCutAction("806", mainActions.back().get());

        // Seven entry tags and, from BookTags, 27 book tags; tests count on these numbers.
        auto entry = std::make_unique<PublishingView>("Order Entry", "Order Entry",
                                                      std::vector<int>{1, 2, 5, 6, 9, 10, 12});
        auto book = std::make_unique<PublishingView>("Order Book", "Order Book", BookTags());
        // The actions are added while the two unique_ptr still hold their views; RegisterFrame
        // then takes the views over and leaves both empty.
        for (auto *view : {entry.get(), book.get()}) {
            for (TRv7Action *action : view->GetActionList())
                registry->AddShortCutAction(QString::number(action->GetTag()), action);
        }
        registry->RegisterFrame(0, std::move(entry));
        registry->RegisterFrame(5, std::move(book));
    }

    void TearDown() override
    {
        TRv7MainControl *registry = TRv7MainControl::GetInstance();
        // The registry lets go of keys and frames before mainActions is cleared, because it was
        // given bare pointers to those actions.
        registry->LoadShortCut(nullptr, nullptr, true);
        registry->FreeFunctions();
        mainActions.clear();
        Shares().clear();
        SetStyle(QString());
        // Must run while the session is still set, since the file name is built from its login.
        QFile::remove(Rv7ShortcutShares::UserKeyboardFileName());
        TRv7BaseSessionModel::SetInstance(nullptr);
    }

    static std::vector<int> BookTags()
    {
        std::vector<int> tags;
        for (int tag = 501; tag <= 527; ++tag)
            tags.push_back(tag);
        return tags;
    }

    // A reference to the live map, so a test sees at once what an editor changed and can also
    // replace the lines.
    static QStringList &Shares() { return Rv7ShortcutShares::ShortCutMap(); }

    static void SetStyle(const QString &style)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("KeyBoard"), style);
    }

    // The map as the program loads it, bound to the actions.
    static void Bind(const QStringList &lines)
    {
        // The lines go into the shared map first, and the registry loads from that map, so both
        // agree. Bind({"F3=1"}) leaves one line and gives tag 1 the key F3.
        Shares() = lines;
        TRv7MainControl::GetInstance()->LoadShortCut(nullptr, &Shares(), false);
    }

    // Gives 0 for an action that has no key.
    static platform::TShortCut KeyOf(int tag)
    {
        return TRv7MainControl::GetInstance()->GetShortCut(QString::number(tag));
    }

    static TRv7Action *ActionOf(int tag)
    {
        return TRv7MainControl::GetInstance()->GetShortCutByKey(QString::number(tag));
    }

    // A freshly opened editor.
    std::unique_ptr<TRv7CustomKeyboardTabFrm> Open()
    {
        // The prototype dies on return; the caller owns the clone, and the cast restores the type
        // that Clone does not give.
        TRv7CustomKeyboardTabFrm prototype;
        return std::unique_ptr<TRv7CustomKeyboardTabFrm>(static_cast<TRv7CustomKeyboardTabFrm *>(prototype.Clone()));
    }

    // Answers every box with the given result and records it.
    std::unique_ptr<platform::ScopedMessageResponder> Answer(int result)
    {
        // Works only while the caller keeps the returned object, and must not outlive the fixture
        // it captures. Boxes add up over several responders in one test.
        return std::make_unique<platform::ScopedMessageResponder>([this, result](platform::MessageRequest &request) {
            boxes.push_back({request.text, request.type, request.buttons, request.defaultButton});
            return result;
        });
    }

    // Sets the text directly instead of typing it, so no key event reaches the field.
    static void Assign(TRv7Shortcutfrme *row, const QString &text)
    {
        row->edt1()->setText(text);
        row->btnAssign()->click();
    }

    TRv7TestingSessionModel session;
    std::vector<std::unique_ptr<TRv7Action>> mainActions;
    std::vector<Box> boxes;
};

} // namespace keyboardtest
