// The 34 exports over the handle table: slots, engine numbers, refused
// pixel types, null and destroyed handles on every export, the version.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "OxaVideoRender.h"

namespace {

constexpr unsigned kMono8 = 0x01080001u;

class Exports : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (void* h : m_handles)
            OXA_VIDEORENDER_Destroy(h);
    }
    void* Create(int engine = 0, unsigned type = kMono8)
    {
        void* h = nullptr;
        EXPECT_EQ(0, OXA_VIDEORENDER_Create(&h, type, engine));
        if (h)
            m_handles.push_back(h);
        return h;
    }
    std::vector<void*> m_handles;
};

TEST_F(Exports, FiftyHandlesThenResourceAndARefusedTypeFreesItsSlot)
{
    for (int i = 0; i < 49; ++i)
        ASSERT_NE(nullptr, Create()) << i;
    void* h = &h;
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, OXA_VIDEORENDER_Create(&h, 0x02200016u, 2));
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, OXA_VIDEORENDER_Create(&h, 0x12345678u, 0));
    ASSERT_NE(nullptr, Create());  // the 50th, in the slot the refused ones left
    h = &h;
    EXPECT_EQ(OXA_E_RENDER_RESOURCE, OXA_VIDEORENDER_Create(&h, kMono8, 0));
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(OXA_E_RENDER_HANDLE, OXA_VIDEORENDER_Create(nullptr, kMono8, 0));
}

TEST_F(Exports, EngineNumbersZeroAndOneAloneGiveTheGdiEngine)
{
    for (int engine : {0, 1, 2, 7, -1}) {
        bool state[3] = {false, true, true};
        ASSERT_EQ(0, OXA_VIDEORENDER_GetDisplayState(Create(engine), state)) << engine;
        EXPECT_TRUE(state[0]);
        EXPECT_EQ(engine == 0 || engine == 1, state[1]) << engine;
        EXPECT_FALSE(state[2]);
    }
    void* h = Create(7);
    EXPECT_EQ(0, OXA_VIDEORENDER_SetVerticalSync(h, 0, 1));
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, OXA_VIDEORENDER_SetVerticalSync(Create(1), 0, 1));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, OXA_VIDEORENDER_GetDisplayState(h, nullptr));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, OXA_VIDEORENDER_IsMeetZoomCondition(h, 0, nullptr));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, OXA_VIDEORENDER_GetDisplayRate(h, nullptr));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, OXA_VIDEORENDER_SetDisplayRate(h, std::numeric_limits<float>::infinity()));
}

TEST_F(Exports, RotationQueries)
{
    void* h = Create(0);
    const struct { float turn; bool zoom, half, right, reverse; } rows[] = {
        {0, true, false, false, false},   {90, false, false, false, true}, {90, false, true, false, false},
        {90, false, false, true, true},   {90, true, false, false, false}};
    for (const auto& row : rows) {
        ASSERT_EQ(0, OXA_VIDEORENDER_Rotate(h, 0, row.turn));
        bool zoom, half, right, reverse;
        ASSERT_EQ(0, OXA_VIDEORENDER_IsMeetZoomCondition(h, 0, &zoom));
        ASSERT_EQ(0, OXA_VIDEORENDER_IsRotate180Degree(h, 0, &half));
        ASSERT_EQ(0, OXA_VIDEORENDER_IsRotateRight90Degree(h, 0, &right));
        ASSERT_EQ(0, OXA_VIDEORENDER_IsNeedReverseXYAfterRotate(h, 0, &reverse));
        float angle = 0;
        OXA_VIDEORENDER_GetRotate(h, 0, &angle);
        SCOPED_TRACE(angle);
        EXPECT_EQ(row.zoom, zoom);
        EXPECT_EQ(row.half, half);
        EXPECT_EQ(row.right, right);
        EXPECT_EQ(row.reverse, reverse);
    }
    bool format = false;
    ASSERT_EQ(0, OXA_VIDEORENDER_IsRenderPixFormat(h, 0x80180001u, &format));
    EXPECT_TRUE(format);
    ASSERT_EQ(0, OXA_VIDEORENDER_IsRenderPixFormat(h, 0x02200016u, &format));
    EXPECT_FALSE(format);
}

// Every export that takes a handle, called with `h`.
std::vector<int> CallEveryExport(void* h)
{
    uint8_t frame[4] = {};
    const OXA_VIDEORENDER_RECT rect{0, 1, 0, 1};
    const OXA_VIDEORENDER_POINT point{0.5f, 0.5f};
    const OXA_VIDEORENDER_COLOR colour{1, 2, 3, 4};
    bool flag = false, state[3];
    float value = 0;
    return {OXA_VIDEORENDER_UpdateData(h, frame, 4, 2, 2),
            OXA_VIDEORENDER_AddSubPort(h, 0, nullptr),
            OXA_VIDEORENDER_DelSubPort(h, 0),
            OXA_VIDEORENDER_Display(h, 0),
            OXA_VIDEORENDER_SetDisplayRect(h, 0, &rect, &rect),
            OXA_VIDEORENDER_SetCallBack(h),
            OXA_VIDEORENDER_SetDisplayCB(h, nullptr, nullptr),
            OXA_VIDEORENDER_SetGetDataCB(h, nullptr, nullptr),
            OXA_VIDEORENDER_SetGetFrameRateCB(h, nullptr, nullptr),
            OXA_VIDEORENDER_SetVerticalSync(h, 0, 1),
            OXA_VIDEORENDER_SetFilterType(h, 0, 1),
            OXA_VIDEORENDER_SetInterpolation(h, 1),
            OXA_VIDEORENDER_IsRenderPixFormat(h, kMono8, &flag),
            OXA_VIDEORENDER_Rotate(h, 0, 90),
            OXA_VIDEORENDER_GetRotate(h, 0, &value),
            OXA_VIDEORENDER_ResetRotate(h, 0),
            OXA_VIDEORENDER_IsMeetZoomCondition(h, 0, &flag),
            OXA_VIDEORENDER_IsRotate180Degree(h, 0, &flag),
            OXA_VIDEORENDER_IsRotateRight90Degree(h, 0, &flag),
            OXA_VIDEORENDER_IsNeedReverseXYAfterRotate(h, 0, &flag),
            OXA_VIDEORENDER_SetDisplayRate(h, 10),
            OXA_VIDEORENDER_GetDisplayRate(h, &value),
            OXA_VIDEORENDER_GetDisplayState(h, state),
            OXA_VIDEORENDER_ChangeDisplay(h),
            OXA_VIDEORENDER_Start(h),
            OXA_VIDEORENDER_Stop(h),
            OXA_VIDEORENDER_DrawRect(h, 0, &rect, &colour, 1),
            OXA_VIDEORENDER_DrawCircle(h, 0, &point, 0.1f, 1, &colour, 0),
            OXA_VIDEORENDER_DrawLines(h, 0, &point, 1, 1, &colour, 0),
            OXA_VIDEORENDER_DrawPolygon(h, 0, &point, 1, 1, &colour, 0),
            OXA_VIDEORENDER_DrawFont(h, 0, "t", &point, 10, 1, &colour, 0),
            OXA_VIDEORENDER_Destroy(h)};
}

TEST_F(Exports, NullAndDestroyedHandlesOnEveryExport)
{
    void* h = nullptr;
    ASSERT_EQ(0, OXA_VIDEORENDER_Create(&h, kMono8, 2));
    ASSERT_EQ(0, OXA_VIDEORENDER_Destroy(h));
    int stranger = 0;
    for (void* bad : {static_cast<void*>(nullptr), h, static_cast<void*>(&stranger)}) {
        const std::vector<int> codes = CallEveryExport(bad);
        ASSERT_EQ(32u, codes.size());
        for (size_t i = 0; i < codes.size(); ++i)
            EXPECT_EQ(OXA_E_RENDER_HANDLE, codes[i]) << "export " << i;
    }
    EXPECT_STREQ("", OXA_VIDEORENDER_GetVersion());
}

} // namespace
