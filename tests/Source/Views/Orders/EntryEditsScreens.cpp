// Pictures of the quantity and price edits: idle, focused, read-only, and
// the price edit with and without a ladder (its buttons follow the ladder).
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "jyxComponent/TjyxColorManager.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Draws a row with a quantity edit, a price edit and a button into picture files, one for each
// state that changes how the edits look. The fixed colours go into the shared colour manager and
// are dispatched before any row exists. Each block then builds a new Row, sets its state and hands
// the window to Save together with the widget that is to have the focus. No picture is compared;
// the test fails only if the folder or a file cannot be written.
void SetPalette()
{
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    palette->DataColor = platform::RGB(0, 0, 0);
    palette->InputBackColor = platform::RGB(255, 255, 255);
    palette->BorderColor = platform::RGB(182, 206, 251);
    palette->ArrowColor = platform::RGB(77, 97, 133);
    palette->EmbeddedBtnBackColor = platform::RGB(232, 238, 250);
    palette->DispatchColorUpdated(nullptr);
}

// The focus goes to the given field, else to the row's button.
void Save(QWidget &row, const QString &name, QWidget *focus)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    row.show();
    testsupport::Pump(30);
    // The focus is set after the window is shown, and the second pump lets the changed focus be
    // painted before the grab.
    focus->setFocus(Qt::TabFocusReason);
    testsupport::Pump(30);
    EXPECT_TRUE(row.grab().save(dir + QStringLiteral("/entry_edits_%1.png").arg(name)));
}

// The window owns the child widgets through Qt's parent link, so the plain pointers are valid as
// long as the Row is.
struct Row {
    QWidget window;
    TQuantityEdit *quantity;
    TPriceEntryEdit *price;
    QPushButton *send;
    Row()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Qty"), &window));
        quantity = new TQuantityEdit(&window);
        quantity->setFixedWidth(100);
        quantity->SetLotSize(100);
        quantity->SetValue(12500);
        layout->addWidget(quantity);
        layout->addWidget(new QLabel(QStringLiteral("Price"), &window));
        price = new TPriceEntryEdit(&window);
        price->setFixedWidth(100);
        price->SetValue(45.35);
        layout->addWidget(price);
        send = new QPushButton(QStringLiteral("Send"), &window);
        layout->addWidget(send);
    }
};

TEST(EntryEditsScreens, States)
{
    SetPalette();
    // Declared outside the blocks so that it outlives the edits, which are given its address. It
    // steps by 0.05 below 100, so the row's 45.35 lies on a step.
    const TSpreadTable ladder(QStringLiteral("L"), QStringLiteral("100,0.05,1000,0.5"));
    {
        Row row;
        row.price->SetSpread(&ladder);
        Save(row.window, "idle", row.send);
    }
    {
        Row row;
        row.price->SetSpread(&ladder);
        // One row serves both pictures, so the second also shows the quantity edit after it has
        // lost the focus.
        Save(row.window, "focused_quantity", row.quantity);
        Save(row.window, "focused_price", row.price);
    }
    {
        Row row;
        row.price->SetSpread(&ladder);
        row.quantity->setReadOnly(true);
        row.price->setReadOnly(true);
        Save(row.window, "readonly", row.send);
    }
    {
        Row row;
        // Passing null is not the same as never calling this: the buttons are visible on a new
        // edit and hide once it is told there is no ladder.
        row.price->SetSpread(nullptr);
        Save(row.window, "no_ladder", row.send);
    }
    {
        Row row;
        row.price->isBondFormatPrice = true;
        row.price->Denominator = 32;
        // The Row has already written 45.35 as a plain price, so the field is emptied before the
        // bond price goes in.
        row.price->clear();
        // The fraction is 16.25 thirty-seconds (0.5078125 x 32), so the picture includes a
        // quarter.
        row.price->SetValue(99.5078125);
        row.price->SetSpread(&ladder);
        Save(row.window, "bond", row.send);
    }
}

} // namespace
