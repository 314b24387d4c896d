#pragma once
// A scripted stand-in for the UI-XML plugin, for hosts of parameter panels:
// each panel is a plain widget, every call is logged, and a test fires
// panel actions through the callback the host registered. The fake plugin
// "TqLoParseUIXml" (tests/support/fake) is one of these; FakeUiXmlAppDir()
// is an application folder holding it beside the fake control plugin.
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "ITqLoParseUIXmlInterface.h"

namespace lotqr::test {

QString FakeUiXmlAppDir();

class FakeParseUIXml : public ITqLoParseUIXmlInterface {
public:
    FakeParseUIXml();
    ~FakeParseUIXml() override;

    // The one the loaded fake plugin made (or the last one built); null before.
    static FakeParseUIXml* Current();

    // "Operation(arg, ...)" per call, in order: panels are named by the
    // module id they were made for, callbacks by "set" or "null".
    QStringList CallLog() const { return m_log; }
    void ClearCallLog() { m_log.clear(); }
    // The next panels are not built (CreateParamWidget answers null).
    void SetCreateFails(bool fails) { m_createFails = fails; }
    // Region objects for CreateRoiTypeData; by default the model's own.
    void SetRoiFactory(std::function<ROITypeData*(int roiType)> factory) { m_roiFactory = std::move(factory); }
    // FindNode answers this node, whatever the panel and name (null: none).
    void SetFoundNode(TqLoParseUIXml::Node* node) { m_foundNode = node; }
    // The next panels come with a script code window.
    void SetWithCodeWindow(bool with) { m_withCodeWindow = with; }

    // The panel made last and still alive, or null.
    ZEVCustomWidget* LastPanel() const;
    QWidget* CodeWindowOf(ZEVCustomWidget* panel) const;
    bool IsRunning(ZEVCustomWidget* panel) const { return m_running.value(panel); }
    // Calls the panel's registered callback as the panel does after handling
    // an action; false when none is registered.
    bool FireAction(ZEVCustomWidget* panel, int action, TqLoParseUIXml::Node* node);

    ZEVCustomWidget* CreateParamWidget(TqLoControlInterface* device, int moduleId, bool darkStyle,
                                       QWidget* parent) override;
    void SetFeatureTranslateMap(const QMap<QString, QStringList>& map) override;
    void DestroyParamWidget(ZEVCustomWidget* panel) override;
    void ApplyNodeValue(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node) override;
    bool ReloadNode(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node) override;
    TqLoParseUIXml::Node* FindNode(ZEVCustomWidget* panel, const QString& paramName) override;
    void SetNodeRelation(ZEVCustomWidget* panel, const QString& paramName, QVariant value,
                         QStringList targetParamNames) override;
    void SetRunningState(ZEVCustomWidget* panel, bool running) override;
    ROITypeData* CreateRoiTypeData(int roiType) override;
    void ActivateDefaultRoi(ZEVCustomWidget* panel) override;
    QWidget* GetCodeWindow(ZEVCustomWidget* panel) override;
    void SetModuleResult(ZEVCustomWidget* panel, const QVector<DISPLAY_ITEM>& displayItems) override;
    void SetActionCallback(ZEVCustomWidget* panel, ParamActionCallback fn, void* user) override;

private:
    struct Callback {
        ParamActionCallback fn = nullptr;
        void* user = nullptr;
        TqLoControlInterface* device = nullptr;
    };
    QString Name(ZEVCustomWidget* panel) const;
    void Log(const QString& operation, const QStringList& args);

    QStringList m_log;
    std::function<ROITypeData*(int roiType)> m_roiFactory;
    bool m_createFails = false;
    bool m_withCodeWindow = false;
    TqLoParseUIXml::Node* m_foundNode = nullptr;
    QList<QPointer<ZEVCustomWidget>> m_panels;
    QMap<ZEVCustomWidget*, int> m_moduleIds;
    QMap<ZEVCustomWidget*, TqLoControlInterface*> m_devices;
    QMap<ZEVCustomWidget*, Callback> m_callbacks;
    QMap<ZEVCustomWidget*, QPointer<QWidget>> m_codeWindows;
    QMap<ZEVCustomWidget*, bool> m_running;
};

} // namespace lotqr::test
