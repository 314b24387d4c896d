#include "TqLoScriptParamWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "SubscribeMenu.h"
#include "TqLoLogicValues.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoResultRecords.h"
#include "TqLoScriptCodeWindows.h"
#include "TqLoScriptResultText.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {
constexpr int kScriptExtraHeight = 152;
constexpr int kScriptOperationInputs = 1;
constexpr int kScriptOperationOutputs = 2;
constexpr int kScriptOperationCode = 3;
constexpr int kScriptFreshRead = 1;
constexpr char kInputResult[] = "InputResult";
constexpr char kOutputResult[] = "OutputResult";
} // namespace

TqLoScriptParamWidget::TqLoScriptParamWidget(Node* node, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(node, bDarkStyle, parent),
      pValue(node ? node->valueAs<ScriptParamValue>() : nullptr),
      strMenuStyle(this->bDarkStyle ? QStringLiteral("LO_Menu_DarkBlack") : QStringLiteral("LO_Menu_GrayWhite")),
      names(std::make_shared<QSet<QString>>()),
      pCodeWindow(new TqLoScriptCodeWindows(this))
{
    connect(pCodeWindow->SaveButton(), &QPushButton::clicked, this, &TqLoScriptParamWidget::OnSaveCodeClicked);
}

TqLoScriptParamWidget::~TqLoScriptParamWidget()
{
    if (pCodeWindow)
        pCodeWindow->deleteLater();
}

QMap<QString, QString> TqLoScriptParamWidget::ParseResultText(const QString& text)
{
    return ParseScriptResultText(text);
}

int TqLoScriptParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pInputTitle = CreateTitleLabel(this, bDarkStyle);
    pOutputTitle = CreateTitleLabel(this, bDarkStyle);
    const QString buttonStyle = bDarkStyle ? QStringLiteral("LO_Btn_Gray_Main") : QStringLiteral("LO_Btn_Orangle_Main");
    pInputEditButton = new ZEVCustomPushButton(this);
    pOutputEditButton = new ZEVCustomPushButton(this);
    for (ZEVCustomPushButton* b : {pInputEditButton, pOutputEditButton}) {
        b->cSetStyleSelector(buttonStyle);
        b->setFixedSize(68, 28);
    }
    pInputList = new TqLoScriptVarListWidget(true, names, this);
    pOutputList = new TqLoScriptVarListWidget(false, names, this);
    pInputList->SetEditMode(bInputEditing);
    pOutputList->SetEditMode(bOutputEditing);

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(pInputTitle);
    inputRow->addStretch();
    inputRow->addWidget(pInputEditButton);
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(pOutputTitle);
    outputRow->addStretch();
    outputRow->addWidget(pOutputEditButton);
    column->addLayout(inputRow);
    column->addSpacing(12);
    column->addWidget(pInputList);
    column->addSpacing(50);
    column->addLayout(outputRow);
    column->addSpacing(12);
    column->addWidget(pOutputList);

    connect(pInputEditButton, &QPushButton::clicked, this, &TqLoScriptParamWidget::OnInputEditClicked);
    connect(pOutputEditButton, &QPushButton::clicked, this, &TqLoScriptParamWidget::OnOutputEditClicked);
    pInputList->installEventFilter(this);
    pOutputList->installEventFilter(this);
    return pInputList->height() + pOutputList->height() + kScriptExtraHeight;
}

void TqLoScriptParamWidget::FitHeight()
{
    if (pInputList && pOutputList)
        setFixedHeight(pInputList->height() + pOutputList->height() + kScriptExtraHeight);
}

bool TqLoScriptParamWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == pInputList || watched == pOutputList)) {
        FitHeight();
        return false;
    }
    return TqLoOneParamWidget::eventFilter(watched, event);
}

QWidget* TqLoScriptParamWidget::GetCodeWindow()
{
    return pCodeWindow;
}

void TqLoScriptParamWidget::FinishEditing(bool input)
{
    bool& editing = input ? bInputEditing : bOutputEditing;
    TqLoScriptVarListWidget* list = input ? pInputList : pOutputList;
    ZEVCustomPushButton* button = input ? pInputEditButton : pOutputEditButton;
    if (!list || !pValue)
        return;
    editing = !editing;
    list->SetEditMode(editing);
    if (editing) {
        button->setText(tr("Finish"));
    } else {
        button->setText(tr("Edit"));
        const auto variables = list->GetVarList();
        pValue->edit([&] {
            pValue->nPendingOp = input ? kScriptOperationInputs : kScriptOperationOutputs;
            (input ? pValue->listInputs : pValue->listOutputs) = variables;
            return true;
        });
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
    }
    FitHeight();
}

void TqLoScriptParamWidget::OnInputEditClicked()
{
    FinishEditing(true);
}

void TqLoScriptParamWidget::OnOutputEditClicked()
{
    FinishEditing(false);
}

void TqLoScriptParamWidget::OnSaveCodeClicked()
{
    if (!pValue || !pCodeWindow)
        return;
    const QString code = pCodeWindow->GetCode();
    pValue->edit([&] {
        pValue->nPendingOp = kScriptOperationCode;
        pValue->strCode = code;
        return true;
    });
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

void TqLoScriptParamWidget::UpdateWidget()
{
    bool fresh = false;
    QList<ScriptParamValue::Variable> inputs;
    QList<ScriptParamValue::Variable> outputs;
    QString code;
    if (pValue)
        pValue->view([&] {
            fresh = pValue->nLoadState == kScriptFreshRead;
            inputs = pValue->listInputs;
            outputs = pValue->listOutputs;
            code = pValue->strCode;
        });
    bFullRetranslate = fresh;
    TqLoOneParamWidget::UpdateWidget();
    bFullRetranslate = true;
    if (!fresh || !pInputList || !pOutputList)
        return;
    pInputList->SetVarList(inputs);
    pOutputList->SetVarList(outputs);
    FitHeight();
    if (pCodeWindow)
        pCodeWindow->SetCode(code);
}

void TqLoScriptParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!bFullRetranslate || !pValue || !pInputList)
        return;
    QMap<QString, QJsonObject> sources;
    pValue->view([&] { sources = pValue->mapSources; });
    for (auto it = sources.constBegin(); it != sources.constEnd(); ++it) {
        QMenu*& menu = mapTypeMenus[it.key()];
        if (!menu) {
            auto* created = new ZEVCustomMenu(this);
            created->cSetStyleSelector(strMenuStyle);
            menu = created;
        }
        FillModuleSubscribeMenu(strMenuStyle, it.value(), menu, FeatureTranslateMap(),
                                TQRInterface::language(false) == QLatin1String("ENG"), false, false);
    }
    pInputList->SetMenuMap(mapTypeMenus);
    pInputTitle->setText(tr("Input Variable"));
    pOutputTitle->setText(tr("Output Variable"));
    pInputEditButton->setText(bInputEditing ? tr("Finish") : tr("Edit"));
    pOutputEditButton->setText(bOutputEditing ? tr("Finish") : tr("Edit"));
    pInputList->RetranslateUi();
    pOutputList->RetranslateUi();
    if (pCodeWindow)
        pCodeWindow->RetranslateUi();
}

void TqLoScriptParamWidget::SetModuleResult(const QVector<DISPLAY_ITEM>& items)
{
    for (const DISPLAY_ITEM& item : items) {
        if (item.nItemType != DISPLAY_ITEM_UNDISPLAY)
            break;
        for (const DISPLAY_FEATURE& feature : item.vecFeatures) {
            const QString name = feature.result.strParamName.isEmpty() ? feature.strName : feature.result.strParamName;
            const bool input = name == QLatin1String(kInputResult);
            if (!input && name != QLatin1String(kOutputResult))
                continue;
            const QString text =
                feature.result.vecValues.isEmpty() ? QString() : feature.result.vecValues.first().strValue;
            TqLoScriptVarListWidget* list = input ? pInputList : pOutputList;
            if (list)
                list->SetResults(ParseResultText(text));
        }
    }
}
