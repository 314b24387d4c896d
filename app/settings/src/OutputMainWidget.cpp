#include "OutputMainWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "CustomLogicSettingWidget.h"
#include "ElidedText.h"
#include "ListenRegistry.h"
#include "OutputEditTool.h"
#include "OutputInfoWidget.h"
#include "OutputParamWidget.h"
#include "OutputState.h"
#include "OxaCamDefine.h"
#include "OxaJson2UiXml.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoResultRecords.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"
#include "ZevTools.h"

namespace {

TqLoControlInterface* OutputControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

// The outputs' modules and switches, in the page's output order.
struct OutputModule {
    const char* module;
    const char* enableNode; // none for the project result: its logic type decides
};
const OutputModule kOutputs[] = {
    {"logic", nullptr},
    {"format", "FormatEnable"},
    {"saveimage", "saveimage_enable"},
    {"iomodule", "iomodule_enable"},
};

constexpr int kCustomLogic = 3;
const char* const kLogicType = "LogicType";
const char* const kScheduledEnable = "LoScheduledTransEnable";
const char* const kScheduledTime = "LoScheduledTransTime";

ZEVCustomLabel* TitleLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFontColor(QStringLiteral("#F5F5F5"));
    QFont font = label->font();
    font.setPixelSize(18);
    font.setWeight(75);
    label->cSetFont(font);
    label->setFixedHeight(32);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

ZEVCustomPushButton* EditButtonOf(QWidget* parent, int style)
{
    auto* button = new ZEVCustomPushButton(parent, style);
    button->cSetFontColor(QStringLiteral("#FFFFFF"));
    button->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
    button->setFixedSize(68, 28);
    button->hide();
    return button;
}

// A row: the left control, a stretch and the right control.
QHBoxLayout* Row(QWidget* left, QWidget* right, int top)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, top, 0, 0);
    row->addWidget(left, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(right);
    return row;
}

} // namespace

OutputMainWidget::OutputMainWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    CreateControls();
    LayOut();
    Connect();
    RetranslateUi();
    ListenRegistry::GetInstance()->Register(this, 1);
    m_registered = true;
}

OutputMainWidget::~OutputMainWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void OutputMainWidget::CreateControls()
{
    m_scheduledTitle = TitleLabel(this);
    m_scheduledSwitch = new ZEVCustomCheckBox(this, 4);
    m_delayLabel = new ZEVCustomLabel(this);
    m_delayLabel->cSetFontColor(QStringLiteral("#E0E0E0"));
    m_delayLabel->cSetFontSize(14);
    m_delayLabel->setFixedHeight(32);
    m_delayLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_delay = new ZEVCustomSliderSpinBox(this, 2);
    m_delay->setFixedHeight(32);
    m_delay->cSetRange(10, 1000000);
    m_delay->getSpinBox()->setFixedWidth(90);
    m_logicTitle = TitleLabel(this);
    m_logicType = new ZEVCustomComboBox(this, 1);
    m_logicType->cSetFontColor(QStringLiteral("#E6E6E6"));
    m_logicType->cSetFontSize(14);
    m_logicType->setFixedSize(227, 32);
    m_logicInfo = new OutputInfoWidget(this);
    m_logicInfo->hide();
    m_logicEdit = EditButtonOf(this, 0);
    m_saveImageBlock = new QWidget(this);
    m_saveImageTitle = TitleLabel(m_saveImageBlock);
    m_saveImageSwitch = new ZEVCustomCheckBox(m_saveImageBlock, 4);
    m_saveImageInfo = new OutputInfoWidget(m_saveImageBlock);
    m_saveImageInfo->hide();
    m_saveImageEdit = EditButtonOf(m_saveImageBlock, 2);
    m_formatTitle = TitleLabel(this);
    m_formatSwitch = new ZEVCustomCheckBox(this, 4);
    m_formatInfo = new OutputInfoWidget(this);
    m_formatInfo->hide();
    m_formatEdit = EditButtonOf(this, 3);
    m_ioTitle = TitleLabel(this);
    m_ioSwitch = new ZEVCustomCheckBox(this, 4);
    m_ioInfo = new OutputInfoWidget(this);
    m_ioInfo->hide();
    m_ioEdit = EditButtonOf(this, 3);
    // Under each state: why its last run failed, in one line.
    for (int i = 0; i < OUT_COUNT; ++i)
        m_reasons[i] = NewElidedLine(i == OUT_SAVE_IMAGE ? m_saveImageBlock : this, 13, QStringLiteral("#FF8A8A"));
}

void OutputMainWidget::LayOut()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(24, 0, 24, 0);
    column->addLayout(Row(m_logicTitle, m_logicType, 16));
    column->addLayout(Row(m_logicInfo, m_logicEdit, 12));
    column->addWidget(m_reasons[OUT_LOGIC]);
    column->addSpacing(12);
    column->addLayout(Row(m_scheduledTitle, m_scheduledSwitch, 16));
    auto* delayRow = new QHBoxLayout();
    delayRow->addWidget(m_delayLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    delayRow->addWidget(m_delay);
    column->addLayout(delayRow);
    column->addSpacing(12);
    auto* saveImage = new QVBoxLayout(m_saveImageBlock);
    saveImage->setSpacing(0);
    saveImage->setContentsMargins(0, 0, 0, 0);
    saveImage->addLayout(Row(m_saveImageTitle, m_saveImageSwitch, 40));
    saveImage->addLayout(Row(m_saveImageInfo, m_saveImageEdit, 12));
    saveImage->addWidget(m_reasons[OUT_SAVE_IMAGE]);
    column->addWidget(m_saveImageBlock);
    column->addLayout(Row(m_formatTitle, m_formatSwitch, 40));
    column->addLayout(Row(m_formatInfo, m_formatEdit, 12));
    column->addWidget(m_reasons[OUT_FORMAT]);
    column->addLayout(Row(m_ioTitle, m_ioSwitch, 40));
    column->addLayout(Row(m_ioInfo, m_ioEdit, 12));
    column->addWidget(m_reasons[OUT_IO]);
    column->addStretch();
}

void OutputMainWidget::Connect()
{
    connect(m_logicEdit, &QPushButton::clicked, this, &OutputMainWidget::OnBtnSchemeResultEditClick);
    connect(m_saveImageEdit, &QPushButton::clicked, this, &OutputMainWidget::OnBtnSaveImageEditClick);
    connect(m_formatEdit, &QPushButton::clicked, this, &OutputMainWidget::OnBtnOutputInfoEditClick);
    connect(m_ioEdit, &QPushButton::clicked, this, &OutputMainWidget::OnBtnIOOutputEditClick);
    connect(this, &OutputMainWidget::SigModuleState, this, &OutputMainWidget::OnSigModuleState);
    AttachHandlers();
    // The logic type is connected once its entries are filled.
    disconnect(m_logicType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &OutputMainWidget::OnCbxSchemeResultChanged);
}

void OutputMainWidget::AttachHandlers()
{
    DetachHandlers();
    connect(m_logicType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OutputMainWidget::OnCbxSchemeResultChanged);
    connect(m_saveImageSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnSaveImageStateChanged);
    connect(m_formatSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnOutputInfoStateChanged);
    connect(m_ioSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnIOOutputStateChanged);
    connect(m_scheduledSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnTimingoutStateChanged);
    connect(m_delay, &ZEVCustomSliderSpinBox::sigReleaseValueChanged, this, &OutputMainWidget::OnTimingoutTimeChanged);
}

void OutputMainWidget::DetachHandlers()
{
    disconnect(m_logicType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &OutputMainWidget::OnCbxSchemeResultChanged);
    disconnect(m_saveImageSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnSaveImageStateChanged);
    disconnect(m_formatSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnOutputInfoStateChanged);
    disconnect(m_ioSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnIOOutputStateChanged);
    disconnect(m_scheduledSwitch, &QCheckBox::stateChanged, this, &OutputMainWidget::OnTimingoutStateChanged);
    disconnect(m_delay, &ZEVCustomSliderSpinBox::sigReleaseValueChanged, this,
               &OutputMainWidget::OnTimingoutTimeChanged);
}

OutputInfoWidget* OutputMainWidget::Indicator(Output output) const
{
    OutputInfoWidget* const indicators[OUT_COUNT] = {m_logicInfo, m_formatInfo, m_saveImageInfo, m_ioInfo};
    return indicators[output];
}

ZEVCustomPushButton* OutputMainWidget::EditButton(Output output) const
{
    ZEVCustomPushButton* const buttons[OUT_COUNT] = {m_logicEdit, m_formatEdit, m_saveImageEdit, m_ioEdit};
    return buttons[output];
}

ZEVCustomCheckBox* OutputMainWidget::Switch(Output output) const
{
    ZEVCustomCheckBox* const switches[OUT_COUNT] = {nullptr, m_formatSwitch, m_saveImageSwitch, m_ioSwitch};
    return switches[output];
}

int OutputMainWidget::RememberedState(const QString& moduleName) const
{
    for (int i = 0; i < OUT_COUNT; ++i)
        if (moduleName == QLatin1String(kOutputs[i].module))
            return m_states[i];
    return OUTPUT_STATE_NONE;
}

void OutputMainWidget::ShowState(Output output, int state, bool remember, const ModuleStatusTexts& reason)
{
    if (remember)
        m_states[output] = state;
    Indicator(output)->SetState(state);
    m_reasonTexts[output] = reason;
    ShowReason(output);
}

void OutputMainWidget::ShowReason(Output output)
{
    const QString text = m_reasonTexts[output].Text();
    ZEVCustomLabel* line = m_reasons[output];
    ShowElided(line, text);
    Indicator(output)->setToolTip(text);
    line->setVisible(!text.isEmpty() && Indicator(output)->isVisibleTo(line->parentWidget()));
}

void OutputMainWidget::ReadIntegrity(Output output)
{
    TqLoControlInterface* control = OutputControl();
    bool complete = false;
    if (control && control->GetModuleIntegrity(QLatin1String(kOutputs[output].module), &complete))
        ShowState(output, complete ? OUTPUT_STATE_FINISHED : OUTPUT_STATE_UNFINISHED, true);
}

void OutputMainWidget::ShowLogicRow(int logicType)
{
    m_logicInfo->setVisible(logicType == kCustomLogic);
    m_logicEdit->setVisible(logicType == kCustomLogic);
    ShowReason(OUT_LOGIC);
}

void OutputMainWidget::LoadSwitch(Output output)
{
    TqLoControlInterface* control = OutputControl();
    bool on = false;
    if (control->GetModuleBoolNodeValue(QLatin1String(kOutputs[output].module),
                                        QLatin1String(kOutputs[output].enableNode), &on)) {
        Switch(output)->setChecked(on);
        Indicator(output)->setVisible(on);
        EditButton(output)->setVisible(on);
    }
    ReadIntegrity(output);
    ShowReason(output);
}

void OutputMainWidget::LoadOutputState()
{
    RetranslateUi();
    TqLoControlInterface* control = OutputControl();
    if (!control)
        return;
    DetachHandlers();
    _OXA_STRUCT_ENUMVALUE_ type{};
    if (control->GetModuleEnumNodeValue(QStringLiteral("logic"), QLatin1String(kLogicType), &type)) {
        m_logicType->setCurrentIndex(int(type.nCurValue) - 1);
        ShowLogicRow(int(type.nCurValue));
    }
    ReadIntegrity(OUT_LOGIC);
    LoadSwitch(OUT_FORMAT);
    LoadSwitch(OUT_IO);
    // The VK210E family's image saving is not read (nor its module added):
    // its row is not shown rather than showing a state the camera may not hold.
    const bool saveImageRead = !TqLoControlInterface::IsSeries210EFamily(control->GetDeviceSeries());
    m_saveImageBlock->setVisible(saveImageRead);
    if (saveImageRead)
        LoadSwitch(OUT_SAVE_IMAGE);
    bool scheduled = false;
    if (control->GetBoolNodeValue(kScheduledEnable, &scheduled, true)) {
        m_scheduledSwitch->setChecked(scheduled);
        m_delay->setEnabled(scheduled);
    }
    ReadDelay(control);
    AttachHandlers();
}

void OutputMainWidget::ReadDelay(TqLoControlInterface* control)
{
    _OXA_STRUCT_INTVALUE_ delay{};
    if (control->GetIntegerNodeValue(kScheduledTime, &delay, true)) {
        m_delay->cSetRange(delay.nMin, delay.nMax);
        m_delay->cSetInc(delay.nInc);
        m_delay->cSetValue(delay.nCurValue);
    }
}

void OutputMainWidget::RetranslateUi()
{
    m_scheduledTitle->setText(tr("Enable Scheduled Output"));
    m_delayLabel->setText(tr("Output After (ms)"));
    m_logicTitle->setText(tr("Project Results"));
    m_saveImageTitle->setText(tr("Save Image"));
    m_formatTitle->setText(tr("Tool Results"));
    m_ioTitle->setText(tr("I/O"));
    for (ZEVCustomPushButton* button : {m_logicEdit, m_saveImageEdit, m_formatEdit, m_ioEdit})
        button->setText(tr("Edit"));
    for (int i = 0; i < OUT_COUNT; ++i) {
        Indicator(Output(i))->SetState(m_states[i]);
        ShowReason(Output(i));
    }
    FillLogicTypes();
}

void OutputMainWidget::FillLogicTypes()
{
    TqLoControlInterface* control = OutputControl();
    QMap<QString, QStringList> names;
    if (!control || !control->GetFeatureTranslate(&names) || names.isEmpty())
        return;
    const int index = m_logicType->currentIndex();
    const bool connected = disconnect(m_logicType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                      &OutputMainWidget::OnCbxSchemeResultChanged);
    m_logicType->clear();
    auto entries = std::make_unique<ENUM_NAME_VALUE_LIST>();
    if (control->GetNodeEnumNameValue(kLogicType, entries.get())) {
        const bool chinese = TQRInterface::language() == QLatin1String("CH");
        for (unsigned i = 0; i < entries->count && i < OXA_JSON2UIXML_MAX_ENTRIES; ++i) {
            const QString name = QString::fromUtf8(entries->names[i]);
            const QStringList texts = names.value(name);
            // An entry without display texts shows its symbolic name.
            QString text = texts.value(chinese && texts.size() >= 2 ? 1 : 0);
            if (text.isEmpty())
                text = name;
            m_logicType->addItem(text, entries->values[i]);
        }
    }
    m_logicType->setCurrentIndex(index);
    if (connected)
        connect(m_logicType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &OutputMainWidget::OnCbxSchemeResultChanged);
}

void OutputMainWidget::OnCbxSchemeResultChanged(int index)
{
    TqLoControlInterface* control = OutputControl();
    if (!control)
        return;
    int value = m_logicType->itemData(index).toInt();
    if (!control->SetModuleEnumNodeValue(QStringLiteral("logic"), QLatin1String(kLogicType), unsigned(value))) {
        ZEVCustomMessageBox::warning(this, tr("Set Logic Type failed"), tr("Alarm"), 3, QString());
        _OXA_STRUCT_ENUMVALUE_ type{};
        if (control->GetModuleEnumNodeValue(QStringLiteral("logic"), QLatin1String(kLogicType), &type)) {
            const QSignalBlocker blocker(m_logicType);
            m_logicType->setCurrentIndex(int(type.nCurValue) - 1);
            value = m_logicType->currentData().toInt();
        }
    }
    ShowLogicRow(value);
    ReadIntegrity(OUT_LOGIC);
}

void OutputMainWidget::SwitchChanged(Output output, int nState)
{
    TqLoControlInterface* control = OutputControl();
    if (!control)
        return;
    if (!control->SetModuleBoolNodeValue(QLatin1String(kOutputs[output].module),
                                         QLatin1String(kOutputs[output].enableNode), nState == Qt::Checked)) {
        ShowState(output, OUTPUT_STATE_NG, false);
        return;
    }
    ReadIntegrity(output);
    Indicator(output)->setVisible(Switch(output)->isChecked());
    EditButton(output)->setVisible(Switch(output)->isChecked());
    ShowReason(output);
}

void OutputMainWidget::OnSaveImageStateChanged(int nState) { SwitchChanged(OUT_SAVE_IMAGE, nState); }
void OutputMainWidget::OnOutputInfoStateChanged(int nState) { SwitchChanged(OUT_FORMAT, nState); }
void OutputMainWidget::OnIOOutputStateChanged(int nState) { SwitchChanged(OUT_IO, nState); }

void OutputMainWidget::OnTimingoutStateChanged(int nState)
{
    TqLoControlInterface* control = OutputControl();
    if (control && control->SetBoolNodeValue(kScheduledEnable, nState == Qt::Checked))
        m_delay->setEnabled(nState == Qt::Checked);
}

void OutputMainWidget::OnTimingoutTimeChanged()
{
    TqLoControlInterface* control = OutputControl();
    if (!control || control->SetIntegerNodeValue(kScheduledTime, m_delay->cGetValue()))
        return;
    ZEVCustomMessageBox::warning(this, tr("Set Output After failed"), tr("Alarm"), 3, QString());
    ReadDelay(control);
}

namespace {
// What an editor leaves: its output's state (-1 when the editor was
// destroyed while it ran) and, for an NG one, why.
struct EditorOutcome {
    int state = -1;
    ModuleStatusTexts reason;
};

// Runs one editor over the wizard and answers what it leaves.
template <typename Editor, typename... Args>
EditorOutcome RunOutputEditor(Args&&... args)
{
    QPointer<Editor> editor = new Editor(std::forward<Args>(args)...);
    editor->exec();
    if (!editor)
        return {};
    EditorOutcome outcome{editor->GetOutputState(), {}};
    if (outcome.state == OUTPUT_STATE_NG)
        outcome.reason = editor->GetTestReason();
    editor->deleteLater();
    return outcome;
}
} // namespace

void OutputMainWidget::RunEditor(Output output)
{
    EditorOutcome outcome;
    if (output == OUT_LOGIC)
        outcome = RunOutputEditor<CustomLogicSettingWidget>(this);
    else if (output == OUT_FORMAT)
        outcome = RunOutputEditor<OutputEditTool>(this);
    else
        outcome = RunOutputEditor<OutputParamWidget>(this, QLatin1String(kOutputs[output].module));
    if (outcome.state >= 0)
        ShowState(output, outcome.state, true, outcome.reason);
}

void OutputMainWidget::OnBtnSchemeResultEditClick() { RunEditor(OUT_LOGIC); }
void OutputMainWidget::OnBtnSaveImageEditClick() { RunEditor(OUT_SAVE_IMAGE); }
void OutputMainWidget::OnBtnOutputInfoEditClick() { RunEditor(OUT_FORMAT); }
void OutputMainWidget::OnBtnIOOutputEditClick() { RunEditor(OUT_IO); }

void OutputMainWidget::OnSigModuleState(QString strModuleName, int nState, QString reasonEn, QString reasonCn)
{
    for (int i = 0; i < OUT_COUNT; ++i)
        if (strModuleName == QLatin1String(kOutputs[i].module))
            ShowState(Output(i), nState ? OUTPUT_STATE_OK : OUTPUT_STATE_NG, true, {reasonEn, reasonCn});
}

void OutputMainWidget::notify(int msg, void* arg)
{
    if (msg == NOTIFY_LOGIN_DONE) {
        m_saveImageBlock->setVisible(true);
        return;
    }
    if (msg != NOTIFY_LOHEME_RESULT || !arg)
        return;
    for (const MODULE_RESULT& module : static_cast<const SOLUTION_RESULT*>(arg)->vecModuleResult)
        for (const OutputModule& output : kOutputs)
            if (module.strModuleName == QLatin1String(output.module)) {
                const ModuleStatusTexts reason = ModuleFailureReason(module);
                emit SigModuleState(module.strModuleName, module.nResultStatus, reason.english, reason.chinese);
            }
}

void OutputMainWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomWidget::changeEvent(event);
}
