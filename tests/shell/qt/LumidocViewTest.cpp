#include "shell/qt/LumidocView.h"

#include "shell/Settings.h"
#include "support/shell/qt/QtTestSupport.h"

#include <QKeyEvent>
#include <QTest>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LumidocViewColumn(const CLumidocView& view, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < view.List()->topLevelItemCount(); ++row) {
        texts.push_back(view.List()->topLevelItem(row)->text(column).toStdString());
    }
    return texts;
}

class LumidocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::test::EnsureQtApplication();
        lumidoc::test::UseDisplayLanguage(1);
        view = std::make_unique<CLumidocView>();
        view->resize(800, 300);
        view->show();
    }
    std::unique_ptr<CLumidocView> view;
};

TEST_F(LumidocViewTest, ColumnsHeadersAndStartOrder)
{
    ASSERT_EQ(view->List()->columnCount(), 6);
    EXPECT_EQ(view->List()->headerItem()->text(1), QStringLiteral("File Name"));
    EXPECT_EQ(view->List()->headerItem()->text(0), QString());
    EXPECT_EQ(view->List()->columnWidth(1), 200);
    EXPECT_EQ(view->List()->columnWidth(3), 150);
    EXPECT_TRUE(view->Header()->isSortIndicatorShown());
    EXPECT_EQ(view->Header()->sortIndicatorSection(), 1);
    EXPECT_EQ(view->Header()->sortIndicatorOrder(), Qt::AscendingOrder) << "A to Z first";
}

TEST_F(LumidocViewTest, SizesShowGroupedAndSortAsNumbers)
{
    view->AddFile("a.SOR", 0, 0, "", "");
    view->AddFile("b.SOR", 999, 0, "", "");
    view->AddFile("c.SOR", 1000, 0, "", "");
    view->AddFile("d.SOR", 1000000, 0, "", "");
    EXPECT_EQ(LumidocViewColumn(*view, 2), (std::vector<std::string>{"0", "999", "1,000", "1,000,000"}));
    emit view->Header()->sectionClicked(2);
    EXPECT_EQ(LumidocViewColumn(*view, 2), (std::vector<std::string>{"1,000,000", "1,000", "999", "0"}));
    emit view->Header()->sectionClicked(2);
    EXPECT_EQ(LumidocViewColumn(*view, 2), (std::vector<std::string>{"0", "999", "1,000", "1,000,000"}));
    EXPECT_EQ(view->Header()->sortIndicatorSection(), 2);
    EXPECT_EQ(view->Header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(LumidocViewTest, NameStartsAToZThenDateNewestFirst)
{
    view->AddFile("m.SOR", 1, 2000, "", "");
    view->AddFile("A.SOR", 1, 1000, "", "");
    view->AddFile("z.FGM", 1, 3000, "", "");
    EXPECT_EQ(LumidocViewColumn(*view, 1), (std::vector<std::string>{"A.SOR", "m.SOR", "z.FGM"}));
    emit view->Header()->sectionClicked(1);
    EXPECT_EQ(LumidocViewColumn(*view, 1), (std::vector<std::string>{"z.FGM", "m.SOR", "A.SOR"}));
    emit view->Header()->sectionClicked(3);
    EXPECT_EQ(LumidocViewColumn(*view, 1), (std::vector<std::string>{"z.FGM", "m.SOR", "A.SOR"}));
    emit view->Header()->sectionClicked(4); // no effect
    EXPECT_EQ(view->Model().SortColumn(), 3);
    EXPECT_EQ(view->Header()->sortIndicatorSection(), 3);
}

TEST_F(LumidocViewTest, CheckedRowsInDisplayOrderAndTheHeaderBox)
{
    for (const char* name : {"5.SOR", "4.SOR", "3.SOR", "2.SOR", "1.SOR", "0.SOR"}) {
        view->AddFile(name, 1, 0, "", "");
    }
    int signalled = -1;
    QObject::connect(view.get(), &CLumidocView::checkedCountChanged, [&signalled](int count) { signalled = count; });
    // Rows 2 and 5 as shown (names A to Z: 0.SOR is row 0).
    view->List()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    view->List()->topLevelItem(5)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(signalled, 2);
    EXPECT_EQ(view->GetCheckedCount(), 2);
    EXPECT_EQ(view->GetCheckedFileName(0), "2.SOR");
    EXPECT_EQ(view->GetCheckedFileName(1), "5.SOR");
    EXPECT_EQ(view->GetCheckedFileName(2), "");
    // The header's box, clicked: every row checked; again: every row clear.
    const QPoint at = view->Header()->CheckRect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, view->Header()->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->Header()->viewport(), &press);
    EXPECT_EQ(view->GetCheckedCount(), 6);
    EXPECT_EQ(view->List()->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(view->Model().SortColumn(), 1); // not a sort click
    QApplication::sendEvent(view->Header()->viewport(), &press);
    EXPECT_EQ(view->GetCheckedCount(), 0);
    EXPECT_EQ(signalled, 0);
}

TEST_F(LumidocViewTest, HeaderClickedWithTheMouseSorts)
{
    view->AddFile("m.SOR", 1, 3000, "", "");
    view->AddFile("A.SOR", 1, 1000, "", "");
    view->AddFile("z.FGM", 1, 2000, "", "");
    QWidget* header = view->Header()->viewport();
    const auto click = [header](const QPoint& at) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, header->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(header, &event);
        }
    };
    const auto middle = [this](int column) {
        return QPoint(view->Header()->sectionViewportPosition(column) + view->Header()->sectionSize(column) / 2,
                      view->Header()->height() / 2);
    };
    click(middle(1));
    EXPECT_EQ(LumidocViewColumn(*view, 1), (std::vector<std::string>{"z.FGM", "m.SOR", "A.SOR"}));
    EXPECT_EQ(view->Header()->sortIndicatorOrder(), Qt::DescendingOrder);
    click(middle(1));
    EXPECT_EQ(LumidocViewColumn(*view, 1), (std::vector<std::string>{"A.SOR", "m.SOR", "z.FGM"}));
    click(middle(3)); // newest first
    EXPECT_EQ(LumidocViewColumn(*view, 1), (std::vector<std::string>{"m.SOR", "z.FGM", "A.SOR"}));
    EXPECT_EQ(view->Model().SortColumn(), 3);
}

TEST_F(LumidocViewTest, SpaceTicksTheChosenRows)
{
    for (const char* name : {"c.SOR", "b.SOR", "a.SOR"}) {
        view->AddFile(name, 1, 0, "", "");
    }
    view->List()->setFocus();
    view->List()->setCurrentItem(view->List()->topLevelItem(1));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(view->List(), &space);
    EXPECT_EQ(view->CheckedNames(), (std::vector<std::string>{"b.SOR"}));
    QApplication::sendEvent(view->List(), &space);
    EXPECT_EQ(view->GetCheckedCount(), 0);
    // Several chosen rows take the current row's new mark together.
    view->List()->topLevelItem(0)->setSelected(true);
    view->List()->topLevelItem(2)->setSelected(true);
    QApplication::sendEvent(view->List(), &space);
    EXPECT_EQ(view->GetCheckedCount(), 3);
}

// The desktop's keys: Shift+Down extends the choice, Ctrl+A chooses every
// row, Space ticks the choice, typing goes to a name, Enter asks for the
// current row's report, and so does a double click.
TEST_F(LumidocViewTest, KeyboardChoosesTicksFindsAndAsksForAReport)
{
    for (const char* name : {"alpha.SOR", "bravo.SOR", "charlie.SOR", "delta.SOR"}) {
        view->AddFile(name, 1, 0, "", "");
    }
    view->resize(700, 400);
    view->show();
    QList<QTreeWidgetItem*> requested;
    QObject::connect(view.get(), &CLumidocView::reportRequested,
                     [this, &requested] { requested.append(view->List()->currentItem()); });
    QTreeWidget* list = view->List();
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list->selectedItems().size(), 2) << "Shift+Down extends the choice";
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(view->CheckedNames(), (std::vector<std::string>{"alpha.SOR", "bravo.SOR"}));
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectedItems().size(), 4);
    QTest::keyClicks(list, QStringLiteral("cha"));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(1), QStringLiteral("charlie.SOR")) << "type-ahead goes by name";
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested[0]->text(1), QStringLiteral("charlie.SOR"));
    const QRect row = list->visualItemRect(list->topLevelItem(3));
    QPoint at(list->header()->sectionViewportPosition(1) + 10, row.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(requested.size(), 2);
    EXPECT_EQ(requested[1]->text(1), QStringLiteral("delta.SOR"));
}

TEST_F(LumidocViewTest, HeaderBoxClearsWhenTheRowsAreReplaced)
{
    view->AddFile("a.SOR", 1, 0, "", "");
    view->OnHeaderCheck(true);
    view->Header()->SetChecked(true);
    ASSERT_TRUE(view->Header()->IsChecked());
    view->DeleteAllFiles(); // another folder chosen
    EXPECT_FALSE(view->Header()->IsChecked());
    view->AddFile("b.SOR", 1, 0, "", "");
    EXPECT_EQ(view->GetCheckedCount(), 0);
    // A refresh of the same folder keeps the box and the marks.
    view->Header()->SetChecked(true);
    view->SetRowChecked(0, true);
    view->RefreshFiles({TraceFileEntry{"b.SOR", 1, 0, "", ""}, TraceFileEntry{"c.SOR", 2, 0, "", ""}});
    EXPECT_TRUE(view->Header()->IsChecked());
    EXPECT_EQ(view->CheckedNames(), (std::vector<std::string>{"b.SOR"}));
}

TEST_F(LumidocViewTest, CheckMarksFollowTheirRowsThroughASort)
{
    view->AddFile("a.SOR", 3, 0, "", "");
    view->AddFile("b.SOR", 1, 0, "", "");
    view->SetRowChecked(0, true); // a.SOR
    emit view->Header()->sectionClicked(1);
    EXPECT_EQ(view->List()->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(view->GetCheckedFileName(0), "a.SOR");
    view->DeleteAllFiles();
    EXPECT_EQ(view->List()->topLevelItemCount(), 0);
    EXPECT_EQ(view->GetCheckedCount(), 0);
}

TEST_F(LumidocViewTest, PictureColumnsFollowSectionThree)
{
    CSettings preset;
    preset.SetDefaults();
    preset.sections[2] = 0;
    view->ShowPictureColumns(preset);
    EXPECT_EQ(view->List()->columnWidth(4), 1);
    EXPECT_EQ(view->List()->columnWidth(5), 1);
    EXPECT_EQ(view->Header()->sectionResizeMode(4), QHeaderView::Fixed);
    preset.sections[2] = 1;
    view->ShowPictureColumns(preset);
    EXPECT_EQ(view->List()->columnWidth(4), 120);
    EXPECT_EQ(view->Header()->sectionResizeMode(5), QHeaderView::Interactive);
}

} // namespace
