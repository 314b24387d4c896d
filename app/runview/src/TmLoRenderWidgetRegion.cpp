// The preview's region editing: a parameter node's regions drawn on their
// layer, drawn and edited with the mouse and written back into the node,
// whose page's panel then takes the value; the camera settings' image
// region with the operate bar, and its focus area.
#include "TmLoRenderWidget.h"

#include <functional>
#include <vector>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "BranchBaseImgInstance.h"
#include "DrawZoomShapeWidget.h"
#include "ITqLoParseUIXmlInterface.h"
#include "ITqLoToolBoxInterface.h"
#include "RegionShapes.h"
#include "RegionWriteBack.h"
#include "TqLoBaseImageInterface.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoControlInterface.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiOperateWidget.h"
#include "ZEVCustomMessageBox.h"

using TqLoParseUIXml::AreaFocusParamValue;
using TqLoParseUIXml::ImageROIParamValue;
using TqLoParseUIXml::Node;
using TqLoParseUIXml::ROIParamValue;

namespace {
const QString kCodeReaderModule = QStringLiteral("coderecog");

enum CameraSettingAction {
    CAMERA_ACTION_EDIT_IMAGE_REGION = 1,
    CAMERA_ACTION_SHOW_REGION = 2,
    CAMERA_ACTION_END = 3,
    CAMERA_ACTION_PICK_FOCUS_AREA = 4,
};

// The view's drawing mode for a region's selected kind; NONE keeps the mode.
DrawZoomShape DrawModeOf(const ROIParamValue& value, bool codeReader)
{
    if (value.bStraw)
        return DRAW_SHAPE_POINT;
    switch (value.CurrentRoiType()) {
    case ROI_TYPE_POINT:
    case ROI_TYPE_POINT_SEARCH:
        return DRAW_SHAPE_POINT;
    case ROI_TYPE_BOX:
        return codeReader ? DRAW_SHAPE_RECT : DRAW_SHAPE_ROTATE_RECT;
    case ROI_TYPE_RECT:
        return DRAW_SHAPE_RECT;
    case ROI_TYPE_CIRCLE:
        return DRAW_SHAPE_CIRCLE;
    case ROI_TYPE_ANNULAR:
        return DRAW_SHAPE_ANNULUS;
    case ROI_TYPE_POLYGON:
        return DRAW_SHAPE_POLYGON;
    case ROI_TYPE_VECTOR:
    case ROI_TYPE_LINE_SEARCH:
        return DRAW_SHAPE_LINE;
    default:
        return DRAW_SHAPE_NONE;
    }
}
} // namespace

int TmLoRenderWidget::GetRoiDrawId(Node* node, int* seekType)
{
    if (seekType)
        *seekType = 0;
    if (!node)
        return -1;
    if (node->nType == TqLoParseUIXml::NODE_TYPE_IMAGE_ROI || node->nType == TqLoParseUIXml::NODE_TYPE_AREA_FOCUS)
        return kImageRegionLayer;
    const auto* value = node->valueAs<ROIParamValue>();
    if (!value)
        return -1;
    if (seekType)
        *seekType = value->nSeekType;
    if (value->bStraw)
        return kStrawLayer;
    if (value->bModelRoi)
        return value->bFind ? kSearchModelLayer : kModelLayer;
    return value->bFind ? kSearchRegionLayer : kRegionLayer;
}

void TmLoRenderWidget::SetRoiShapeDefaults(int layer, int seekType)
{
    SetDefaultShapeParam(region::LayerStyle(layer, seekType));
}

bool TmLoRenderWidget::HasImage() const
{
    return !m_view->GetQImage().isNull();
}

bool TmLoRenderWidget::OwnerPanel(int owner, ZEVCustomWidget** panel)
{
    *panel = nullptr;
    QWidget* widget = nullptr;
    switch (owner) {
    case REGION_OWNER_BASE_IMAGE: {
        TqLoBaseImageInterface* baseImage = GetBaseImagePlugin();
        if (!baseImage)
            return false;
        widget = baseImage->GetParamPanel();
        break;
    }
    case REGION_OWNER_TOOL_BOX: {
        ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
        if (!toolBox)
            return false;
        widget = toolBox->GetEditParamWidget();
        break;
    }
    case REGION_OWNER_CAMERA_SETTINGS: {
        TqLoCamSettingInterface* camera = GetCamSettingPlugin();
        if (!camera)
            return false;
        widget = camera->GetParamPanel();
        break;
    }
    case REGION_OWNER_BRANCH:
        if (BranchBaseImgInstance* branch = BranchBaseImgInstance::GetInstance())
            widget = branch->GetParamPanel();
        break;
    default:
        break;
    }
    *panel = dynamic_cast<ZEVCustomWidget*>(widget);
    return true;
}

ZEVCustomWidget* TmLoRenderWidget::CameraSettingsPanel()
{
    ZEVCustomWidget* panel = nullptr;
    OwnerPanel(REGION_OWNER_CAMERA_SETTINGS, &panel);
    return panel;
}

bool TmLoRenderWidget::IsCodeReaderCurrent()
{
    TqLoControlInterface* control = GetDeviceControl();
    return control && control->FindModuleByID(GetCurrentModuleId()).name == kCodeReaderModule;
}

void TmLoRenderWidget::ShowParamRoi(int owner, Node* node)
{
    if (!GetDeviceControl())
        return;
    const bool codeReader = IsCodeReaderCurrent();
    int seekType = 0;
    const int layer = GetRoiDrawId(node, &seekType);
    SetRoiShapeDefaults(layer, seekType);
    if (!node)
        return;
    m_roiOwner = owner;
    if (owner == REGION_OWNER_CAMERA_SETTINGS) {
        m_roiNode = node;
        if (node->nType == TqLoParseUIXml::NODE_TYPE_AREA_FOCUS) {
            ShowAreaFocusRoi(node);
            return;
        }
        const auto* image = node->valueAs<ImageROIParamValue>();
        if (!image)
            return;
        m_view->ClearShapes(false, kImageRegionLayer);
        m_view->SetCurrentEditType(kImageRegionLayer);
        m_roiOperate->SetImageSize(int(image->nFullWidth), int(image->nFullHeight));
        RectShape rect;
        rect.dX = image->dEditX;
        rect.dY = image->dEditY;
        rect.dWidth = image->dEditWidth;
        rect.dHeight = image->dEditHeight;
        rect.fAngle = 0;
        rect.bRotatable = false;
        rect.bShowSize = image->nFullWidth == m_imageWidth && image->nFullHeight == m_imageHeight;
        rect.nMinWidth = int(image->nMinWidth);
        rect.nMinHeight = int(image->nMinHeight);
        m_view->AddRect(rect, true, kImageRegionLayer, true);
        m_view->SetAdjustRectEnable(true);
        return;
    }
    const auto* value = node->valueAs<ROIParamValue>();
    if (!value)
        return;
    m_view->ClearShapes(false, layer);
    if (node == m_roiNode) {
        m_view->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
        m_view->SetMouseDrawShape(DRAW_SHAPE_NONE);
        m_view->SetDragImageAvailable(true);
    }
    if (value->bStraw)
        return; // a straw's sample box is not shown
    if (!DrawRegions(node, layer, seekType, codeReader))
        return;
    m_view->UpdateRender();
    if (value->HasQueuedShapes()) {
        // Regions still to be drawn lock the ones drawn.
        m_view->SetDragImageAvailable(false);
        m_view->SetAdjustShapeAvailable(false, DRAW_SHAPE_NONE);
    }
}

bool TmLoRenderWidget::DrawRegions(Node* node, int layer, int seekType, bool codeReader)
{
    const auto* value = node->valueAs<ROIParamValue>();
    // The shapes are walked in the value's view, as a worker's read may
    // replace them; the view widget gets them after, outside the lock.
    std::vector<std::function<void()>> draws;
    const auto drawRect = [&](const RectShape& rect) {
        draws.push_back([this, rect, layer] {
            m_view->AddRect(rect, false, layer, true);
            m_view->SetAdjustRectEnable(true);
        });
    };
    const auto drawPoint = [&](const PointShape& point) {
        draws.push_back([this, point, layer] { m_view->AddPoint(point, false, layer); });
    };
    const auto drawBox = [&](const ROIBoxTypeData* box, int index) {
        if (!box || !box->isValid())
            return;
        // Angle measures number their boxes for the operator.
        const QString label = value->bAngleMeasure ? QString::number(index + 1) : QString();
        drawRect(region::BoxShape(*box, seekType, codeReader, label));
    };
    const auto drawAnnulus = [&](const ROIAnnularTypeData* annulus) {
        if (annulus && annulus->isValid())
            draws.push_back([this, ring = region::AnnulusOf(*annulus, seekType), layer] {
                m_view->AddAnnulus(ring, false, layer);
            });
    };
    bool whole = true;
    value->view([&] {
        for (const auto& kindAndList : value->mapShapes) {
            int index = 0;
            for (const auto& object : kindAndList.second) {
                const ROITypeData* shape = object.get();
                switch (kindAndList.first) {
                case ROI_TYPE_POINT:
                    if (const auto* p = dynamic_cast<const ROIPointTypeData*>(shape); p && p->isValid())
                        drawPoint(region::PointOf(p->fPointX, p->fPointY));
                    break;
                case ROI_TYPE_BOX:
                    drawBox(dynamic_cast<const ROIBoxTypeData*>(shape), index++);
                    break;
                case ROI_TYPE_RECT:
                    if (const auto* r = dynamic_cast<const ROIRectTypeData*>(shape); r && r->isValid())
                        drawRect(region::RectOfRect(*r, seekType));
                    break;
                case ROI_TYPE_CIRCLE:
                    if (const auto* c = dynamic_cast<const ROICircleTypeData*>(shape); c && c->isValid())
                        draws.push_back([this, circle = region::CircleOf(*c), layer] {
                            m_view->AddCircle(circle, false, layer);
                        });
                    break;
                case ROI_TYPE_ANNULAR:
                    drawAnnulus(dynamic_cast<const ROIAnnularTypeData*>(shape));
                    break;
                case ROI_TYPE_POLYGON:
                    if (const auto* p = dynamic_cast<const ROIPolygonTypeData*>(shape); p && p->isValid())
                        draws.push_back([this, polygon = region::PolygonOf(*p), layer] {
                            m_view->AddPolygon(polygon, false, layer);
                        });
                    break;
                case ROI_TYPE_VECTOR:
                    if (const auto* v = dynamic_cast<const ROIVectorTypeData*>(shape); v && v->isValid())
                        draws.push_back([this, line = region::LineOf(*v), layer] { m_view->AddLine(line, false, layer); });
                    break;
                case ROI_TYPE_LINE_SEARCH: {
                    const auto* line = dynamic_cast<const ROILineSearchTypeData*>(shape);
                    if (!line) {
                        whole = false;
                        return;
                    }
                    drawBox(line->pBox.get(), index++);
                    break;
                }
                case ROI_TYPE_POINT_SEARCH: {
                    const auto* point = dynamic_cast<const ROIPointSearchTypeData*>(shape);
                    if (!point) {
                        whole = false;
                        return;
                    }
                    drawBox(point->pBox.get(), index++);
                    drawAnnulus(point->pAnnulus.get());
                    break;
                }
                default:
                    break;
                }
            }
        }
        for (const auto& point : value->listFeaturePoints)
            if (const auto* p = dynamic_cast<const ROIPointTypeData*>(point.get()); p && p->isValid())
                drawPoint(region::PointOf(p->fPointX / double(m_imageWidth), p->fPointY / double(m_imageHeight)));
    });
    for (const auto& draw : draws)
        draw();
    return whole;
}

void TmLoRenderWidget::ShowAreaFocusRoi(Node* node)
{
    m_view->ClearShapes(false, kImageRegionLayer);
    m_view->SetCurrentEditType(kImageRegionLayer);
    const auto* focus = node ? node->valueAs<AreaFocusParamValue>() : nullptr;
    if (!focus || m_imageWidth <= 0 || m_imageHeight <= 0)
        return;
    // The area's write stores the size's limits on a worker.
    qint64 side = 0;
    OXA_STRUCT_INTVALUE limits{};
    double centerX = 0.0;
    double centerY = 0.0;
    focus->view([&] {
        side = focus->nSize;
        limits = focus->sizeInfo;
        centerX = focus->dCenterX;
        centerY = focus->dCenterY;
    });
    if (side < limits.nMin || side > limits.nMax)
        return;
    RectShape rect;
    rect.dWidth = double(std::min<qint64>(side, m_imageWidth)) / m_imageWidth;
    rect.dHeight = double(std::min<qint64>(side, m_imageHeight)) / m_imageHeight;
    rect.dX = centerX - rect.dWidth / 2;
    rect.dY = centerY - rect.dHeight / 2;
    rect.fAngle = 0;
    rect.bRotatable = false;
    rect.bEditable = false; // the centre is set by a point, not by dragging
    rect.bShowSize = true;
    rect.nMinWidth = int(limits.nMin);
    rect.nMinHeight = int(limits.nMin);
    m_view->AddRect(rect, true, kImageRegionLayer, true);
}

void TmLoRenderWidget::StartDrawRoi(int owner, Node* node)
{
    const auto* value = node ? node->valueAs<ROIParamValue>() : nullptr;
    if (!value || !GetDeviceControl())
        return;
    const bool codeReader = IsCodeReaderCurrent();
    m_view->SetDragImageAvailable(false);
    m_view->SetAdjustShapeAvailable(false, DRAW_SHAPE_NONE);
    m_roiNode = node;
    m_roiOwner = owner;
    int seekType = 0;
    const int layer = GetRoiDrawId(node, &seekType);
    m_view->SetCurrentEditType(layer);
    SetRoiShapeDefaults(layer, seekType);
    const DrawZoomShape mode = DrawModeOf(*value, codeReader);
    if (mode != DRAW_SHAPE_NONE)
        m_view->SetMouseDrawShape(mode);
}

void TmLoRenderWidget::BeginEditRoi(Node* node)
{
    m_roiNode = node;
    m_view->SetCurrentEditType(GetRoiDrawId(node));
    m_view->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    m_view->SetMouseDrawShape(DRAW_SHAPE_NONE);
    m_view->SetDragImageAvailable(true);
}

void TmLoRenderWidget::ClearRoi(int layer)
{
    m_roiOwner = REGION_OWNER_NONE;
    m_roiNode = nullptr;
    if (layer < 0) {
        for (int id = kFirstRegionLayer; id <= kLastRegionLayer; ++id)
            m_view->ClearShapes(false, id);
        m_view->UpdateRender();
    } else {
        m_view->ClearShapes(true, layer);
    }
    m_view->SetCurrentEditType(-1);
    m_view->SetMouseDrawShape(DRAW_SHAPE_NONE);
    m_view->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    m_view->SetDragImageAvailable(true);
}

void TmLoRenderWidget::OnDrawShapeDone(int nShapeType, int)
{
    ITqLoParseUIXmlInterface* uixml = GetParseUIXmlPlugin();
    if (!m_roiNode || !uixml)
        return;
    if (m_roiOwner == REGION_OWNER_CAMERA_SETTINGS) {
        if (m_roiNode->nType == TqLoParseUIXml::NODE_TYPE_AREA_FOCUS)
            WriteBackFocusPoint();
        else
            WriteBackImageRegion();
        PlaceRegionOperateBar(); // the handles may have moved under it
        return;
    }
    auto* value = m_roiNode->valueAs<ROIParamValue>();
    if (!value)
        return;
    RegionWriteBack writer(*m_view, GetRoiDrawId(m_roiNode), *value,
                           [uixml](int roiType) { return uixml->CreateRoiTypeData(roiType); },
                           QSize(m_imageWidth, m_imageHeight));
    // Marked as the operator's edit: a read of the region in flight must not
    // put the camera's old shapes back before the panel writes these.
    if (!value->edit([&] { return writer.Apply(nShapeType); }))
        return;
    if (!value->bStraw) {
        // One shape per StartDrawRoi; a straw keeps clicking.
        m_view->SetMouseDrawShape(DRAW_SHAPE_NONE);
        m_view->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
        m_view->SetDragImageAvailable(true);
    }
    ZEVCustomWidget* panel = nullptr;
    if (OwnerPanel(m_roiOwner, &panel))
        uixml->ApplyNodeValue(panel, m_roiNode);
}

void TmLoRenderWidget::WriteBackImageRegion()
{
    QVector<RectShape> rects;
    m_view->GetRects(rects, kImageRegionLayer);
    if (rects.isEmpty()) {
        OnImageROICancel();
        return;
    }
    if (!HasImage()) {
        ZEVCustomMessageBox::error(this, tr("No image."), QString(), 1);
        OnImageROICancel();
        return;
    }
    auto* image = m_roiNode->valueAs<ImageROIParamValue>();
    if (!GetCamSettingPlugin() || !image)
        return;
    // Not yet what the write sends: the editor fits it to the camera's steps
    // and marks the pixel region it writes.
    image->edit([&] {
        image->dEditX = rects[0].dX;
        image->dEditY = rects[0].dY;
        image->dEditWidth = rects[0].dWidth;
        image->dEditHeight = rects[0].dHeight;
        return false;
    });
    // The editor fits the region to the camera's steps; it is drawn as fitted.
    GetParseUIXmlPlugin()->ReloadNode(CameraSettingsPanel(), m_roiNode);
    ShowParamRoi(REGION_OWNER_CAMERA_SETTINGS, m_roiNode);
}

void TmLoRenderWidget::WriteBackFocusPoint()
{
    auto* focus = m_roiNode->valueAs<AreaFocusParamValue>();
    if (!focus)
        return;
    QVector<PointShape> points;
    m_view->GetPoints(points, kImageRegionLayer);
    if (points.isEmpty())
        return;
    const QSize shown = m_view->GetQImage().size();
    // Under the values' lock, as the area's write copies them; the editor's
    // report of the request starts that write.
    focus->edit([&] {
        focus->dCenterX = points[0].dX;
        focus->dCenterY = points[0].dY;
        focus->nImageWidth = shown.width();
        focus->nImageHeight = shown.height();
        focus->nRequest = 1; // apply
        return false;
    });
    m_view->ClearShapes(false, kImageRegionLayer);
    if (GetCamSettingPlugin())
        GetParseUIXmlPlugin()->ApplyNodeValue(CameraSettingsPanel(), m_roiNode);
}

void TmLoRenderWidget::OnCameraSettingAction(int nAction, Node* node, void* user)
{
    if (user)
        static_cast<TmLoRenderWidget*>(user)->OnCameraSetting(nAction, node);
}

void TmLoRenderWidget::OnCameraSetting(int nAction, Node* node)
{
    switch (nAction) {
    case CAMERA_ACTION_EDIT_IMAGE_REGION:
        if (!HasImage()) {
            ZEVCustomMessageBox::error(this, tr("No image."), QString(), 1);
            m_roiOwner = REGION_OWNER_CAMERA_SETTINGS;
            m_roiNode = node;
            OnImageROICancel();
            return;
        }
        m_roiOperate->show();
        ShowParamRoi(REGION_OWNER_CAMERA_SETTINGS, node);
        PlaceRegionOperateBar();
        break;
    case CAMERA_ACTION_SHOW_REGION:
        ShowParamRoi(REGION_OWNER_CAMERA_SETTINGS, node);
        break;
    case CAMERA_ACTION_END:
        EndRegionEditing();
        break;
    case CAMERA_ACTION_PICK_FOCUS_AREA:
        if (!HasImage()) {
            ZEVCustomMessageBox::error(this, tr("No image."), QString(), 1);
            m_roiOwner = REGION_OWNER_CAMERA_SETTINGS;
            m_roiNode = node;
            if (auto* focus = node ? node->valueAs<AreaFocusParamValue>() : nullptr)
                focus->nRequest = 2; // cancel
            OnImageROICancel();
            return;
        }
        m_roiOperate->hide();
        StartDrawRoi(REGION_OWNER_CAMERA_SETTINGS, node);
        break;
    default:
        break;
    }
}

QVector<QRect> TmLoRenderWidget::ImageRegionHandles() const
{
    constexpr int kRoom = 12; // around the 10-pixel handle
    QVector<QRect> handles;
    const auto* image = m_view->findChild<DrawZoomShapeWidget*>();
    if (!image)
        return handles;
    QVector<RectShape> rects;
    m_view->GetRects(rects, kImageRegionLayer);
    for (const RectShape& rect : rects) {
        for (const double x : {rect.dX, rect.dX + rect.dWidth}) {
            for (const double y : {rect.dY, rect.dY + rect.dHeight}) {
                const QPoint corner =
                    image->mapTo(m_view, QPoint(qRound(x * image->width()), qRound(y * image->height())));
                handles << QRect(corner - QPoint(kRoom, kRoom), QSize(2 * kRoom, 2 * kRoom));
            }
        }
    }
    return handles;
}

void TmLoRenderWidget::PlaceRegionOperateBar()
{
    if (m_roiOperate->isVisible())
        m_roiOperate->PlaceAvoiding(ImageRegionHandles());
}

void TmLoRenderWidget::EndRegionEditing()
{
    m_roiOperate->hide();
    m_roiOwner = REGION_OWNER_NONE;
    m_roiNode = nullptr;
    m_view->ClearShapes(true, kImageRegionLayer);
    m_view->SetCurrentEditType(-1);
    m_view->SetMouseDrawShape(DRAW_SHAPE_NONE);
    m_view->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    m_view->SetDragImageAvailable(true);
}

void TmLoRenderWidget::OnROIOperateAction(int nAction)
{
    if (nAction == TqLoRoiOperateWidget::ROI_OPERATE_FINISH)
        OnImageROIFinish();
    else if (nAction == TqLoRoiOperateWidget::ROI_OPERATE_CANCEL)
        OnImageROICancel();
}

void TmLoRenderWidget::OnImageROIFinish()
{
    auto* image = m_roiNode ? m_roiNode->valueAs<ImageROIParamValue>() : nullptr;
    if (m_roiOwner != REGION_OWNER_CAMERA_SETTINGS || !image)
        return;
    QVector<RectShape> rects;
    m_view->GetRects(rects, kImageRegionLayer);
    if (rects.size() == 1) {
        // The editor's drawing end below fits it and marks what it writes.
        image->edit([&] {
            image->dDrawX = rects[0].dX;
            image->dDrawY = rects[0].dY;
            image->dDrawWidth = rects[0].dWidth;
            image->dDrawHeight = rects[0].dHeight;
            return false;
        });
    }
    ITqLoParseUIXmlInterface* uixml = GetParseUIXmlPlugin();
    if (uixml && GetCamSettingPlugin())
        uixml->ApplyNodeValue(CameraSettingsPanel(), m_roiNode);
}

void TmLoRenderWidget::OnImageROICancel()
{
    if (m_roiOwner != REGION_OWNER_CAMERA_SETTINGS || !m_roiNode)
        return;
    // The value is unchanged: the editor puts its own geometry back.
    ITqLoParseUIXmlInterface* uixml = GetParseUIXmlPlugin();
    if (uixml && GetCamSettingPlugin())
        uixml->ApplyNodeValue(CameraSettingsPanel(), m_roiNode);
}

void TmLoRenderWidget::CheckImageRoiSize()
{
    if (m_roiOwner != REGION_OWNER_CAMERA_SETTINGS || !m_roiOperate->isVisible())
        return;
    QVector<RectShape> rects;
    m_view->GetRects(rects, kImageRegionLayer);
    if (rects.size() != 1 || rects[0].bShowSize || m_imageWidth != m_roiOperate->GetImageWidth()
        || m_imageHeight != m_roiOperate->GetImageHeight())
        return;
    rects[0].bShowSize = true;
    m_view->SetRects(rects, true, kImageRegionLayer, true);
}
