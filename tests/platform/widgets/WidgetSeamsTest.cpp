// Loading the widget library puts the real dialogs behind the seams.
#include "platform/MessageSeam.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTimer>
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

// An input box whose caption is its only question is wide enough to show
// the caption whole in its title bar; OK gives back the typed text.
TEST(WidgetSeams, AnInputBoxShowsItsWholeCaption)
{
    ScopedMessageResponder none(nullptr);
    // The title bar shows the program's display name after the caption.
    const QString program = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("DEMO-iVelmora"));
    MessageRequest r;
    r.isInput = true;
    r.caption = QStringLiteral("Please input the caption");
    int width = 0;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<QInputDialog *>(w); dlg && dlg->isVisible()) {
                width = dlg->width();
                dlg->setTextValue(QStringLiteral("Dealer book"));
                dlg->accept();
            }
    });
    ASSERT_EQ(ShowMessageRequest(r), mrOk);
    EXPECT_EQ(r.value, QStringLiteral("Dealer book"));
    QFont title = QApplication::font();
    title.setBold(true);
    EXPECT_GT(width, QFontMetrics(title).horizontalAdvance(r.caption + QStringLiteral(" \u2014 DEMO-iVelmora")) + 100);
    QGuiApplication::setApplicationDisplayName(program);
}
