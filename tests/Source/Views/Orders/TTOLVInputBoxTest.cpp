// The input box of the order book's message action: its options text, the
// kind switch, the investor id's key filter and check, and what it gives
// back on OK and on Cancel.
#include "Source/Views/Orders/TTOLVInputBox.h"

#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TColorEdit.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/MessageSeam.h"

#include <QKeyEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(TTOLVInputBoxTest, OptionsText)
{
    const struct {
        const char *text;
        QStringList options;
    } cases[] = {
        {"one|two|three", {"one", "two", "three"}},
        {"one|two|", {"one", "two"}},
        {"|one", {"", "one"}},
        {"one||two", {"one", "", "two"}},
        {"", {""}},
        {"a&#124;b", {"a|b"}},
        {" a &#44;b", {"a ,b"}},
        {" one | two ", {"one", "two"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TTOLVInputBox::SplitOptions(QString::fromLatin1(c.text)), c.options) << c.text;
}

class InputBoxRun : public ::testing::Test
{
protected:
    void TearDown() override { TTOLVInputBox::SetResponder(nullptr); }

    // Runs the box with the script acting on it.
    void Run(const QString &options, const std::function<void(TTOLVInputBox &)> &script, int kindIn = 0)
    {
        TTOLVInputBox::SetResponder(script);
        value = QStringLiteral("untouched");
        kind = kindIn;
        accepted = true;
        TTOLVInputBox box(QStringLiteral("User Message"), QStringLiteral("Prompt"), options,
                          {QStringLiteral("Edit Message"), QStringLiteral("Investor ID")}, value, kind, accepted);
    }
    static void Type(TTOLVInputBox &box, const QString &keys)
    {
        for (const QChar c : keys) {
            const int key = c == QChar(8) ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box.Edit(), &press);
        }
    }

    QString value;
    int kind = 0;
    bool accepted = false;
    QStringList warnings;
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &request) {
        warnings << request.text;
        return int(platform::mrOk);
    }};
};

TEST_F(InputBoxRun, InvestorIdKeysAndCheck)
{
    const struct {
        const char *name;
        QString typed;  // typed key by key
        QString pasted; // set as a paste would
        bool ok;
        const char *value;
        int warningsSeen;
    } cases[] = {
        {"letters and digits, minus and blank dropped", "AB-12 34567\b8x", {}, true, "AB1234568x", 0},
        {"nine characters", "ABC123456", {}, false, "", 1},
        {"ten with blanks around, pasted", {}, "  AB12345678 ", true, "  AB12345678 ", 0},
        {"pasted bar", {}, "ABCDE|FGHIJ", false, "", 1},
        {"pasted bar, ten long", {}, "ABCD|FGHIJ", false, "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        Run(QString(), [&](TTOLVInputBox &box) {
            box.ComboBox()->setCurrentIndex(1);
            Type(box, c.typed);
            if (!c.pasted.isEmpty())
                box.Edit()->setText(c.pasted);
            box.OkButton()->click();
            // A refused id keeps the box open: the user cancels.
            if (box.Form()->isVisible())
                box.CancelButton()->click();
        });
        EXPECT_EQ(accepted, c.ok);
        EXPECT_EQ(value, QString::fromLatin1(c.value));
        EXPECT_EQ(int(warnings.size()), c.warningsSeen);
        if (c.warningsSeen) {
            EXPECT_EQ(warnings.value(0), "Investor ID only allow 10 characters.");
        }
        if (c.ok) {
            EXPECT_EQ(kind, 1);
        }
    }
}

TEST_F(InputBoxRun, KindSwitchCancelAndLength)
{
    // Back to the first kind: option 0 replaces what was typed.
    Run(QStringLiteral("first|second"), [](TTOLVInputBox &box) {
        EXPECT_EQ(box.Edit()->text(), "first");
        box.ComboBox()->setCurrentIndex(1);
        EXPECT_EQ(box.Edit()->text(), "second");
        box.Edit()->setText("typed");
        box.ComboBox()->setCurrentIndex(0);
        EXPECT_EQ(box.Edit()->text(), "first");
        box.OkButton()->click();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(value, "first");
    EXPECT_EQ(kind, 0);
    // Cancel: not accepted, the caller's kind, the value option 0.
    Run(QStringLiteral("first|second"), [](TTOLVInputBox &box) {
        box.ComboBox()->setCurrentIndex(1);
        box.CancelButton()->click();
    }, 1);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(value, "first");
    // A long initial text is shown whole and cannot grow.
    const QString longText(150, u'x');
    Run(longText, [&](TTOLVInputBox &box) {
        EXPECT_EQ(box.Edit()->text(), longText);
        Type(box, QStringLiteral("yy"));
        EXPECT_EQ(box.Edit()->text(), longText);
        box.OkButton()->click();
    });
    EXPECT_EQ(value, longText);
    // A message with a line break is refused.
    warnings.clear();
    Run(QString(), [](TTOLVInputBox &box) {
        box.Edit()->setText("two\nlines");
        box.OkButton()->click();
        EXPECT_TRUE(box.Form()->isVisible());
        box.CancelButton()->click();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(warnings.size(), 1);
    // A box left open counts as cancelled.
    Run(QString(), [](TTOLVInputBox &) {});
    EXPECT_FALSE(accepted);
}

} // namespace
