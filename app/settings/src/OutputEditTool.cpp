#include "OutputEditTool.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include "AddArrayWidget.h"
#include "CustomTableview.h"
#include "ListenRegistry.h"
#include "NGSettingDlg.h"
#include "OutputState.h"
#include "OutputValueEditDlg.h"
#include "SubscribeMenu.h"
#include "TqLoControlManager.h"
#include "ZEVCustom.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {
const QString kFormatModule = QStringLiteral("format");
const QString kDarkMenuStyle = QStringLiteral("LO_Menu_DarkBlack");
const QString kToolButtonStyle = QStringLiteral("LO_Btn_Gray_Main");
// The line-end symbols as the camera reads them: backslash texts, not control characters.
const QString kCarriageReturnSymbol = QStringLiteral("\\r");
const QString kLineEndSymbol = QStringLiteral("\\r\\n");
const QString kSeparatorPattern = QStringLiteral("^[ ;,a-zA-Z0-9]{0,16}$");
constexpr int kToolRowHeight = 28;
constexpr int kItemTableHeight = 430;

TqLoControlInterface* FormatCamera()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

bool EnglishNames()
{
    return TQRInterface::language() == QLatin1String("ENG");
}

ZEVCustomPushButton* ToolButton(QWidget* parent)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->cSetStyleSelector(kToolButtonStyle);
    button->setFixedHeight(kToolRowHeight);
    return button;
}
} // namespace

OutputEditTool::OutputEditTool(QWidget* parent) : OutputBaseWidget(parent, kFormatModule)
{
    // Without a host the editor keeps the library's title bar to be closed by.
    cSetTitleVisible(!HasHost());
    if (InitControls() && InitLayout() && InitConnections()) {
        // The list is read only with the menu: the read needs the same camera state.
        listUnread = !(LoadToolResultMenu() && LoadFormatList());
        RetranslateUi();
    }
    cSetBackgroundColor(QStringLiteral("#393b45"));
}

bool OutputEditTool::InitControls()
{
    addButton = ToolButton(this);
    separatorLabel = new ZEVCustomLabel(this);
    separatorLabel->setFixedHeight(kToolRowHeight);
    separatorLabel->cSetFontColor(QStringLiteral("#F5F5F5"));
    separatorCombo = new ZEVCustomComboBox(this);
    separatorCombo->setEditable(true);
    auto* separatorEdit = new ZEVCustomLineEdit(separatorCombo, 1);
    // The box is only 46 wide: the common paddings and arrow width would leave
    // its text no room at all.
    separatorEdit->setStyleSheet(
        QStringLiteral("border:none; padding:0px; background-color:transparent; color:#BEBEBE;"));
    separatorCombo->setStyleSheet(
        QStringLiteral("QComboBox{padding:0px 0px 0px 4px;} QComboBox::drop-down{width:16px;}"));
    separatorCombo->setLineEdit(separatorEdit);
    separatorCombo->addItem(QStringLiteral(";"));
    separatorCombo->addItem(QStringLiteral(","));
    separatorCombo->setInsertPolicy(QComboBox::NoInsert);
    separatorCombo->setFixedSize(46, 30);
    separatorEdit->setValidator(
        new QRegExpValidator(QRegExp(kSeparatorPattern, Qt::CaseSensitive), separatorEdit));
    settingButton = ToolButton(this);
    clearButton = ToolButton(this);
    itemTable = new CustomTableview(this);
    itemTable->setFixedHeight(kItemTableHeight);

    addMenu = new ZEVCustomMenu(this);
    addMenu->cSetStyleSelector(kDarkMenuStyle);
    dataMenu = new ZEVCustomMenu(addMenu);
    dataMenu->cSetStyleSelector(kDarkMenuStyle);
    symbolMenu = new ZEVCustomMenu(addMenu);
    symbolMenu->cSetStyleSelector(kDarkMenuStyle);
    for (const QString& symbol : {kCarriageReturnSymbol, kLineEndSymbol})
        symbolMenu->addAction(symbol)->setData(int(ACTION_SYMBOL));
    customAction = symbolMenu->addAction(QString());
    customAction->setData(int(ACTION_SYMBOL));
    addMenu->addMenu(dataMenu);
    addMenu->addMenu(symbolMenu);
    arrayAction = addMenu->addAction(QString());
    arrayAction->setData(int(ACTION_ARRAY));

    promptLabel = new ZEVCustomLabel(this);
    promptLabel->setWordWrap(true);
    promptLabel->cSetFontColor(QStringLiteral("#E0E0E0"));
    promptLabel->cSetFontSize(12);
    promptLabel->cSetFontFamily(ZEVCustom::globalFontFamily());
    menuStyle = kDarkMenuStyle;
    return true;
}

bool OutputEditTool::InitLayout()
{
    auto* content = new QWidget(this);
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(0);
    tools->addWidget(addButton);
    tools->addSpacing(25);
    tools->addWidget(separatorLabel);
    tools->addSpacing(5);
    tools->addWidget(separatorCombo);
    tools->addStretch();
    tools->addWidget(settingButton);
    tools->addSpacing(10);
    tools->addWidget(clearButton);
    auto* tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(0, 0, 0, 0);
    tableRow->setSpacing(0);
    tableRow->addWidget(itemTable);
    auto* promptRow = new QHBoxLayout;
    promptRow->setContentsMargins(0, 0, 0, 0);
    promptRow->setSpacing(0);
    promptRow->addWidget(promptLabel);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(25, 0, 25, 0);
    column->setSpacing(0);
    column->addLayout(tools);
    column->addSpacing(14);
    column->addLayout(tableRow);
    column->addSpacing(14);
    column->addLayout(promptRow);
    column->addStretch();
    return SetContentWidget(content);
}

bool OutputEditTool::InitConnections()
{
    return connect(addButton, &QPushButton::clicked, this, &OutputEditTool::onBtnDataClicked)
           && connect(addMenu, &QMenu::triggered, this, &OutputEditTool::onMainMenuBtnClicked)
           && connect(itemTable, &CustomTableview::clickEdit, this, &OutputEditTool::onViewEditClicked)
           && connect(itemTable, &CustomTableview::sigUpdatePrompt, this, &OutputEditTool::upDatePrompt)
           && connect(separatorCombo, &QComboBox::currentTextChanged, this, &OutputEditTool::onSeparatorChanged)
           && connect(clearButton, &QPushButton::clicked, this, &OutputEditTool::onBtnClearClicked)
           && connect(settingButton, &QPushButton::clicked, this, &OutputEditTool::onBtnSettingClicked);
}

bool OutputEditTool::LoadToolResultMenu()
{
    TqLoControlInterface* camera = FormatCamera();
    if (!camera)
        return false;
    QJsonObject sources;
    if (!camera->GetSubscribeSourceByName(QStringLiteral("FILTER_NULL"), kFormatModule, &sources) || sources.isEmpty())
        return false;
    QMap<QString, QStringList> names;
    camera->GetFeatureTranslate(&names);
    toolResults = sources;
    translateMap = names;
    if (menuStyle.isEmpty() || !dataMenu)
        return false;
    dataMenu->clear();
    FillModuleSubscribeMenu(menuStyle, toolResults, dataMenu, translateMap, EnglishNames(), true, false);
    return true;
}

bool OutputEditTool::LoadFormatList()
{
    TqLoControlInterface* camera = FormatCamera();
    if (!camera || !itemTable)
        return false;
    FormatEditList list;
    const bool read = camera->getFormatEditList(&list);
    if (separatorCombo) {
        // The lowest single item speaks for the separator, else the lowest array.
        if (!list.params.isEmpty())
            separatorCombo->setCurrentText(list.params.first().separator);
        else if (!list.arrayParams.isEmpty())
            separatorCombo->setCurrentText(list.arrayParams.first().separator);
    }
    itemTable->Clear();
    itemTable->SetItems(list);
    return read;
}

QString OutputEditTool::GetSeparator() const
{
    return separatorCombo ? separatorCombo->currentText() : QString();
}

int OutputEditTool::GetOutputState()
{
    TqLoControlInterface* camera = FormatCamera();
    if (!camera)
        return OUTPUT_STATE_UNFINISHED;
    if (GetTestState() > 1)
        return GetTestState();
    bool complete = false;
    return camera->GetModuleIntegrity(kFormatModule, &complete) && complete ? OUTPUT_STATE_FINISHED
                                                                             : OUTPUT_STATE_UNFINISHED;
}

bool OutputEditTool::SaveSettings()
{
    TqLoControlInterface* camera = FormatCamera();
    if (!itemTable || !camera)
        return false;
    // A list that could not be read would be replaced by what the table shows.
    if (listUnread) {
        if (ZEVCustomMessageBox::ask(this,
                                     tr("The output data could not be read from the camera. Replace it with this list?"),
                                     tr("Prompt"), 3, QString())
            != 1)
            return false;
        listUnread = false;
    }
    FormatEditList list;
    itemTable->GetItems(&list);
    if (!camera->setFormatEditList(&list)) {
        ZEVCustomMessageBox::warning(this, tr("Set output data failed!"), tr("Prompt"), 3, QString());
        return false;
    }
    return true;
}

void OutputEditTool::ConfirmSettings()
{
    if (!SaveSettings())
        return;
    // Again even when a base-image run is under way (a test run's stop asks
    // one): that run may have taken the list before this write.
    bool again = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    accept();
}

void OutputEditTool::onBtnDataClicked()
{
    if (addMenu)
        addMenu->exec(QCursor::pos());
}

void OutputEditTool::onMainMenuBtnClicked(QAction* action)
{
    if (!action || !itemTable || action->menu())
        return;
    switch (action->data().toInt()) {
    case ACTION_TOOL_RESULT: {
        const ACTION_DATA data = action->data().value<ACTION_DATA>();
        FormatParam item;
        item.paramValue = data.refName;
        item.showValueCn = data.refSecondName;
        item.showValueEn = data.refFirstName;
        item.separator = GetSeparator();
        item.resultOkCustom = QStringLiteral("OK");
        item.resultNgCustom = QStringLiteral("NG");
        itemTable->AddItem(item);
        upDatePrompt();
        break;
    }
    case ACTION_SYMBOL:
        onMenuSymbolBtnClicked(action);
        break;
    case ACTION_ARRAY:
        onBtnDataArrayClicked();
        break;
    default:
        break;
    }
}

void OutputEditTool::onMenuSymbolBtnClicked(QAction* action)
{
    if (!action || !itemTable)
        return;
    FormatParam item;
    if (action == customAction) {
        // Followed by the separator of the moment, as a tool result is.
        item.isCustomEdit = true;
        item.separator = GetSeparator();
    } else
        item.paramValue = item.showValueCn = item.showValueEn = action->text();
    itemTable->AddItem(item);
    upDatePrompt();
}

void OutputEditTool::onBtnDataArrayClicked()
{
    AddArrayWidget dialog(this);
    dialog.InitDataMenu(toolResults, translateMap);
    if (dialog.exec() != 1 || !itemTable)
        return;
    FormatArrayParam array;
    array.items = dialog.GetArrayItems();
    if (array.items.isEmpty())
        return;
    array.separator = GetSeparator();
    itemTable->AddItem(array);
    upDatePrompt();
}

void OutputEditTool::onViewEditClicked(int nIndex)
{
    if (!itemTable)
        return;
    FormatEditList list;
    itemTable->GetItems(&list);
    if (list.params.contains(nIndex))
        EditOutputValue(nIndex, list.params.value(nIndex));
    else if (list.arrayParams.contains(nIndex))
        EditArrayItem(nIndex, list.arrayParams.value(nIndex));
}

void OutputEditTool::EditOutputValue(int row, const FormatParam& item)
{
    OutputValueEditDlg dialog(item.resultOkCustom, item.resultNgCustom, this);
    if (dialog.exec() != 1)
        return;
    FormatParam edited = item;
    dialog.GetValues(edited.resultOkCustom, edited.resultNgCustom);
    itemTable->UpdateItem(row, edited);
}

void OutputEditTool::EditArrayItem(int row, const FormatArrayParam& array)
{
    AddArrayWidget dialog(this);
    dialog.InitDataMenu(toolResults, translateMap);
    dialog.SetArrayParam(array);
    if (dialog.exec() != 1)
        return;
    FormatArrayParam edited;
    edited.items = dialog.GetArrayItems();
    edited.separator = GetSeparator();
    itemTable->UpdateArray(row, edited);
}

void OutputEditTool::upDatePrompt()
{
    if (!itemTable)
        return;
    FormatEditList list;
    itemTable->GetItems(&list);
    QString prompt = tr("Result prompt:");
    const int rows = list.params.size() + list.arrayParams.size();
    for (int row = 0; row < rows; ++row) {
        if (list.params.contains(row)) {
            const FormatParam& item = list.params[row];
            const bool symbol = item.showValueEn == kCarriageReturnSymbol || item.showValueEn == kLineEndSymbol
                                || item.showValueCn == kCarriageReturnSymbol || item.showValueCn == kLineEndSymbol;
            prompt += symbol ? item.showValueCn : QStringLiteral("Data%1").arg(row + 1) + item.separator;
        } else if (list.arrayParams.contains(row)) {
            prompt += QStringLiteral("Array%1").arg(row + 1) + list.arrayParams[row].separator;
        }
    }
    promptLabel->setText(prompt);
}

void OutputEditTool::onSeparatorChanged(QString text)
{
    if (!itemTable)
        return;
    itemTable->SetSeparator(text);
    upDatePrompt();
    update();
}

void OutputEditTool::onBtnClearClicked()
{
    if (ZEVCustomMessageBox::ask(this, tr("Clear all data?"), tr("Prompt"), 3, QString()) != 1 || !itemTable)
        return;
    itemTable->Clear();
    upDatePrompt();
}

void OutputEditTool::onBtnSettingClicked()
{
    NGSettingDlg dialog(this);
    dialog.exec();
}

void OutputEditTool::changeEvent(QEvent* event)
{
    OutputBaseWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    RetranslateUi();
    LoadToolResultMenu();
}

void OutputEditTool::RetranslateUi()
{
    if (!addButton)
        return;
    addButton->setText(tr("+ Add "));
    separatorLabel->setText(tr("Separator"));
    clearButton->setText(tr("Clear"));
    settingButton->setText(tr("Settings"));
    dataMenu->setTitle(tr("Data"));
    symbolMenu->setTitle(tr("Symbol"));
    arrayAction->setText(tr("Array"));
    customAction->setText(tr("Custom"));
    itemTable->RetranslateUi();
    SetTitleText(tr("Tool Results"));
    upDatePrompt();
}
