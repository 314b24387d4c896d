// The base-image buttons and the fixture tip.
#include <QBoxLayout>
#include <QCoreApplication>

#include "TqLoBaseImageEditors.h"
#include "TqLoControlInterface.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRoiEditors.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

using namespace TqLoParseUIXml;

namespace {

bool FixedLightSeries()
{
    return TqLoControlInterface::IsSeries210EFamily(GetDeviceSeries());
}

} // namespace

TqLoBaseIamgeWidget::TqLoBaseIamgeWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    const QList<Node*>& subs = pNode->listChildren;
    if (subs.size() < 2)
        return;
    pCurrentNode = subs.at(0);
    pHistoryNode = subs.at(1);
    // These series take pictures from the PC through the stored-image button.
    if (subs.size() >= 3 && !FixedLightSeries())
        pPcNode = subs.at(2);
}

int TqLoBaseIamgeWidget::CreateExtraControls(QBoxLayout* column)
{
    auto button = [this](const char* icon) {
        auto* b = new ZEVCustomPushButton(this, 0);
        b->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
        b->setFixedHeight(40);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->cSetIconAlign(Qt::AlignLeft);
        b->setIconSize(QSize(24, 24));
        const QString base = QStringLiteral(":/Client/ParameterWidget/%1").arg(QLatin1String(icon));
        b->cSetIcon(base + QStringLiteral(".png"), 0);
        b->cSetIcon(base + QStringLiteral("_dis.png"), 3);
        connect(b, &QPushButton::clicked, this, [this, b] { OnImageSourceClicked(b); });
        return b;
    };
    pCurrentButton = button("btn_current_image");
    pHistoryButton = button("btn_history_image");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(pCurrentButton);
    row->addSpacing(8);
    row->addWidget(pHistoryButton);
    if (pPcNode) {
        pPcButton = button("btn_pc_image");
        row->addSpacing(8);
        row->addWidget(pPcButton);
    }
    column->addSpacing(8);
    column->addLayout(row);
    column->addStretch();
    return 48;
}

void TqLoBaseIamgeWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pCurrentNode || !pCurrentNode->pValue)
        return;
    const bool visible = pCurrentNode->pValue->bVisible;
    if (visible == isHidden())
        setVisible(visible);
}

void TqLoBaseIamgeWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pCurrentButton || !pHistoryButton || !pCurrentNode || !pHistoryNode)
        return;
    const bool chinese = IsChinese();
    auto name = [chinese](const Node* n) { return chinese ? n->strDisplayNameCn : n->strDisplayNameEn; };
    for (auto [button, node] : {std::pair{pCurrentButton, pCurrentNode}, {pHistoryButton, pHistoryNode},
                                {pPcButton, pPcNode}}) {
        if (!button || !node)
            continue;
        button->cSetFontSize(chinese ? 14 : 13, 0);
        button->setText(name(node));
    }
}

void TqLoBaseIamgeWidget::OnImageSourceClicked(ZEVCustomPushButton* button)
{
    // While the image changes only the default region editor edits.
    TqLoROIParamWidget::StopOtherRoiEditors(nullptr, true);
    if (button == pCurrentButton)
        emit sigAction(PARAM_ACTION_IMAGE_FROM_CURRENT, pCurrentNode);
    else if (button == pHistoryButton)
        emit sigAction(FixedLightSeries() ? PARAM_ACTION_IMAGE_FROM_PC : PARAM_ACTION_IMAGE_FROM_HISTORY, pHistoryNode);
    else if (button == pPcButton)
        emit sigAction(PARAM_ACTION_IMAGE_FROM_PC, pPcNode);
}

int TqLoBaseImageFutureTip::CreateExtraControls(QBoxLayout* column)
{
    pTextLabel = CreateNameLabel(this, bDarkStyle);
    pTextLabel->setWordWrap(true);
    pTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pTextLabel->setFixedHeight(40);
    pPictureLabel = new ZEVCustomLabel(this);
    pPictureLabel->setFixedSize(260, 160);
    column->addSpacing(2);
    column->addWidget(pTextLabel);
    column->addSpacing(16);
    column->addWidget(pPictureLabel, 0, Qt::AlignLeft);
    column->addStretch(1);
    return 230;
}

void TqLoBaseImageFutureTip::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pTextLabel || !pPictureLabel)
        return;
    pTextLabel->setText(QCoreApplication::translate(
        "TqLoBaseImageFutureTip",
        "Build the fixture base, correct the fixture offset of the object, follow the vision image."));
    pPictureLabel->cSetBackgroundImage(IsChinese() ? QStringLiteral(":/Client/ParameterWidget/baseimage_fixture_tip.png")
                                                   : QStringLiteral(":/Client/ParameterWidget/baseimage_fixture_tip_en.png"),
                                       0);
}
