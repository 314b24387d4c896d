#include "BranchCtrConditionEditWindow.h"

#include <cstring>

#include <QCursor>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QTimer>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "BranchBaseImgInstance.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "SubscribeMenu.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {

constexpr const char* kSourceNode = "SINGLE_if_sub_status";
constexpr const char* kJudgeNode = "IfmoduleIfJudgeCondition";
constexpr const char* kFixtureNode = "IfmodulePriFixtureEnable";
// Module custom names travel in a 64-byte buffer.
constexpr int kCustomNameBuffer = 64;
constexpr int kLogoutCloseDelayMs = 100;
const QString kFontFamily = QStringLiteral("Microsoft YaHei");

TqLoControlInterface* ConditionControl()
{
    TqLoControlManager* manager = TqLoControlManager::Instance();
    return manager ? manager->FindControl(-1) : nullptr;
}

ZEVCustomLabel* SectionTitle(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFontFamily(kFontFamily);
    label->cSetFontSize(18);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->cSetFont(bold);
    label->cSetFontSize(18);
    label->cSetFontColor(QStringLiteral("#464B57"));
    return label;
}

ZEVCustomLabel* RowLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFontFamily(kFontFamily);
    label->cSetFontSize(14);
    label->cSetFontColor(QStringLiteral("#666666"));
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool IsEnglish()
{
    return ZEVCustom::language() != 0;
}

} // namespace

BranchCtrConditionEditWindow::BranchCtrConditionEditWindow(const TqLoToolBox::BaseToolInfo* tool, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_entries(std::make_unique<ENUM_NAME_VALUE_LIST>())
{
    if (tool)
        m_tool = *tool;
    std::memset(m_entries.get(), 0, sizeof *m_entries);
    setFixedSize(600, 395);
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#4A4F5C"));

    TqLoControlInterface* control = ConditionControl();
    if (!control || !control->SetCurrentModule(m_tool.nModuleID))
        return;
    CreateWidgets();
    if (!BuildSourceMenu())
        return;
    LoadConditionState();
    if (control->GetIntegerNodeValue(kFixtureNode, &m_fixtureValue, true) == false)
        m_fixtureValue = OXA_STRUCT_INTVALUE{};
    RetranslateUi();

    connect(m_nameEdit, &QLineEdit::editingFinished, this, &BranchCtrConditionEditWindow::OnCustomNameEditFinished);
    connect(m_editButton, &QPushButton::clicked, this, &BranchCtrConditionEditWindow::OnEditClicked);
    connect(m_sourceEdit, &ZEVCustomLineEdit::cSigSearchClicked, this, &BranchCtrConditionEditWindow::OnShowMenu);
    connect(m_sourceMenu, &QMenu::triggered, this, &BranchCtrConditionEditWindow::OnMenuSelect);
    connect(m_resultBox, QOverload<int>::of(&QComboBox::activated), this,
            &BranchCtrConditionEditWindow::OnConditionResChanged);
    ConnectFixture(true);
    // Every state change, also the one that puts a refused switch back.
    connect(m_fixtureCheck, &QCheckBox::stateChanged, this, &BranchCtrConditionEditWindow::ApplyFixtureVisibility);

    ListenRegistry::GetInstance()->Register(this, 1);
    m_registered = true;
    cSetEnableButtonBar(false);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
}

BranchCtrConditionEditWindow::~BranchCtrConditionEditWindow()
{
    if (m_registered)
        ListenRegistry::GetInstance()->Unregister(this);
}

void BranchCtrConditionEditWindow::CreateWidgets()
{
    auto* central = new ZEVCustomWidget(this);
    central->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    m_basicTitle = SectionTitle(central);
    m_nameLabel = RowLabel(central);
    m_nameEdit = new ZEVCustomLineEdit(central);
    m_nameEdit->setFixedSize(234, 32);
    m_conditionTitle = SectionTitle(central);
    m_ifLabel = RowLabel(central);
    m_sourceEdit = new ZEVCustomLineEdit(central);
    m_sourceEdit->setFixedSize(160, 32);
    m_sourceEdit->setReadOnly(true);
    m_sourceEdit->cSetEnableSearchButton(true);
    m_sourceEdit->cSetEnableIntoSelected(false);
    m_resultLabel = RowLabel(central);
    m_resultBox = new ZEVCustomComboBox(central);
    m_resultBox->setFixedSize(88, 32);
    m_runLabel = RowLabel(central);
    m_fixtureTitle = SectionTitle(central);
    m_enableFixtureLabel = RowLabel(central);
    m_enableFixtureLabel->setFixedWidth(380);
    m_fixtureCheck = new ZEVCustomCheckBox(central);
    m_fixtureCheck->setFixedSize(48, 28);
    m_fixtureLabel = RowLabel(central);
    m_fixtureLabel->setFixedWidth(380);
    m_editButton = new ZEVCustomPushButton(central);
    m_editButton->setFixedSize(72, 30);
    m_editButton->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_WhiteBakground"));
    m_sourceMenu = new ZEVCustomMenu(this, ZEVCustom::CommonStyle1);

    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(38, 38, 38, 38);
    column->setSpacing(15);
    column->addWidget(m_basicTitle);
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(m_nameLabel);
    nameRow->addSpacing(30);
    nameRow->addWidget(m_nameEdit);
    nameRow->addStretch();
    column->addLayout(nameRow);
    column->addWidget(m_conditionTitle);
    auto* conditionRow = new QHBoxLayout;
    conditionRow->setContentsMargins(0, 0, 0, 0);
    conditionRow->setSpacing(20);
    conditionRow->addWidget(m_ifLabel);
    conditionRow->addWidget(m_sourceEdit);
    conditionRow->addWidget(m_resultLabel);
    conditionRow->addWidget(m_resultBox);
    conditionRow->addWidget(m_runLabel);
    column->addLayout(conditionRow);
    column->addWidget(m_fixtureTitle);
    auto* fixtureRows = new QFormLayout;
    fixtureRows->setSpacing(10);
    fixtureRows->addRow(m_enableFixtureLabel, m_fixtureCheck);
    fixtureRows->addRow(m_fixtureLabel, m_editButton);
    column->addLayout(fixtureRows);
    column->addStretch();
    cSetCentralWidget(central);
}

bool BranchCtrConditionEditWindow::BuildSourceMenu()
{
    TqLoControlInterface* control = ConditionControl();
    QJsonObject sources;
    FeatureNameTable names;
    if (!control || !control->GetSubscribeSourceByID(QStringLiteral("int"), m_tool.nModuleID, &sources) ||
        !control->GetFeatureTranslate(&names))
        return false;
    FillModuleSubscribeMenu(m_menuStyle, sources, m_sourceMenu, names, IsEnglish(), false, false);
    return true;
}

void BranchCtrConditionEditWindow::LoadConditionState()
{
    TqLoControlInterface* control = ConditionControl();
    if (!control)
        return;
    IfModuleStatusMap& statuses = GetIfModuleStatusMap();
    auto entry = statuses.find(m_tool.nModuleID);
    const bool mapped = entry != statuses.end();

    QString reference;
    if (control->GetStringNodeValue(kSourceNode, &reference, nullptr, true)) {
        m_sourceReference = reference;
        if (mapped)
            entry->subStatus = reference;
    }
    auto entries = std::make_unique<ENUM_NAME_VALUE_LIST>();
    std::memset(entries.get(), 0, sizeof *entries);
    if (control->GetNodeEnumNameValue(kJudgeNode, entries.get())) {
        std::memcpy(m_entries.get(), entries.get(), sizeof *entries);
        if (mapped)
            entry->judgeConditionEntries = *entries;
    }
    OXA_STRUCT_ENUMVALUE value{};
    if (control->GetEnumNodeValue(kJudgeNode, &value, true)) {
        m_judgeValue = value;
        if (mapped)
            entry->judgeCondition = value;
    }
}

QString BranchCtrConditionEditWindow::DisplayName() const
{
    return ZEVCustom::language() == 0 ? m_tool.strDisplayNameCn : m_tool.strDisplayName;
}

void BranchCtrConditionEditWindow::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Edit"));
    if (!m_nameEdit)
        return;
    m_basicTitle->setText(tr("Basic Settings"));
    m_nameLabel->setText(tr("Custom Name"));
    m_conditionTitle->setText(tr("Condition"));
    m_ifLabel->setText(tr("If"));
    m_resultLabel->setText(tr("Result"));
    m_runLabel->setText(tr("Run Branch"));
    m_fixtureTitle->setText(tr("Fixture"));
    m_enableFixtureLabel->setText(tr("Enable Fixture"));
    m_fixtureLabel->setText(tr("Fixture"));
    m_editButton->setText(tr("Edit"));

    m_nameEdit->setText(m_tool.strCustomName.isEmpty() ? DisplayName() : m_tool.strCustomName);
    QString source = FindReferenceText(m_sourceReference, IsEnglish());
    if (source.isEmpty())
        source = m_sourceReference;
    m_sourceEdit->setText(source);
    m_sourceEdit->setCursorPosition(0);
    m_sourceEdit->setToolTip(source.toHtmlEscaped());

    m_resultBox->clear();
    const uint32_t count = qMin<uint32_t>(m_entries->count, OXA_JSON2UIXML_MAX_ENTRIES);
    for (uint32_t i = 0; i < count; ++i) {
        const QString name = TQRInterface::char2QString(m_entries->names[i], OXA_JSON2UIXML_NAME_SIZE, "UTF-8");
        m_resultBox->addItem(name, m_entries->values[i]);
        if (m_entries->values[i] == m_judgeValue.nCurValue)
            m_resultBox->setCurrentIndex(int(i));
    }
    const QSignalBlocker quiet(m_fixtureCheck);
    m_fixtureCheck->setChecked(m_fixtureValue.nCurValue != 0);
    ApplyFixtureVisibility();
}

void BranchCtrConditionEditWindow::ApplyFixtureVisibility()
{
    if (!m_fixtureCheck)
        return;
    const bool on = m_fixtureCheck->isChecked();
    m_fixtureLabel->setVisible(on);
    m_editButton->setVisible(on);
}

QString BranchCtrConditionEditWindow::FindReferenceText(const QString& reference, bool english) const
{
    return FindSubscribeReferenceText(m_sourceMenu, reference, english);
}

bool BranchCtrConditionEditWindow::ParseReference(const QString& reference, int* moduleId, QString* output)
{
    // "<id> <module>.<output>": the camera's own text is believed no further.
    const int blank = reference.indexOf(QLatin1Char(' '));
    const int dot = reference.indexOf(QLatin1Char('.'));
    if (blank <= 0 || dot < blank || dot == reference.size() - 1)
        return false;
    bool ok = false;
    const QStringRef digits = reference.leftRef(blank);
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > 0x7F)
            return false;
    const int id = digits.toInt(&ok);
    if (!ok)
        return false;
    *moduleId = id;
    *output = reference.mid(dot + 1);
    return true;
}

bool BranchCtrConditionEditWindow::WriteConditionSource(const QString& reference)
{
    TqLoControlInterface* control = ConditionControl();
    int publisher = 0;
    QString output;
    if (!control || !ParseReference(reference, &publisher, &output))
        return false;
    if (!control->SubscribeModule(m_tool.nModuleID, kSourceNode, publisher, output.toLocal8Bit().constData()) ||
        !control->SetStringNodeValue(kSourceNode, reference.toUtf8().constData())) {
        LOTQR_LOG(oxalog::Error, "Branch %d source %s Failed; error code : %x", m_tool.nModuleID,
                  reference.toUtf8().constData(), control->GetLastErrorCode());
        return false;
    }
    IfModuleStatusMap& statuses = GetIfModuleStatusMap();
    auto entry = statuses.find(m_tool.nModuleID);
    if (entry != statuses.end()) {
        entry->subStatus = reference;
        if (m_resultBox && m_resultBox->currentIndex() >= 0)
            entry->judgeCondition.nCurValue = m_resultBox->currentData().toUInt();
    }
    return true;
}

void BranchCtrConditionEditWindow::OnShowMenu()
{
    if (m_sourceMenu && !m_sourceMenu->actions().isEmpty())
        m_sourceMenu->popup(QCursor::pos());
}

void BranchCtrConditionEditWindow::OnMenuSelect(QAction* pAction)
{
    if (!pAction || !m_sourceMenu || !m_resultBox || !pAction->data().canConvert<ACTION_DATA>())
        return;
    const ACTION_DATA data = pAction->data().value<ACTION_DATA>();
    if (!WriteConditionSource(data.refName))
        return;
    m_chosenSource = pAction;
    m_sourceReference = data.refName;
    const QString shown = IsEnglish() ? data.refFirstName : data.refSecondName;
    m_sourceEdit->setText(shown);
    m_sourceEdit->setCursorPosition(0);
    m_sourceEdit->setToolTip(shown.toHtmlEscaped());
    emit SigUpdateBranchCondition();
}

void BranchCtrConditionEditWindow::OnConditionResChanged()
{
    TqLoControlInterface* control = ConditionControl();
    if (!control || !m_resultBox)
        return;
    bool ok = false;
    const QVariant data = m_resultBox->currentData();
    const int value = data.isValid() ? data.toInt(&ok) : -1;
    if (ok && value >= 0 && control->SetEnumNodeValue(kJudgeNode, unsigned(value))) {
        m_judgeValue.nCurValue = uint32_t(value);
        IfModuleStatusMap& statuses = GetIfModuleStatusMap();
        auto entry = statuses.find(m_tool.nModuleID);
        if (entry != statuses.end()) {
            QString reference;
            if (control->GetStringNodeValue(kSourceNode, &reference, nullptr, true))
                entry->subStatus = reference;
            entry->judgeCondition.nCurValue = uint32_t(value);
        }
    }
    emit SigUpdateBranchCondition();
}

void BranchCtrConditionEditWindow::ConnectFixture(bool connected)
{
    if (connected)
        connect(m_fixtureCheck, &QCheckBox::stateChanged, this, &BranchCtrConditionEditWindow::OnPosCorrectionChanged);
    else
        disconnect(m_fixtureCheck, &QCheckBox::stateChanged, this,
                   &BranchCtrConditionEditWindow::OnPosCorrectionChanged);
}

void BranchCtrConditionEditWindow::OnPosCorrectionChanged()
{
    TqLoControlInterface* control = ConditionControl();
    if (!control || !m_fixtureCheck)
        return;
    const bool on = m_fixtureCheck->isChecked();
    if (control->SetIntegerNodeValue(kFixtureNode, on ? 1 : 0)) {
        m_fixtureValue.nCurValue = on ? 1 : 0;
        return;
    }
    ConnectFixture(false);
    m_fixtureCheck->setChecked(!on);
    ConnectFixture(true);
    ZEVCustomMessageBox::error(this, control->GetLastErrorString(), tr("Prompt"), 1);
}

void BranchCtrConditionEditWindow::OnCustomNameEditFinished()
{
    TqLoControlInterface* control = ConditionControl();
    if (!control || !m_nameEdit)
        return;
    const QString current = m_tool.strCustomName.isEmpty() ? DisplayName() : m_tool.strCustomName;
    const QString wanted = m_nameEdit->text().trimmed();
    if (wanted == current)
        return;
    char buffer[kCustomNameBuffer];
    TQRInterface::string2Char(wanted, buffer, sizeof buffer, "UTF-8");
    if (!control->SetModuleCustomName(m_tool.nModuleID, buffer)) {
        LOTQR_LOG(oxalog::Error, "SetModuleCustomName %d Failed; error code : %x", m_tool.nModuleID,
                  control->GetLastErrorCode());
        m_nameEdit->setText(current);
        return;
    }
    const QString written = TQRInterface::char2QString(buffer, -1, "UTF-8");
    emit SigNameChanged(written);
    m_nameEdit->setText(written.isEmpty() ? DisplayName() : written);
}

void BranchCtrConditionEditWindow::OnEditClicked()
{
    TqLoControlInterface* control = ConditionControl();
    if (!control || !control->SetCurrentModule(m_tool.nModuleID))
        return;
    hide();
    BranchBaseImgInstance::GetInstance()->Open(m_tool.nModuleID, this);
    m_reopen = true;
}

void BranchCtrConditionEditWindow::notify(int msg, void*)
{
    if (msg != NOTIFY_CAMERA_LOGGED_OUT && msg != NOTIFY_RUN_PAGE_SHOWN)
        return;
    BranchBaseImgInstance::GetInstance()->CloseDialog();
    // After the broadcast; the timer dies with the dialog.
    QTimer::singleShot(kLogoutCloseDelayMs, this, [this] {
        m_reopen = false;
        close();
    });
}

void BranchCtrConditionEditWindow::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_registered)
        RetranslateUi();
}

void BranchCtrConditionEditWindow::showEvent(QShowEvent* event)
{
    ApplyFixtureVisibility();
    ZEVCustomMainWindow::showEvent(event);
}
