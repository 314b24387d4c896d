// The facade's view control, raw frames, profile, drag corner and 3-D calls.
#include <QLabel>

#include "BXRRenderWidget.h"
#include "DisplayImageWithPosWidget.h"
#include "DisplayProfileWidget.h"
#include "Render3DEngine.h"
#include "RenderWidget.h"
#include "ShowDrawCursorLabel.h"

namespace {

bool Is3D(int type)
{
    return type == RENDER_WIDGET_DISPLAY_3D || type == RENDER_WIDGET_DISPLAY_3D_FORMAT3;
}

void SwitchInteraction(DisplayProfileWidget* plot, int flag, bool on)
{
    const int flags = plot->GetInteractionFlags();
    plot->SetInteractionFlags(on ? flags | flag : flags & ~flag);
}

} // namespace

void BXRRenderWidget::SetDisplayType(_RENDER_WIDGET_DISPLAY_TYPE_ type)
{
    if (m_render != nullptr)
        m_render->SetDisplayType(type);
}

int BXRRenderWidget::GetDisplayType()
{
    return m_render != nullptr ? m_render->GetDisplayType() : RENDER_WIDGET_DISPLAY_NONE;
}

int BXRRenderWidget::SetQImage(const QImage& image)
{
    return m_render != nullptr ? m_render->SetQImage(image) : RENDER_WIDGET_INVALID_ARGUMENT;
}

QImage BXRRenderWidget::GetQImage()
{
    if (m_render == nullptr || m_render->ImageView() == nullptr)
        return QImage();
    return m_render->ImageView()->GetQImage();
}

void BXRRenderWidget::UpdateRender()
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->update();
}

void BXRRenderWidget::ZoomIn()
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->ZoomIn();
    else if (ShownProfileModel() != nullptr)
        m_render->ProfilePlot()->ZoomIn();
}

void BXRRenderWidget::ZoomOut()
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->ZoomOut();
    else if (ShownProfileModel() != nullptr)
        m_render->ProfilePlot()->ZoomOut();
}

void BXRRenderWidget::ZoomFitSize()
{
    if (DisplayImageWithPosWidget* view = ShownImageView()) {
        view->ZoomFitSize();
    } else if (ShownProfileModel() != nullptr) {
        m_render->ProfilePlot()->ZoomFitSize();
    } else if (m_render != nullptr && Is3D(m_render->GetDisplayType())) {
        if (Render3DEngine* engine = Render3DEngine::Instance())
            engine->ResetCamera();
    }
}

void BXRRenderWidget::ZoomRawSize()
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->ZoomRawSize();
    else
        ZoomFitSize();
}

float BXRRenderWidget::GetCurrentZoomRatio()
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        return view->GetCurrentZoomRatio();
    if (m_render != nullptr && Is3D(m_render->GetDisplayType()))
        Render3DEngine::Instance();
    return 1.0f;
}

void BXRRenderWidget::SetImageZoomRange(float fMin, float fMax)
{
    if (m_render != nullptr && m_render->ImageView() != nullptr)
        DisplayQImage::SetImageZoomRange(fMin, fMax);
}

void BXRRenderWidget::SetZoomIndex(int index)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->SetZoomIndex(index);
}

void BXRRenderWidget::GetZoomIndex(int& index)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->GetZoomIndex(&index);
}

bool BXRRenderWidget::IsZoomInToMax()
{
    DisplayImageWithPosWidget* view = ShownImageView();
    return view != nullptr && view->IsZoomInToMax();
}

bool BXRRenderWidget::IsZoomOutToMin()
{
    DisplayImageWithPosWidget* view = ShownImageView();
    return view != nullptr && view->IsZoomOutToMin();
}

void BXRRenderWidget::SetZoomable(bool zoomable)
{
    if (DisplayImageWithPosWidget* view = ShownImageView()) {
        view->SetZoomable(zoomable);
    } else if (ShownProfileModel() != nullptr) {
        SwitchInteraction(m_render->ProfilePlot(), DisplayProfileWidget::kInteractionZoom, zoomable);
    }
}

void BXRRenderWidget::SetDragImageAvailable(bool available)
{
    if (DisplayImageWithPosWidget* view = ShownImageView()) {
        view->SetDragImageAvailable(available);
    } else if (ShownProfileModel() != nullptr) {
        SwitchInteraction(m_render->ProfilePlot(), DisplayProfileWidget::kInteractionDrag, available);
    }
}

void BXRRenderWidget::SetTipLabelVisible(bool visible)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->SetTipLabelVisible(visible);
    else if (ShownProfileModel() != nullptr)
        m_render->ProfilePlot()->SetTipVisible(visible);
}

void BXRRenderWidget::SetDepthTipLabelUnit(_DEPTH_UNIT_TIP_ unit)
{
    if (m_render != nullptr && m_render->ImageView() != nullptr)
        m_render->ImageView()->SetDepthTipLabelUnit(unit);
}

void BXRRenderWidget::SetGeometry(const QRect& geometry)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->setGeometry(geometry);
}

void BXRRenderWidget::GetGeometry(QRect& geometry)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->GetGeometry(geometry);
}

void BXRRenderWidget::SetPaintImageMode(const QImage& image)
{
    if (m_render != nullptr && m_render->ImageView() != nullptr)
        m_render->ImageView()->SetPaintImageMode(image);
}

void BXRRenderWidget::StartPaint2Image(const QString& path)
{
    if (m_render != nullptr && m_render->ImageView() != nullptr)
        m_render->ImageView()->StartPaint2Image(path);
}

DrawMaskEraserImageWidget* BXRRenderWidget::GetDrawEraserWidget()
{
    DisplayImageWithPosWidget* view = ShownImageView();
    return view != nullptr ? view->GetDrawEraserWidget() : nullptr;
}

void BXRRenderWidget::SetEraserBorderWidth(int width)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->SetEraserBorderWidth(width);
}

void BXRRenderWidget::SetEraserColor(const QColor& fill, const QColor& border)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->SetEraserColor(fill, border);
}

void BXRRenderWidget::SetForceEraserCursor(bool force)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->SetForceEraserCursor(force);
}

// --- raw frames ----------------------------------------------------------------

int BXRRenderWidget::LoadCameraImage(const _RENDER_FRAME_INFO_& frame)
{
    return m_render != nullptr ? m_render->LoadCameraImage(frame) : RENDER_WIDGET_NO_MEMORY;
}

void BXRRenderWidget::StartRender()
{
    if (m_render != nullptr)
        m_render->StartRender();
}

void BXRRenderWidget::StopRender()
{
    if (m_render != nullptr)
        m_render->StopRender();
}

void BXRRenderWidget::SetRangeImageMode(_RENDER_RANGE_IMAGE_MODE_ mode)
{
    if (m_render != nullptr)
        m_render->SetRangeImageMode(mode);
}

void BXRRenderWidget::SetRangeImageRange(int nMin, int nMax)
{
    if (m_render != nullptr)
        m_render->SetRangeImageRange(nMin, nMax);
}

// --- profile and floating use --------------------------------------------------

int BXRRenderWidget::SetProfileData(const QVector<double>& x, QVector<double>& y)
{
    return m_render != nullptr ? m_render->SetProfileData(x, y) : RENDER_WIDGET_INVALID_ARGUMENT;
}

void BXRRenderWidget::SetProfileStyle(_PROFILE_WIDGET_STYLE_ style)
{
    if (m_render != nullptr)
        m_render->SetProfileStyle(style);
}

void BXRRenderWidget::EnableDragResize(bool enable)
{
    if (m_render != nullptr)
        m_render->EnableDragResize(enable);
}

void BXRRenderWidget::SetCurrentAlignment(Qt::Alignment alignment)
{
    if (m_render != nullptr)
        m_render->SetCurrentAlignment(alignment);
}

Qt::Alignment BXRRenderWidget::GetCurrentAlignment()
{
    return m_render != nullptr ? m_render->GetCurrentAlignment() : Qt::Alignment(Qt::AlignLeft);
}

_RENDER_WIDGET_FOUR_CORNER_ BXRRenderWidget::GetCurrentCorner(Qt::Alignment alignment)
{
    return CornerOfAlignment(alignment);
}

// --- 3-D view ------------------------------------------------------------------

int BXRRenderWidget::SetPointCloudData(unsigned char* data, int length, int, int)
{
    Render3DEngine* engine = Render3DEngine::Instance();
    if (m_render == nullptr || m_render->Surface3D() == nullptr || engine == nullptr)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    const int result =
        engine->UpdateData(data, length, m_render->GetDisplayType() == RENDER_WIDGET_DISPLAY_3D_FORMAT3);
    engine->Resize(m_render->width(), m_render->height());
    return result;
}

int BXRRenderWidget::SetPointCloidParam(const char* name, const char* value)
{
    if (name == nullptr || value == nullptr)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    Render3DEngine* engine = Render3DEngine::Instance();
    if (m_render == nullptr || m_render->Surface3D() == nullptr || engine == nullptr)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    return engine->SetParam(name, value);
}

int BXRRenderWidget::GetPointCloudParam(const char* name, char* value)
{
    if (name == nullptr || value == nullptr)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    Render3DEngine* engine = Render3DEngine::Instance();
    if (m_render == nullptr || m_render->Surface3D() == nullptr || engine == nullptr)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    return engine->GetParam(name, value);
}

void BXRRenderWidget::DestroyRenderHandle()
{
    if (m_render == nullptr || m_render->Surface3D() == nullptr)
        return;
    m_render->Surface3D()->hide();
    if (Render3DEngine* engine = Render3DEngine::Instance())
        engine->DestroyView();
}

int BXRRenderWidget::SetRenderEngine(_BXR_RENDER_ENGINE_TYPE_)
{
    return RENDER_WIDGET_NOT_SUPPORTED;
}
