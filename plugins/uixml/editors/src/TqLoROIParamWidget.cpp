// The region editor and its draw buttons.
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>

#include <cmath>

#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"
#include "TqLoRoiTypeNames.h"
#include "ZEVCustomMessageBox.h"

using namespace TqLoParseUIXml;

namespace {

// Editors alive and the last shown find editor; GUI thread only.
QList<TqLoROIParamWidget*>& LiveRoiEditors()
{
    static QList<TqLoROIParamWidget*> editors;
    return editors;
}
TqLoROIParamWidget* s_pDefaultRoiEditor = nullptr;

const char* const kPicture[] = {":/Client/ParameterWidget/%1_disable.png", ":/Client/ParameterWidget/%1.png",
                                ":/Client/ParameterWidget/%1_enable.png", ":/Client/ParameterWidget/%1.png"};
constexpr double kFullTolerance = 1e-4;

bool IsFullImageBox(const ROITypeData* shape)
{
    const auto* box = dynamic_cast<const ROIBoxTypeData*>(shape);
    return box && std::fabs(box->fWidth - 1.0) <= kFullTolerance && std::fabs(box->fHeight - 1.0) <= kFullTolerance;
}

} // namespace

// --- One draw button -----------------------------------------------------------------------

CInterOneROIDrawButton::CInterOneROIDrawButton(const QString& strShapeExpr, bool bNeedBack, QWidget* parent)
    : ZEVCustomPushButton(parent, 0)
{
    setFixedSize(36, 32);
    SetShapeExpr(strShapeExpr, bNeedBack);
    SetState(DRAW_BUTTON_NORMAL);
}

void CInterOneROIDrawButton::SetShapeExpr(const QString& expr, bool bNeedBack)
{
    strShapeExpr = expr;
    listRoiTypes = ParseRoiTypes(expr, bNeedBack, nullptr);
    strIconName.clear();
    if (listRoiTypes.contains(ROI_TYPE_LINE_SEARCH) || listRoiTypes.contains(ROI_TYPE_POINT_SEARCH)) {
        strIconName = QStringLiteral("roi_draw");
    } else if (!listRoiTypes.isEmpty()) {
        switch (listRoiTypes.first()) {
        case ROI_TYPE_BOX:
        case ROI_TYPE_RECT: strIconName = QStringLiteral("roi_box"); break;
        case ROI_TYPE_CIRCLE: strIconName = QStringLiteral("roi_circle"); break;
        case ROI_TYPE_POLYGON: strIconName = QStringLiteral("roi_poly"); break;
        case ROI_TYPE_FULL: strIconName = QStringLiteral("roi_full"); break;
        default: break;
        }
    }
}

void CInterOneROIDrawButton::SetState(int nNew)
{
    nState = nNew;
    if (nNew != DRAW_BUTTON_DISABLED)
        bHasRoi = nNew == DRAW_BUTTON_DONE;
    cSetBackgroundImage(QString::fromLatin1(kPicture[qBound(0, nNew, 3)]).arg(strIconName), 0);
    const bool drawing = nNew == DRAW_BUTTON_DRAWING;
    cSetBorderRadius(drawing ? 2 : 0, ZEVCustom::CornerAll, 0);
    cSetBorderWidth(drawing ? 1 : 0, ZEVCustom::EdgeAll, 0);
    if (drawing)
        cSetBorderColor(QStringLiteral("#F76400"), ZEVCustom::EdgeAll, 0);
    cSetBackgroundColor(drawing ? QStringLiteral("#AD4A01") : QStringLiteral("rgba(0,0,0,0)"), 0);
    update();
}

void CInterOneROIDrawButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            SetState(DRAW_BUTTON_DISABLED);
        else if (nState != DRAW_BUTTON_DRAWING)
            SetState(bHasRoi ? DRAW_BUTTON_DONE : DRAW_BUTTON_NORMAL);
    }
    ZEVCustomPushButton::changeEvent(event);
}

// --- The row of draw buttons ----------------------------------------------------------------

CInterLineROIDrawButton::CInterLineROIDrawButton(ROIParamValue* pValue, QWidget* parent)
    : ZEVCustomWidget(parent), pRoiValue(pValue)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString& expr : qAsConst(pValue->listTypeExprs)) {
        row->addSpacing(12);
        auto* button = new CInterOneROIDrawButton(expr, pValue->bNeedBack, this);
        row->addWidget(button);
        listButtons << button;
    }
}

void CInterLineROIDrawButton::ResetButtonStates(bool bAll)
{
    for (CInterOneROIDrawButton* b : qAsConst(listButtons)) {
        if (!b->isEnabled())
            b->SetState(DRAW_BUTTON_DISABLED);
        else
            b->SetState(!bAll && b->HasRoi() ? DRAW_BUTTON_DONE : DRAW_BUTTON_NORMAL);
    }
}

void CInterLineROIDrawButton::SyncWithValue()
{
    for (CInterOneROIDrawButton* b : qAsConst(listButtons))
        b->SetState(b->isEnabled() ? DRAW_BUTTON_NORMAL : DRAW_BUTTON_DISABLED);
    if (pRoiValue->bModelRoi || !pRoiValue->bFind)
        return;
    nCurrentIndex = -1;
    for (int i = 0; i < listButtons.size(); ++i) {
        const QList<int>& types = listButtons[i]->RoiTypes();
        if (types.isEmpty())
            continue;
        bool complete = false;
        if (types.first() == ROI_TYPE_FULL) {
            // Under the values' lock, as a read replaces the shapes; a lookup,
            // not an insertion. Fixing the full box is no edit of the region.
            pRoiValue->edit([&] {
                const auto boxes = pRoiValue->mapShapes.find(ROI_TYPE_BOX);
                complete = boxes != pRoiValue->mapShapes.end() && boxes->second.size() == 1 &&
                           IsFullImageBox(boxes->second.front().get());
                if (complete)
                    if (auto* box = dynamic_cast<ROIBoxTypeData*>(boxes->second.front().get()))
                        box->bEditable = false;
                return false;
            });
        } else {
            int least = pRoiValue->nNumMax;
            pRoiValue->view([&] {
                for (int t : types)
                    least = qMin(least, pRoiValue->ValidShapeCount(t));
            });
            complete = least >= pRoiValue->nNumMin;
        }
        if (complete) {
            listButtons[i]->SetState(DRAW_BUTTON_DONE);
            nCurrentIndex = i;
            return;
        }
    }
}

// --- The region editor ---------------------------------------------------------------------

TqLoROIParamWidget::TqLoROIParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    LiveRoiEditors() << this;
}

TqLoROIParamWidget::~TqLoROIParamWidget()
{
    LiveRoiEditors().removeAll(this);
    if (s_pDefaultRoiEditor == this)
        s_pDefaultRoiEditor = nullptr;
}

TqLoROIParamWidget* TqLoROIParamWidget::DefaultEditor()
{
    return s_pDefaultRoiEditor;
}

bool TqLoROIParamWidget::IsDefault() const
{
    return s_pDefaultRoiEditor == this;
}

void TqLoROIParamWidget::Report(int nAction)
{
    emit sigAction(nAction, pRoiNode);
}

int TqLoROIParamWidget::CreateValueControl(QBoxLayout* row)
{
    for (Node* child : qAsConst(pNode->listChildren)) {
        if (child->mapAttributes.value(QStringLiteral("ui_type")) == QLatin1String("hint")) {
            row->addSpacing(5);
            pHintButton = new ZEVCustomPushButton(this, 0);
            pHintButton->setFixedSize(24, 24);
            pHintButton->cSetBackgroundImage(QStringLiteral(":/Client/ParameterWidget/ic_roi_tip.png"), 0);
            row->addWidget(pHintButton);
            ZEVCustomPushButton* hint = pHintButton;
            connect(hint, &QPushButton::clicked, this, [this, hint] { OnEditOrHintClicked(hint); });
            continue;
        }
        auto* region = child->valueAs<ROIParamValue>();
        if (!region)
            break;
        pRoiNode = child;
        row->addStretch();
        pDrawButtons = new CInterLineROIDrawButton(region, this);
        pDrawButtons->setEnabled(false);
        row->addWidget(pDrawButtons);
        for (CInterOneROIDrawButton* b : pDrawButtons->Buttons())
            connect(b, &QPushButton::clicked, this, [this, b] { OnDrawButtonClicked(b); });
        if (!region->bFind || region->bModelRoi) {
            row->addSpacing(12);
            pEditButton = new ZEVCustomPushButton(this, 0);
            pEditButton->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
            pEditButton->setFixedSize(66, 28);
            row->addWidget(pEditButton);
            ZEVCustomPushButton* edit = pEditButton;
            connect(edit, &QPushButton::clicked, this, [this, edit] { OnEditOrHintClicked(edit); });
            pDrawButtons->hide();
        }
    }
    return RowHeight();
}

void TqLoROIParamWidget::OnDrawButtonClicked(CInterOneROIDrawButton* b)
{
    auto* v = pRoiNode ? pRoiNode->valueAs<ROIParamValue>() : nullptr;
    if (!v)
        return;
    v->ClearQueue();
    if (b->State() == DRAW_BUTTON_DRAWING) {
        if (v->IsDrawingIncomplete()) {
            b->SetState(DRAW_BUTTON_NORMAL);
            v->edit([v] {
                v->ClearShapes();
                return true;
            });
            Report(PARAM_ACTION_VALUE_CHANGED);
            Report(PARAM_ACTION_ROI_EDIT_END);
        } else {
            const int index = pDrawButtons->Buttons().indexOf(b);
            b->SetState(index == pDrawButtons->CurrentIndex() ? DRAW_BUTTON_DONE : DRAW_BUTTON_NORMAL);
        }
        Report(PARAM_ACTION_ROI_SHOW);
        return;
    }
    if (!v->bFind && IsRoiCountFull()) {
        b->SetState(DRAW_BUTTON_NORMAL);
        ZEVCustomMessageBox::information(
            this, QCoreApplication::translate("TqLoROIParamWidget", "Maximum ROI counts has been drawing."), QString(),
            1);
        return;
    }
    const QList<int>& types = b->RoiTypes();
    if (types.contains(ROI_TYPE_FULL)) {
        auto full = MakeRoiTypeData(ROI_TYPE_BOX);
        if (auto* box = dynamic_cast<ROIBoxTypeData*>(full.get())) {
            box->bSign = v->bFind;
            box->bFull = true;
            box->bEditable = false;
            box->fCenterX = 0.5f;
            box->fCenterY = 0.5f;
            box->fWidth = 1.0f;
            box->fHeight = 1.0f;
            box->fAngle = 0;
        }
        v->edit([&] {
            v->ClearShapes();
            v->mapShapes[ROI_TYPE_BOX].push_back(std::move(full));
            return true;
        });
        Report(PARAM_ACTION_VALUE_CHANGED);
        Report(PARAM_ACTION_ROI_UPDATED);
        pDrawButtons->ResetButtonStates(true);
        b->SetState(DRAW_BUTTON_DONE);
        return;
    }
    // How many of each kind are drawn: a single-kind button counts that kind
    // over every expression's first kind.
    QList<int> firstTypes;
    if (types.size() == 1)
        for (const QString& expr : qAsConst(v->listTypeExprs))
            if (const QList<int> exprTypes = ParseRoiTypes(expr, v->bNeedBack, nullptr); !exprTypes.isEmpty())
                firstTypes << exprTypes.first();
    QMap<int, int> counts;
    v->view([&] {
        if (types.size() == 1) {
            int sum = 0;
            for (int t : qAsConst(firstTypes))
                sum += v->ValidShapeCount(t);
            counts[types.first()] = sum;
        } else {
            for (int t : types)
                counts[t] = v->ValidShapeCount(t);
        }
    });
    // A complete set (every kind at exactly nNumMin) is drawn anew; in an
    // incomplete one a kind already complete is not asked for again.
    bool complete = true;
    for (int t : types)
        complete = complete && counts.value(t) == v->nNumMin;
    QList<int> queue;
    for (int k = 0; k < v->nNumMin; ++k)
        for (int t : types) {
            const int d = counts.value(t);
            if (k >= (complete ? 0 : d))
                queue << t;
        }
    v->QueueShapes(queue, types.value(0));
    Report(PARAM_ACTION_ROI_SHAPE_SELECTED);
    for (CInterOneROIDrawButton* other : pDrawButtons->Buttons())
        other->SetState(other->HasRoi() ? DRAW_BUTTON_DONE
                                        : other->isEnabled() ? DRAW_BUTTON_NORMAL : DRAW_BUTTON_DISABLED);
    b->SetState(DRAW_BUTTON_DRAWING);
}

bool TqLoROIParamWidget::IsRoiCountFull() const
{
    auto* v = pRoiNode ? pRoiNode->valueAs<ROIParamValue>() : nullptr;
    if (!v)
        return false;
    QList<QList<int>> exprTypes;
    for (const QString& expr : qAsConst(v->listTypeExprs))
        exprTypes << ParseRoiTypes(expr, v->bNeedBack, nullptr);
    int sum = 0;
    v->view([&] {
        for (const QList<int>& types : qAsConst(exprTypes)) {
            int count = 0;
            for (int t : types) {
                const int c = v->ValidShapeCount(t);
                if (count <= 0 || count > c)
                    count = c;
            }
            sum += count;
        }
    });
    return sum >= v->nNumMax;
}

void TqLoROIParamWidget::ResetIfIncomplete()
{
    auto* v = pRoiNode ? pRoiNode->valueAs<ROIParamValue>() : nullptr;
    if (!v || !v->IsDrawingIncomplete())
        return;
    // Under the values' lock, as a write copies the shapes; not marked as an
    // edit, since the reset writes the empty region itself.
    v->edit([v] {
        v->ClearShapes();
        return false;
    });
    v->ClearQueue();
    Report(PARAM_ACTION_ROI_RESET);
}

void TqLoROIParamWidget::ToggleEditing()
{
    if (bEditing) {
        if (!IsDefault())
            Report(PARAM_ACTION_ROI_EDIT_END);
        ResetIfIncomplete();
    } else {
        ResetStrawEditors();
        Report(PARAM_ACTION_ROI_EDIT_BEGIN);
    }
    bEditing = !bEditing;
    if (pDrawButtons && !IsDefault())
        pDrawButtons->setVisible(bEditing);
    if (pEditButton) {
        pEditButton->cSetStyleSelector(bEditing ? QStringLiteral("LO_Btn_Orangle_Main")
                                                : QStringLiteral("LO_Btn_Gray_Main"));
        pEditButton->update();
    }
    if (pDrawButtons)
        pDrawButtons->setEnabled(bEditing);
    Report(bEditing ? PARAM_ACTION_ROI_SHOW : PARAM_ACTION_ROI_HIDE);
}

void TqLoROIParamWidget::OnEditOrHintClicked(ZEVCustomPushButton* button)
{
    if (button == pHintButton) {
        emit sigAction(PARAM_ACTION_ROI_DRAW_CHILD, pNode->listChildren.value(0));
        return;
    }
    StopOtherRoiEditors(this, false);
    ToggleEditing();
    if (!bEditing && s_pDefaultRoiEditor)
        s_pDefaultRoiEditor->ToggleEditing();
}

void TqLoROIParamWidget::StopOtherRoiEditors(TqLoROIParamWidget* pExcept, bool bReactivateDefault)
{
    const QList<TqLoROIParamWidget*> editors = LiveRoiEditors();
    for (TqLoROIParamWidget* e : editors)
        if (e != pExcept && e->isVisible() && e->bEditing)
            e->ToggleEditing();
    if (bReactivateDefault && s_pDefaultRoiEditor)
        s_pDefaultRoiEditor->ToggleEditing();
}

void TqLoROIParamWidget::ResetStrawEditors()
{
    const QList<TqLOStrawROIWidget*> editors = TqLOStrawROIWidget::LiveEditors();
    for (TqLOStrawROIWidget* e : editors)
        e->OnNodeRead();
}

void TqLoROIParamWidget::showEvent(QShowEvent* event)
{
    TqLoOneParamWidget::showEvent(event);
    auto* v = pRoiNode ? pRoiNode->valueAs<ROIParamValue>() : nullptr;
    if (!v || !v->bFind || v->bModelRoi)
        return;
    s_pDefaultRoiEditor = this;
    bEditing = false;
    for (TqLoROIParamWidget* e : qAsConst(LiveRoiEditors())) {
        if (e != this && e->isVisible() && e->bEditing) {
            pDrawButtons->setEnabled(false);
            Report(PARAM_ACTION_ROI_UPDATED);
            return;
        }
    }
    ToggleEditing();
    pDrawButtons->SyncWithValue();
    if (pDrawButtons->CurrentIndex() == 0 && (v->nRoiTypeMask & ROI_TYPE_FULL))
        Report(PARAM_ACTION_ROI_UPDATED);
}

void TqLoROIParamWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && pDrawButtons) {
        const bool enabled = isEnabled();
        if (IsDefault()) {
            pDrawButtons->setEnabled(enabled);
            if (!enabled) {
                ResetIfIncomplete();
                Report(PARAM_ACTION_ROI_EDIT_END);
            } else if (!bWasEnabled) {
                Report(PARAM_ACTION_ROI_UPDATED);
                Report(PARAM_ACTION_ROI_SHOW);
            }
            bWasEnabled = enabled;
        } else if (bEditing && !enabled) {
            ToggleEditing();
        }
    }
    TqLoOneParamWidget::changeEvent(event);
}

void TqLoROIParamWidget::OnHidden()
{
    if (!pRoiNode)
        return;
    if (IsDefault()) {
        Report(PARAM_ACTION_ROI_EDIT_END);
        ResetIfIncomplete();
    } else if (bEditing) {
        ToggleEditing();
        if (s_pDefaultRoiEditor)
            s_pDefaultRoiEditor->ToggleEditing();
    }
}

void TqLoROIParamWidget::OnNodeRead()
{
    if (pDrawButtons)
        pDrawButtons->SyncWithValue();
    if (IsDefault())
        emit sigAction(PARAM_ACTION_ROI_RESYNC, pNode->listChildren.value(0));
}

void TqLoROIParamWidget::ActivateDefaultRoi()
{
    if (pHintButton)
        emit sigAction(PARAM_ACTION_ROI_DRAW_CHILD, pNode->listChildren.value(0));
    auto* v = pRoiNode ? pRoiNode->valueAs<ROIParamValue>() : nullptr;
    if (v && (v->nRoiTypeMask & (ROI_TYPE_LINE_SEARCH | ROI_TYPE_POINT_SEARCH)) && pDrawButtons &&
        !pDrawButtons->Buttons().isEmpty())
        emit pDrawButtons->Buttons().first()->clicked();
}

void TqLoROIParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pRoiNode || !pRoiNode->pValue)
        return;
    const bool visible = pRoiNode->pValue->bVisible;
    if (visible == isHidden())
        setVisible(visible);
}

void TqLoROIParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (pEditButton)
        pEditButton->setText(QCoreApplication::translate("TqLoROIParamWidget", "Edit"));
}

Node* TqLoROIParamWidget::FindNode(const QString& strParamName)
{
    for (Node* child : qAsConst(pNode->listChildren))
        if (child->strParamName == strParamName)
            return child;
    return nullptr;
}
