// Pictures of the package's windows and controls for a look by eye (suites
// named *Screens run under scripts/screens, not as tests).
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "rv7pack/TAccountListView.h"
#include "rv7pack/TPriceEntryEditM.h"
#include "rv7pack/TPrincipalSelect.h"
#include "rv7pack/TQuantityEditM.h"
#include "rv7pack/TSymbolEntryEdit.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace rv7pack;

namespace {

// Renders the account explorer and a form of entry controls and saves both as PNG files.
// ScreenAccounts installs itself as the process-wide account model and answers both kinds of
// enumeration with its whole store, so the user chosen does not matter. Setting, profile and
// accounts are in place before the dialog is built, and events are pumped before each picture is
// taken.
class ScreenAccounts : public TAccountModel
{
public:
    ScreenAccounts() { TAccountModel::SetInstance(this); }
    ~ScreenAccounts() override { TAccountModel::SetInstance(nullptr); }
    void EnumAccountByUser(const QString &, bool last, int, bool, const TAccountEnumCallback &cb) override { All(last, cb); }
    void EnumAccountByUserNMember(bool last, int, int, const TAccountEnumCallback &cb) override { All(last, cb); }
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &id) override { return Accounts.GetItem(id); }

private:
    // The last flag goes with the final account only, and only when the caller asked for it; an
    // empty store gives no callback.
    void All(bool last, const TAccountEnumCallback &cb)
    {
        for (int i = 0; i < Accounts.Count(); ++i)
            cb(Accounts.GetByIndex(i), last && i == Accounts.Count() - 1);
    }
};

QString ScreensDir()
{
    // The build supplies the directory as a string literal, which QStringLiteral requires. Missing
    // parent directories are created too, since saving a picture does not create them.
    const QString dir = QStringLiteral(RV7PACK_SCREENS_DIR);
    QDir().mkpath(dir);
    return dir;
}

} // namespace

TEST(Rv7packScreens, ExplorerAndEntryControls)
{
    // The 7 makes the client id column read field07, the name under which the rows below store
    // their ID- values.
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), "FieldClientID", "7");
    TiUserProfile *profile = TiUserProfile::Create("DEALER1", QString());
    profile->SetMemberList("TRADER2\r\nTRADER3");
    TUserProfile::setInstance(profile);
    ScreenAccounts model;
    const char *rows[][3] = {{"C10023", "CHAN TAI MAN", "K1"}, {"C10007", "LEE SIU MING", ""},
                             {"C20410", "WONG KA YAN", "W"},   {"H00001", "HOUSE ACCOUNT", ""}};
    for (const auto &r : rows) {
        auto account = std::make_unique<TAccount>();
        account->AcctId = r[0];
        account->AcctName = r[1];
        account->ShortCut = r[2];
        auto info = std::make_unique<TCustomAccountInfo>();
        info->SetValue("field07", QStringLiteral("ID-") + r[0]);
        model.CustomAccountInfos.Add(r[0], std::move(info));
        model.Accounts.Add(r[0], std::move(account));
    }
    TAccountListView view;
    view.ShowShortcutEdit = true;
    view.show();
    // Sorts by account id instead of the English name the dialog starts with, so C10007 comes
    // first.
    emit view.Grid()->horizontalHeader()->sectionClicked(0);
    // Lets pending layout and paint events run, so the picture shows the settled window.
    testsupport::Pump(20);
    EXPECT_TRUE(view.grab().save(ScreensDir() + "/account-explorer.png"));
    view.hide();

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *symbol = new TSymbolEntryEdit(&form);
    symbol->setExchagneSuffix("HK");
    symbol->setText("00005");
    auto *combo = new TComboEdit(&form);
    combo->SetComboWidth(60);
    combo->setComboVisible(true);
    combo->setText("combo edit");
    auto *principal = new TPrincipalSelect(&form);
    principal->SetValue(12);
    auto *price = new TPriceEntryEditM(&form);
    price->SetValue(1234.5);
    auto *quantity = new TQuantityEditM(&form);
    quantity->SetValue(25000);
    for (QWidget *w : std::initializer_list<QWidget *>{symbol, combo, principal, price, quantity})
        layout->addWidget(w);
    form.resize(240, 260);
    form.show();
    testsupport::Pump(20);
    EXPECT_TRUE(form.grab().save(ScreensDir() + "/entry-controls.png"));
    TUserProfile::setInstance(nullptr);
}
