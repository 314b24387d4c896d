#include "TqLoAddToolDialog.h"

#include <QHBoxLayout>
#include <QSet>
#include <QStackedWidget>
#include <functional>

#include "OxaLog.h"
#include "ToolBoxLanguage.h"
#include "TqLoAddToolListWidget.h"
#include "TqLoAddToolOnePage.h"
#include "TqLoAddToolTabWidget.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"

namespace {

TqLoAddToolDialog* g_currentAddDialog = nullptr;

bool HoldsModule(const QList<TqLoToolBox::BaseToolInfo>& tools, const QString& moduleName)
{
    for (const TqLoToolBox::BaseToolInfo& tool : tools)
        if (tool.strModuleName == moduleName)
            return true;
    return false;
}

} // namespace

TqLoAddToolDialog::TqLoAddToolDialog(int nPage, int nParentModuleID, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_nParentModuleID(nParentModuleID), m_nPage(nPage), m_titleArea(new QWidget(this))
{
    cSetBackgroundColor(QStringLiteral("#222429"));
    cSetEnableButtonBar(false);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cTitleBar()->cSetTitleIsCustom(true);
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#121314"));
    cTitleBar()->setFixedHeight(40);
    setFixedSize(772, 560);
    cTitleBar()->cAddCustomWidget(m_titleArea);
    cTitleBar()->cSetCustomTitleWidgetVisible(m_titleArea, false);
    cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
    g_currentAddDialog = this;
}

TqLoAddToolDialog::~TqLoAddToolDialog()
{
    if (g_currentAddDialog == this)
        g_currentAddDialog = nullptr;
}

TqLoAddToolDialog* TqLoAddToolDialog::Current()
{
    return g_currentAddDialog;
}

void TqLoAddToolDialog::SetActionCallback(ToolBoxActionCallback fn, void* pUser)
{
    m_callback = fn;
    m_user = pUser;
}

void TqLoAddToolDialog::BuildTitleArea()
{
    m_titleLabel = new ZEVCustomLabel(m_titleArea);
    m_titleLabel->cSetFontFamily(ZEVCustom::globalFontFamily());
    m_titleLabel->cSetFontSize(14);
    m_titleLabel->cSetFontColor(QStringLiteral("#E6E6E6"));
    m_backButton = new ZEVCustomPushButton(m_titleArea);
    m_backButton->cSetFontFamily(ZEVCustom::globalFontFamily());
    m_backButton->cSetFontSize(14, 0);
    m_backButton->cSetFontSize(15, 1);
    m_backButton->cSetFontColor(QStringLiteral("#E6E6E6"), 0);
    m_backButton->cSetFontColor(QStringLiteral("#FFFFFF"), 1);
    m_backButton->cSetBackgroundColor(QStringLiteral("#121314"), 0);
    m_backButton->cSetBorderWidth(0);
    connect(m_backButton, &QPushButton::clicked, this, [this] { TurnTo(1); });
    auto* row = new QHBoxLayout(m_titleArea);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_titleLabel);
    row->addWidget(m_backButton);
    row->addStretch();
}

void TqLoAddToolDialog::SetTools(TqLoControlInterface* pControl, const ToolMap& categories, const ToolMap& features)
{
    m_control = pControl;
    BuildTitleArea();
    m_views = new QStackedWidget(this);
    m_views->setContentsMargins(0, 0, 0, 0);
    m_featureSelector = new TqLoAddToolListWidget(m_views);
    m_toolList = new TqLoAddToolTabWidget(m_views);
    m_views->addWidget(m_featureSelector);
    m_views->addWidget(m_toolList);
    if (!m_control) {
        m_views->hide();
        return;
    }
    const QList<TqLoControlInterface::ModuleAbility> abilities = m_control->GetClassfyAbilities2();
    BuildFeaturePages(abilities, features);
    BuildCategoryPages(abilities, categories);
    cSetCentralWidget(m_views);
}

namespace {

// Calls `make` once per group (category or feature group) whose list holds
// the tool of one of the camera's abilities, in the order the camera lists
// the first such ability.
void ForEachOfferedGroup(const QList<TqLoControlInterface::ModuleAbility>& abilities,
                         const TqLoAddToolDialog::ToolMap& groups,
                         QString (*groupOf)(const TqLoControlInterface::ModuleAbility&),
                         const std::function<void(const QString&, const QList<TqLoToolBox::BaseToolInfo>&)>& make)
{
    QSet<QString> done;
    for (const TqLoControlInterface::ModuleAbility& ability : abilities) {
        const QString group = groupOf(ability);
        const QList<TqLoToolBox::BaseToolInfo> tools = groups.value(group);
        if (done.contains(group) || !HoldsModule(tools, ability.moduleName))
            continue;
        done.insert(group);
        make(group, tools);
    }
}

} // namespace

void TqLoAddToolDialog::BuildFeaturePages(const QList<TqLoControlInterface::ModuleAbility>& abilities,
                                          const ToolMap& features)
{
    const auto featureOf = [](const TqLoControlInterface::ModuleAbility& a) { return a.subClassFeature; };
    ForEachOfferedGroup(abilities, features, featureOf, [this](const QString& feature, const auto& tools) {
        auto* page = new TqLoAddToolOnePage(tools, true, feature, m_featureSelector);
        const QString display =
            TqLoToolBox::RecordTextsChinese() ? tools.first().strClassfyFeatureCn : tools.first().strClassfyFeature;
        m_featureSelector->AddFeature(feature, display, page);
        connect(page, &TqLoAddToolOnePage::sigAddTool, this, &TqLoAddToolDialog::OnSigAddTool);
    });
}

void TqLoAddToolDialog::BuildCategoryPages(const QList<TqLoControlInterface::ModuleAbility>& abilities,
                                           const ToolMap& categories)
{
    const auto categoryOf = [](const TqLoControlInterface::ModuleAbility& a) { return a.subClassName; };
    ForEachOfferedGroup(abilities, categories, categoryOf, [this](const QString& category, const auto& tools) {
        auto* page = new TqLoAddToolOnePage(tools, false, QString(), m_toolList);
        m_toolList->addTab(page, category);
        connect(page, &TqLoAddToolOnePage::sigAddTool, this, &TqLoAddToolDialog::OnSigAddTool);
        connect(page, &TqLoAddToolOnePage::sigFeatureSeachClick, this, [this] { TurnTo(0); });
    });
}

void TqLoAddToolDialog::TurnTo(int page)
{
    m_nPage = page;
    OnTypeSwitch(page);
}

void TqLoAddToolDialog::OnTypeSwitch(int nType)
{
    if ((nType != 0 && nType != 1) || !m_views)
        return;
    const bool toolList = nType == 1;
    m_views->setCurrentIndex(nType);
    if (m_callback)
        m_callback(toolList ? TOOLBOX_ACTION_SHOW_TOOL_LIST : TOOLBOX_ACTION_SHOW_FEATURE_SELECTOR, nullptr, m_user);
    m_titleLabel->setVisible(toolList);
    m_backButton->setVisible(!toolList);
}

void TqLoAddToolDialog::OnSigAddTool(TqLoToolBox::BaseToolInfo oTool)
{
    if (!m_control) {
        cOnOKClicked();
        return;
    }
    m_chosen = oTool;
    m_chosen.nParentModuleID = m_nParentModuleID;
    if (m_chosen.strModuleName.isEmpty())
        return;
    const TqLoControlInterface::Module added = m_control->AddModule(m_chosen.strModuleName, m_nParentModuleID);
    if (m_control->IsValidModule(added)) {
        m_chosen.nModuleID = added.id;
        cOnOKClicked();
        return;
    }
    m_chosen = TqLoToolBox::BaseToolInfo();
    const QString error = m_control->GetLastErrorString();
    LOTQR_LOG(oxalog::Error, "AddModule %s Failed; parent : %d; error code : %x",
              oTool.strModuleName.toUtf8().constData(), m_nParentModuleID, m_control->GetLastErrorCode());
    ZEVCustomMessageBox::error(this, error, QString(), 1, QString());
}

void TqLoAddToolDialog::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    OnTypeSwitch(m_nPage);
    if (m_titleLabel) {
        m_titleLabel->setText(tr("Add Tool"));
        m_backButton->setText(tr("< Back to Tool List"));
    }
}
