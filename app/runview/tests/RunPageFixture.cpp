#include "RunPageFixture.h"

#include <QFile>
#include <cstring>

#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "OxaDeviceInfo.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "ZEVCustom.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"
#include "ZevTools.h"

namespace lotqr::test {

QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(LOTQR_TEST_SOURCE_DIR "/app/runview/tests/data/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray WithClaimedSize(QByteArray jpeg, int width, int height)
{
    const int sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(sof, 0);
    if (sof > 0) {
        // Marker, length (2), precision (1), then height and width, big-endian.
        jpeg[sof + 5] = char(height >> 8), jpeg[sof + 6] = char(height);
        jpeg[sof + 7] = char(width >> 8), jpeg[sof + 8] = char(width);
    }
    return jpeg;
}

StubToolBox& ToolBox()
{
    ITqLoToolBoxInterface* plugin = GetToolBoxPlugin();
    EXPECT_NE(plugin, nullptr) << "no tool box plugin in " << qPrintable(lotqr::ApplicationDirectory());
    return *static_cast<StubToolBox*>(plugin);
}

DISPLAY_FEATURE DisplayValues(const char* name, QVector<float> values)
{
    DISPLAY_FEATURE key;
    key.strName = QString::fromLatin1(name);
    key.strMapping = QStringLiteral("values");
    key.result.nValueNum = values.size();
    for (float value : values) {
        RESULT_VALUE v;
        v.fFloatValue = value;
        v.nIntValue = int(value);
        key.result.vecValues << v;
    }
    return key;
}

void ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

ChunkListBuilder::ChunkListBuilder() : m_list(std::make_unique<CHUNK_LIST>())
{
    std::memset(m_list.get(), 0, sizeof(CHUNK_LIST));
}

CHUNK_ENTRY& ChunkListBuilder::Append(int64_t kind, QByteArray bytes)
{
    m_bytes << bytes;
    CHUNK_ENTRY& entry = m_list->entries[m_list->nCount++];
    entry.pData = m_bytes.last().data();
    entry.nChunkId = kind;
    entry.nLength = uint32_t(bytes.size());
    entry.nCapacity = uint32_t(bytes.size());
    return entry;
}

ChunkListBuilder& ChunkListBuilder::Mask(int moduleId, const QByteArray& jpeg, int64_t kind)
{
    CHUNK_ENTRY& entry = Append(kind, jpeg);
    entry.nWords[0] = moduleId;
    return *this;
}

ChunkListBuilder& ChunkListBuilder::Layout(int32_t maskChunkId)
{
    QByteArray layout(96, '\0');
    std::memcpy(layout.data(), &maskChunkId, sizeof maskChunkId);
    Append(3, layout);
    return *this;
}

CHUNK_ENTRY& ChunkListBuilder::Last()
{
    return m_list->entries[m_list->nCount - 1];
}

void RunPageTest::SetUp()
{
    TQRInterface::setLanguage(QStringLiteral("ENG"));
    ZEVCustom::setLanguage(1);
    FakeControlFactory::Instance().Reset();
    FakeControlFactory::Instance().SetScript(
        [](FakeControl& c) { c.SetResult("GetCurrentSolutionName", QStringLiteral("Inspect")); });
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_RUNVIEW_APP_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
    ToolBox().tools.clear();
    ToolBox().drawEnableRequests.clear();

    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = kCameraId;
    info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    for (FakeControl* live : FakeControlFactory::Instance().Live())
        if (live->DeviceIndex() == kCameraId)
            camera = live;
    ASSERT_NE(camera, nullptr);
    SetCurrentCameraId(kCameraId);
    SetRunState(RUN_MODE_STOP);
    SetRenderMode(0, false);
    SetPreviewToolsState(0);
    SetCurrentModuleId(-2);
    page = std::make_unique<SchemeRunWidget>();
    camera->ClearCallLog();
}

void RunPageTest::TearDown()
{
    page.reset();
    for (int id : TqLoControlManager::Instance()->GetControlIDs())
        TqLoControlManager::Instance()->ReleaseControlByID(id);
    SetCurrentCameraId(-1);
    SetMultiCameraMode(0);
    SetRunState(RUN_MODE_STOP);
    SetRenderMode(0, false);
}

bool RunPageTest::Highlighted(QWidget* button)
{
    auto* styled = dynamic_cast<ZEVCustomPushButton*>(button);
    return styled && styled->cAttributeValue(QStringLiteral("BackgroundColor"), 0).contains(QLatin1String("F77311"), Qt::CaseInsensitive);
}

void PreviewPanelTest::SetUp()
{
    RunPageTest::SetUp();
    page.reset();
    ASSERT_NE(GetParseUIXmlPlugin(), nullptr);
    uixml = FakeParseUIXml::Current();
    ASSERT_NE(uixml, nullptr);
}

ZEVCustomWidget* PreviewPanelTest::MakePanel(int moduleId)
{
    m_panels.emplace_back(uixml->CreateParamWidget(nullptr, moduleId, true, nullptr));
    return m_panels.back().get();
}

} // namespace lotqr::test
