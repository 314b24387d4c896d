#pragma once
// A tool box that answers only its tool list; every other call does nothing.
// Tests fill `tools`; the fake tool box plugin derives from it too.
#include <QList>
#include <QMap>

#include "ITqLoToolBoxInterface.h"

namespace lotqr::test {

class StubToolBox : public ITqLoToolBoxInterface {
public:
    QList<TqLoToolBox::BaseToolInfo> tools;
    bool lastRefresh = false; // the flag of the last GetModuleToolList
    // What SetModuleResultDrawEnable answers, and the maps it was given.
    bool drawEnableAnswer = false;
    QList<QMap<int, bool>> drawEnableRequests;
    // The host callback registered last.
    ToolBoxActionCallback actionCallback = nullptr;
    void* actionUser = nullptr;
    // The open edit dialog's parameter panel.
    QWidget* editPanel = nullptr;

    void Add(int id, const QString& module)
    {
        TqLoToolBox::BaseToolInfo tool;
        tool.nModuleID = id;
        tool.strModuleName = module;
        tools.append(tool);
    }

    const QList<TqLoToolBox::BaseToolInfo>& GetModuleToolList(bool refresh) override
    {
        lastRefresh = refresh;
        return tools;
    }
    void SetControl(TqLoControlInterface*) override {}
    bool SetModuleResultDrawEnable(QMap<int, bool> enable) override
    {
        drawEnableRequests << enable;
        return drawEnableAnswer;
    }
    TqLoToolBox::BaseToolInfo ExecAddToolDialog(int, QWidget*, int) override { return {}; }
    void DeleteAddToolDialog() override {}
    TqLoToolBox::BaseToolInfo DuplicateModule(qint16) override { return {}; }
    void DeleteModule(qint16, bool) override {}
    QWidget* OpenToolEditDialog(qint16, bool, bool, QWidget*) override { return nullptr; }
    int GetEditModuleID() override { return -1; }
    void CloseToolEditDialog() override {}
    void SetActionCallback(ToolBoxActionCallback fn, void* user) override
    {
        actionCallback = fn;
        actionUser = user;
    }
    QWidget* GetEditParamWidget() override { return editPanel; }
};

} // namespace lotqr::test
