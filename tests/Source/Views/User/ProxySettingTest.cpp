// The proxy dialog edits the tunnel driver's address: blanks count as
// empty, a port that is no number keeps the old one, Cancel changes
// nothing.
#include "Source/Links/ThtcDriver.h"
#include "Source/Views/User/TProxySetting.h"
#include "tests/Source/Views/User/LoginSite.h"

#include <gtest/gtest.h>

using logintest::Boxes;

// A refused entry shows one message, leaves the dialog open with result 0 and changes neither
// value. An accepted one trims the host and stores it even when the port is unusable: 99999999999
// is too large and "80x" is not wholly a number, so both keep 3128.
TEST(ProxySetting, EditsTheTunnelDriver)
{
    const struct {
        const char *host, *port;
        int result;
        const char *message;
        const char *wantHost;
        int wantPort;
    } cases[] = {
        {"  ", "8080", 0, "The proxy host can't be null!", "old.proxy", 3128},
        {"proxy.lan", " ", 0, "The proxy port can't be null!", "old.proxy", 3128},
        {" proxy.lan ", "8080", 1, "", "proxy.lan", 8080},
        {"proxy.lan", "99999999999", 1, "", "proxy.lan", 3128},
        {"proxy.lan", "80x", 1, "", "proxy.lan", 3128},
    };
    for (const auto &c : cases) {
        // The driver is shared by the whole process and the dialog fills its fields from it when
        // built, so it is set anew before each dialog.
        htcDriver().ProxyHost = "old.proxy";
        htcDriver().ProxyPort = 3128;
        Boxes boxes;
        TProxySetting dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Proxy Setting"));
        EXPECT_EQ(dialog.HostText(), QStringLiteral("old.proxy"));
        EXPECT_EQ(dialog.PortText(), QStringLiteral("3128"));
        dialog.SetHostText(QString::fromLatin1(c.host));
        dialog.SetPortText(QString::fromLatin1(c.port));
        dialog.btnOKClick();
        EXPECT_EQ(dialog.result(), c.result) << c.host << ":" << c.port;
        // With no box shown, value(0) yields an empty string, which matches the empty message of
        // the accepted cases.
        EXPECT_EQ(boxes.texts.value(0), QString::fromLatin1(c.message));
        EXPECT_EQ(htcDriver().ProxyHost, QByteArray(c.wantHost));
        EXPECT_EQ(htcDriver().ProxyPort, c.wantPort);
    }
}

TEST(ProxySetting, CancelChangesNothing)
{
    htcDriver().ProxyHost = "old.proxy";
    htcDriver().ProxyPort = 3128;
    TProxySetting dialog(nullptr);
    dialog.SetHostText(QStringLiteral("other"));
    dialog.SetPortText(QStringLiteral("1"));
    dialog.reject();
    // Cancel ends with 2 here, not with QDialog::Rejected, which is 0.
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(htcDriver().ProxyHost, QByteArray("old.proxy"));
    EXPECT_EQ(htcDriver().ProxyPort, 3128);
    // Clears the shared driver so that later tests do not inherit this proxy.
    htcDriver().ProxyHost.clear();
    htcDriver().ProxyPort = 0;
}
