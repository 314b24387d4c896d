#pragma once
// The tool cards and lists over the fake camera of the branch fixture, with
// the real tool box plugin beside the fake control and UI-XML plugins in
// the test's own application folder.
#include <QCoreApplication>
#include <QSignalSpy>

#include "AppPlugins.h"
#include "BranchToolsFixture.h"
#include "ITqLoToolBoxInterface.h"
#include "ToolCardTypes.h"
#include "ToolListSamples.h"
#include "ZEVCustom.h"
#include "ZEVCustomModalHook.h"

namespace toollisttest {

class ToolListTest : public branchtest::BranchToolsTest {
protected:
    void SetUp() override
    {
        BranchToolsTest::SetUp();
        ZEVCustom::setLanguage(1);
        SetRunState(0);
        // The real tool box plugin lives beside the test program.
        lotqr::SetApplicationDirectory(QCoreApplication::applicationDirPath());
        toolBox = GetToolBoxPlugin();
        ASSERT_NE(toolBox, nullptr);
        camera->SetResult("GetSubscribeSourceByID", QVariantMap{{"data", QVariantList()}});
        Scheme({});
    }

    void TearDown() override
    {
        if (toolBox)
            toolBox->CloseToolEditDialog();
        SetRunState(0);
        BranchToolsTest::TearDown();
    }

    // The camera's class-2 modules, read by the tool box.
    void Scheme(const QList<Module>& modules)
    {
        camera->SetClassfyModules(2, modules);
        toolBox->SetControl(camera);
    }

    TqLoToolBox::BaseToolInfo Tool(int id, const QString& name, int parent = -1)
    {
        TqLoToolBox::BaseToolInfo tool;
        tool.nModuleID = id;
        tool.nParentModuleID = parent;
        tool.strModuleName = name;
        tool.strDisplayName = name;
        return tool;
    }

    // Calls of the device operations named, in order, as the fake logs them.
    QStringList Calls(const QStringList& operations) const
    {
        QStringList calls;
        for (const QString& call : camera->CallLog())
            for (const QString& operation : operations)
                if (call.startsWith(operation + "("))
                    calls << call;
        return calls;
    }

    ITqLoToolBoxInterface* toolBox = nullptr;
    ZEVCustomModalHook hook;
};

} // namespace toollisttest
