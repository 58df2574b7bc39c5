// Pictures of the account information view, for a look by eye (suites named
// *Screens are no tests).
#include "tests/Source/Views/Account/AccountInfoSite.h"

#include "tests/support/EventLoop.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class AccountInfoScreens : public accountinfotest::AccountInfoTest
{
protected:
    // The frame is sized before it is shown, and the event loop then runs for a moment so that
    // layout and painting are done when the picture is taken.
    void Save(const QString &name)
    {
        frame->resize(400, 550);
        frame->show();
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(frame->grab().save(dir + "/" + name + ".png"));
    }
    TAccount *Demo()
    {
        TAccount *a = Add("ACC1", "bob", "", "CHAN TAI MAN");
        // Only the first entry spells out std::pair; the element type of the list is deduced from
        // it and the other entries convert to it. The third decimal of 80000.129 lets the picture
        // show whether the trade limit is cut or rounded.
        for (const auto &[tag, value] : {std::pair{"607", "-1234.5"}, {"186", "5000"}, {"155", "80000.129"},
                                         {"156", "2500"}, {"604", "1200"}, {"606", "900"}})
            accounts.UpdateField(tag, value, a);
        return a;
    }
};

} // namespace

TEST_F(AccountInfoScreens, DefaultRows)
{
    Demo();
    Open("ACC1");
    Save("accountinfo_default");
}

TEST_F(AccountInfoScreens, EditionCaptions)
{
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    App("Default_AccountInfoColumn", "TOLV_NAME,TOLV_TRADE_LIMIT,TOLV_PL,TOLV_Net_Equity,TOLV_REQUIREDMARGIN,"
                                     "TOLV_MNTMARGIN,TOLV_DEPOSIT_WITHDRAWAL,TOLV_RISKRATIO");
    Demo();
    Open("ACC1");
    Save("accountinfo_qtx");
}

TEST_F(AccountInfoScreens, WarningColour)
{
    // The settings are stored before Open, so the view is created with the margin check already
    // on.
    Pref("InsufficientMarginCheck", "Y");
    Pref("InsuffMarginCallWMode", "0");
    Pref("InsuffMarginCallWValue", "5");
    Demo();
    Open("ACC1");
    Save("accountinfo_warning");
}

TEST_F(AccountInfoScreens, Logo)
{
    QDir().mkpath("picture");
    QImage logo(250, 75, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(TRv7AccountInfoFrm::LogoFileName(), "BMP"));
    Demo();
    Open("ACC1");
    Save("accountinfo_logo");
    // The file sits in the working folder shared by the process, so leaving it would put the logo
    // into views opened later.
    QFile::remove(TRv7AccountInfoFrm::LogoFileName());
}
