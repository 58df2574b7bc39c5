// Loading the widget library puts the real dialogs behind the seams.
#include "platform/MessageSeam.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace platform;

TEST(WidgetSeams, LoadingTheLibraryShowsRealBoxes)
{
    ScopedMessageResponder none(nullptr);
    MessageRequest r;
    r.caption = QStringLiteral("Notice");
    r.text = QStringLiteral("Prices are delayed");
    r.modeless = true;
    EXPECT_EQ(ShowMessageRequest(r), mrNone);
    QMessageBox *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            shown = box;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("Prices are delayed"));
    shown->close();
    QApplication::processEvents();
}
