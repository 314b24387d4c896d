#pragma once
// The tool box plugin: keeps the current camera's tool catalogue and the
// scheme's module tool list as caches of its control object, rebuilt only in
// its own operations, and runs the add-tool dialog. GUI thread only.
#include <QObject>

#include "ITqLoToolBoxInterface.h"
#include "ToolMaps.h"

class TqLoToolBoxInterface : public QObject, public ITqLoToolBoxInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ITqLoToolBoxInterface_iid FILE "TqLoToolBox.json")
    Q_INTERFACES(ITqLoToolBoxInterface)
public:
    TqLoToolBoxInterface() = default;
    ~TqLoToolBoxInterface() override;

    void SetControl(TqLoControlInterface* control) override;
    const QList<TqLoToolBox::BaseToolInfo>& GetModuleToolList(bool refresh) override;
    bool SetModuleResultDrawEnable(QMap<int, bool> enable) override;
    TqLoToolBox::BaseToolInfo ExecAddToolDialog(int page, QWidget* parent, int parentModuleId) override;
    void DeleteAddToolDialog() override;
    TqLoToolBox::BaseToolInfo DuplicateModule(qint16 moduleId) override;
    void DeleteModule(qint16 moduleId, bool refresh) override;
    QWidget* OpenToolEditDialog(qint16 moduleId, bool saveMode, bool activateRoi, QWidget* parent) override;
    int GetEditModuleID() override;
    void CloseToolEditDialog() override;
    void SetActionCallback(ToolBoxActionCallback fn, void* user) override;
    QWidget* GetEditParamWidget() override;

    // The catalogue as built from the camera, unfiltered.
    const TqLoToolBox::ToolMaps& Catalogue() const { return m_catalogue; }

private:
    void BuildCatalogue();
    void RebuildModuleTools();
    TqLoToolBox::FeatureTranslations Translations();

    QList<TqLoToolBox::BaseToolInfo> m_moduleTools;
    TqLoToolBox::ToolMaps m_catalogue;
    TqLoControlInterface* m_control = nullptr;
    ToolBoxActionCallback m_callback = nullptr;
    void* m_user = nullptr;
};
