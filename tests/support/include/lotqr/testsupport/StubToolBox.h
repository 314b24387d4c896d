#pragma once
// A tool box that answers its tool list and scripted add and duplicate
// results, and records the add pages and deletions; every other call does
// nothing. Tests fill `tools`; the fake tool box plugin derives from it too.
#include <QList>
#include <QMap>
#include <QPair>

#include "ITqLoToolBoxInterface.h"

namespace lotqr::test {

class StubToolBox : public ITqLoToolBoxInterface {
public:
    QList<TqLoToolBox::BaseToolInfo> tools;
    bool lastRefresh = false; // the flag of the last GetModuleToolList
    // What SetModuleResultDrawEnable answers, and the maps it was given.
    bool drawEnableAnswer = false;
    QList<QMap<int, bool>> drawEnableRequests;
    // What the add-tool dialog adds (appended to `tools` when valid), and
    // the page and parent id of every ExecAddToolDialog.
    TqLoToolBox::BaseToolInfo addResult;
    QList<QPair<int, int>> addRequests;
    // What DuplicateModule answers (appended to `tools` when valid).
    TqLoToolBox::BaseToolInfo duplicateResult;
    // Every DeleteModule: module id and refresh flag; the tool leaves `tools`.
    QList<QPair<int, bool>> deletions;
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
    TqLoToolBox::BaseToolInfo ExecAddToolDialog(int page, QWidget*, int parentModuleId) override
    {
        addRequests.append({page, parentModuleId});
        if (addResult.nModuleID >= 0)
            tools.append(addResult);
        return addResult;
    }
    void DeleteAddToolDialog() override {}
    TqLoToolBox::BaseToolInfo DuplicateModule(qint16) override
    {
        if (duplicateResult.nModuleID >= 0)
            tools.append(duplicateResult);
        return duplicateResult;
    }
    void DeleteModule(qint16 moduleId, bool refresh) override
    {
        deletions.append({moduleId, refresh});
        for (int i = tools.size() - 1; i >= 0; --i)
            if (tools[i].nModuleID == moduleId)
                tools.removeAt(i);
    }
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
