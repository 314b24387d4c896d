#include "CommunicationSettingDlg.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "CNullContentWidget.h"
#include "CommunicationParamWidget.h"
#include "ElidedText.h"
#include "ListenRegistry.h"
#include "TqLoControlManager.h"
#include "TqLoResultRecords.h"
#include "ZEVCustom.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {

constexpr int kListWidth = 275;
constexpr int kHeaderHeight = 52;
constexpr int kDialogWidth = 766;
constexpr int kDialogHeight = 532;
constexpr int kPageWidth = 490;
constexpr int kPageHeight = 492;
constexpr int kEnglishExtraWidth = 40;
constexpr int kRowHeight = 48;
constexpr int kButtonSize = 32;
// The check box of a row knows its module by these properties.
constexpr const char* kModuleNameProperty = "moduleName";
constexpr const char* kModuleIdProperty = "moduleId";
const QString kFontFamily = QStringLiteral("Microsoft YaHei");
const QString kEnableSuffix = QStringLiteral("_enable");

TqLoControlInterface* CurrentControl()
{
    return TqLoControlManager::Instance()->FindControl(-1);
}

bool IsEnglish()
{
    return TQRInterface::language() == QLatin1String("ENG");
}

QMap<QString, QStringList> Translations(TqLoControlInterface* control)
{
    QMap<QString, QStringList> map;
    if (control && !control->GetFeatureTranslate(&map))
        map.clear();
    return map;
}

// A flat picture button: the normal picture, the other one while hovered or pressed.
ZEVCustomPushButton* IconButton(QWidget* parent, const QString& normal, const QString& active)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    button->cSetIcon(normal, ZEVCustom::Normal);
    button->cSetIcon(active, ZEVCustom::Hover);
    button->cSetIcon(active, ZEVCustom::Pressed);
    for (int status = ZEVCustom::Normal; status < ZEVCustom::ItemStatusCount; ++status) {
        button->cSetBackgroundColor(QStringLiteral("transparent"), status);
        button->cSetBorderWidth(0, ZEVCustom::EdgeAll, status);
    }
    button->cSetControlClickEvent(true);
    return button;
}

} // namespace

CommunicationSettingDlg::CommunicationSettingDlg(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cSetEnableButtonBar(false);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    // A light dialog: the pages' margins around their white panels too.
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    if (!CreateControls()) {
        // Nothing to show without a camera: an empty frame, not loose parts.
        for (QWidget* part : {static_cast<QWidget*>(m_moduleList), static_cast<QWidget*>(m_pages), m_header})
            part->hide();
        return;
    }
    LoadModules(CurrentControl());
    if (m_moduleList->count() > 0)
        m_moduleList->setCurrentRow(0);
    m_nullPage = new CNullContentWidget(this);
    UpdateNullContent();
    setFixedSize(kDialogWidth + ExtraWidth(), kDialogHeight);
    CreateLayout();
    ConnectSignals();
    RetranslateUi();
    ListenRegistry::GetInstance()->Register(this, 1);
    m_registered = true;
}

CommunicationSettingDlg::~CommunicationSettingDlg()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

int CommunicationSettingDlg::ExtraWidth() const
{
    return TQRInterface::language() == QLatin1String("CH") ? 0 : kEnglishExtraWidth;
}

QString CommunicationSettingDlg::EnglishName(const TqLoControlInterface::Module& module,
                                             const QMap<QString, QStringList>& translations)
{
    const QStringList texts = translations.value(module.name);
    QString name = texts.size() >= 1 ? texts.at(0) : module.displayName;
    return name.isEmpty() ? module.name : name;
}

QString CommunicationSettingDlg::ChineseName(const TqLoControlInterface::Module& module,
                                             const QMap<QString, QStringList>& translations)
{
    const QStringList texts = translations.value(module.name);
    QString name = texts.size() >= 2 ? texts.at(1) : module.displayNameCn;
    return name.isEmpty() ? EnglishName(module, translations) : name;
}

bool CommunicationSettingDlg::CreateControls()
{
    const int extra = ExtraWidth();
    const bool chinese = extra == 0;
    m_moduleList = new ZEVCustomListWidget(this);
    m_moduleList->setFocusPolicy(Qt::NoFocus);
    m_moduleList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_moduleList->setFixedWidth(kListWidth + extra);
    m_moduleList->setStyleSheet(
        m_moduleList->styleSheet() +
        QStringLiteral("QListWidget::item:selected {border:none;border-right:2px solid #F76900;background:#F6F6F6;}"
                       "QListWidget::item:hover {background-color:#F6F6F6;}"
                       "QListWidget::item {background-color:transparent;}"
                       "ZEVCustomListWidget{background:#FFFFFF;border:none;}"));
    m_moduleList->verticalScrollBar()->setStyleSheet(
        ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss")));

    m_pages = new QStackedWidget(this);
    m_pages->setFixedSize(kPageWidth, kPageHeight);
    m_header = new QWidget(this);
    m_header->setFixedSize(kListWidth + extra, kHeaderHeight);
    m_header->setStyleSheet(QStringLiteral("background-color: white;"));
    m_titleLabel = new ZEVCustomLabel(m_header);
    m_titleLabel->cSetFontFamily(kFontFamily);
    QFont bold = m_titleLabel->font();
    bold.setFamily(kFontFamily);
    bold.setWeight(QFont::Bold);
    m_titleLabel->cSetFont(bold);
    m_titleLabel->cSetFontSize(chinese ? 18 : 16);
    m_titleLabel->cSetFontColor(QStringLiteral("#464B57"));
    m_titleLabel->setFixedHeight(18);
    m_deleteButton = IconButton(m_header, QStringLiteral(":/Client/TqSmartCamClient/ic_delete_disable.png"),
                                QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"));
    m_deleteButton->setEnabled(false);
    m_addButton = IconButton(m_header, QStringLiteral(":/Client/TqSmartCamClient/ic_Imageadd_disable.png"),
                             QStringLiteral(":/Client/TqSmartCamClient/ic_Imageadd_click.png"));

    auto* row = new QHBoxLayout(m_header);
    row->setSpacing(0);
    if (chinese)
        row->setContentsMargins(24, 20, 19, 0);
    else
        row->setContentsMargins(20, 20, 16, 0);
    row->addWidget(m_titleLabel);
    row->addStretch();
    row->addWidget(m_deleteButton);
    row->addSpacing(3);
    row->addWidget(m_addButton);

    // Without a camera there is nothing to list or add.
    if (!CurrentControl())
        return false;
    m_typeMenu = new ZEVCustomMenu(this);
    m_typeMenu->cSetStyleSelector(QStringLiteral("LO_Menu_GrayWhite"));
    return true;
}

void CommunicationSettingDlg::LoadModules(TqLoControlInterface* control)
{
    if (!control)
        return;
    const QMap<QString, QStringList> translations = Translations(control);
    for (const TqLoControlInterface::Module& module : control->GetClassfyModules3()) {
        bool enabled = false;
        if (!control->GetModuleBoolNodeValueByID(module.id, module.name + kEnableSuffix, &enabled))
            enabled = false;
        AddModuleItem(module, enabled, translations);
    }
}

void CommunicationSettingDlg::AddModuleItem(const TqLoControlInterface::Module& module, bool enabled,
                                            const QMap<QString, QStringList>& translations)
{
    auto* item = new QListWidgetItem(m_moduleList);
    item->setSizeHint(QSize(m_moduleList->width(), kRowHeight));
    item->setData(Qt::UserRole, module.id);

    auto* rowWidget = new QWidget(m_moduleList);
    auto* label = new ZEVCustomLabel(rowWidget);
    label->cSetFontFamily(kFontFamily);
    label->cSetFontSize(14);
    label->cSetFontColor(QStringLiteral("#666666"));
    label->setFixedHeight(32);
    label->setTextFormat(Qt::PlainText);
    const QString name = IsEnglish() ? EnglishName(module, translations) : ChineseName(module, translations);
    label->setText(QStringLiteral("%1%2").arg(name).arg(module.id));
    // Why the module sent nothing, when a run said so.
    auto* reason = NewElidedLine(rowWidget, 12, QStringLiteral("#D32F2F"));
    reason->cSetFontFamily(kFontFamily);
    m_reasons.insert(module.id, {reason, module.name, {}});
    auto* check = new ZEVCustomCheckBox(rowWidget, 3);
    check->setChecked(enabled);
    check->setProperty(kModuleNameProperty, module.name);
    check->setProperty(kModuleIdProperty, module.id);
    connect(check, &QCheckBox::stateChanged, this, &CommunicationSettingDlg::onCheckBoxStateChanged);
    auto* layout = new QHBoxLayout(rowWidget);
    layout->setContentsMargins(24, 8, 24, 8);
    layout->setSpacing(0);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(label);
    texts->addWidget(reason);
    layout->addLayout(texts, 1);
    layout->addSpacing(8);
    layout->addWidget(check);

    m_pages->addWidget(new CommunicationParamWidget(m_pages, module));
    m_moduleList->setItemWidget(item, rowWidget);
    m_deleteButton->setEnabled(true);
}

void CommunicationSettingDlg::CreateLayout()
{
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_header);
    left->addWidget(m_moduleList);
    auto* line = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::VerticalLine);
    line->setFixedWidth(1);
    line->cSetBackgroundColor(QStringLiteral("#D1CFCF"));
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_pages);
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addWidget(line);
    columns->addLayout(right);
    cSetCentralWidget(central);
}

void CommunicationSettingDlg::ConnectSignals()
{
    connect(m_addButton, &QPushButton::clicked, this, &CommunicationSettingDlg::onbtnAddClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &CommunicationSettingDlg::onbtnDeleteClicked);
    connect(m_typeMenu, &QMenu::triggered, this, &CommunicationSettingDlg::onMenuClicked);
    connect(m_moduleList, &QListWidget::currentRowChanged, this, &CommunicationSettingDlg::ListOptionsRowChanged);
}

void CommunicationSettingDlg::notify(int msg, void* arg)
{
    if (msg == NOTIFY_LOHEME_RESULT && arg) {
        ShowModuleResults(*static_cast<const SOLUTION_RESULT*>(arg));
        return;
    }
    if (msg != NOTIFY_CAMERA_LOGGED_OUT)
        return;
    ListenRegistry::GetInstance()->Unregister(this);
    m_registered = false;
    close();
}

void CommunicationSettingDlg::ShowModuleResults(const SOLUTION_RESULT& result)
{
    for (const MODULE_RESULT& module : result.vecModuleResult) {
        auto row = m_reasons.find(module.nModuleID);
        if (row == m_reasons.end() || row->moduleName != module.strModuleName)
            continue;
        row->texts = ModuleFailureReason(module);
        ShowReason(module.nModuleID);
    }
}

ZEVCustomLabel* CommunicationSettingDlg::ReasonLabel(int moduleId) const
{
    return m_reasons.value(moduleId).label;
}

void CommunicationSettingDlg::ShowReason(int moduleId)
{
    const RowReason reason = m_reasons.value(moduleId);
    ZEVCustomLabel* label = reason.label;
    if (!label)
        return;
    const QString text = reason.texts.Text();
    ShowElided(label, text);
    // The row grows by the line while it shows.
    const bool shown = !text.isEmpty();
    label->setVisible(shown);
    for (int row = 0; row < m_moduleList->count(); ++row) {
        QListWidgetItem* item = m_moduleList->item(row);
        if (item->data(Qt::UserRole).toInt() == moduleId)
            item->setSizeHint(QSize(m_moduleList->width(), kRowHeight + (shown ? label->height() : 0)));
    }
}

void CommunicationSettingDlg::onbtnAddClicked()
{
    m_typeMenu->clear();
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    const QList<TqLoControlInterface::ModuleAbility> abilities = control->GetClassfyAbilities3();
    const QMap<QString, QStringList> translations = Translations(control);
    const bool english = IsEnglish();
    for (const TqLoControlInterface::ModuleAbility& ability : abilities) {
        const QStringList texts = translations.value(ability.moduleName);
        const QString text = texts.size() >= 4 ? texts.at(english ? 0 : 1) : ability.displayName;
        QAction* action = m_typeMenu->addAction(text);
        action->setData(ability.moduleName);
    }
    m_typeMenu->exec(QCursor::pos());
}

void CommunicationSettingDlg::onMenuClicked(QAction* pAction)
{
    TqLoControlInterface* control = CurrentControl();
    if (!control || !pAction)
        return;
    const TqLoControlInterface::Module module = control->AddModule(pAction->data().toString(), -1);
    if (!control->IsValidModule(module)) {
        ZEVCustomMessageBox::error(this, control->GetLastErrorString(), QString());
        return;
    }
    AddModuleItem(module, false, Translations(control));
    UpdateNullContent();
    const int last = m_moduleList->count() - 1;
    m_moduleList->setCurrentRow(last);
    ListOptionsRowChanged(last);
    StopContinuousRun();
}

void CommunicationSettingDlg::onbtnDeleteClicked()
{
    TqLoControlInterface* control = CurrentControl();
    const int row = m_moduleList->currentRow();
    QListWidgetItem* item = m_moduleList->item(row);
    if (!control || !item)
        return;
    if (!control->DeleteModule(item->data(Qt::UserRole).toInt()))
        return;
    StopContinuousRun();
    if (QWidget* page = m_pages->widget(row)) {
        m_pages->removeWidget(page);
        delete page;
    }
    const int id = item->data(Qt::UserRole).toInt();
    m_reasons.remove(id);
    m_moduleList->removeItemWidget(item);
    delete m_moduleList->takeItem(row);
    const int current = m_moduleList->currentRow();
    if (current >= 0 && current < m_moduleList->count() && current < m_pages->count())
        m_pages->setCurrentIndex(current);
    UpdateNullContent();
    m_deleteButton->setEnabled(m_moduleList->count() > 0);
}

void CommunicationSettingDlg::ListOptionsRowChanged(int nIndex)
{
    m_pages->setCurrentIndex(nIndex);
}

void CommunicationSettingDlg::onCheckBoxStateChanged(int nState)
{
    QObject* check = sender();
    TqLoControlInterface* control = CurrentControl();
    if (!check || !control)
        return;
    const QString name = check->property(kModuleNameProperty).toString();
    const int id = check->property(kModuleIdProperty).toInt();
    // The box keeps what the user set, also when the camera refuses it.
    if (!control->SetModuleBoolNodeValueByID(id, name + kEnableSuffix, nState == Qt::Checked)) {
        ZEVCustomMessageBox::error(this, tr("Change communication state failed!"), QString());
        return;
    }
    // Switched off, it fails no more; switched on, the next run tells.
    auto row = m_reasons.find(id);
    if (row != m_reasons.end())
        row->texts = {};
    ShowReason(id);
}

void CommunicationSettingDlg::UpdateNullContent()
{
    if (!m_nullPage)
        return;
    if (m_moduleList->count() > 0) {
        m_pages->removeWidget(m_nullPage);
        m_nullPage->hide();
        return;
    }
    m_nullPage->show();
    m_pages->addWidget(m_nullPage);
    m_pages->setCurrentWidget(m_nullPage);
}

void CommunicationSettingDlg::StopContinuousRun()
{
    if (GetRunState() == RUN_MODE_CONTINUOUS)
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_FOR_DEVICE_QUERY, nullptr);
}

void CommunicationSettingDlg::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_titleLabel) {
        RetranslateUi();
        for (int id : m_reasons.keys())
            ShowReason(id);
    }
}

void CommunicationSettingDlg::RetranslateUi()
{
    m_deleteButton->setToolTip(tr("Delete"));
    m_addButton->setToolTip(tr("Add"));
    m_titleLabel->setText(tr("Communication Mode"));
    cTitleBar()->cSetTitleText(tr("Communication"));
    setWindowTitle(tr("Communication"));
}
