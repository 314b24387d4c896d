// Panels made by the plugin file against the simulated camera through the
// real control plugin, edited through their editors: debounced writes reach
// the camera once and into the panel's own module; a refusal shows the
// camera's reason and the row returns to the camera's value.
#include "ControlChainFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPluginLoader>
#include <QThread>

#include <memory>

#include "CameraTools.h"
#include "EditorTestSupport.h"
#include "PanelTestSupport.h"
#include "ITqLoParseUIXmlInterface.h"
#include "TqLoParamAction.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomSlider.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomWidget.h"

namespace {

using namespace TqLoParseUIXml;

using paneltest::WaitFor;

class PluginChain : public lotqr::chain::ControlChainFixture {
protected:
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        m_loader.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/libTqLoParseUIXml.so"));
        plugin = qobject_cast<ITqLoParseUIXmlInterface*>(m_loader.instance());
        ASSERT_NE(plugin, nullptr) << m_loader.errorString().toStdString();
    }
    void TearDown() override
    {
        for (ZEVCustomWidget* p : m_panels)
            plugin->DestroyParamWidget(p);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControlChainFixture::TearDown();
    }
    // A shown panel of the module, after its first read.
    ZEVCustomWidget* panelOf(int moduleId)
    {
        ZEVCustomWidget* panel = plugin->CreateParamWidget(control(), moduleId, true, nullptr);
        m_panels << panel;
        auto* shown = dynamic_cast<TqLoSummaryParamWidget*>(panel);
        EXPECT_NE(shown, nullptr);
        // Listening before the show that starts the first read, so its report
        // is not lost however soon it comes; the count outlives a report
        // still queued when this returns.
        const auto firstReads = std::make_shared<int>(0);
        const QMetaObject::Connection listening = QObject::connect(
            shown, &TqLoSummaryParamWidget::sigUpdated, panel, [firstReads](Node* n) { *firstReads += n ? 0 : 1; });
        panel->resize(420, 800);
        panel->show();
        EXPECT_TRUE(WaitFor([&] { return *firstReads == 1; }));
        QObject::disconnect(listening);
        return panel;
    }
    TqLoOneParamWidget* editorOf(ZEVCustomWidget* panel, const char* name)
    {
        auto* p = dynamic_cast<TqLoSummaryParamWidget*>(panel);
        return p->FindWidgetByNode(plugin->FindNode(panel, QLatin1String(name)));
    }
    std::vector<camsim::WriteJournalEntry> written(const std::string& feature)
    {
        std::vector<camsim::WriteJournalEntry> found;
        for (const auto& e : camera().writeJournal())
            if (e.feature == feature)
                found.push_back(e);
        return found;
    }
    int blobModule()
    {
        EXPECT_TRUE(uixmltest::SelectTool(control(), "blobcount")) << lastError();
        return control()->FindModuleByName("blobcount").id;
    }

    ITqLoParseUIXmlInterface* plugin = nullptr;

private:
    QPluginLoader m_loader;
    QList<ZEVCustomWidget*> m_panels;
};

TEST_F(PluginChain, ThreeQuickCommitsWriteTheLastOnceIntoThePanelsModule)
{
    editortest::LanguageScope english(false);
    const int id = blobModule();
    ZEVCustomWidget* panel = panelOf(id);
    TqLoOneParamWidget* threshold = editorOf(panel, "BlobcountThreshold");
    ASSERT_NE(threshold, nullptr);
    auto* control = threshold->findChild<ZEVCustomSliderSpinBox*>();
    ASSERT_NE(control, nullptr);
    camera().clearWriteJournal();
    ZEVCustomSlider* slider = control->getSlider();
    const int w = slider->width();
    for (int x : {w / 2, w / 3, w / 4}) {
        editortest::Drag(slider, {x, x + 1, x});
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    const qint64 last = slider->cValue();
    ASSERT_TRUE(WaitFor([&] { return !written("BlobcountThreshold").empty(); }));
    QThread::msleep(800);
    QCoreApplication::processEvents();
    const auto entries = written("BlobcountThreshold");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, std::to_string(last));
    EXPECT_EQ(entries[0].moduleId, id);

    ZEVCustomWidget* later = panelOf(id);
    EXPECT_EQ(plugin->FindNode(later, "BlobcountThreshold")->value().toLongLong(), last);
}

TEST_F(PluginChain, ARefusedLimitShowsTheCamerasReasonAndSpringsBack)
{
    editortest::LanguageScope english(false);
    ZEVCustomModalHook boxes;
    ZEVCustomWidget* panel = panelOf(blobModule());
    Node* low = plugin->FindNode(panel, "BlobcountNumberLimitLow");
    Node* high = plugin->FindNode(panel, "BlobcountNumberLimitHigh");
    ASSERT_TRUE(low && high);
    const qint64 was = low->value().toLongLong();
    TqLoOneParamWidget* range = editorOf(panel, "BlobcountNumberLimitLow");
    ASSERT_NE(range, nullptr);
    low->pValue->setValue(high->value().toLongLong() + 1);
    emit range->sigAction(PARAM_ACTION_VALUE_CHANGED, low);
    ASSERT_TRUE(WaitFor([&] { return boxes.count() == 1; }));
    EXPECT_TRUE(boxes.last().text.startsWith("Set \"Count lower limit\" Failed : ")) << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains("The lower limit must not be above the upper limit"))
        << boxes.last().text.toStdString();
    EXPECT_EQ(low->value().toLongLong(), was) << "the camera's value again";
}

TEST_F(PluginChain, TwoPanelsOfTwoModulesWriteOnlyTheirOwn)
{
    const int first = blobModule();
    const int second = control()->AddModule("blobcount", 0).id;
    ASSERT_GE(second, 0) << lastError();
    ZEVCustomWidget* a = panelOf(first);
    ZEVCustomWidget* b = panelOf(second);
    camera().clearWriteJournal();
    for (int round = 0; round < 3; ++round) {
        for (auto [panel, value] : {std::pair{a, 50 + round}, std::pair{b, 150 + round}}) {
            Node* t = plugin->FindNode(panel, "BlobcountThreshold");
            t->pValue->setValue(value);
            plugin->ApplyNodeValue(panel, t);
        }
        QThread::msleep(250);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitFor([&] { return written("BlobcountThreshold").size() == 2; }));
    for (const auto& e : written("BlobcountThreshold"))
        EXPECT_EQ(e.moduleId, e.value == "52" ? first : second) << e.value;
    for (auto [id, value] : {std::pair{first, 52}, std::pair{second, 152}}) {
        ASSERT_TRUE(control()->SetCurrentModule(id));
        OXA_STRUCT_INTVALUE r{};
        ASSERT_TRUE(control()->GetIntegerNodeValue("BlobcountThreshold", &r, true));
        EXPECT_EQ(r.nCurValue, value);
    }
}

} // namespace
