#include "SchemeSwitchCfgWidget.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QRegExpValidator>
#include <QThread>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <memory>
#include <new>

#include "EventLoopWait.h"
#include "OxaJson2UiXml.h"
#include "OxaLog.h"
#include "SchemeLook.h"
#include "SchemeNames.h"
#include "SwitchLineCfgRefreshThread.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMessageBox.h"
#include "ZevTools.h"

namespace {
const char* const kModeNode = "SolutionSwitchMode";
// The strings the dialog accepts: 1 to 58 characters of the scheme name
// rule, and %.
const QString kStringPattern = QStringLiteral(u"[\u4e00-\u9fa5a-zA-Z0-9_.!@#%^\\-_=+,]{1,58}");

TqLoControlInterface* FindSwitchCamera(int cameraId)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(cameraId) : nullptr;
}

ZEVCustomLabel* MakeLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFontSize(14);
    label->cSetFontColor(SchemeLook::kLabelText);
    label->setFixedHeight(32);
    return label;
}
} // namespace

SchemeSwitchCfgWidget::SchemeSwitchCfgWidget(int cameraId, const QString& schemeName,
                                             const SCHEME_SWITCH_PARAMS& params, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_cameraId(cameraId), m_schemeName(schemeName), m_params(params)
{
    RegisterSchemeMetaTypes();
    if (!InitUi())
        return;
    cEnableDefualtShadow(true);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("SchemeSwitchCfgWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
}

SchemeSwitchCfgWidget::~SchemeSwitchCfgWidget() = default;

bool SchemeSwitchCfgWidget::InitUi()
{
    auto* body = SchemeLook::MakeBody(this);
    body->setFixedSize(418, 180);
    m_modeLabel = MakeLabel(body);
    m_sourceLabel = MakeLabel(body);
    m_switchStringLabel = MakeLabel(body);
    m_returnStringLabel = MakeLabel(body);
    m_modeBox = new ZEVCustomComboBox(body);
    m_sourceBox = new ZEVCustomComboBox(body);
    m_switchString = new ZEVCustomLineEdit(body);
    m_returnString = new ZEVCustomLineEdit(body);
    auto* validator =
        new QRegExpValidator(QRegExp(kStringPattern, Qt::CaseSensitive, QRegExp::RegExp), body);
    for (QWidget* field : std::initializer_list<QWidget*>{m_modeBox, m_sourceBox, m_switchString, m_returnString})
        field->setFixedSize(234, 32);
    m_switchString->setValidator(validator);
    m_returnString->setValidator(validator);
    m_lineThread = new SwitchLineCfgRefreshThread(m_cameraId, this);

    if (!connect(m_modeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                 &SchemeSwitchCfgWidget::OnSwitchModeChanged)
        || !connect(m_sourceBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &SchemeSwitchCfgWidget::OnSwitchSourceChanged)
        || !connect(m_lineThread, &SwitchLineCfgRefreshThread::SigSwitchLineCfgRefreshThreadEnd, this,
                    &SchemeSwitchCfgWidget::OnSigSwitchLineCfgRefreshThreadEnd))
        return false;

    auto* column = new QVBoxLayout(body);
    const std::pair<QWidget*, QWidget*> rows[] = {{m_modeLabel, m_modeBox},
                                                  {m_sourceLabel, m_sourceBox},
                                                  {m_switchStringLabel, m_switchString},
                                                  {m_returnStringLabel, m_returnString}};
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        line->addWidget(row.first);
        line->addStretch();
        line->addWidget(row.second);
        column->addLayout(line);
    }
    column->addStretch();
    cSetCentralWidget(body);
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetButtons(OkButton | CancelButton);
    cSetStrechEdges(0);
    cSetEnableButtonBar(true);
    RetranslateUi();

    FillModes();
    m_lineThread->start(QThread::InheritPriority);
    const int index = m_params.bSwitchDiFlag ? 0 : m_params.bSwitchCommFlag ? 1 : 2;
    m_modeBox->setCurrentIndex(index);
    UpdateModeRows();
    m_switchString->setText(m_params.strSwitchString);
    m_returnString->setText(m_params.strSwitchRetVal);
    return true;
}

void SchemeSwitchCfgWidget::FillModes()
{
    TqLoControlInterface* control = FindSwitchCamera(m_cameraId);
    if (!control)
        return;
    auto entries = std::make_unique<ENUM_NAME_VALUE_LIST>();
    if (!control->GetNodeEnumNameValue(kModeNode, entries.get()))
        return;
    QMap<QString, QStringList> texts;
    control->GetFeatureTranslate(&texts);
    const bool english = TQRInterface::language() == QLatin1String("ENG");
    const uint32_t count = std::min<uint32_t>(entries->count, OXA_JSON2UIXML_MAX_ENTRIES);
    for (uint32_t i = 0; i < count; ++i) {
        const QString name =
            TQRInterface::char2QString(entries->names[i], OXA_JSON2UIXML_NAME_SIZE, "UTF-8").remove(QLatin1Char(' '));
        const QStringList translated = texts.value(name);
        const QString shown = translated.size() > 1 ? translated.at(english ? 0 : 1) : name;
        m_modeBox->addItem(shown, int(entries->values[i]));
    }
}

void SchemeSwitchCfgWidget::OnSwitchModeChanged(int nIndex)
{
    m_mode = m_modeBox->itemData(nIndex).toInt();
    UpdateModeRows();
}

void SchemeSwitchCfgWidget::UpdateModeRows()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_sourceLabel, m_sourceBox, m_switchStringLabel, m_switchString,
                                                     m_returnStringLabel, m_returnString})
        w->hide();
    if (m_mode == SwitchByString) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_switchStringLabel, m_switchString, m_returnStringLabel,
                                                         m_returnString})
            w->show();
    } else if (m_mode == SwitchByLine) {
        m_sourceLabel->show();
        m_sourceBox->show();
    }
}

void SchemeSwitchCfgWidget::OnSwitchSourceChanged(int nIndex)
{
    Q_UNUSED(nIndex);
    m_source = m_sourceBox->currentText();
}

void SchemeSwitchCfgWidget::OnSigSwitchLineCfgRefreshThreadEnd(QStringList strSwitchLineCfg)
{
    m_sourceBox->addItems(strSwitchLineCfg);
    const int index = m_sourceBox->findText(m_params.strSwitchLineCfg, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_sourceBox->setCurrentIndex(index);
}

void SchemeSwitchCfgWidget::cOnOKClicked()
{
    // One procedure at a time; closing waits for it.
    if (m_busy)
        return;
    Request request;
    request.mode = m_mode;
    request.source = m_source;
    request.switchString = m_switchString->text();
    request.returnString = m_returnString->text();
    request.params = m_params;
    m_busy = true;
    ZEVCustomLoadingDialog::showLoading(tr("Auto-Switch Setting..."), 0);
    QFuture<Outcome> done = QtConcurrent::run([this, request] { return OnOKProc(request); });
    lotqr::WaitWithEvents(done);
    ZEVCustomLoadingDialog::hideLoading(0);
    const Outcome outcome = done.result();
    m_busy = false;
    if (!outcome.error.isEmpty()) {
        ZEVCustomMessageBox::error(this, outcome.error, tr("Prompt"));
        if (m_closeWhenIdle)
            close();
        return;
    }
    m_params = outcome.params;
    emit SigUpdateSchemeSwitchParams(m_schemeName, QVariant::fromValue(m_params));
    ZEVCustomMainWindow::cOnOKClicked();
}

SchemeSwitchCfgWidget::Outcome SchemeSwitchCfgWidget::OnOKProc(const Request& request) const
{
    Outcome outcome{QString(), request.params};
    const QString failed = tr("Set Solution SwitchConfig Failed");
    TqLoControlInterface* control = FindSwitchCamera(m_cameraId);
    if (!control) {
        outcome.error = failed;
        return outcome;
    }
    if (!control->SetEnumNodeValue(kModeNode, unsigned(request.mode))) {
        const QString text = control->GetLastErrorString();
        outcome.error = text.isEmpty() ? failed : text;
        return outcome;
    }
    SCHEME_SWITCH_PARAMS& p = outcome.params;
    switch (request.mode) {
    case SwitchOff:
        p.bSwitchCommFlag = false;
        p.bSwitchDiFlag = false;
        break;
    case SwitchByString: {
        p.bSwitchCommFlag = true;
        p.bSwitchDiFlag = false;
        if (request.switchString.isEmpty()) {
            outcome.error = tr("Communication string can't be empty!");
            return outcome;
        }
        if (request.returnString.isEmpty()) {
            outcome.error = tr("Switch return string can't be empty!");
            return outcome;
        }
        const QString switchString = TQRInterface::cutString(request.switchString, kSwitchStringBytes, "UTF-8");
        if (!control->SetQStringNodeValue("SolutionSwitchString", switchString)) {
            outcome.error = tr("Set switch string failed: %1").arg(control->GetLastErrorString());
            return outcome;
        }
        p.strSwitchString = switchString;
        const QString returnString = TQRInterface::cutString(request.returnString, kSwitchStringBytes, "UTF-8");
        if (!control->SetQStringNodeValue("SolutionSwitchRetString", returnString)) {
            outcome.error = tr("Set return string failed: %1").arg(control->GetLastErrorString());
            return outcome;
        }
        p.strSwitchRetVal = returnString;
        break;
    }
    case SwitchByLine:
        p.bSwitchCommFlag = false;
        p.bSwitchDiFlag = true;
        if (!control->SetStringNodeValue("SolutionDISwitchSrcCfg", request.source.toUtf8().constData())) {
            outcome.error = tr("Set IO failed: %1").arg(control->GetLastErrorString());
            return outcome;
        }
        p.strSwitchLineCfg = request.source;
        break;
    default:
        break;
    }
    if (!control->SwitchSolutionParam(SchemeNameBuffer(m_schemeName).bytes)) {
        LOTQR_LOG(oxalog::Error, "Set Solution SwitchConfig Failed %s",
                  control->GetLastErrorString().toLocal8Bit().constData());
        outcome.error = failed;
    }
    return outcome;
}

void SchemeSwitchCfgWidget::cOnCancelClicked()
{
    if (m_busy) {
        m_closeWhenIdle = true;
        return;
    }
    ZEVCustomMainWindow::cOnCancelClicked();
}

void SchemeSwitchCfgWidget::CloseWhenIdle()
{
    if (m_busy)
        m_closeWhenIdle = true;
    else
        close();
}

void SchemeSwitchCfgWidget::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        m_closeWhenIdle = true;
        event->ignore();
        return;
    }
    ZEVCustomMainWindow::closeEvent(event);
}

void SchemeSwitchCfgWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cOnOKClicked();
        event->accept();
        return;
    }
    ZEVCustomMainWindow::keyPressEvent(event);
}

void SchemeSwitchCfgWidget::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void SchemeSwitchCfgWidget::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Project Auto-Switch Settings"));
    m_modeLabel->setText(tr("Mode"));
    m_sourceLabel->setText(tr("I/O Trigger Source"));
    m_switchStringLabel->setText(tr("Communication String"));
    m_returnStringLabel->setText(tr("Switch Return String"));
}
