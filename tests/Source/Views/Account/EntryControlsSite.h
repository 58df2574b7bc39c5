#pragma once
// The entry controls over an AE-Mode account model without a server (the
// account list's site): the login alice may access bob and carol; message
// boxes are answered and recorded; each edit sits in a shown host window.
#include "tests/Source/Views/Account/AccountListSite.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/Account/TAccountBrowseOpeners.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "jyxComponent/TjyxButton.h"
#include "jyxComponent/TjyxColorManager.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace entrytest {

// A "CLIENT APP" setting for the scope.
struct Setting {
    QString key;
    Setting(const char *k, const char *value)
        : key(QString::fromLatin1(k))
    {
        TUserConfigMgr::GetInstance()->StoreIniValue("Preference", key, value);
    }
    ~Setting() { TUserConfigMgr::GetInstance()->StoreIniValue("Preference", key, ""); }
};

// Every box asked for, answered OK.
struct Boxes {
    QStringList texts, captions;
    platform::ScopedMessageResponder responder{[this](platform::MessageRequest &r) {
        texts << r.text;
        captions << r.caption;
        return int(platform::mrOk);
    }};
    QStringList Texts() const { return texts; }
    QStringList Captions() const { return captions; }
    void Clear()
    {
        texts.clear();
        captions.clear();
    }
};

inline QStringList Items(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

class EntryControlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made before any login of the tests: it takes over the work-mode source.
        TRv7ApplicationProfile::GetInstance();
    }

    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        host->show();
    }
    void TearDown() override
    {
        DropEdit();
        host.reset();
    }

    TAccountEdit &MakeEdit()
    {
        DropEdit();
        exits = 0;
        boxes.Clear();
        edit = std::make_unique<TAccountEdit>(host.get());
        edit->setGeometry(10, 10, 160, 22);
        edit->show();
        edit->OnExit.Set(host.get(), [this](QObject *) { ++exits; });
        return *edit;
    }
    void DropEdit() { edit.reset(); }
    // The member id of a user the login knows.
    static void Member(const QString &user, const QString &memberId)
    {
        TUserProfileList::GetInstance()->GetUserProfile(user)->MemberId = memberId;
    }

    accountlisttest::ListSite site{"Y", {"bob", "carol"}};
    Boxes boxes;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TAccountEdit> edit;
    int exits = 0;
};

} // namespace entrytest
