// The two engines over the engine stand-in: format codes, render types and
// sizes, rotation bookkeeping, code maps, GDI-only refusals, the point
// buffer, and every forwarding call without an engine handle.
#include <gtest/gtest.h>

#include "CD3DRender.h"
#include "CGDIRender.h"
#include "RenderEnginesTestHook.h"
#include "RenderTables.h"

namespace videorender {
namespace {

using renderengines::testhook::Calls;

struct TypeRow {
    uint32_t source;
    uint32_t gdiType;   // 0: not offered
    uint32_t gdiBytes;  // for 10 x 10 (100 pixels)
    uint32_t d3dType;
    uint32_t d3dBytes;
};

constexpr uint32_t kMono8 = 0x01080001u, kRgb8 = 0x02180014u, kNo = 0;

const TypeRow kTypes[] = {
    {0x01080001u, kMono8, 100, 0x01080001u, 100},  {0x01100003u, kMono8, 100, 0x01100003u, 200},
    {0x01100005u, kMono8, 100, 0x01100005u, 200},  {0x010C0004u, kMono8, 100, 0x010C0004u, 150},
    {0x010C0006u, kMono8, 100, 0x010C0006u, 150},  {0x01080009u, kRgb8, 300, kRgb8, 300},
    {0x0110000Fu, kRgb8, 300, kRgb8, 300},         {0x010C002Du, kRgb8, 300, kRgb8, 300},
    {0x0210001Fu, kRgb8, 300, 0x0210001Fu, 200},   {0x02100032u, kRgb8, 300, 0x02100032u, 200},
    {0x02180014u, kRgb8, 300, kRgb8, 300},         {0x02180015u, kRgb8, 300, 0x02180015u, 300},
    {0x80180001u, kMono8, 100, kMono8, 100},       {0x02200016u, kNo, 0, kNo, 0},
    {0x01100030u, kNo, 0, kNo, 0},
};

TEST(EngineTables, RenderTypesAndBufferSizes)
{
    for (const TypeRow& row : kTypes) {
        SCOPED_TRACE(testing::Message() << std::hex << row.source);
        for (EngineKind kind : {EngineKind::Gdi, EngineKind::Direct3D}) {
            const uint32_t want = kind == EngineKind::Gdi ? row.gdiType : row.d3dType;
            const uint32_t bytes = kind == EngineKind::Gdi ? row.gdiBytes : row.d3dBytes;
            uint32_t type = 0;
            uint64_t size = 0;
            if (want == kNo) {
                EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, RenderPixelType(kind, row.source, &type));
                EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, RenderBufferSize(kind, row.source, 10, 10, &size));
                continue;
            }
            ASSERT_EQ(0, RenderPixelType(kind, row.source, &type));
            EXPECT_EQ(want, type);
            ASSERT_EQ(0, RenderBufferSize(kind, row.source, 10, 10, &size));
            EXPECT_EQ(bytes, size);
        }
    }
}

TEST(EngineTables, FormatCodes)
{
    const struct { uint32_t type; int64_t tq, blit; } rows[] = {
        {0x01080001u, 3, 0x40000}, {0x010C0004u, -1, 0x40006}, {0x010C0006u, -1, 0x40008},
        {0x01100003u, -1, 0x40002}, {0x01100005u, -1, 0x40004}, {0x0210001Fu, -1, 0x8},
        {0x02100032u, -1, 0x22000}, {0x02180014u, 1, 0x2000}, {0x02180015u, -1, 0x2002},
        {0x02200016u, 2, -1},       {0x80180001u, -1, -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.tq, FormatCode(EngineKind::Gdi, row.type)) << std::hex << row.type;
        EXPECT_EQ(row.blit, FormatCode(EngineKind::Direct3D, row.type)) << std::hex << row.type;
    }
}

TEST(EngineTables, CodeMapsWithUnlistedCodesAsTheCatchAll)
{
    const struct { uint32_t engine, library; } blit[] = {
        {0, 0}, {0x80050000u, 0x90004000u}, {0x80050001u, 0x90004004u}, {0x80050002u, 0x9000400Cu},
        {0x80050003u, 0x90004003u}, {0x80050004u, 0x9000400Du}, {0x80050005u, 0x90004001u},
        {0x80050008u, 0x90004001u}, {0x80050009u, 0x90004002u}, {0x8005000Au, 0x9000400Eu},
        {0x8005000Bu, 0x9000400Fu}, {0x8005000Cu, 0x90004010u}, {0x80050011u, 0x90004011u},
        {0x80050012u, 0x90004012u}, {0x800500FFu, 0x90004013u}, {0x80050010u, 0x90004013u}};
    for (const auto& row : blit)
        EXPECT_EQ(int(row.library), MapBlitRenderCode(int(row.engine))) << std::hex << row.engine;
    const struct { uint32_t engine, library; } tq[] = {
        {0, 0}, {0x80000001u, 0x90004001u}, {0x80000002u, 0x90004002u}, {0x80000003u, 0x90004006u},
        {0x80000004u, 0x90004005u}, {0x80000005u, 0x90004007u}, {0x80000006u, 0x90004008u},
        {0x80000007u, 0x90004009u}, {0x80000008u, 0x9000400Au}, {0x80000009u, 0x90004000u},
        {0x8000000Au, 0x9000400Bu}, {0x8000000Bu, 0x90004013u}};
    for (const auto& row : tq)
        EXPECT_EQ(int(row.library), MapTqRenderCode(int(row.engine))) << std::hex << row.engine;
}

class Engine : public ::testing::Test {
protected:
    void TearDown() override { renderengines::testhook::Reset(); }
    CGDIRender gdi;
    CD3DRender d3d;
};

TEST_F(Engine, RotationBookkeeping)
{
    ASSERT_EQ(0, gdi.Init(kMono8));
    ASSERT_EQ(0, d3d.Init(kMono8));
    float angle = 1.0f;
    ASSERT_EQ(0, gdi.GetRotate(3, &angle));
    EXPECT_EQ(0.0f, angle);
    for (float step : {90.0f, 90.0f, 90.0f, 180.0f}) {
        ASSERT_EQ(0, gdi.Rotate(3, step));
        ASSERT_EQ(0, d3d.Rotate(3, step));
    }
    gdi.GetRotate(3, &angle);
    EXPECT_EQ(90.0f, angle);
    d3d.GetRotate(3, &angle);
    EXPECT_EQ(-450.0f, angle);
    ASSERT_EQ(0, gdi.Rotate(4, -400.0f));
    gdi.GetRotate(4, &angle);
    EXPECT_EQ(-40.0f, angle);
    ASSERT_EQ(0, gdi.ResetRotate(3));
    gdi.GetRotate(3, &angle);
    EXPECT_EQ(0.0f, angle);
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, gdi.GetRotate(3, nullptr));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, gdi.Rotate(3, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, d3d.Rotate(3, std::numeric_limits<float>::infinity()));
}

TEST_F(Engine, PortTypesAndVerticalSyncOnlyOnDirect3D)
{
    ASSERT_EQ(0, gdi.Init(kMono8));
    ASSERT_EQ(0, d3d.Init(kMono8));
    renderengines::testhook::Reset();
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, gdi.AddSubPortEx(0, 1));
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, gdi.SetVerticalSyncPeriod(0, 1));
    EXPECT_EQ(0, Calls("TQRD_AddSubPort") + Calls("BR_AddSubPortEx") + Calls("BR_SetVerticalSyncPeriod"));
    for (uint32_t type = 0; type < 9; ++type) {
        const bool offered = type <= 3 || type == 6 || type == 7;
        EXPECT_EQ(offered ? 0 : OXA_E_RENDER_NOT_SUPPORT, d3d.AddSubPortEx(0, type)) << type;
    }
    EXPECT_EQ(6, Calls("BR_AddSubPortEx"));
    EXPECT_EQ(0, d3d.SetVerticalSyncPeriod(0, 2));
}

TEST_F(Engine, EveryForwardingCallNeedsTheEngineHandle)
{
    const OXA_VIDEORENDER_RECT rect{0, 1, 0, 1};
    const OXA_VIDEORENDER_POINT point{0.5f, 0.5f};
    const OXA_VIDEORENDER_COLOR colour{255, 0, 0, 255};
    for (CRenderInterface* e : {static_cast<CRenderInterface*>(&gdi), static_cast<CRenderInterface*>(&d3d)}) {
        const bool isD3d = e == &d3d;
        const int codes[] = {e->UpdateFrameData("x", 1, 1, 1), e->AddSubPort(0), e->DelSubPort(0),
                             e->Display(0, nullptr), e->SetDisplayRect(0, &rect, nullptr),
                             e->SetCallBack(nullptr, nullptr), e->Rotate(0, 90), e->ResetRotate(0),
                             e->DrawRect(0, &rect, &colour, 1), e->DrawCircle(0, &point, 0.1f, 1, &colour, 0),
                             e->DrawLines(0, &point, 1, 1, &colour, 0), e->DrawPolygon(0, &point, 1, 1, &colour, 0),
                             e->DrawFont(0, "t", &point, 10, 1, &colour, 0)};
        for (int code : codes)
            EXPECT_EQ(OXA_E_RENDER_CALLORDER, code) << isD3d;
        if (isD3d) {
            EXPECT_EQ(OXA_E_RENDER_CALLORDER, e->AddSubPortEx(0, 1));
            EXPECT_EQ(OXA_E_RENDER_CALLORDER, e->SetVerticalSyncPeriod(0, 1));
        }
        float angle = 1;
        EXPECT_EQ(0, e->GetRotate(0, &angle));
        EXPECT_EQ(0, e->Destroy());
    }
}

TEST_F(Engine, InitRefusesTypesOutsideTheTableAndFailedCreates)
{
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, gdi.Init(0x02180015u));
    EXPECT_EQ(OXA_E_RENDER_NOT_SUPPORT, d3d.Init(0x02200016u));
    renderengines::testhook::FailNextCreate();
    EXPECT_EQ(OXA_E_RENDER_RESOURCE, d3d.Init(kMono8));
    renderengines::testhook::ForceResult(0x80050010);
    EXPECT_EQ(int(0x90004013u), d3d.Init(kMono8));
}

TEST_F(Engine, PointBufferGrowsForALongPolyline)
{
    ASSERT_EQ(0, gdi.Init(kMono8));
    std::vector<OXA_VIDEORENDER_POINT> points(5000);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {float(i) / 5000.0f, 0.5f};
    const OXA_VIDEORENDER_COLOR colour{0, 255, 0, 255};
    ASSERT_EQ(0, gdi.DrawLines(0, points.data(), 3, 1, &colour, 0));
    EXPECT_EQ(3u, gdi.PointCapacity());
    ASSERT_EQ(0, gdi.DrawLines(0, points.data(), 5000, 1, &colour, 0));
    EXPECT_EQ(5000u, gdi.PointCapacity());
    ASSERT_EQ(0, gdi.DrawPolygon(0, points.data(), 10, 1, &colour, 0));
    EXPECT_EQ(5000u, gdi.PointCapacity());
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, gdi.DrawLines(0, nullptr, 3, 1, &colour, 0));
    EXPECT_EQ(OXA_E_RENDER_PARAMETER, gdi.DrawRect(0, nullptr, &colour, 1));
}

} // namespace
} // namespace videorender
