/*
 * Gives each test an empty account model and a view cloned from a prototype, then puts
 * process-wide state back. A test stores its settings and adds accounts first, then calls Open,
 * which installs the model and selects the account before cloning, so the new view finds both.
 * Each stored setting is remembered, and teardown blanks it again. The view is dropped first of
 * all, while the model and the selection it holds on to still exist.
 */
#pragma once
// The account information view over an AE-Mode account model without a
// server: settings go into the process configuration and are cleared again.
#include "tests/Source/Views/Account/AccountListSite.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Views/Account/TRv7AccountInfoFrm.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace accountinfotest {

class AccountInfoTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        frame.reset();
        TGlobalSelection::GetInstance()->setValue(TRv7AccountInfoFrm::kAccountList, QString());
        // The values are overwritten with empty text, not removed, so the tests rely on empty
        // meaning the same as not set.
        for (const auto &[section, key] : std::as_const(m_set))
            TUserConfigMgr::GetInstance()->StoreIniValue(section, key, "");
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        TRv7ApplicationProfile::GetInstance()->ConnectionMode = TRv7ApplicationProfile::DBMode;
        TAccountModel::SetInstance(nullptr);
    }

    void Set(const QString &section, const QString &key, const QString &value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(section, key, value);
        m_set.append({section, key});
    }
    // Deployment settings are stored into "Preference", which "CLIENT APP" reads.
    void App(const QString &key, const QString &value) { Set("Preference", key, value); }
    void Pref(const QString &key, const QString &value) { Set("Preference", key, value); }

    TAccount *Add(const QString &id, const QString &user, const QString &typeText = QString(),
                  const QString &name = QStringLiteral("NAME"))
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = user;
        a->Text5 = typeText;
        a->DisplayAcctName = name;
        accounts.AddNewAccount(std::move(a));
        // The model owns the account after the move, so the pointer is fetched back from it and
        // stays valid only as long as the model keeps the record.
        return accounts.GetAccountInfo(id);
    }

    TRv7AccountInfoFrm &Open(const QString &selected = QString())
    {
        TAccountModel::SetInstance(&accounts);
        TGlobalSelection::GetInstance()->setValue(TRv7AccountInfoFrm::kAccountList, selected);
        // The clone is built before reset deletes the previous view, so on a second call both
        // exist for a moment. Reset the frame first where that matters.
        frame.reset(static_cast<TRv7AccountInfoFrm *>(prototype.Clone()));
        return *frame;
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (int i = 0; i < frame->RowCount(); ++i)
            captions << frame->CellText(i, 0);
        return captions;
    }
    QString ValueOf(const QString &caption) const
    {
        for (int i = 0; i < frame->RowCount(); ++i)
            if (frame->CellText(i, 0) == caption)
                return frame->CellText(i, 1);
        // Differs from an empty string, so a missing row cannot pass for a row without a value.
        return QStringLiteral("<no row>");
    }

    // Members are destroyed from the bottom up, so the view goes before the prototype and the
    // model, and the login goes last.
    accountlisttest::Login login{{"bob"}};
    TAEAccountModel accounts;
    TRv7AccountInfoFrm prototype;
    std::unique_ptr<TRv7AccountInfoFrm> frame;

private:
    QList<QPair<QString, QString>> m_set;
};

} // namespace accountinfotest
