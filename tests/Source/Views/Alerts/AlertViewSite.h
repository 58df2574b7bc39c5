#pragma once
// The alert editor and the alert list over a price feed on loopback, an
// AE-Mode login alice (a synthetic member unless a test says otherwise)
// with the accounts A1 and A2, an alert model whose clock the test sets and
// whose file lies in a temporary folder, and the alert engine over it.
// Message boxes are answered OK and recorded; "Set Alert" and the other
// functions opened by name are recorded, not opened.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/TRv7SetAlertView.h"
#include "Source/Views/User/TRv7SetAlertViewerFrame.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TRV7PriceAlertControl.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Views/Account/AccountListSite.h"
#include "tests/support/PriceFeed.h"
#include "tolvlib/TsubItem.h"

#include <QList>
#include <QPair>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace alertviewtest {

// A time of day.
inline double At(int hour, int minute, int second = 0)
{
    return (hour * 3600 + minute * 60 + second) / 86400.0;
}

class AlertViewTest : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The application profile installs its own work mode when first
        // made: made now, the login's AE-Mode stays.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        TUserProfile::GetInstance()->RoleText = QStringLiteral("ROLE.SYNTHETICMEM");
        session.LoginID = QStringLiteral("alice");
        TRv7BaseSessionModel::SetInstance(&session);
        TAccountModel::SetInstance(&accounts);
        for (const char *id : {"A1", "A2"}) {
            auto a = std::make_unique<TAccount>();
            a->AcctId = id;
            a->UserId = QStringLiteral("bob");
            accounts.AddNewAccount(std::move(a));
        }
        m_savedResponder = platform::SetMessageResponder([this](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
        TRv7MainControl::GetInstance()->OnExecuteFunction.Set(
            static_cast<const void *>(this), [this](QObject *, const QString &name, const QStringList &params) {
                opened << name + u' ' + params.value(0);
            });
        FreshModel();
    }
    // A new, empty alert model (numbers from 1 again) under a new engine.
    void FreshModel()
    {
        editor.reset();
        list.reset();
        TRV7PriceAlertControl::FreeInstance();
        m_model.reset();
        auto owned = std::make_unique<TRV7PriceAlertModel>(false, folder.filePath("alice_RV7Alert.alt"),
                                                            [this] { return now; });
        model = owned.get();
        m_model = std::move(owned);
        auto engine = std::make_unique<TRV7PriceAlertControl>(model, [](const QString &) { return QString(); });
        engine->PlayFile = [](const QString &) {};
        TRV7PriceAlertControl::SetInstance(std::move(engine));
    }
    void TearDown() override
    {
        editor.reset();
        list.reset();
        TRV7PriceAlertControl::FreeInstance();
        m_model.reset();
        TRv7MainControl::GetInstance()->OnExecuteFunction.Clear();
        platform::SetMessageResponder(m_savedResponder);
        for (const auto &[section, key] : std::as_const(m_set))
            TUserConfigMgr::GetInstance()->StoreIniValue(section, key, "");
        TAccountModel::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
        PriceFeed::TearDown();
    }

    void Set(const QString &section, const QString &key, const QString &value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(section, key, value);
        m_set.append({section, key});
    }

    // An image of the symbol, waited for until its item holds it.
    void Image(const QString &symbol, const QByteArray &pairs)
    {
        TsubItem *item = mgr->symbolOf(symbol);
        item->DeleteAllOnData(this);
        item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
        const quint64 before = item->LinesApplied();
        server.Send("image|" + symbol.toUtf8() + "|" + pairs);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->LinesApplied() > before && item->State == 1; }))
            << server.Transcript().toStdString();
    }
    void Update(const QString &symbol, const QByteArray &pairs)
    {
        TsubItem *item = mgr->symbolOf(symbol);
        const quint64 before = item->LinesApplied();
        server.Send("update|" + symbol.toUtf8() + "|" + pairs);
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->LinesApplied() > before; }))
            << server.Transcript().toStdString();
    }
    // The "QTX" product list.
    void Market(const QByteArray &symbols)
    {
        QByteArray pairs;
        int tag = 1400;
        for (const QByteArray &symbol : symbols.split(','))
            pairs += QByteArray::number(tag++) + '|' + symbol + '|';
        server.Send("image|QTX_GROUP|" + pairs);
    }

    // An editor as "Set Alert" opens it, its size requests and closes recorded.
    TRv7SetAlertView &OpenEditor(const QString &params = QString())
    {
        editor.reset(static_cast<TRv7SetAlertView *>(editorPrototype.Clone()));
        editor->OnSizeRequest.Set(static_cast<const void *>(this),
                                  [this](TFrameRv7Base *, const QRect &r) { sizes << r.size(); });
        editor->OnFrameClose.Set(static_cast<const void *>(this), [this](TFrameRv7Base *) { ++closes; });
        editor->SetupParam({params});
        return *editor;
    }
    TRv7SetAlertViewerFrame &OpenList()
    {
        list.reset(static_cast<TRv7SetAlertViewerFrame *>(listPrototype.Clone()));
        return *list;
    }

    // Adds an alert as the editor would hand it over; its id.
    QString Add(TPriceAlertObj alert)
    {
        QString id;
        EXPECT_TRUE(model->HandleAddAlert(&alert, id));
        return id;
    }

    accountlisttest::Login login;
    QTemporaryDir folder;
    TRv7TestingSessionModel session;
    TAEAccountModel accounts;
    double now = At(12, 0);
    TRV7PriceAlertModel *model = nullptr;
    TRv7SetAlertView editorPrototype;
    TRv7SetAlertViewerFrame listPrototype;
    std::unique_ptr<TRv7SetAlertView> editor;
    std::unique_ptr<TRv7SetAlertViewerFrame> list;
    QStringList boxes;
    QStringList opened;
    QList<QSize> sizes;
    int closes = 0;

private:
    std::unique_ptr<TRV7PriceAlertModel> m_model;
    platform::MessageResponder m_savedResponder;
    QList<QPair<QString, QString>> m_set;
};

} // namespace alertviewtest
