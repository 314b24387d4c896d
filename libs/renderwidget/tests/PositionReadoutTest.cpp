#include <gtest/gtest.h>

#include <QLabel>

#include <cstdint>
#include <vector>

#include "DisplayImageWithPosWidget.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

// A 400 x 300 view over a 200 x 150 range image.
class PositionReadoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = shown.view;
        view->SetQImage(FilledImage(200, 150));
        ASSERT_EQ(view->size(), QSize(400, 300));
        tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("DisplayPos"))
                tip = qobject_cast<QLabel*>(w);
        ASSERT_NE(tip, nullptr);
    }
    // A 16-bit frame whose sample at image pixel (x, y) is value.
    void SetMono16(int x, int y, uint16_t value, int pixelType = DisplayImageWithPosWidget::kPixelTypeMono16)
    {
        std::vector<uint16_t> frame(200 * 150, 7);
        frame[size_t(y) * 200 + x] = value;
        view->SetFrameData(frame.data(), int(frame.size() * 2), pixelType);
    }
    QString ValueText() const { return tip->text().section(QStringLiteral("value:"), 1); }

    ShownView<DisplayImageWithPosWidget> shown;
    DisplayImageWithPosWidget* view = nullptr;
    QLabel* tip = nullptr;
};

TEST_F(PositionReadoutTest, SampleValuesAndTheInvalidMarker)
{
    struct Case {
        uint16_t sample;
        int pixelType;
        QString text;
    };
    const Case cases[] = {
        {0x8000, DisplayImageWithPosWidget::kPixelTypeMono16, "Invalid"},
        {0xFFFF, DisplayImageWithPosWidget::kPixelTypeMono16, "-1(um)"},
        {1234, DisplayImageWithPosWidget::kPixelTypeCoord3D_C16, "1234(um)"},
    };
    for (const Case& c : cases) {
        SetMono16(20, 10, c.sample, c.pixelType);
        view->OnUpdatePosLabel({41, 21}); // column 21, row 11
        ASSERT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->text(), QStringLiteral(" x:      21\n y:      11\n value:") + c.text);
        EXPECT_EQ(tip->size(), QSize(128, 68));
    }
    int value = 0;
    EXPECT_TRUE(view->GetPixelValue(20, 10, &value));
    EXPECT_FALSE(view->GetPixelValue(200, 10, &value));
    EXPECT_FALSE(view->GetPixelValue(-1, 10, &value));
    EXPECT_FALSE(view->GetPixelValue(0, 0, nullptr));
}

TEST_F(PositionReadoutTest, AMono8FrameShowsNoTip)
{
    std::vector<uchar> frame(200 * 150, 9);
    view->SetFrameData(frame.data(), int(frame.size()), 0x01080001);
    view->OnUpdatePosLabel({41, 21});
    EXPECT_FALSE(tip->isVisible());
    // Nor does a view that never had a frame.
    ShownView<DisplayImageWithPosWidget> fresh;
    fresh.view->SetQImage(FilledImage(200, 150));
    int value;
    EXPECT_FALSE(fresh.view->GetPixelValue(0, 0, &value));
}

TEST_F(PositionReadoutTest, TheTipStaysOnTheSideWhereItFits)
{
    SetMono16(0, 0, 1);
    struct Case {
        QPoint pos;
        QPoint offset;  // of the tip from the cursor's global position
    };
    const Case cases[] = {
        {{100, 100}, {0, 5}},
        {{399, 100}, {-128, 5}},
        {{100, 290}, {0, -73}},
        {{399, 299}, {-128, -73}},
    };
    for (const Case& c : cases) {
        view->OnUpdatePosLabel(c.pos);
        ASSERT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->pos(), view->mapToGlobal(c.pos) + c.offset) << c.pos.x() << "," << c.pos.y();
    }
    view->OnUpdatePosLabel({400, 100}); // fx = 1: column w + 1
    EXPECT_FALSE(tip->isVisible());
    view->OnUpdatePosLabel({100, 100});
    view->OnUpdatePosLabel({-1, 100});
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(PositionReadoutTest, UnitsAndSwitchingTheTipOff)
{
    SetMono16(0, 0, 42);
    view->SetDepthTipLabelUnit(DEPTH_UNIT_TIP_NONE);
    view->OnUpdatePosLabel({1, 1});
    EXPECT_EQ(ValueText(), "42");
    view->SetDepthTipLabelUnit(DEPTH_UNIT_TIP_MM);
    view->OnUpdatePosLabel({1, 1});
    EXPECT_EQ(ValueText(), "42(mm)");
    view->SetDepthTipLabelUnit(static_cast<_DEPTH_UNIT_TIP_>(7));
    view->OnUpdatePosLabel({1, 1});
    EXPECT_EQ(ValueText(), "42(mm)");

    ASSERT_TRUE(tip->isVisible());
    view->SetTipLabelVisible(false);
    EXPECT_FALSE(tip->isVisible());
    view->OnUpdatePosLabel({1, 1});
    EXPECT_FALSE(tip->isVisible());
    view->SetTipLabelVisible(true);
    view->OnUpdatePosLabel({1, 1});
    EXPECT_TRUE(tip->isVisible());
    view->hide();
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(PositionReadoutTest, MouseMovesUpdateTheTip)
{
    SetMono16(10, 10, 5);
    Move(view, {21, 21}, Qt::NoButton);
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(ValueText(), "5(um)");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view, &leave);
    EXPECT_FALSE(tip->isVisible());
}

} // namespace
