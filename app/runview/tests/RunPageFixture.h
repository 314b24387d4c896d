#pragma once
// The run page over the fake control plugin and a fake tool box plugin: one
// camera logged in through the registry as the login window would, modal
// boxes answered by the widget library's hook, bus messages recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <mutex>
#include <memory>

#include "AppGlobals.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "SchemeRunWidget.h"
#include "TqLoResultRecords.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/FakeParseUIXml.h"
#include "lotqr/testsupport/LogCapture.h"
#include "lotqr/testsupport/StubToolBox.h"

namespace lotqr::test {

// Bytes of a picture in app/runview/tests/data.
QByteArray Fixture(const char* name);

// The same JPEG claiming another size in its frame header.
QByteArray WithClaimedSize(QByteArray jpeg, int width, int height);

// The tool box plugin the run view's application folder offers.
StubToolBox& ToolBox();

void ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// A display key mapped to a result with these values (float and integer).
DISPLAY_FEATURE DisplayValues(const char* name, QVector<float> values);

// Chunk lists as the control object hands them to the image callback:
// mask entries, then the layout entry (kind 3) that names the mask chunk id.
class ChunkListBuilder {
public:
    static constexpr int kMaskChunkId = 1002;

    ChunkListBuilder();
    ChunkListBuilder& Mask(int moduleId, const QByteArray& jpeg, int64_t kind = kMaskChunkId);
    ChunkListBuilder& Layout(int32_t maskChunkId = kMaskChunkId);
    // The entry added last, to break it.
    CHUNK_ENTRY& Last();
    CHUNK_LIST& List() { return *m_list; }

private:
    CHUNK_ENTRY& Append(int64_t kind, QByteArray bytes);

    std::unique_ptr<CHUNK_LIST> m_list;
    QList<QByteArray> m_bytes; // the entries point into these
};

class BusRecorder : public ITqLoListen {
public:
    BusRecorder() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~BusRecorder() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        messages << msg;
        if (msg == NOTIFY_LOHEME_RESULT && arg)
            results << *static_cast<SOLUTION_RESULT*>(arg);
    }
    QList<int> messages;
    QList<SOLUTION_RESULT> results;
};

class RunPageTest : public ::testing::Test {
public:
    static constexpr int kCameraId = 7;

protected:
    void SetUp() override;
    void TearDown() override;

    // The page's style: whether the button carries the highlight gradient.
    static bool Highlighted(QWidget* button);

    FakeControl* camera = nullptr;
    ZEVCustomModalHook hook;
    std::unique_ptr<SchemeRunWidget> page;
};

// The preview without the run page, beside the recording UI-XML plugin,
// whose panels the tests hand to the tool box and the settings plugins.
class PreviewPanelTest : public RunPageTest {
protected:
    void SetUp() override;
    // A panel of the fake plugin, named "panel<moduleId>" in its call log.
    ZEVCustomWidget* MakePanel(int moduleId);

    FakeParseUIXml* uixml = nullptr;

private:
    std::vector<std::unique_ptr<ZEVCustomWidget>> m_panels;
};

} // namespace lotqr::test
