#pragma once
// The parameter panel of one module of one camera: the module's UI XML as
// group boxes of editors in a scroll area, advanced groups folded under a
// header, values read from the camera once and then polled while shown.
// Hosts reach it through the plugin interface; all calls on the GUI thread.
#include <QList>
#include <QStringList>
#include <QVariant>

#include "ITqLoParseUIXmlInterface.h"
#include "ZEVCustomWidget.h"

class TqLoControlInterface;
class TqLoOneParamWidget;
class TqLoParamGroupBox;
class TqLoSummaryParamWidgetPrivate;

namespace TqLoParseUIXml {
class Node;
}

class TqLoSummaryParamWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // Attaches the device and builds the panel; a null device gives an empty
    // panel that never touches a device.
    TqLoSummaryParamWidget(TqLoControlInterface* pDevice, int nModuleId, bool bDarkStyle, QWidget* pParent = nullptr);
    ~TqLoSummaryParamWidget() override;

    // Ends all device work of the panel and waits for its workers.
    void Detach();
    // Invalidates the device's node cache and starts a new first read.
    void ReloadAllNodes();
    // The first node of the flat list with exactly that parameter name.
    TqLoParseUIXml::Node* FindNodeByName(const QString& name) const;
    TqLoOneParamWidget* FindWidgetByNode(TqLoParseUIXml::Node* pNode) const;
    // While running only result-judgment rows stay enabled.
    void SetRunningState(bool bRunning);
    // Every editor gets bEnable, those holding a kept node the opposite.
    void SetEditorsEnabled(bool bEnable, const QList<TqLoParseUIXml::Node*>& keep);
    // The named node's value decides whether the target nodes are visible.
    void SetNodeRelation(const QString& name, const QVariant& value, const QStringList& targets);
    void ToggleAdvanced();
    // The host changed the node's value: write it (a null node is ignored).
    void ApplyNodeValue(TqLoParseUIXml::Node* pNode);
    // Null: reload all (true). Otherwise the node's read, then its report.
    bool ReloadNode(TqLoParseUIXml::Node* pNode);
    // Null fn switches the host's callback off.
    void SetActionCallback(ParamActionCallback fn, void* pUserData);

    // What the panel was built into, in creation order.
    const QList<TqLoParseUIXml::Node*>& Nodes() const;
    const QList<TqLoOneParamWidget*>& Editors() const;
    const QList<TqLoParamGroupBox*>& GroupBoxes() const;
    TqLoSummaryParamWidgetPrivate* Private() const { return d; }

signals:
    void sigUpdated(TqLoParseUIXml::Node* pNode);
    void sigParamAction(int nAction, TqLoParseUIXml::Node* pNode);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void cNotifyUpdateValue(const QString& key, const QString& value, int status) override;

private:
    TqLoSummaryParamWidgetPrivate* d;
};
