// The drop-down tree: opening above or below, choosing, accepting and
// cancelling, completion while typing, and check lists.
#include "KnobEditFixture.h"

#include "knobed/TKnobTreeModel.h"

#include <QScreen>
#include <QTreeView>

namespace {

TKnobNodes Fruit()
{
    TKnobNodes items;
    items.AddStrings({"Apple", "Banana", "Apricot", "Cherry"});
    return items;
}

} // namespace

TEST_F(KnobEditFixture, TreeOpensBelowWhenThereIsRoom)
{
    edit->SetEditorType(tetYesNo);
    edit->SetButtonType(tbtDropDown);
    Focus(0);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->ButtonRect().center());
    ASSERT_TRUE(edit->DropdownVisible());
    TPopupTree *tree = edit->DropdownCtl();
    const QRect control(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    EXPECT_EQ(tree->geometry().top(), control.bottom() + 1);
    EXPECT_EQ(tree->geometry().left(), control.left());
    EXPECT_EQ(tree->width(), edit->width());
}

TEST_F(KnobEditFixture, TreeOpensAboveAtTheBottomOfTheScreen)
{
    const QRect screen = window->screen()->availableGeometry();
    window->move(40, screen.bottom() - 60);
    testsupport::Pump(20);
    edit->SetEditorType(tetDD);
    edit->SetButtonType(tbtDropDown);
    Focus(0);
    edit->DropDown();
    ASSERT_TRUE(edit->DropdownVisible());
    TPopupTree *tree = edit->DropdownCtl();
    const QRect control(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    EXPECT_EQ(tree->geometry().bottom() + 1, control.top());
    EXPECT_EQ(tree->View()->model()->rowCount(), 31);
    EXPECT_EQ(tree->height(), tree->HeightForRows(8)) << "eight rows at most";
}

TEST_F(KnobEditFixture, RowsShownFitFewerChoices)
{
    edit->SetEditorType(tetYesNo);
    edit->SetButtonType(tbtDropDown);
    edit->SetDropDownSized(false);
    Focus(0);
    edit->DropDown();
    TPopupTree *tree = edit->DropdownCtl();
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->HasSizeGrip());
    EXPECT_EQ(tree->height(), tree->HeightForRows(2));
}

TEST_F(KnobEditFixture, ChoosingARowAndAccepting)
{
    edit->SetEditorType(tetYesNo);
    edit->SetButtonType(tbtDropDown);
    edit->SetText(QStringLiteral("No"));
    TISAlignedEdit *e = Focus(0);
    QTest::keyClick(e, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->DropdownVisible());
    QTreeView *view = edit->DropdownCtl()->View();
    EXPECT_EQ(view->currentIndex().row(), 0) << "the current choice is the current row";
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(Value(0), QStringLiteral("Yes")) << "a row chosen shows at once";
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(edit->DropdownVisible());
    EXPECT_EQ(edit->Text(), QStringLiteral("Yes"));
}

TEST_F(KnobEditFixture, EscapeRestoresTheValue)
{
    edit->SetEditorType(tetYesNo);
    edit->SetButtonType(tbtDropDown);
    edit->SetText(QStringLiteral("No"));
    Focus(0);
    edit->DropDown();
    QTreeView *view = edit->DropdownCtl()->View();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(Value(0), QStringLiteral("Yes"));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(edit->DropdownVisible());
    EXPECT_EQ(edit->Text(), QStringLiteral("No"));
    EXPECT_EQ(edit->SectionText(0), QStringLiteral("No"));
}

TEST_F(KnobEditFixture, ClickingElsewhereClosesWithoutAccepting)
{
    edit->SetEditorType(tetYesNo);
    edit->SetButtonType(tbtDropDown);
    edit->SetText(QStringLiteral("No"));
    Focus(0);
    edit->DropDown();
    QTest::keyClick(edit->DropdownCtl()->View(), Qt::Key_Down);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !edit->DropdownVisible(); }, 2000));
    EXPECT_EQ(edit->DropdownCtl(), nullptr);
    EXPECT_EQ(edit->Text(), QStringLiteral("No"));
}

TEST_F(KnobEditFixture, TreeClosesWhenItIsHidden)
{
    edit->SetEditorType(tetMM);
    edit->SetButtonType(tbtDropDown);
    edit->SetText(QStringLiteral("3"));
    Focus(0);
    edit->DropDown();
    QTest::keyClick(edit->DropdownCtl()->View(), Qt::Key_Down);
    EXPECT_EQ(Index(0), 4);
    edit->DropdownCtl()->close();    // as the window system does when the pop-up loses the focus
    EXPECT_FALSE(edit->DropdownVisible());
    EXPECT_EQ(Index(0), 3);
    EXPECT_EQ(edit->SectionText(0), QStringLiteral("03"));
}

TEST_F(KnobEditFixture, DropDownButtonClosesAccepting)
{
    edit->SetEditorType(tetDD);
    edit->SetButtonType(tbtDropDown);
    edit->SetText(QStringLiteral("10"));
    Focus(0);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->ButtonRect().center());
    ASSERT_TRUE(edit->DropdownVisible());
    QTreeView *view = edit->DropdownCtl()->View();
    EXPECT_EQ(view->currentIndex().row(), 9);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->ButtonRect().center());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !edit->DropdownVisible(); }, 2000));
    EXPECT_EQ(edit->Text(), QStringLiteral("12"));
}

TEST_F(KnobEditFixture, ClickOnARowLabelChoosesIt)
{
    edit->SetEditorType(tetDropDown);
    edit->SetButtonType(tbtDropDown);
    edit->Sections().Getsection(0)->SetItems(Fruit());
    Focus(0);
    edit->DropDown();
    QTreeView *view = edit->DropdownCtl()->View();
    const QRect row = view->visualRect(view->model()->index(3, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !edit->DropdownVisible(); }, 2000));
    EXPECT_EQ(edit->Text(), QStringLiteral("Cherry"));
}

TEST_F(KnobEditFixture, TypingCompletesFromTheChoices)
{
    edit->SetEditorType(tetSimple);
    edit->SetButtonType(tbtDropDown);
    edit->Sections().Getsection(0)->SetItems(Fruit());
    TISAlignedEdit *e = Focus(0);
    QTest::keyClick(e, Qt::Key_A);
    ASSERT_TRUE(edit->DropdownVisible()) << "typing opens the tree";
    // The tree has the keyboard now; typing goes on through it.
    QTreeView *view = edit->DropdownCtl()->View();
    QTest::keyClicks(view, QStringLiteral("pr"));
    EXPECT_EQ(e->text(), QStringLiteral("Apricot"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("icot"));
    EXPECT_EQ(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(edit->DropdownVisible());
    EXPECT_EQ(edit->Text(), QStringLiteral("Apricot"));
}

TEST_F(KnobEditFixture, CompletionWithoutTheTree)
{
    edit->SetEditorType(tetSimple);
    edit->SetAutoDropDown(false);
    edit->Sections().Getsection(0)->SetItems(Fruit());
    TISAlignedEdit *e = Focus(0);
    QTest::keyClicks(e, QStringLiteral("ba"));
    EXPECT_FALSE(edit->DropdownVisible());
    EXPECT_EQ(e->text(), QStringLiteral("Banana"));
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, QStringLiteral("s"));
    EXPECT_EQ(e->text(), QStringLiteral("Bananas"));
    Focus(0);
    EXPECT_EQ(Value(0), QStringLiteral("Bananas"));
}

TEST_F(KnobEditFixture, CheckListPropagatesAndWritesTheCheckText)
{
    OpenFruitCheckList();
    TPopupTree *tree = edit->DropdownCtl();
    TKnobTreeModel *model = tree->Model();
    const TKnobNodes &nodes = model->Nodes();
    EXPECT_EQ(nodes.NodeAt(0)->StateIndex, int(kcsPartly)) << "one of two children checked";
    EXPECT_EQ(nodes.NodeAt(2)->StateIndex, int(kcsChecked));

    // A click on the check box of the partly checked parent.
    QTreeView *view = tree->View();
    const QModelIndex parent = model->index(0, 0);
    const QRect row = view->visualRect(parent);
    QPoint check;
    for (int x = row.left(); x < row.right() && check.isNull(); ++x)
        if (QStyleOptionViewItem opt; true) {
            opt.initFrom(view);
            opt.rect = row;
            opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            opt.index = parent;
            check = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view).center();
        }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, check);
    EXPECT_TRUE(edit->DropdownVisible()) << "a check click keeps the tree open";
    EXPECT_EQ(nodes.NodeAt(0)->StateIndex, int(kcsChecked));
    EXPECT_EQ(nodes.NodeAt(1)->StateIndex, int(kcsChecked));
    EXPECT_EQ(nodes.NodeAt(2)->StateIndex, int(kcsChecked));
    EXPECT_EQ(edit->SectionText(0), QStringLiteral("Fruit,Fruit.Apple,Fruit.Pear"));

    // Insert toggles the current row.
    view->setCurrentIndex(model->index(0, 0, parent));    // Apple
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(nodes.NodeAt(0)->StateIndex, int(kcsPartly));
    EXPECT_EQ(edit->GetCheckText(0), QStringLiteral("Fruit.Pear"));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(edit->Text(), QStringLiteral("Fruit.Pear"));
}

TEST_F(KnobEditFixture, PrepareAndCloseUpEventsCanVeto)
{
    edit->SetEditorType(tetDropDown);
    edit->SetButtonType(tbtDropDown);
    QObject owner;
    edit->OnPrepareDropDown.Add(&owner, [](TISKnobEdit *sender, int section, TPopupTree *) {
        // Choices filled only when asked for.
        sender->Sections().Getsection(section)->SetItems(Fruit());
    });
    edit->OnCloseUp.Add(&owner, [](TISKnobEdit *, int, bool &accept, TPopupTree *tree) {
        if (tree->CurrentNode() && tree->CurrentNode()->Text == u"Banana")
            accept = false;
    });
    Focus(0);
    edit->DropDown();
    QTreeView *view = edit->DropdownCtl()->View();
    EXPECT_EQ(view->model()->rowCount(), 4);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(edit->Text().isEmpty()) << "the handler refused Banana";
    edit->DropDown();
    QTest::keyClick(edit->DropdownCtl()->View(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(edit->DropdownCtl()->View(), Qt::Key_Down);
    QTest::keyClick(edit->DropdownCtl()->View(), Qt::Key_Return);
    EXPECT_FALSE(edit->Text().isEmpty());
}

// ---------------------------------------------------------------- check states

struct ToggleCase {
    const char *name;
    std::vector<int> before;    // states of P, P.A, P.B, Q (Q a sibling of P)
    int toggled;                // position
    std::vector<int> after;
};

class CheckStates : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(CheckStates, ToggleRules)
{
    TKnobNodes nodes;
    TKnobNode *p = nodes.Add(QStringLiteral("P"));
    nodes.AddChild(p, QStringLiteral("A"));
    nodes.AddChild(p, QStringLiteral("B"));
    nodes.Add(QStringLiteral("Q"));
    for (int i = 0; i < 4; ++i)
        nodes.NodeAt(i)->StateIndex = GetParam().before[size_t(i)];
    TKnobTreeModel::Options options;
    options.checkBoxes = true;
    TKnobTreeModel model(nodes, options);
    int toggles = 0;
    model.OnToggled = [&] { ++toggles; };
    model.Toggle(model.Nodes().NodeAt(GetParam().toggled));
    std::vector<int> after;
    for (int i = 0; i < 4; ++i)
        after.push_back(model.Nodes().NodeAt(i)->StateIndex);
    EXPECT_EQ(after, GetParam().after) << GetParam().name;
    EXPECT_EQ(toggles, GetParam().before[size_t(GetParam().toggled)] == kcsNone ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckStates,
    ::testing::Values(
        ToggleCase{"partly parent becomes checked with its children", {3, 2, 1, 1}, 0, {2, 2, 2, 1}},
        ToggleCase{"checked parent unchecks its children", {2, 2, 2, 1}, 0, {1, 1, 1, 1}},
        ToggleCase{"one child makes the parent partly", {1, 1, 1, 1}, 1, {3, 2, 1, 1}},
        ToggleCase{"both children make the parent checked", {3, 2, 1, 1}, 2, {2, 2, 2, 1}},
        ToggleCase{"an option turns its sibling off", {4, 0, 0, 5}, 3, {5, 0, 0, 4}},
        ToggleCase{"an option off turns its children off", {4, 4, 5, 5}, 0, {5, 5, 5, 5}},
        ToggleCase{"an option child turns its parent on", {5, 5, 5, 4}, 1, {4, 4, 5, 5}},
        ToggleCase{"no check state is left alone", {0, 1, 1, 1}, 0, {0, 1, 1, 1}}));

TEST(CheckText, RoundTripThroughTheModel)
{
    TKnobNodes nodes;
    TKnobNode *p = nodes.Add(QStringLiteral("Group one"));
    nodes.AddChild(p, QStringLiteral("x"));
    nodes.Add(QStringLiteral("y"));
    TKnobTreeModel::Options options;
    options.checkBoxes = true;
    options.separator = QStringLiteral("/");
    TKnobTreeModel model(nodes, options);
    const auto checked = model.SetCheckText(QStringLiteral("\"Group one/x\",y,nothing"));
    EXPECT_EQ(checked.size(), 2u);
    EXPECT_EQ(model.CheckText(), QStringLiteral("\"Group one\",\"Group one/x\",y"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}
