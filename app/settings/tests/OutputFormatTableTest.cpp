// The output format table on its own: row editors, delete by button and
// key, moves by press and release, typed custom texts, the separator, and
// the Data column and widths by language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "BtnWidget.h"
#include "CustomTableModel.h"
#include "CustomTableview.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {

using FormatParam = TqLoControlInterface::FormatParam;
using FormatArrayParam = TqLoControlInterface::FormatArrayParam;
using FormatEditList = TqLoControlInterface::FormatEditList;

FormatParam ToolResult(const QString& name, const QString& separator = QStringLiteral(";"),
                       const QString& output = QStringLiteral("BlobCount"))
{
    FormatParam item;
    item.paramValue = QStringLiteral("<2 blobcount.%1(%0d)>[0]").arg(output);
    item.showValueEn = name;
    item.showValueCn = name + QString::fromUtf8("中");
    item.separator = separator;
    item.resultOkCustom = QStringLiteral("OK");
    item.resultNgCustom = QStringLiteral("NG");
    return item;
}

FormatParam StatusResult(const QString& name)
{
    return ToolResult(name, QStringLiteral(";"), QStringLiteral("SINGLE_param_status_string"));
}

FormatParam Symbol(const QString& text)
{
    FormatParam item;
    item.paramValue = item.showValueCn = item.showValueEn = text;
    return item;
}

FormatParam Custom(const QString& text = QString())
{
    FormatParam item = Symbol(text);
    item.isCustomEdit = true;
    return item;
}

FormatArrayParam Array(const QList<FormatParam>& items, const QString& separator = QStringLiteral(";"))
{
    FormatArrayParam array;
    for (const FormatParam& item : items)
        array.items.insert(array.items.size(), item);
    array.separator = separator;
    return array;
}

class OutputFormatTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        view = std::make_unique<CustomTableview>();
        view->resize(500, 430);
        view->show();
    }
    void TearDown() override
    {
        view.reset();
        TQRInterface::setLanguage(QStringLiteral("ENG"));
    }

    CustomTableModel* Model() const { return view->Model(); }
    int Rows() const { return Model()->rowCount(); }
    QString Cell(int row, int column) const { return Model()->index(row, column).data().toString(); }
    QStringList DataColumn() const
    {
        QStringList texts;
        for (int row = 0; row < Rows(); ++row)
            texts << Cell(row, CustomTableModel::COLUMN_DATA);
        return texts;
    }
    BtnWidget* Buttons(int row) const
    {
        return qobject_cast<BtnWidget*>(view->indexWidget(Model()->index(row, CustomTableModel::COLUMN_EDIT)));
    }
    QLineEdit* CustomEdit(int row) const
    {
        return qobject_cast<QLineEdit*>(view->indexWidget(Model()->index(row, CustomTableModel::COLUMN_DATA)));
    }
    void AddFive()
    {
        for (const char* name : {"A", "B", "C", "D", "E"})
            view->AddItem(ToolResult(QString::fromLatin1(name)));
    }
    QPoint RowPoint(int row) const
    {
        return view->visualRect(Model()->index(row, CustomTableModel::COLUMN_INDEX)).center();
    }
    void PressAndRelease(QPoint from, QPoint to)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }

    std::unique_ptr<CustomTableview> view;
};

TEST_F(OutputFormatTable, OnlyStatusItemsAndArraysHaveAnEditButton)
{
    view->AddItem(ToolResult("Count"));
    view->AddItem(StatusResult("Status"));
    view->AddItem(Symbol("\\r\\n"));
    view->AddItem(Custom("ID"));
    view->AddItem(Array({ToolResult("A")}));
    const bool expected[] = {false, true, false, false, true};
    for (int row = 0; row < 5; ++row) {
        ASSERT_NE(Buttons(row), nullptr) << row;
        EXPECT_EQ(Buttons(row)->Row(), row);
        EXPECT_EQ(!Buttons(row)->EditButton()->isHidden(), expected[row]) << row;
        EXPECT_FALSE(Buttons(row)->DeleteButton()->isHidden()) << row;
    }
    // Only the custom text has a line edit, holding its text.
    ASSERT_NE(CustomEdit(3), nullptr);
    EXPECT_EQ(CustomEdit(3)->text(), "ID");
    EXPECT_EQ(CustomEdit(0), nullptr);

    // The same after the list is set whole.
    FormatEditList list;
    view->GetItems(&list);
    view->SetItems(list);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(!Buttons(row)->EditButton()->isHidden(), expected[row]) << row;
    ASSERT_NE(CustomEdit(3), nullptr);
    EXPECT_EQ(CustomEdit(3)->text(), "ID");

    // The edit button reports its row.
    QList<int> edited;
    QObject::connect(view.get(), &CustomTableview::clickEdit, [&](int row) { edited << row; });
    Buttons(4)->EditButton()->click();
    EXPECT_EQ(edited, QList<int>{4});
}

TEST_F(OutputFormatTable, DeletingRenumbersInTheOldOrderAndTheButtonsFollow)
{
    AddFive();
    int prompts = 0;
    QObject::connect(view.get(), &CustomTableview::sigUpdatePrompt, [&] { ++prompts; });
    Buttons(1)->DeleteButton()->click();
    EXPECT_EQ(DataColumn(), QStringList({"A", "C", "D", "E"}));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Cell(row, CustomTableModel::COLUMN_INDEX), QString::number(row + 1));
    EXPECT_EQ(prompts, 1);
    FormatEditList list;
    view->GetItems(&list);
    EXPECT_EQ(list.params.keys(), QList<int>({0, 1, 2, 3}));

    // The new row 2's button removes "C".
    Buttons(1)->DeleteButton()->click();
    EXPECT_EQ(DataColumn(), QStringList({"A", "D", "E"}));
}

TEST_F(OutputFormatTable, DeletingKeepsArraysInTheirPlaces)
{
    view->AddItem(ToolResult("A"));
    view->AddItem(Array({ToolResult("X")}));
    view->AddItem(ToolResult("B"));
    view->AddItem(Array({ToolResult("Y")}));
    view->onDeleteItem(0);
    FormatEditList list;
    view->GetItems(&list);
    EXPECT_EQ(list.arrayParams.keys(), QList<int>({0, 2}));
    EXPECT_EQ(list.params.keys(), QList<int>({1}));
    EXPECT_EQ(list.arrayParams.value(2).items.value(0).showValueEn, "Y");
    // Out of range: nothing changes.
    view->onDeleteItem(7);
    EXPECT_EQ(Rows(), 3);
}

TEST_F(OutputFormatTable, TheDeleteKeyDeletesTheCurrentRow)
{
    AddFive();
    view->setCurrentIndex(Model()->index(2, 0));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &other);
    EXPECT_EQ(Rows(), 5);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &del);
    EXPECT_EQ(DataColumn(), QStringList({"A", "B", "D", "E"}));
}

// As an operator does it: the keyboard is elsewhere (the separator box),
// a click chooses the row and gives the table the keyboard, Delete takes it.
TEST_F(OutputFormatTable, AClickedRowGoesWithTheDeleteKey)
{
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    view->setParent(&window);
    view->move(0, 40);
    window.resize(520, 480);
    window.show();
    QApplication::setActiveWindow(&window);
    elsewhere->setFocus();
    AddFive();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(2));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(DataColumn(), QStringList({"A", "B", "D", "E"}));
    view->setParent(nullptr);
}

TEST_F(OutputFormatTable, PressingOneRowAndReleasingOnAnotherMovesIt)
{
    struct Case {
        int from, to;
        QStringList order;
    };
    const Case cases[] = {{0, 2, {"Array:X;", "B", "A"}},
                          {2, 0, {"B", "A", "Array:X;"}},
                          {1, 2, {"A", "B", "Array:X;"}},
                          {1, 1, {"A", "Array:X;", "B"}}};
    for (const Case& c : cases) {
        view->Clear();
        view->AddItem(ToolResult("A"));
        view->AddItem(Array({ToolResult("X")}));
        view->AddItem(ToolResult("B"));
        // Rows 1, 2, 3 are A, the array, B.
        int prompts = 0;
        auto connection = QObject::connect(view.get(), &CustomTableview::sigUpdatePrompt, [&] { ++prompts; });
        PressAndRelease(RowPoint(c.from), RowPoint(c.to));
        QObject::disconnect(connection);
        EXPECT_EQ(DataColumn(), c.order) << c.from << "->" << c.to;
        EXPECT_EQ(prompts, c.from == c.to ? 0 : 1);
        // The array stays an array wherever it went.
        FormatEditList list;
        view->GetItems(&list);
        EXPECT_EQ(list.arrayParams.size(), 1);
        EXPECT_EQ(list.params.size() + list.arrayParams.size(), 3);
        const int arrayRow = c.order.indexOf("Array:X;");
        EXPECT_TRUE(list.arrayParams.contains(arrayRow));
        EXPECT_FALSE(Buttons(arrayRow)->EditButton()->isHidden());
    }
}

TEST_F(OutputFormatTable, RowOneOfThreeOntoThreeAndBack)
{
    for (const char* name : {"1", "2", "3"})
        view->AddItem(ToolResult(QString::fromLatin1(name)));
    PressAndRelease(RowPoint(0), RowPoint(2));
    EXPECT_EQ(DataColumn(), QStringList({"2", "3", "1"}));
    view->Clear();
    for (const char* name : {"1", "2", "3"})
        view->AddItem(ToolResult(QString::fromLatin1(name)));
    PressAndRelease(RowPoint(2), RowPoint(0));
    EXPECT_EQ(DataColumn(), QStringList({"3", "1", "2"}));
}

TEST_F(OutputFormatTable, AReleaseBelowTheLastRowMovesNothing)
{
    for (const char* name : {"1", "2", "3"})
        view->AddItem(ToolResult(QString::fromLatin1(name)));
    const QPoint below(RowPoint(2).x(), view->viewport()->height() - 2);
    ASSERT_LT(view->rowAt(below.y()), 0);
    PressAndRelease(RowPoint(0), below);
    EXPECT_EQ(DataColumn(), QStringList({"1", "2", "3"}));
    // A press below the rows starts no move either.
    PressAndRelease(below, RowPoint(0));
    EXPECT_EQ(DataColumn(), QStringList({"1", "2", "3"}));
}

TEST_F(OutputFormatTable, ATypedCustomTextReplacesTheItemsTextsAndKeepsItsSeparator)
{
    view->AddItem(ToolResult("A"));
    view->AddItem(Custom());
    view->SetSeparator(QStringLiteral(","));
    FormatEditList list;
    view->GetItems(&list);
    ASSERT_EQ(list.params.value(1).separator, ",");

    QLineEdit* edit = CustomEdit(1);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("ID 7"));
    EXPECT_EQ(edit->text(), "ID7"); // the blank is not accepted
    QTest::keyClick(edit, Qt::Key_Return);
    view->GetItems(&list);
    const FormatParam item = list.params.value(1);
    EXPECT_TRUE(item.isCustomEdit);
    EXPECT_EQ(item.paramValue, "ID7");
    EXPECT_EQ(item.showValueEn, "ID7");
    EXPECT_EQ(item.showValueCn, "ID7");
    EXPECT_EQ(item.separator, ",");
    EXPECT_EQ(item.resultOkCustom, "");
    // Another row is untouched.
    EXPECT_EQ(list.params.value(0).separator, ",");
}

TEST_F(OutputFormatTable, ASeparatorReachesItemsAndArraysButNotSymbolsNorArrayContents)
{
    view->AddItem(ToolResult("A"));
    view->AddItem(Symbol("\\r"));
    view->AddItem(Symbol("\\r\\n"));
    view->AddItem(Custom("ID"));
    view->AddItem(Array({ToolResult("X", ";"), ToolResult("Y", ";")}));
    view->SetSeparator(QStringLiteral("ab"));
    FormatEditList list;
    view->GetItems(&list);
    EXPECT_EQ(list.params.value(0).separator, "ab");
    EXPECT_EQ(list.params.value(1).separator, "");
    EXPECT_EQ(list.params.value(2).separator, "");
    EXPECT_EQ(list.params.value(3).separator, "ab");
    EXPECT_EQ(list.arrayParams.value(4).separator, "ab");
    EXPECT_EQ(list.arrayParams.value(4).items.value(0).separator, ";");
    EXPECT_EQ(list.arrayParams.value(4).items.value(1).separator, ";");
    EXPECT_EQ(Cell(0, CustomTableModel::COLUMN_SEPARATOR), "ab");
}

TEST_F(OutputFormatTable, TheDataColumnFollowsTheLanguage)
{
    view->AddItem(ToolResult("Count"));
    FormatArrayParam array = Array({ToolResult("A", ";"), ToolResult("B", ",")}, "|");
    // An added array's items are numbered afresh.
    array.items = {{3, ToolResult("A", ";")}, {9, ToolResult("B", ",")}};
    view->AddItem(array);
    EXPECT_EQ(Cell(0, 1), "Count");
    EXPECT_EQ(Cell(1, 1), "Array:A;B,");
    EXPECT_EQ(Cell(1, 2), "|");
    EXPECT_EQ(Model()->index(1, 1).data(Qt::ToolTipRole).toString(), "Array:A;B,");
    FormatEditList list;
    view->GetItems(&list);
    EXPECT_EQ(list.arrayParams.value(1).items.keys(), QList<int>({0, 1}));
    TQRInterface::setLanguage(QStringLiteral("CH"));
    EXPECT_EQ(Cell(0, 1), QString::fromUtf8("Count中"));
    EXPECT_EQ(Cell(1, 1), QString::fromUtf8("Array:A中;B中,"));
    // Centred but the Data column.
    EXPECT_EQ(Model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(Model()->index(0, 1).data(Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(Model()->headerData(2, Qt::Horizontal).toString(), "Separator");
    EXPECT_FALSE(Model()->headerData(2, Qt::Vertical).isValid());
}

// A long tool result is shown whole: it wraps in the Data column and its
// row grows, where it was cut with an ellipsis.
TEST_F(OutputFormatTable, ALongDataTextWrapsAndItsRowGrows)
{
    view->resize(420, 430); // the editor's width in its host
    view->AddItem(ToolResult("A"));
    view->AddItem(ToolResult("<8 Combination judgement.Judge result(%d)>[0]"));
    QApplication::processEvents();
    EXPECT_EQ(view->textElideMode(), Qt::ElideNone);
    EXPECT_TRUE(view->wordWrap());
    const QFontMetrics metrics(view->font());
    const QString text = Cell(1, CustomTableModel::COLUMN_DATA);
    ASSERT_GT(metrics.horizontalAdvance(text), view->columnWidth(CustomTableModel::COLUMN_DATA)) << "too long for a line";
    EXPECT_GE(view->rowHeight(0), 30);
    EXPECT_GE(view->rowHeight(1), 2 * metrics.lineSpacing() + 8) << "a second line, with room around";
}

TEST_F(OutputFormatTable, ColumnWidthsFollowTheLanguageAndDataTakesTheRest)
{
    AddFive();
    QApplication::processEvents();
    const auto widths = [](const CustomTableview& table) {
        QList<int> out;
        for (int column = 0; column < 4; ++column)
            out << table.columnWidth(column);
        return out;
    };
    const int room = view->viewport()->width();
    EXPECT_EQ(widths(*view), (QList<int>{50, room - 50 - 70 - 64, 70, 64}));
    TQRInterface::setLanguage(QStringLiteral("CH"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(view.get(), &change);
    QApplication::processEvents();
    EXPECT_EQ(widths(*view), (QList<int>{50, room - 50 - 50 - 64, 50, 64}));
    // A narrower table narrows only the Data column.
    view->resize(400, 430);
    QApplication::processEvents();
    EXPECT_EQ(widths(*view), (QList<int>{50, view->viewport()->width() - 50 - 50 - 64, 50, 64}));
    CustomTableview chinese;
    EXPECT_EQ(chinese.columnWidth(2), 50);
}

TEST_F(OutputFormatTable, WithoutItsModelTheTableDoesNothing)
{
    view->AddItem(ToolResult("A"));
    delete view->Model();
    EXPECT_EQ(view->Model(), nullptr);
    view->AddItem(ToolResult("B"));
    view->onDeleteItem(0);
    view->SetSeparator(QStringLiteral(","));
    FormatEditList list;
    list.params.insert(0, ToolResult("C"));
    view->GetItems(&list);
    EXPECT_EQ(list.params.size(), 1);
}

} // namespace
