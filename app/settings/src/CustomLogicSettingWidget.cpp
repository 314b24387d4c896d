#include "CustomLogicSettingWidget.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QListWidget>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ListenRegistry.h"
#include "OutputState.h"
#include "SubscribeMenu.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {

constexpr int kRowHeight = 44;
constexpr int kListLimit = 342;

TqLoControlInterface* LogicControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

bool English() { return TQRInterface::language() == QLatin1String("ENG"); }

// The row's shown text: English (text 1) or Chinese (text 0).
QString RowText(const QStringList& row) { return row.value(English() ? 1 : 0); }

const QString kLogicModule = QStringLiteral("logic");

} // namespace

CustomLogicSettingWidget::CustomLogicSettingWidget(QWidget* parent) : OutputBaseWidget(parent, kLogicModule)
{
    // Without a host the editor stays empty and keeps the library's title bar to be closed by.
    cSetTitleVisible(!HasHost());
    if (!CreateWidgets() || !CreateLayout() || !ConnectSignals())
        return;
    if (LoadMenu())
        LoadLogicData();
    else
        readSkipped = LogicControl() != nullptr;
    RetranslateUi();
}

CustomLogicSettingWidget::~CustomLogicSettingWidget()
{
    delete menuStyle;
}

ZEVCustomPushButton* CustomLogicSettingWidget::TypeButton(int mode) const
{
    switch (mode) {
    case 1: return allOkButton;
    case 2: return anyOkButton;
    case 3: return allNgButton;
    case 4: return anyNgButton;
    default: return nullptr;
    }
}

bool CustomLogicSettingWidget::CreateWidgets()
{
    if (!HasHost())
        return false;
    contentArea = new QScrollArea(this);
    contentArea->setStyleSheet(QStringLiteral("background-color:rgb(57,61,71);border:none"));
    const auto titleLabel = [this] {
        auto* label = new ZEVCustomLabel(this);
        label->cSetFontSize(18);
        label->cSetFontColor(QStringLiteral("#F5F5F5"), 0);
        label->setFixedHeight(32);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return label;
    };
    modeLabel = titleLabel();
    int mode = 1;
    for (ZEVCustomPushButton** button : {&allOkButton, &anyOkButton, &allNgButton, &anyNgButton}) {
        *button = new ZEVCustomPushButton(this, 2);
        (*button)->setProperty("userData", QString::number(mode++));
        (*button)->setFixedHeight(36);
    }
    dataLabel = titleLabel();
    addButton = new ZEVCustomPushButton(this, 3);
    addButton->setFixedSize(32, 32);
    addButton->cSetStyleSelector(QStringLiteral("LO_Btn_Add"));
    dataMenu = new ZEVCustomMenu(this);
    dataMenu->cSetStyleSelector(QStringLiteral("LO_Menu_DarkBlack"));
    rowList = new QListWidget(this);
    rowList->setFrameShape(QFrame::NoFrame);
    rowList->setFixedHeight(0);
    menuStyle = new QString(QStringLiteral("LO_Menu_DarkBlack"));
    cSetBackgroundColor(QStringLiteral("#393d47"));
    cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
    return true;
}

bool CustomLogicSettingWidget::CreateLayout()
{
    modeTitleRow = new QHBoxLayout();
    modeTitleRow->addWidget(modeLabel);
    modeTitleRow->addStretch();
    modeTitleRow->setContentsMargins(24, 0, 24, 0);
    modeButtonRow = new QHBoxLayout();
    modeButtonRow->setSpacing(12);
    for (ZEVCustomPushButton* button : {allOkButton, anyOkButton, allNgButton, anyNgButton})
        modeButtonRow->addWidget(button);
    modeButtonRow->addStretch();
    modeButtonRow->setContentsMargins(24, 13, 24, 24);
    dataTitleRow = new QHBoxLayout();
    dataTitleRow->addWidget(dataLabel);
    dataTitleRow->addStretch();
    dataTitleRow->setContentsMargins(24, 24, 24, 12);
    rowListRow = new QHBoxLayout();
    rowListRow->addWidget(rowList);
    rowListRow->setContentsMargins(24, 8, 24, 0);
    addButtonRow = new QHBoxLayout();
    addButtonRow->addWidget(addButton);
    addButtonRow->addStretch();
    addButtonRow->setContentsMargins(24, 8, 24, 0);
    contentColumn = new QVBoxLayout();
    contentColumn->setSpacing(0);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    for (QHBoxLayout* row : {modeTitleRow, modeButtonRow, dataTitleRow, rowListRow, addButtonRow})
        contentColumn->addLayout(row);
    contentColumn->addStretch();
    contentArea->setLayout(contentColumn);
    return SetContentWidget(contentArea);
}

bool CustomLogicSettingWidget::ConnectSignals()
{
    for (ZEVCustomPushButton* button : {allOkButton, anyOkButton, allNgButton, anyNgButton})
        if (!connect(button, &QPushButton::clicked, this, &CustomLogicSettingWidget::onLogicBtnCilcked))
            return false;
    return connect(addButton, &QPushButton::clicked, this, &CustomLogicSettingWidget::onAddClicked) &&
           connect(dataMenu, &QMenu::triggered, this, &CustomLogicSettingWidget::onLBtnClicked);
}

bool CustomLogicSettingWidget::LoadMenu()
{
    TqLoControlInterface* control = LogicControl();
    if (!control)
        return false;
    QJsonObject sources;
    if (!control->GetSubscribeSourceByName(QStringLiteral("int"), kLogicModule, &sources))
        return false;
    QMap<QString, QStringList> names;
    control->GetFeatureTranslate(&names);
    if (!menuStyle || !dataMenu)
        return false;
    dataMenu->clear();
    FillModuleSubscribeMenu(*menuStyle, sources, dataMenu, names, English(), false, false);
    return true;
}

bool CustomLogicSettingWidget::LoadLogicData()
{
    TqLoControlInterface* control = LogicControl();
    if (!control)
        return false;
    const TqLoControlInterface::Module module = control->FindModuleByName(kLogicModule);
    int mode = 0;
    control->getOperatorExitedEditList(module.id, &mode, &logicRows);
    logicMode = mode;
    for (const QStringList& row : logicRows)
        AddLogicRow(row);
    SetLogicMode(logicMode);
    return true;
}

void CustomLogicSettingWidget::AddLogicRow(const QStringList& row)
{
    auto* item = new QListWidgetItem(rowList);
    item->setSizeHint(QSize(302, kRowHeight));
    auto* rowWidget = new QWidget(rowList);
    auto* text = new ZEVCustomLineEdit(rowWidget, 1);
    text->cSetStyleSelector(QStringLiteral("Reference"));
    text->setText(RowText(row));
    text->setFixedHeight(36);
    text->setEnabled(false);
    auto* remove = new ZEVCustomPushButton(rowWidget, 3);
    // The light icon on this dark panel; the grey one is the disabled look.
    remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_normal.png"), ZEVCustom::Normal);
    for (int state : {ZEVCustom::Hover, ZEVCustom::Pressed})
        remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_click.png"), state);
    remove->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/ic_delete_disable.png"), ZEVCustom::Disabled);
    remove->setToolTip(tr("delete"));
    remove->setFixedSize(32, 32);
    auto* layout = new QHBoxLayout(rowWidget);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(text);
    layout->addWidget(remove);
    rowList->setItemWidget(item, rowWidget);
    FitRowList();
    connect(remove, &QPushButton::clicked, this, &CustomLogicSettingWidget::onDeleteClicked);
}

void CustomLogicSettingWidget::FitRowList()
{
    const int height = rowList->count() * kRowHeight;
    if (height < kListLimit)
        rowList->setFixedHeight(height);
}

void CustomLogicSettingWidget::SetLogicMode(int mode)
{
    for (int k = 1; k <= 4; ++k) {
        ZEVCustomPushButton* button = TypeButton(k);
        if (!button)
            continue;
        button->cSetStyleSelector(k == mode ? QStringLiteral("LO_Btn_Orangle_Main") : QStringLiteral("LO_Btn_Black_Sub"));
        button->update();
    }
}

void CustomLogicSettingWidget::RetranslateUi()
{
    if (!modeLabel)
        return;
    modeLabel->setText(tr("Logic Type"));
    allOkButton->setText(tr("All OK"));
    anyOkButton->setText(tr("Any One OK"));
    allNgButton->setText(tr("All NG"));
    anyNgButton->setText(tr("Any One NG"));
    dataLabel->setText(tr("Logic Data"));
    addButton->setToolTip(tr("Add"));
    for (ZEVCustomPushButton* button : {allOkButton, anyOkButton, allNgButton, anyNgButton})
        button->setFixedWidth(button->sizeHint().width() + 16);
    SetTitleText(tr("Custom Logic"));
}

void CustomLogicSettingWidget::RetranslateRows()
{
    if (!rowList)
        return;
    for (int i = 0; i < rowList->count() && i < logicRows.size(); ++i)
        if (QWidget* rowWidget = rowList->itemWidget(rowList->item(i)))
            if (auto* text = rowWidget->findChild<ZEVCustomLineEdit*>())
                text->setText(RowText(logicRows[i]));
}

void CustomLogicSettingWidget::changeEvent(QEvent* event)
{
    OutputBaseWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    RetranslateUi();
    LoadMenu();
    RetranslateRows();
}

void CustomLogicSettingWidget::onAddClicked()
{
    if (!dataMenu)
        return;
    if (dataMenu->actions().isEmpty()) {
        ZEVCustomMessageBox::warning(this, tr("No measure item."), tr("Prompt"), 3, QString());
        return;
    }
    dataMenu->popup(QCursor::pos());
}

void CustomLogicSettingWidget::onLBtnClicked(QAction* action)
{
    if (logicRows.size() >= kMaxRows) {
        ZEVCustomMessageBox::warning(this, tr("The Max data size is %1!").arg(kMaxRows), tr("Alarm"), 3, QString());
        return;
    }
    if (!action)
        return;
    const ACTION_DATA data = action->data().value<ACTION_DATA>();
    const QStringList row{data.refSecondName, data.refFirstName, data.refName};
    logicRows.append(row);
    AddLogicRow(row);
}

void CustomLogicSettingWidget::onLogicBtnCilcked()
{
    auto* button = qobject_cast<ZEVCustomPushButton*>(sender());
    if (!button)
        return;
    logicMode = button->property("userData").toInt();
    SetLogicMode(logicMode);
}

void CustomLogicSettingWidget::onDeleteClicked()
{
    auto* button = qobject_cast<ZEVCustomPushButton*>(sender());
    QWidget* rowWidget = button ? button->parentWidget() : nullptr;
    if (!rowWidget || !rowList)
        return;
    // The row whose widget holds the button: a position can name another
    // row while the list is scrolled or not laid out yet.
    int row = -1;
    for (int i = 0; i < rowList->count() && row < 0; ++i)
        if (rowList->itemWidget(rowList->item(i)) == rowWidget)
            row = i;
    if (row < 0 || row >= logicRows.size())
        return;
    logicRows.removeAt(row);
    delete rowList->takeItem(row);
    rowWidget->deleteLater();
    FitRowList();
}

bool CustomLogicSettingWidget::SaveSettings()
{
    TqLoControlInterface* control = LogicControl();
    if (!control)
        return false;
    if (readSkipped &&
        ZEVCustomMessageBox::ask(this, tr("The camera's logic data could not be read. Overwrite it?"), tr("Prompt"), 3,
                                 QString()) != 1)
        return false;
    const TqLoControlInterface::Module module = control->FindModuleByName(kLogicModule);
    int mode = logicMode;
    if (!control->setOperatorExitedEditList(module.id, &mode, &logicRows)) {
        ZEVCustomMessageBox::warning(this, tr("Set logic data failed!"), tr("Alarm"), 3, QString());
        return false;
    }
    readSkipped = false;
    return true;
}

void CustomLogicSettingWidget::ConfirmSettings()
{
    if (!SaveSettings())
        return;
    // Again: a base-image run under way may have read the list before this write.
    bool again = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    ZEVCustomMainWindow::cOnOKClicked();
}

int CustomLogicSettingWidget::GetOutputState()
{
    TqLoControlInterface* control = LogicControl();
    if (!control)
        return OUTPUT_STATE_UNFINISHED;
    if (GetTestState() > 1)
        return GetTestState();
    bool complete = false;
    return control->GetModuleIntegrity(kLogicModule, &complete) && complete ? OUTPUT_STATE_FINISHED
                                                                           : OUTPUT_STATE_UNFINISHED;
}
