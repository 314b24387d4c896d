#include <gtest/gtest.h>

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "BXRRenderWidgetDefine.h"
#include "MultiSquareWidgetFrame.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

using Square = MultiSquareWidgetFrame::SINGLE_SQUARE_INFO;

constexpr int kOk = RENDER_WIDGET_SUCCESS;
constexpr int kInvalid = RENDER_WIDGET_INVALID_ARGUMENT;
const char kFocusedBorder[] = "border:3px solid rgba(247,105,0)";

Square MakeSquare(int id, QRect rect, QWidget* widget)
{
    Square square;
    square.nID = id;
    square.rect = rect;
    square.pWidget = widget;
    return square;
}

// A shown 300 x 200 frame of 2 x 3 cells with client A as square 7 over
// rows 0-1 of column 1.
class SquareFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<MultiSquareWidgetFrame>();
        frame->resize(300, 200);
        clientA = new QWidget;  // the frame's cell becomes its parent
        ASSERT_EQ(frame->SetSquareSize(2, 3), kOk);
        ASSERT_EQ(frame->SetSquareInfo(MakeSquare(7, QRect(0, 1, 2, 1), clientA)), kOk);
        QObject::connect(frame.get(), &MultiSquareWidgetFrame::SigMouseDoubleClicked,
                         [this](int id) { doubleClicked.push_back(id); });
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    QGridLayout* Grid() { return static_cast<QGridLayout*>(frame->layout()); }
    QWidget* Cell(int row, int column) { return Grid()->itemAtPosition(row, column)->widget(); }
    QPoint CellCentre(int row, int column) { return Cell(row, column)->geometry().center(); }
    void PressCell(int row, int column) { Press(frame.get(), CellCentre(row, column)); }
    // The id the frame reports for a double click on the cell.
    int IdAt(int row, int column)
    {
        doubleClicked.clear();
        SendMouse(frame.get(), QEvent::MouseButtonDblClick, CellCentre(row, column));
        return doubleClicked.size() == 1 ? doubleClicked[0] : -100;
    }
    bool Highlighted(int row, int column) { return Cell(row, column)->styleSheet().contains(kFocusedBorder); }

    std::unique_ptr<MultiSquareWidgetFrame> frame;
    QWidget* clientA = nullptr;
    std::vector<int> doubleClicked;
};

TEST(SquareFrameSize, BothSidesMustBeAtLeastTwoAndARefusalKeepsTheSize)
{
    MultiSquareWidgetFrame frame;
    EXPECT_EQ(frame.SetSquareInfo(MakeSquare(1, QRect(0, 0, 1, 1), nullptr)), kOk);  // 1 x 1 at first
    for (auto size : {std::make_pair(1, 3), std::make_pair(3, 1), std::make_pair(0, 0)})
        EXPECT_EQ(frame.SetSquareSize(size.first, size.second), kInvalid);
    EXPECT_EQ(frame.SetSquareSize(2, 3), kOk);
    EXPECT_EQ(frame.SetSquareSize(1, 5), kInvalid);
    EXPECT_EQ(frame.SetSquareInfo(MakeSquare(2, QRect(1, 2, 1, 1), nullptr)), kOk);
    EXPECT_EQ(frame.SetSquareInfo(MakeSquare(3, QRect(0, 3, 1, 1), nullptr)), kInvalid);
}

TEST_F(SquareFrame, CellsAreTheSquaresThenTheFreeCellsRowByRow)
{
    struct Placement {
        int row, column, rowSpan, columnSpan;
    } expected[] = {{0, 1, 2, 1}, {0, 0, 1, 1}, {0, 2, 1, 1}, {1, 0, 1, 1}, {1, 2, 1, 1}};
    ASSERT_EQ(Grid()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        Placement got{};
        Grid()->getItemPosition(i, &got.row, &got.column, &got.rowSpan, &got.columnSpan);
        EXPECT_EQ(got.row, expected[i].row) << i;
        EXPECT_EQ(got.column, expected[i].column) << i;
        EXPECT_EQ(got.rowSpan, expected[i].rowSpan) << i;
        EXPECT_EQ(got.columnSpan, expected[i].columnSpan) << i;
    }
    EXPECT_EQ(clientA->parentWidget(), Cell(0, 1));
    EXPECT_EQ(frame->GetWidgetByID(7), clientA);
    EXPECT_EQ(frame->GetWidgetByID(8), nullptr);
}

TEST_F(SquareFrame, SquaresOutsideTheGridOrOverAnotherAreRefused)
{
    QWidget clientB;
    struct Case {
        const char* what;
        QRect rect;
        int result;
    } cases[] = {
        {"past the last row", QRect(1, 0, 2, 1), kInvalid},
        {"past the last column", QRect(0, 2, 1, 2), kInvalid},
        {"overlapping square 7", QRect(1, 1, 1, 1), kInvalid},
        {"covering no cell", QRect(0, 0, 0, 1), kInvalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame->SetSquareInfo(MakeSquare(8, c.rect, &clientB)), c.result) << c.what;
    EXPECT_EQ(IdAt(0, 0), -1);
    EXPECT_EQ(IdAt(1, 0), -1);
}

TEST_F(SquareFrame, TheSameClientTwiceChangesNothingWhileEmptySquaresAreNeverDuplicates)
{
    EXPECT_EQ(frame->SetSquareInfo(MakeSquare(8, QRect(0, 0, 1, 1), clientA)), kOk);
    EXPECT_EQ(IdAt(0, 0), -1);
    EXPECT_EQ(frame->GetWidgetByID(8), nullptr);

    EXPECT_EQ(frame->SetSquareInfo(MakeSquare(8, QRect(0, 0, 1, 1), nullptr)), kOk);
    EXPECT_EQ(frame->SetSquareInfo(MakeSquare(9, QRect(1, 0, 1, 1), nullptr)), kOk);
    EXPECT_EQ(IdAt(0, 0), 8);
    EXPECT_EQ(IdAt(1, 0), 9);
    EXPECT_EQ(IdAt(0, 1), 7);
    EXPECT_EQ(IdAt(1, 2), -1);
}

TEST_F(SquareFrame, RemovingTakesOutTheFirstSquareOfAWidgetAndLeavesTheWidgetAlone)
{
    QWidget stranger;
    EXPECT_EQ(frame->RemoveSquareWidget(nullptr), kInvalid);
    EXPECT_EQ(frame->RemoveSquareWidget(&stranger), kInvalid);
    QPointer<QWidget> watched(clientA);
    EXPECT_EQ(frame->RemoveSquareWidget(clientA), kOk);
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(IdAt(0, 1), -1);
    EXPECT_EQ(frame->RemoveSquareWidget(clientA), kInvalid);  // no squares left

    EXPECT_EQ(frame->SetSquareInfo(MakeSquare(8, QRect(1, 2, 1, 1), nullptr)), kOk);
    frame->ClearSquareWidgets();
    EXPECT_EQ(IdAt(1, 2), -1);
}

TEST_F(SquareFrame, APressFocusesOneCellAndInEditStateToggles)
{
    PressCell(0, 1);
    EXPECT_EQ(frame->GetFocusedWidget(), clientA);
    EXPECT_TRUE(Highlighted(0, 1));
    PressCell(0, 0);
    EXPECT_EQ(frame->GetFocusedWidget(), nullptr);  // the focused cell is empty
    EXPECT_FALSE(Highlighted(0, 1));
    EXPECT_TRUE(Highlighted(0, 0));

    frame->SetEditState(true);
    PressCell(0, 1);
    EXPECT_TRUE(Highlighted(0, 0));
    EXPECT_TRUE(Highlighted(0, 1));
    EXPECT_EQ(frame->GetFocusedWidget(), clientA);  // the first focused cell
    PressCell(0, 1);
    EXPECT_FALSE(Highlighted(0, 1));
    EXPECT_EQ(frame->GetFocusedWidget(), nullptr);

    // An update drops the focus but leaves the border until the next press.
    PressCell(0, 1);
    EXPECT_EQ(frame->SetSquareInfo(MakeSquare(8, QRect(1, 2, 1, 1), nullptr)), kOk);
    EXPECT_EQ(frame->GetFocusedWidget(), nullptr);
    EXPECT_TRUE(Highlighted(0, 1));
}

TEST_F(SquareFrame, DoubleClicksReportTheSquareIdOrMinusOne)
{
    EXPECT_EQ(IdAt(1, 1), 7);
    EXPECT_EQ(IdAt(1, 0), -1);
}

// Three pictures of 16 x 12 in red, green and blue.
struct Pictures {
    Pictures()
    {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
        for (const QColor& colour : colours) {
            QImage image(16, 12, QImage::Format_RGB32);
            image.fill(colour);
            paths << dir.filePath(colour.name().mid(1) + ".png");
            image.save(paths.back());
        }
    }
    QTemporaryDir dir;
    QStringList paths;
};

TEST_F(SquareFrame, ToolBarButtonsTakeThreePicturesAndReportClicksWithTheSquareId)
{
    Pictures pictures;
    QWidget* toolBar = Cell(0, 1)->findChild<QWidget*>(QStringLiteral("SquareToolBar"));
    ASSERT_NE(toolBar, nullptr);
    const auto buttons = toolBar->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);

    frame->SetBtnIcon(3, pictures.paths.mid(0, 2));
    EXPECT_TRUE(buttons[0]->styleSheet().isEmpty());
    EXPECT_TRUE(buttons[1]->styleSheet().isEmpty());
    frame->SetBtnIcon(1, pictures.paths);
    EXPECT_FALSE(buttons[0]->styleSheet().isEmpty());
    EXPECT_TRUE(buttons[1]->styleSheet().isEmpty());
    frame->SetBtnIcon(3, pictures.paths);
    EXPECT_FALSE(buttons[1]->styleSheet().isEmpty());
    EXPECT_EQ(buttons[1]->size(), QSize(16, 12));

    frame->SetToolBarTitle(7, QStringLiteral("Camera 7"));
    EXPECT_EQ(toolBar->findChild<QLabel*>(QStringLiteral("SquareWidgetTitleLabel"))->text(), "Camera 7");
    EXPECT_TRUE(toolBar->isHidden());
    frame->SetToolBarVisible(7, true);
    frame->SetBtnVisible(7, 3, true);
    EXPECT_FALSE(toolBar->isHidden());
    EXPECT_FALSE(buttons[0]->isHidden());

    std::vector<std::pair<int, int>> clicks;
    QObject::connect(frame.get(), &MultiSquareWidgetFrame::SigBtnClicked,
                     [&](int id, int type) { clicks.emplace_back(id, type); });
    buttons[1]->click();
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{7, 2}}));

    const QPoint centre(8, 6);
    EXPECT_EQ(buttons[0]->grab().toImage().pixelColor(centre), QColor(Qt::red));
    buttons[0]->setEnabled(false);
    EXPECT_EQ(buttons[0]->grab().toImage().pixelColor(centre), QColor(Qt::blue));
}

} // namespace
