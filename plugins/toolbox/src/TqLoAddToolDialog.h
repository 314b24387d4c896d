#pragma once
// The modal add-tool dialog: the operator picks a tool by category (tool
// list) or by image feature (feature selector), and the dialog adds it to
// the current scheme on the camera, at the top level or inside a branch.
#include <QMap>
#include <QString>

#include "ITqLoToolBoxInterface.h"
#include "TqLoControlInterface.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomMainWindow.h"

class QStackedWidget;
class TqLoAddToolListWidget;
class TqLoAddToolTabWidget;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class TqLoAddToolDialog : public ZEVCustomMainWindow {
    Q_OBJECT
public:
    using ToolMap = QMap<QString, QList<TqLoToolBox::BaseToolInfo>>;

    // nPage: the view to open on (0 feature selector, 1 tool list);
    // nParentModuleID: the branch to add into, 0 for the top level.
    TqLoAddToolDialog(int nPage, int nParentModuleID, QWidget* parent = nullptr);
    ~TqLoAddToolDialog() override;

    // The dialog of the running request, null when there is none.
    static TqLoAddToolDialog* Current();

    void SetTools(TqLoControlInterface* pControl, const ToolMap& categories, const ToolMap& features);
    void SetActionCallback(ToolBoxActionCallback fn, void* pUser);
    TqLoToolBox::BaseToolInfo GetToolInfo() const { return m_chosen; }

    int Page() const { return m_nPage; }
    QStackedWidget* Views() const { return m_views; }
    TqLoAddToolListWidget* FeatureSelector() const { return m_featureSelector; }
    TqLoAddToolTabWidget* ToolList() const { return m_toolList; }
    ZEVCustomLabel* TitleLabel() const { return m_titleLabel; }
    ZEVCustomPushButton* BackButton() const { return m_backButton; }

public slots:
    void OnTypeSwitch(int nType);
    void OnSigAddTool(TqLoToolBox::BaseToolInfo oTool);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildTitleArea();
    void BuildFeaturePages(const QList<TqLoControlInterface::ModuleAbility>& abilities, const ToolMap& features);
    void BuildCategoryPages(const QList<TqLoControlInterface::ModuleAbility>& abilities, const ToolMap& categories);
    void TurnTo(int page);

    int m_nParentModuleID;
    int m_nPage;
    TqLoToolBox::BaseToolInfo m_chosen;
    QWidget* m_titleArea;
    ZEVCustomLabel* m_titleLabel = nullptr;
    ZEVCustomPushButton* m_backButton = nullptr;
    QStackedWidget* m_views = nullptr;
    TqLoAddToolListWidget* m_featureSelector = nullptr;
    TqLoAddToolTabWidget* m_toolList = nullptr;
    TqLoControlInterface* m_control = nullptr;
    ToolBoxActionCallback m_callback = nullptr;
    void* m_user = nullptr;
};
