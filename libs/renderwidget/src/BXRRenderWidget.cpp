// The facade's construction, signals and shape routing. View, frame,
// profile, corner and 3-D calls are in BXRRenderWidgetView.cpp.
#include "BXRRenderWidget.h"

#include <QHBoxLayout>
#include <QMetaType>

#include "DisplayImageWithPosWidget.h"
#include "DisplayProfileWidget.h"
#include "DrawImageShapeModel.h"
#include "RenderWidget.h"

using ShapeInfo = QMap<int, QVector<int>>;

BXRRenderWidget::BXRRenderWidget(QWidget* parent, bool) : QLabel(parent)
{
    // The selection's report travels through queued connections too.
    qRegisterMetaType<ShapeInfo>("QMap<int,QVector<int> >");
    m_render = new RenderWidget(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_render);

    connect(m_render, &RenderWidget::SigDragReleased, this, &BXRRenderWidget::SigDragReleased);
    connect(m_render, &RenderWidget::SigDrawROIDone, this, &BXRRenderWidget::SigDrawROIDone);
    connect(m_render, &RenderWidget::SigShapeChanged, this, &BXRRenderWidget::SigShapeChanged);
    connect(m_render, &RenderWidget::SigMouseInImagePosChanged, this, &BXRRenderWidget::SigMouseInImagePosChanged);
    connect(m_render, &RenderWidget::SigMousePressInDetailPos, this, &BXRRenderWidget::SigMousePressInDetailPos);
    connect(m_render, &RenderWidget::SigDrawDeleteROIDone, this, &BXRRenderWidget::SigDrawDeleteROIDone);
    connect(m_render, &RenderWidget::SigProfileMousePressEvent, this, &BXRRenderWidget::SigProfileMousePressEvent);
    connect(m_render, &RenderWidget::SigZoomRatioChanged, this, &BXRRenderWidget::SigZoomRatioChanged);
    connect(m_render, &RenderWidget::SigPositionChanged, this, &BXRRenderWidget::SigPositionChanged);
}

BXRRenderWidget::~BXRRenderWidget() = default;

DisplayImageWithPosWidget* BXRRenderWidget::ShownImageView() const
{
    if (m_render == nullptr || m_render->ProfilePlot() == nullptr
        || m_render->GetDisplayType() != RENDER_WIDGET_DISPLAY_IMAGE)
        return nullptr;
    return m_render->ImageView();
}

DrawImageShapeModel* BXRRenderWidget::ShownProfileModel() const
{
    if (m_render == nullptr || m_render->ImageView() == nullptr
        || m_render->GetDisplayType() != RENDER_WIDGET_DISPLAY_PROFILE)
        return nullptr;
    return m_render->ShapeModel();
}

template <class OnImage, class OnModel>
void BXRRenderWidget::ToShapes(OnImage onImage, OnModel onModel, bool changes)
{
    if (DisplayImageWithPosWidget* view = ShownImageView()) {
        onImage(view);
    } else if (DrawImageShapeModel* model = ShownProfileModel()) {
        onModel(model);
        // The model asks for no repaint itself, and the plot repaints only on change.
        if (changes)
            m_render->UpdateProfileShapes();
    }
}

template <class OnImage, class OnModel>
void BXRRenderWidget::ToAnnuluses(OnImage onImage, OnModel onModel, bool changes)
{
    if (m_render == nullptr || m_render->ImageView() == nullptr || m_render->ProfilePlot() == nullptr)
        return;
    const int type = m_render->GetDisplayType();
    if (type == RENDER_WIDGET_DISPLAY_IMAGE) {
        onImage(m_render->ImageView());
    } else if (type == RENDER_WIDGET_DISPLAY_3D || type == RENDER_WIDGET_DISPLAY_3D_FORMAT3) {
        onModel(m_render->ShapeModel());
        if (changes)
            m_render->UpdateProfileShapes();
    }
}

// Shape calls read alike: the image view takes the flags, the model only the draw ID.
#define BXR_TO_SHAPES(call, imageArgs, modelArgs)                                                              \
    ToShapes([&](DisplayImageWithPosWidget* v) { v->call imageArgs; },                                       \
             [&](DrawImageShapeModel* m) { m->call modelArgs; })
#define BXR_READ_SHAPES(call, args)                                                                            \
    ToShapes([&](DisplayImageWithPosWidget* v) { v->call args; }, [&](DrawImageShapeModel* m) { m->call args; }, \
             false)
#define BXR_TO_ANNULUSES(call, imageArgs, modelArgs)                                                           \
    ToAnnuluses([&](DisplayImageWithPosWidget* v) { v->call imageArgs; },                                    \
                [&](DrawImageShapeModel* m) { m->call modelArgs; })

void BXRRenderWidget::AddRect(const RectShape& s, bool u, int id, bool inside)
{
    BXR_TO_SHAPES(AddRect, (s, u, id, inside), (s, id));
}

void BXRRenderWidget::AddRects(const QVector<RectShape>& s, bool u, int id, bool inside)
{
    BXR_TO_SHAPES(AddRects, (s, u, id, inside), (s, id));
}

void BXRRenderWidget::SetRects(const QVector<RectShape>& s, bool u, int id, bool inside)
{
    BXR_TO_SHAPES(SetRects, (s, u, id, inside), (s, id));
}

void BXRRenderWidget::GetRects(QVector<RectShape>& out, int id)
{
    BXR_READ_SHAPES(GetRects, (out, id));
}

void BXRRenderWidget::ClearRects(int id)
{
    BXR_TO_SHAPES(ClearRects, (id), (id));
}

void BXRRenderWidget::AddCircle(const CircleShape& s, bool u, int id)
{
    BXR_TO_SHAPES(AddCircle, (s, u, id), (s, id));
}

void BXRRenderWidget::AddCircles(const QVector<CircleShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(AddCircles, (s, u, id), (s, id));
}

void BXRRenderWidget::SetCircles(const QVector<CircleShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetCircles, (s, u, id), (s, id));
}

void BXRRenderWidget::GetCircles(QVector<CircleShape>& out, int id)
{
    BXR_READ_SHAPES(GetCircles, (out, id));
}

void BXRRenderWidget::ClearCircles(int id)
{
    BXR_TO_SHAPES(ClearCircles, (id), (id));
}

void BXRRenderWidget::AddAnnulus(const AnnulusShape& s, bool u, int id)
{
    BXR_TO_ANNULUSES(AddAnnulus, (s, u, id), (s, id));
}

void BXRRenderWidget::AddAnnuluses(const QVector<AnnulusShape>& s, bool u, int id)
{
    BXR_TO_ANNULUSES(AddAnnuluses, (s, u, id), (s, id));
}

void BXRRenderWidget::SetAnnuluses(const QVector<AnnulusShape>& s, bool u, int id)
{
    BXR_TO_ANNULUSES(SetAnnuluses, (s, u, id), (s, id));
}

void BXRRenderWidget::GetAnnuluses(QVector<AnnulusShape>& out, int id)
{
    ToAnnuluses([&](DisplayImageWithPosWidget* v) { v->GetAnnuluses(out, id); },
                [&](DrawImageShapeModel* m) { m->GetAnnuluses(out, id); }, false);
}

void BXRRenderWidget::AddLine(const LineShape& s, bool u, int id)
{
    BXR_TO_SHAPES(AddLine, (s, u, id), (s, id));
}

void BXRRenderWidget::AddLines(const QVector<LineShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(AddLines, (s, u, id), (s, id));
}

void BXRRenderWidget::SetLines(const QVector<LineShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetLines, (s, u, id), (s, id));
}

void BXRRenderWidget::GetLines(QVector<LineShape>& out, int id)
{
    BXR_READ_SHAPES(GetLines, (out, id));
}

void BXRRenderWidget::ClearLines(int id)
{
    BXR_TO_SHAPES(ClearLines, (id), (id));
}

void BXRRenderWidget::AddPoint(const PointShape& s, bool u, int id)
{
    BXR_TO_SHAPES(AddPoint, (s, u, id), (s, id));
}

void BXRRenderWidget::AddPoints(const QVector<PointShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(AddPoints, (s, u, id), (s, id));
}

void BXRRenderWidget::SetPoints(const QVector<PointShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetPoints, (s, u, id), (s, id));
}

void BXRRenderWidget::GetPoints(QVector<PointShape>& out, int id)
{
    BXR_READ_SHAPES(GetPoints, (out, id));
}

void BXRRenderWidget::ClearPoints(int id)
{
    BXR_TO_SHAPES(ClearPoints, (id), (id));
}

void BXRRenderWidget::SetPointClout(const QVector<PointShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetPointClout, (s, u, id), (s, id));
}

void BXRRenderWidget::ClearPointClouds(int id)
{
    BXR_TO_SHAPES(ClearPointClouds, (id), (id));
}

void BXRRenderWidget::AddPolygon(const PolygonShape& s, bool u, int id)
{
    BXR_TO_SHAPES(AddPolygon, (s, u, id), (s, id));
}

void BXRRenderWidget::AddPolygons(const QVector<PolygonShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(AddPolygons, (s, u, id), (s, id));
}

void BXRRenderWidget::SetPolygons(const QVector<PolygonShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetPolygons, (s, u, id), (s, id));
}

void BXRRenderWidget::GetPolygons(QVector<PolygonShape>& out, int id)
{
    BXR_READ_SHAPES(GetPolygons, (out, id));
}

void BXRRenderWidget::ClearPolygons(int id)
{
    BXR_TO_SHAPES(ClearPolygons, (id), (id));
}

void BXRRenderWidget::AddString(const StringShape& s, bool u, int id)
{
    BXR_TO_SHAPES(AddString, (s, u, id), (s, id));
}

void BXRRenderWidget::SetStrings(const QVector<StringShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetStrings, (s, u, id), (s, id));
}

void BXRRenderWidget::ClearStrings(int id)
{
    BXR_TO_SHAPES(ClearStrings, (id), (id));
}

void BXRRenderWidget::AddArrayRect(const RectArrayShape& s, bool u, int id)
{
    BXR_TO_SHAPES(AddArrayRect, (s, u, id), (s, id));
}

void BXRRenderWidget::AddArrayRects(const QVector<RectArrayShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(AddArrayRects, (s, u, id), (s, id));
}

void BXRRenderWidget::SetArrayRects(const QVector<RectArrayShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetArrayRects, (s, u, id), (s, id));
}

void BXRRenderWidget::GetArrayRects(QVector<RectArrayShape>& out, int id)
{
    BXR_READ_SHAPES(GetArrayRects, (out, id));
}

void BXRRenderWidget::ClearArrayRects(int id)
{
    BXR_TO_SHAPES(ClearArrayRects, (id), (id));
}

void BXRRenderWidget::AddArrayCircle(const CircleArrayShape& s, bool u, int id)
{
    BXR_TO_SHAPES(AddArrayCircle, (s, u, id), (s, id));
}

void BXRRenderWidget::AddArrayCircles(const QVector<CircleArrayShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(AddArrayCircles, (s, u, id), (s, id));
}

void BXRRenderWidget::SetArrayCircles(const QVector<CircleArrayShape>& s, bool u, int id)
{
    BXR_TO_SHAPES(SetArrayCircles, (s, u, id), (s, id));
}

void BXRRenderWidget::GetArrayCircles(QVector<CircleArrayShape>& out, int id)
{
    BXR_READ_SHAPES(GetArrayCircles, (out, id));
}

void BXRRenderWidget::ClearArrayCircles(int id)
{
    BXR_TO_SHAPES(ClearArrayCircles, (id), (id));
}

void BXRRenderWidget::ClearShapes(bool u, int id)
{
    BXR_TO_SHAPES(ClearShapes, (u, id), (id));
}

#undef BXR_TO_SHAPES
#undef BXR_READ_SHAPES
#undef BXR_TO_ANNULUSES

// --- mouse drawing and editing ------------------------------------------------

void BXRRenderWidget::SetMouseDrawShape(DrawZoomShape shape)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetMouseDrawShape(shape); },
             [&](DrawImageShapeModel* m) { m->SetMouseDrawShape(shape); });
}

int BXRRenderWidget::GetMouseDrawShape()
{
    int shape = DRAW_SHAPE_NONE;
    ToShapes([&](DisplayImageWithPosWidget* v) { shape = v->GetMouseDrawShape(); },
             [&](DrawImageShapeModel* m) { shape = m->GetMouseDrawShape(); }, false);
    return shape;
}

void BXRRenderWidget::SetCurrentEditType(int id)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetCurrentEditType(id); },
             [&](DrawImageShapeModel* m) { m->SetCurrentEditType(id); });
}

int BXRRenderWidget::GetCurrentEditType()
{
    int id = 0;
    ToShapes([&](DisplayImageWithPosWidget* v) { id = v->GetCurrentEditType(); },
             [&](DrawImageShapeModel* m) { id = m->GetCurrentEditType(); }, false);
    return id;
}

void BXRRenderWidget::SetCurrentDrawID(int tag)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->SetCurrentDrawID(tag);
}

void BXRRenderWidget::SetMaxDragDrawNum(int count)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetMaxDragDrawNum(count); },
             [&](DrawImageShapeModel* m) { m->SetMaxDragDrawNum(count); });
}

void BXRRenderWidget::SetDrawPolygonMaxPointNum(int count)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetDrawPolygonMaxPointNum(count); },
             [&](DrawImageShapeModel* m) { m->SetDrawPolygonMaxPointNum(count); });
}

void BXRRenderWidget::SetAdjustRectEnable(bool enable)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetAdjustRectEnable(enable); },
             [&](DrawImageShapeModel* m) { m->SetAdjustShapeAvailable(enable, DRAW_SHAPE_RECT); });
}

void BXRRenderWidget::SetAdjustAnnulusEnable(bool enable)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetAdjustAnnulusEnable(enable); },
             [&](DrawImageShapeModel* m) { m->SetAdjustShapeAvailable(enable, DRAW_SHAPE_ANNULUS); });
}

void BXRRenderWidget::SetAdjustArrayRectEnable(bool enable)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetAdjustArrayRectEnable(enable); },
             [&](DrawImageShapeModel* m) { m->SetAdjustShapeAvailable(enable, DRAW_SHAPE_RECT_ARRAY); });
}

void BXRRenderWidget::SetAdjustShapeAvailable(bool enable, DrawZoomShape kind)
{
    ToShapes([&](DisplayImageWithPosWidget* v) { v->SetAdjustShapeAvailable(enable, kind); },
             [&](DrawImageShapeModel* m) { m->SetAdjustShapeAvailable(enable, kind); });
}

void BXRRenderWidget::DeleteShapeAfterBtnRightClick()
{
    if (m_render != nullptr && m_render->ImageView() != nullptr)
        m_render->ImageView()->DeleteShapeAfterBtnRightClick();
}

bool BXRRenderWidget::IsHoverShape()
{
    return m_render != nullptr && m_render->ImageView() != nullptr && m_render->ImageView()->IsHoverShape();
}

void BXRRenderWidget::SetMouseCursorTypeFilePath(_MOUSE_CURSOR_TYPE_ type, const QString& path)
{
    if (DisplayImageWithPosWidget* view = ShownImageView())
        view->SetMouseCursorTypeFilePath(type, path);
}
