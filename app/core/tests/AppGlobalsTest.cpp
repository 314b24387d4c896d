#include <gtest/gtest.h>

#include <QList>

#include "AppGlobals.h"
#include "ListenRegistry.h"

namespace {

// Counts broadcasts of one message and keeps the bool argument, if any.
class Recorder : public ITqLoListen {
public:
    explicit Recorder(int msg) : m_msg(msg) { ListenRegistry::GetInstance()->Register(this, 1); }
    ~Recorder() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        if (msg != m_msg)
            return;
        ++count;
        if (arg)
            flags.append(*static_cast<bool*>(arg));
    }
    int count = 0;
    QList<bool> flags;

private:
    int m_msg;
};

TEST(AppGlobals, InitialValues)
{
    EXPECT_EQ(GetCurrentCameraId(), -1);
    EXPECT_EQ(GetCurrentModuleId(), -2);
    EXPECT_EQ(GetRunState(), RUN_MODE_STOP);
    EXPECT_EQ(GetRenderMode(), 0);
    EXPECT_EQ(IsMultiCameraMode(), 0);
    EXPECT_EQ(GetMainWindow(), nullptr);
}

TEST(AppGlobals, RenderModeAnnouncesChangesOnly)
{
    SetRenderMode(0, false);
    Recorder recorder(NOTIFY_RENDER_MODE_CHANGED);
    SetRenderMode(0, false); // unchanged
    SetRenderMode(1, false);
    SetRenderMode(1, false);
    EXPECT_EQ(recorder.count, 1);
    EXPECT_EQ(recorder.flags, QList<bool>({false}));
}

TEST(AppGlobals, RestoreRenderModeAnnouncesWithTrue)
{
    SetRenderMode(0, false);
    Recorder recorder(NOTIFY_RENDER_MODE_CHANGED);
    EXPECT_EQ(SaveRenderMode(), 0);
    SetRenderMode(1, false);
    RestoreRenderMode();
    EXPECT_EQ(GetRenderMode(), 0);
    RestoreRenderMode(); // already there
    EXPECT_EQ(recorder.flags, QList<bool>({false, true}));
}

TEST(AppGlobals, CurrentModuleIdAnnouncesChangesOnly)
{
    Recorder recorder(NOTIFY_CURRENT_MODULE_CHANGED);
    SetCurrentModuleId(5);
    SetCurrentModuleId(5);
    SetCurrentModuleId(-1); // announced, no camera to tell
    EXPECT_EQ(recorder.count, 2);
    EXPECT_EQ(GetCurrentModuleId(), -1);
}

TEST(AppGlobals, PreviewToolsStateAnnouncesChangesOnly)
{
    Recorder recorder(NOTIFY_PREVIEW_TOOLS_STATE);
    SetPreviewToolsState(0);
    SetPreviewToolsState(2);
    SetPreviewToolsState(2);
    EXPECT_EQ(recorder.count, 1);
}

TEST(AppGlobals, CameraStateDefaultsToZero)
{
    EXPECT_EQ(GetCameraState(42), 0);
    const quint16 state = 0x1234;
    SetCameraState(42, &state);
    EXPECT_EQ(GetCameraState(42), 0x1234);
    EXPECT_EQ(GetCameraState(43), 0);
}

TEST(AppGlobals, BranchStatusMapIsEditedInPlaceAndReplacedWhole)
{
    EXPECT_TRUE(GetIfModuleStatusMap().isEmpty());
    IfModuleStatusMap statuses;
    statuses[7].subStatus = QStringLiteral("OK");
    statuses[7].judgeCondition.nCurValue = 2;
    statuses[9].subStatus = QStringLiteral("NG");
    SetIfModuleStatusMap(statuses);
    GetIfModuleStatusMap()[7].subStatus = QStringLiteral("changed");
    EXPECT_EQ(GetIfModuleStatusMap().value(7).subStatus, QStringLiteral("changed"));
    EXPECT_EQ(GetIfModuleStatusMap().value(7).judgeCondition.nCurValue, 2u);
    EXPECT_EQ(statuses.value(7).subStatus, QStringLiteral("OK")); // the caller's copy is its own
    SetIfModuleStatusMap({});
    EXPECT_TRUE(GetIfModuleStatusMap().isEmpty());
}

TEST(AppGlobals, FormatRichText)
{
    EXPECT_EQ(FormatRichText("OK", "#00FF00", 14),
              "<span style=\" color:#00FF00; font-size:14px;font-family:Microsoft YaHei\">OK</span>");
    // A text that looks like a placeholder stays as it is.
    EXPECT_EQ(FormatRichText("%4", "red", 9),
              "<span style=\" color:red; font-size:9px;font-family:Microsoft YaHei\">%4</span>");
}

} // namespace
