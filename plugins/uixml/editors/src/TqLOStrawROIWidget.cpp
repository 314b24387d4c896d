// The straw editor: add and delete buttons that put the host into picking
// boxes to add or to delete; the mode reaches the camera through a Boolean
// sub-node under the region's own parameter name.
#include <QBoxLayout>
#include <QEvent>

#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"

using namespace TqLoParseUIXml;

namespace {

QList<TqLOStrawROIWidget*>& LiveStrawEditors()
{
    static QList<TqLOStrawROIWidget*> editors;
    return editors;
}

// The button's pictures: selected for statuses 0 to 2, or plain for 0 and
// selected for hover and press; status 3 always the disabled one.
void SetStrawPictures(ZEVCustomPushButton* button, const QString& base, bool bSelected)
{
    const QString prefix = QStringLiteral(":/Client/Button/") + base;
    button->cSetBackgroundImage(prefix + (bSelected ? QStringLiteral("_sel.png") : QStringLiteral(".png")), 0);
    button->cSetBackgroundImage(prefix + QStringLiteral("_sel.png"), 1);
    button->cSetBackgroundImage(prefix + QStringLiteral("_sel.png"), 2);
    button->cSetBackgroundImage(prefix + QStringLiteral("_dis.png"), 3);
    button->update();
}

} // namespace

const QList<TqLOStrawROIWidget*>& TqLOStrawROIWidget::LiveEditors()
{
    return LiveStrawEditors();
}

TqLOStrawROIWidget::TqLOStrawROIWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pOwnNode(pNode)
{
    // Owned by the node tree, as the node's last child.
    pSwitchNode = new Node(pNode);
    pSwitchNode->strParamName = pNode->strParamName;
    pSwitchNode->nType = NODE_TYPE_BOOLEAN;
    pSwitchNode->pValue = std::make_unique<BooleanParamValue>();
    pRoiValue = pNode->valueAs<ROIParamValue>();
    if (pRoiValue)
        pRoiValue->bStraw = true;
    LiveStrawEditors() << this;
}

TqLOStrawROIWidget::~TqLOStrawROIWidget()
{
    LiveStrawEditors().removeAll(this);
}

int TqLOStrawROIWidget::CreateValueControl(QBoxLayout* row)
{
    pAddButton = new ZEVCustomPushButton(this, 0);
    pDeleteButton = new ZEVCustomPushButton(this, 0);
    for (ZEVCustomPushButton* b : {pAddButton, pDeleteButton})
        b->setFixedSize(32, 30);
    SetMode(STRAW_MODE_NONE);
    row->addStretch();
    row->addWidget(pDeleteButton);
    row->addSpacing(10);
    row->addWidget(pAddButton);
    connect(pAddButton, &QPushButton::clicked, this, [this] { OnStrawButtonClicked(pAddButton); });
    connect(pDeleteButton, &QPushButton::clicked, this, [this] { OnStrawButtonClicked(pDeleteButton); });
    return RowHeight();
}

void TqLOStrawROIWidget::SetMode(int nNew)
{
    if (nNew == nMode)
        return;
    if (nNew < 0) {
        emit sigAction(PARAM_ACTION_ROI_EDIT_END, pOwnNode);
    } else if (nMode < 0) {
        TqLoROIParamWidget::StopOtherRoiEditors(nullptr, false);
        emit sigAction(PARAM_ACTION_ROI_EDIT_BEGIN, pOwnNode);
    }
    nMode = nNew;
    if (pAddButton)
        SetStrawPictures(pAddButton, QStringLiteral("Straw_AddROI"), nMode == STRAW_MODE_ADD);
    if (pDeleteButton)
        SetStrawPictures(pDeleteButton, QStringLiteral("Straw_DeleteROI"), nMode == STRAW_MODE_DELETE);
    if (nNew >= 0 && pSwitchNode->pValue->setValue(nNew == STRAW_MODE_ADD))
        emit sigAction(PARAM_ACTION_VALUE_CHANGED, pSwitchNode);
}

void TqLOStrawROIWidget::OnStrawButtonClicked(ZEVCustomPushButton* button)
{
    int next = STRAW_MODE_NONE;
    if (button == pAddButton) {
        next = nMode == STRAW_MODE_ADD ? STRAW_MODE_NONE : STRAW_MODE_ADD;
    } else {
        const int was = nMode;
        SetMode(STRAW_MODE_DELETE);
        next = was == STRAW_MODE_DELETE ? STRAW_MODE_NONE : STRAW_MODE_DELETE;
    }
    SetMode(next);
    if (next >= 0) {
        emit sigAction(PARAM_ACTION_ROI_SHAPE_SELECTED, pOwnNode);
        return;
    }
    emit sigAction(PARAM_ACTION_ROI_EDIT_END, pOwnNode);
    emit sigAction(PARAM_ACTION_ROI_HIDE, pOwnNode);
    if (TqLoROIParamWidget* fallback = TqLoROIParamWidget::DefaultEditor())
        fallback->ToggleEditing();
}

Node* TqLOStrawROIWidget::FindNode(const QString& strParamName)
{
    return pNode->strParamName == strParamName ? pNode : nullptr;
}

void TqLOStrawROIWidget::OnNodeRead()
{
    SetMode(STRAW_MODE_NONE);
}

void TqLOStrawROIWidget::OnHidden()
{
    if (nMode < 0)
        return;
    SetMode(STRAW_MODE_NONE);
    emit sigAction(PARAM_ACTION_ROI_HIDE, pOwnNode);
}

void TqLOStrawROIWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        SetMode(STRAW_MODE_NONE);
    TqLoOneParamWidget::changeEvent(event);
}
