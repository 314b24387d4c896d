// Composition of the render widget: its views, display types, profile
// styles and the drag corner. The frame path is in RenderWidgetFrames.cpp.
#include "RenderWidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <new>

#include "BXRRenderThread.h"
#include "DisplayImageWithPosWidget.h"
#include "DisplayProfileWidget.h"
#include "DrawImageShapeModel.h"
#include "FrameImageConverter.h"
#include "Render3DEngine.h"
#include "ShowDrawCursorLabel.h"

namespace {

struct ProfileScheme {
    const char* background;
    const char* axis;
    const char* tickLabel;
    const char* grid;
    double gridAlpha;
    const char* zeroLine;
    const char* graph;
    const char* tipStyleSheet;
};

const ProfileScheme kDarkScheme = {"#272829", "#121212", "#BEBEBE", "#0F0F0F", 0.6, "#0F0F0F", "#0BC537",
                                   DisplayProfileWidget::kDefaultTipStyleSheet};
const ProfileScheme kLightScheme = {
    "#E2E2E2", "#919191", "#808080", "#979797", 0.4, "#979797", "#0BC537",
    "#DisplayPos{border:1px solid rgb(145,145,145);font-size:12px;font-family: Microsoft YaHei;"
    "color: rgb(128,128,128);background-color:transparent;}"};

// The triangle next to the free corner that moves the widget.
QVector<QPoint> MoveTriangle(QPoint free, int corner)
{
    const int s = ShowDrawCursorLabel::kSize;
    const int dx = (corner == CORNER_TOP_LEFT || corner == CORNER_BOTTOM_LEFT) ? -s : s;
    const int dy = (corner == CORNER_TOP_LEFT || corner == CORNER_TOP_RIGHT) ? -s : s;
    return {free, free + QPoint(dx, 0), free + QPoint(0, dy)};
}

void Require(bool made)
{
    if (!made)
        throw std::bad_alloc();
}

} // namespace

void BXRRenderThread::run()
{
    if (m_widget != nullptr)
        m_widget->RenderLoop();
}

RenderWidget::RenderWidget(QWidget* owner) : QWidget(owner), m_owner(owner)
{
    BuildParts();
    m_plot->SetShapeModel(m_model.get());
    m_model->SetPlotWidget(m_plot);
    m_layout->addWidget(m_container);
    m_layout->addWidget(m_plot);
    m_layout->addWidget(m_surface);
    m_imageView->SetMouseDrawShape(DRAW_SHAPE_NONE);
    SetProfileStyle(PROFILE_STYLE_DARK);
    m_imageView->SetAdjustRectEnable(true);
    Connect();
    m_cursorLabel->hide();
    PlaceCursorLabel();
    SetDisplayType(RENDER_WIDGET_DISPLAY_IMAGE);
    QApplication::setAttribute(Qt::AA_NativeWindows, false);
    setMouseTracking(true);
}

void RenderWidget::BuildParts()
{
    // Children die with the widget; the model and the thread are members.
    m_container = new QWidget(this);
    m_imageView = new DisplayImageWithPosWidget(m_container);
    m_plot = new DisplayProfileWidget(this);
    m_surface = new QLabel(this);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_cursorLabel = new ShowDrawCursorLabel(this);
    m_converter = std::make_unique<FrameImageConverter>();
    m_thread = std::make_unique<BXRRenderThread>(this);
    m_model = std::make_unique<DrawImageShapeModel>();
}

void RenderWidget::Connect()
{
    Require(connect(m_imageView, &DrawZoomShapeWidget::SigDrawROIDone, this,
                    qOverload<QRectF, float>(&RenderWidget::OnDrawROIDone)));
    Require(connect(m_imageView, &DrawZoomShapeWidget::SigRectPosChanged, this, &RenderWidget::OnRectPosChanged));
    Require(connect(this, &RenderWidget::SigImageUpdate, this, &RenderWidget::OnImageUpdate));
    Require(connect(this, &RenderWidget::SigProfileUpdate, this, &RenderWidget::OnProfileUpdate));
    Require(connect(m_plot, &DisplayProfileWidget::SigDrawROIDone, this, &RenderWidget::SigDrawROIDone));
    Require(connect(m_plot, &QCustomPlot::mousePress, this, &RenderWidget::SigProfileMousePressEvent));
    Require(connect(m_imageView, &DrawZoomShapeWidget::SigShapeChanged, this, &RenderWidget::SigShapeChanged));
    Require(connect(m_imageView, &DrawZoomShapeWidget::SigMouseInImagePosChanged, this,
                    &RenderWidget::SigMouseInImagePosChanged));
    Require(connect(m_imageView, &DrawZoomShapeWidget::SigMousePressInDetailPos, this,
                    &RenderWidget::SigMousePressInDetailPos));
    Require(connect(m_imageView, &DrawZoomShapeWidget::SigDrawDeleteROIDone, this,
                    &RenderWidget::SigDrawDeleteROIDone));
    Require(connect(m_imageView, &DisplayQImage::SigZoomRatioChanged, this, &RenderWidget::SigZoomRatioChanged));
    Require(connect(m_imageView, &DisplayQImage::SigPositionChanged, this, &RenderWidget::SigPositionChanged));
    Require(connect(m_model.get(), &DrawImageShapeModel::SigShapeChanged, this, &RenderWidget::SigShapeChanged));
    Require(connect(m_model.get(), &DrawImageShapeModel::SigDrawDeleteROIDone, this,
                    &RenderWidget::SigDrawDeleteROIDone));
}

RenderWidget::~RenderWidget()
{
    StopRender();
    m_thread.reset();
    // The plot paints the model's shapes: it goes first.
    m_plot->SetShapeModel(nullptr);
    delete m_plot;
    m_plot = nullptr;
    if (m_converter)
        m_converter->Release();
}

void RenderWidget::ShowOnly(QWidget* view)
{
    m_container->hide();
    m_plot->hide();
    m_surface->hide();
    if (view != nullptr)
        view->show();
}

void RenderWidget::SetDisplayType(int type)
{
    if (m_container == nullptr || m_plot == nullptr || m_surface == nullptr)
        return;
    ShowOnly(nullptr);
    m_displayType = type;
    switch (type) {
    case RENDER_WIDGET_DISPLAY_IMAGE:
        m_container->show();
        break;
    case RENDER_WIDGET_DISPLAY_PROFILE:
        m_plot->show();
        break;
    case RENDER_WIDGET_DISPLAY_3D:
    case RENDER_WIDGET_DISPLAY_3D_FORMAT3:
        m_surface->show();
        m_surface->resize(size());
        Create3DView();
        break;
    default:
        break;
    }
}

void RenderWidget::Create3DView()
{
    Render3DEngine* engine = Render3DEngine::Instance();
    if (engine == nullptr)
        return;
    engine->CreateView(reinterpret_cast<void*>(m_surface->winId()), width(), height());
}

int RenderWidget::SetQImage(const QImage& image)
{
    if (m_displayType != RENDER_WIDGET_DISPLAY_IMAGE) {
        ShowOnly(m_container);
        m_displayType = RENDER_WIDGET_DISPLAY_IMAGE;
    }
    if (m_imageView == nullptr)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    m_imageView->SetQImage(image);
    return RENDER_WIDGET_SUCCESS;
}

int RenderWidget::SetProfileData(const QVector<double>& x, const QVector<double>& y)
{
    if (m_displayType != RENDER_WIDGET_DISPLAY_PROFILE) {
        ShowOnly(m_plot);
        m_displayType = RENDER_WIDGET_DISPLAY_PROFILE;
    }
    if (m_plot == nullptr)
        return RENDER_WIDGET_INVALID_ARGUMENT;
    m_plot->SetProfileData(x, y);
    return RENDER_WIDGET_SUCCESS;
}

void RenderWidget::SetProfileStyle(int style)
{
    if (m_plot == nullptr)
        return;
    const ProfileScheme* scheme = nullptr;
    if (style == PROFILE_STYLE_DARK || style == PROFILE_STYLE_DARK2)
        scheme = &kDarkScheme;
    else if (style == PROFILE_STYLE_LIGHT)
        scheme = &kLightScheme;
    else
        return;
    QColor grid(scheme->grid);
    grid.setAlphaF(scheme->gridAlpha);
    m_plot->SetColor(QColor(scheme->background), PROFILE_COLOR_BACKGROUND);
    m_plot->SetColor(QColor(scheme->axis), PROFILE_COLOR_AXIS);
    m_plot->SetColor(QColor(scheme->tickLabel), PROFILE_COLOR_TICK_LABEL);
    m_plot->SetColor(QColor(scheme->graph), PROFILE_COLOR_GRAPH);
    m_plot->SetColor(grid, PROFILE_COLOR_GRID);
    m_plot->SetColor(QColor(scheme->zeroLine), PROFILE_COLOR_ZERO_LINE);
    m_plot->SetTipStyleSheet(QString::fromLatin1(scheme->tipStyleSheet));
    if (style == PROFILE_STYLE_DARK2) {
        for (QCPAxis* axis : {m_plot->xAxis, m_plot->yAxis})
            axis->setTicks(false);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
    }
}

void RenderWidget::UpdateProfileShapes()
{
    if (m_plot != nullptr)
        m_plot->UpdateShapes();
}

// --- drag corner -------------------------------------------------------------

void RenderWidget::EnableDragResize(bool enable)
{
    m_dragResize = enable;
    if (m_cursorLabel == nullptr)
        return;
    m_cursorLabel->setVisible(enable);
    m_cursorLabel->SetActive(enable);
    PlaceCursorLabel();
}

void RenderWidget::SetCurrentAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    PlaceCursorLabel();
}

void RenderWidget::PlaceCursorLabel()
{
    if (m_cursorLabel == nullptr)
        return;
    const int corner = CornerOfAlignment(m_alignment);
    const QSize area = m_owner != nullptr ? m_owner->size() : size();
    const int s = ShowDrawCursorLabel::kSize;
    const bool right = corner == CORNER_TOP_LEFT || corner == CORNER_BOTTOM_LEFT;  // the free corner's side
    const bool bottom = corner == CORNER_TOP_LEFT || corner == CORNER_TOP_RIGHT;
    m_cursorLabel->SetCornerType(corner);
    m_cursorLabel->move(right ? area.width() - s : 0, bottom ? area.height() - s : 0);
    m_cursorLabel->raise();
}

void RenderWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_dragResize && event->button() == Qt::LeftButton) {
        m_pressed = true;
        const int corner = CornerOfAlignment(m_alignment);
        const QPoint free = CornerPoint(this, corner);
        if (IsNearPoint(event->pos(), free))
            m_resizing = true;
        else if (PolygonContains(MoveTriangle(free, corner), event->pos()))
            m_moving = true;
        if (m_resizing || m_moving) {
            m_globalAtPress = event->globalPos();
            m_ownerPosAtPress = Moved()->pos();
            m_ownerGeometryAtPress = Moved()->geometry();
        }
    }
    QWidget::mousePressEvent(event);
}

void RenderWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint d = event->globalPos() - m_globalAtPress;
    if (m_resizing) {
        const int corner = CornerOfAlignment(m_alignment);
        const bool anchoredRight = corner == CORNER_TOP_RIGHT || corner == CORNER_BOTTOM_RIGHT;
        const bool anchoredBottom = corner == CORNER_BOTTOM_RIGHT || corner == CORNER_BOTTOM_LEFT;
        const QRect g = m_ownerGeometryAtPress;
        QWidget* moved = Moved();
        // The edges away from the anchored corner follow the mouse.
        const int w =
            qBound(moved->minimumWidth(), g.width() + (anchoredRight ? -d.x() : d.x()), moved->maximumWidth());
        const int h = qBound(moved->minimumHeight(), g.height() + (anchoredBottom ? -d.y() : d.y()),
                             moved->maximumHeight());
        const int x = anchoredRight ? g.x() + g.width() - w : g.x();
        const int y = anchoredBottom ? g.y() + g.height() - h : g.y();
        moved->setGeometry(x, y, w, h);
        PlaceCursorLabel();
    } else if (m_moving) {
        Moved()->move(m_ownerPosAtPress + d);
        PlaceCursorLabel();
    }
    QWidget::mouseMoveEvent(event);
}

void RenderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_moving) {
        QPoint pos = mapToParent(event->pos());
        if (m_owner != nullptr)
            pos = m_owner->mapToParent(pos);
        emit SigDragReleased(pos);
    }
    m_pressed = m_resizing = m_moving = false;
}

void RenderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_width = width();
    m_height = height();
    const int type = m_displayType;
    Render3DEngine* engine = nullptr;
    if (type == RENDER_WIDGET_DISPLAY_3D || type == RENDER_WIDGET_DISPLAY_3D_FORMAT3) {
        m_surface->resize(size());
        engine = Render3DEngine::Instance();
        if (engine != nullptr)
            engine->Resize(width(), height());
    }
    if (type == RENDER_WIDGET_DISPLAY_IMAGE)
        m_imageView->ZoomFitSize();
    else if (type == RENDER_WIDGET_DISPLAY_PROFILE)
        m_plot->ZoomFitSize();
    else if (engine != nullptr)
        engine->ResetCamera();
    PlaceCursorLabel();
}

void RenderWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_visible = true;
}

void RenderWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_visible = false;
}

void RenderWidget::OnDrawROIDone(QRectF rect, float fAngle)
{
    emit SigDrawROIDone(rect, fAngle);
}

void RenderWidget::OnDrawROIDone(QRectF rect)
{
    emit SigDrawROIDone(rect, 0);
}

void RenderWidget::OnRectPosChanged()
{
    emit SigRectPosChanged();
}
