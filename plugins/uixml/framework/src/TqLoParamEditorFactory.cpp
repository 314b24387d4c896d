#include "TqLoParamEditorFactory.h"

#include "TqLoEnumerationEditors.h"
#include "TqLoLogicEditors.h"
#include "TqLoRegExpRuleEditWidget.h"
#include "TqLoModelState.h"
#include "TqLoNumericEditors.h"
#include "TqLoOcrModelEditors.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoBaseImageEditors.h"
#include "TqLoChoiceEditors.h"
#include "TqLoColorEditors.h"
#include "TqLoFocusEditors.h"
#include "TqLoLightEditors.h"
#include "TqLoPictureEditors.h"
#include "TqLoRoiEditors.h"
#include "TqLoSwitchEditors.h"
#include "TqLoTextEditors.h"
#include "TqLoTrainingEditors.h"
#include "ZEVCustomLabel.h"

using namespace TqLoParseUIXml;

namespace {

using Maker = TqLoOneParamWidget* (*)(Node*, bool, QWidget*);

// Editors are Qt children of the parent, which owns them.
template <class Editor>
TqLoOneParamWidget* Make(Node* node, bool dark, QWidget* parent)
{
    return new Editor(node, dark, parent);
}

// The judge editors look the process-wide translations up while they run.
template <class Editor>
TqLoOneParamWidget* MakeJudge(Node* node, bool dark, QWidget* parent)
{
    return new Editor(&FeatureTranslateMap(), node, dark, parent);
}

// Indexed by WidgetKind.
const Maker kMakers[] = {
    nullptr,
    Make<TqLoTipsParamWidget>,
    Make<TqLoSwitchParamWidget>,
    Make<TqLoSpinBoxParamWidget>,
    Make<TqLoSliderSpinBoxParamWidget>,
    Make<TqLoRangeSpinBoxParamWidget>,
    Make<TqLoTwoHandleSliderParamWidget>,
    Make<TqLoDotSliderParamWidget>,
    Make<TqLoROIParamWidget>,
    Make<TqLoComboBoxParamWidget>,
    Make<TqLoPushButtonParamWidget>,
    Make<TqLoTwoEnumParamWidget>,
    Make<TqLoStringParamWidget>,
    Make<TqLoLabelParamWidget>,
    Make<TqLoBaseIamgeWidget>,
    Make<TqLoAwbFormParamWidget>,
    Make<TqLoCcmFormParamWidget>,
    Make<TqLoSubSourceParamWidget>,
    Make<TqLOStrawROIWidget>,
    Make<TqLoRangeAddlessParamWidget>,
    Make<TqLoImageROIWidget>,
    Make<TqLoComboButtonParamWidget>,
    Make<TqLoLightParamWidget>,
    Make<TqLoMultiComboBoxParamWidget>,
    Make<TqLoOcrModelParamWidget>,
    Make<TqLoColorFeatureParamWidget>,
    Make<TqLoHistEditParamWidget>,
    Make<TqLoColorRangeParamWidget>,
    Make<TqLoBaseImageFutureTip>,
    Make<TqLoFixtureEnableParamWidget>,
    Make<TqLoAutoFocusParamWidget>,
    Make<TqLoThumbnailParamWidget>,
    Make<TqLoCodeSelectWidget>,
    Make<TqLoFocusPositionParamWidget>,
    Make<TqLoTemplateTrainParamWidget>,
    MakeJudge<TqLoOperatorJudgeParamWidget>,
    MakeJudge<TqLoOperatorJudgeParamWidget>,
    MakeJudge<TqLoCombinationJudgeParamWidget>,
    Make<TqLoAbnModelParamWidget>,
    Make<TqLoAbnTrainButtonWidget>,
    Make<TqLoVarCalcParamWidget>,
    Make<TqLoScriptParamWidget>,
    Make<TqLoRegExpRuleEditWidget>,
};
static_assert(sizeof kMakers / sizeof kMakers[0] == WIDGET_KIND_REG_EXP_EDIT + 1, "one maker per editor kind");

// The editor a node gets when its kind makes none.
int FallbackKind(int nodeType)
{
    switch (nodeType) {
    case NODE_TYPE_INTEGER: return WIDGET_KIND_SPINBOX;
    case NODE_TYPE_BOOLEAN: return WIDGET_KIND_CHECKBOX;
    case NODE_TYPE_FLOAT:
    case NODE_TYPE_STRING: return WIDGET_KIND_LINE_EDIT;
    case NODE_TYPE_COMMAND: return WIDGET_KIND_BUTTON;
    case NODE_TYPE_ENUMERATION: return WIDGET_KIND_COMBOBOX;
    default: return WIDGET_KIND_NONE;
    }
}

TqLoOneParamWidget* MakeOfKind(int kind, Node* node, bool dark, QWidget* parent)
{
    if (kind <= WIDGET_KIND_NONE || kind > WIDGET_KIND_REG_EXP_EDIT)
        return nullptr;
    return kMakers[kind](node, dark, parent);
}

ZEVCustomLabel* CaptionLabel(QWidget* parent, bool bold, int pixelSize, const char* color)
{
    return ZEVCustomLabel::cCreate(parent, [=](ZEVCustomLabel& label) {
        label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont font = label.cFont(0);
        font.setFamily(QStringLiteral("Microsoft YaHei"));
        if (bold)
            font.setWeight(QFont::Bold);
        font.setPixelSize(pixelSize);
        label.setFixedHeight(TqLoOneParamWidget::RowHeight());
        label.cSetFont(font, 0);
        label.cSetFontColor(QString::fromLatin1(color), 0);
    });
}

} // namespace

TqLoOneParamWidget* CreateParamEditor(Node* pNode, bool bDarkStyle, QWidget* parent)
{
    if (!pNode || !parent)
        return nullptr;
    TqLoOneParamWidget* editor = MakeOfKind(pNode->nWidgetKind, pNode, bDarkStyle, parent);
    if (!editor) {
        pNode->nWidgetKind = FallbackKind(pNode->nType);
        editor = MakeOfKind(pNode->nWidgetKind, pNode, bDarkStyle, parent);
    }
    if (!editor)
        editor = new TqLoOneParamWidget(pNode, bDarkStyle, parent);
    editor->cSetStyleSelector(ZEVCustomQssHelper::cSelectorName(ZEVCustom::CommonStyle0));
    return editor;
}

ZEVCustomLabel* CreateTitleLabel(QWidget* parent, bool bDarkStyle)
{
    return CaptionLabel(parent, true, 18, bDarkStyle ? "#F2F2F2" : "#464B57");
}

ZEVCustomLabel* CreateNameLabel(QWidget* parent, bool bDarkStyle)
{
    return CaptionLabel(parent, false, 14, bDarkStyle ? "#E0E0E0" : "#666666");
}
