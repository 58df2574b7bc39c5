#pragma once
// A sectioned edit in an active top-level window, offscreen.
#include "knobed/TISAlignedEdit.h"
#include "knobed/TISKnobEdit.h"
#include "knobed/TPopupTree.h"
#include "platform/FormatSettings.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class KnobEditFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setGeometry(40, 40, 320, 120);
        edit = new TISKnobEdit(window.get());
        edit->setGeometry(10, 10, 220, 24);
        other = new QLineEdit(window.get());
        other->setGeometry(10, 60, 100, 24);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        testsupport::WaitUntil([&] { return window->isActiveWindow(); }, 2000);
    }
    void TearDown() override
    {
        window.reset();
        testsupport::Pump(10);    // let closed pop-ups go
    }

    TISAlignedEdit *Focus(int section)
    {
        TISAlignedEdit *e = edit->Editor(section);
        EXPECT_NE(e, nullptr);
        e->setFocus(Qt::OtherFocusReason);
        testsupport::WaitUntil([e] { return e->hasFocus(); }, 1000);
        e->selectAll();
        return e;
    }
    // A check list of Fruit (Apple, Pear) and Nuts with Pear checked, its
    // tree dropped down.
    void OpenFruitCheckList()
    {
        edit->SetEditorType(tetDropDownCheckList);
        edit->SetButtonType(tbtDropDown);
        TKnobNodes items;
        TKnobNode *fruit = items.Add(QStringLiteral("Fruit"));
        items.AddChild(fruit, QStringLiteral("Apple"));
        items.AddChild(fruit, QStringLiteral("Pear"));
        items.Add(QStringLiteral("Nuts"));
        edit->Sections().Getsection(0)->SetItems(items);
        edit->SetText(QStringLiteral("Fruit.Pear"));
        Focus(0);
        edit->DropDown();
    }
    QString Value(int section) const { return edit->Sections().Getsection(section)->Value(); }
    int Index(int section) const { return edit->Sections().Getsection(section)->ItemIndex(); }

    platform::ScopedFormatSettings formats{platform::DefaultFormatSettings()};
    std::unique_ptr<QWidget> window;
    TISKnobEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};
