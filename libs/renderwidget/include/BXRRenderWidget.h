#pragma once
// The render widget: the one class through which the main program and the
// parameter panels show images, profiles and point clouds and draw and
// edit region shapes on them. Calls are routed by the display type shown:
// shape and mouse calls reach the image view for RENDER_WIDGET_DISPLAY_IMAGE
// and the profile plot's shape model for RENDER_WIDGET_DISPLAY_PROFILE (the
// ring-sector calls that model for the 3-D types instead); other types
// ignore them. Shapes live on draw IDs, a caller's layers. Int results:
// 0, or a _RENDER_WIDGET_RESULT_ code. All calls belong on the GUI thread,
// except LoadCameraImage, which any thread may make.
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include "BXRRenderWidgetDefine.h"
#include "BXRRenderWidgetExport.h"
#include "BXRShapeDefine.h"

class DisplayImageWithPosWidget;
class DrawImageShapeModel;
class DrawMaskEraserImageWidget;
class QMouseEvent;
class RenderWidget;

class BXR_RENDERWIDGET_EXPORT BXRRenderWidget : public QLabel {
    Q_OBJECT
public:
    // The second argument is not used.
    explicit BXRRenderWidget(QWidget* parent = nullptr, bool bReserved = false);
    ~BXRRenderWidget() override;

    // --- shape stores: add, add many, replace, read, clear, per kind ---
    // With bCheckInside, a rectangle whose turned corners leave the image is
    // refused, and the many-rectangle forms store none when one is.
    void AddRect(const RectShape& shape, bool bUpdate = true, int nDrawID = 0, bool bCheckInside = false);
    void AddRects(const QVector<RectShape>& shapes, bool bUpdate = true, int nDrawID = 0, bool bCheckInside = false);
    void SetRects(const QVector<RectShape>& shapes, bool bUpdate = true, int nDrawID = 0, bool bCheckInside = false);
    void GetRects(QVector<RectShape>& out, int nDrawID = 0);
    void ClearRects(int nDrawID = 0);
    void AddCircle(const CircleShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddCircles(const QVector<CircleShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetCircles(const QVector<CircleShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetCircles(QVector<CircleShape>& out, int nDrawID = 0);
    void ClearCircles(int nDrawID = 0);
    // Ring sectors: image view for type 1, the profile model for types 3 and 4.
    void AddAnnulus(const AnnulusShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddAnnuluses(const QVector<AnnulusShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetAnnuluses(const QVector<AnnulusShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetAnnuluses(QVector<AnnulusShape>& out, int nDrawID = 0);
    void AddLine(const LineShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddLines(const QVector<LineShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetLines(const QVector<LineShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetLines(QVector<LineShape>& out, int nDrawID = 0);
    void ClearLines(int nDrawID = 0);
    void AddPoint(const PointShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddPoints(const QVector<PointShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetPoints(const QVector<PointShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetPoints(QVector<PointShape>& out, int nDrawID = 0);
    void ClearPoints(int nDrawID = 0);
    void SetPointClout(const QVector<PointShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void ClearPointClouds(int nDrawID = 0);
    void AddPolygon(const PolygonShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddPolygons(const QVector<PolygonShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetPolygons(const QVector<PolygonShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetPolygons(QVector<PolygonShape>& out, int nDrawID = 0);
    void ClearPolygons(int nDrawID = 0);
    void AddString(const StringShape& shape, bool bUpdate = true, int nDrawID = 0);
    void SetStrings(const QVector<StringShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void ClearStrings(int nDrawID = 0);
    void AddArrayRect(const RectArrayShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddArrayRects(const QVector<RectArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetArrayRects(const QVector<RectArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetArrayRects(QVector<RectArrayShape>& out, int nDrawID = 0);
    void ClearArrayRects(int nDrawID = 0);
    void AddArrayCircle(const CircleArrayShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddArrayCircles(const QVector<CircleArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetArrayCircles(const QVector<CircleArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetArrayCircles(QVector<CircleArrayShape>& out, int nDrawID = 0);
    void ClearArrayCircles(int nDrawID = 0);
    // Every kind of the draw ID but its point clouds.
    void ClearShapes(bool bUpdate = true, int nDrawID = 0);

    // --- mouse drawing and editing ---
    void SetMouseDrawShape(DrawZoomShape shape);
    int GetMouseDrawShape();
    // The draw ID the mouse draws into, picks from and edits.
    void SetCurrentEditType(int nDrawID);
    int GetCurrentEditType();
    // The tag (nTag) of the shapes the mouse finishes on the image view.
    void SetCurrentDrawID(int nTag);
    void SetMaxDragDrawNum(int count);
    void SetDrawPolygonMaxPointNum(int count);
    void SetAdjustRectEnable(bool bEnable);
    void SetAdjustAnnulusEnable(bool bEnable);
    void SetAdjustArrayRectEnable(bool bEnable);
    void SetAdjustShapeAvailable(bool bEnable, DrawZoomShape kind);
    void DeleteShapeAfterBtnRightClick();
    bool IsHoverShape();
    void SetMouseCursorTypeFilePath(_MOUSE_CURSOR_TYPE_ type, const QString& path);

    // --- view control ---
    void SetDisplayType(_RENDER_WIDGET_DISPLAY_TYPE_ type);
    int GetDisplayType();
    int SetQImage(const QImage& image);
    QImage GetQImage();
    void UpdateRender();
    void ZoomIn();
    void ZoomOut();
    void ZoomFitSize();
    void ZoomRawSize();
    float GetCurrentZoomRatio();
    void SetImageZoomRange(float fMin, float fMax);
    void SetZoomIndex(int index);
    void GetZoomIndex(int& index);
    bool IsZoomInToMax();
    bool IsZoomOutToMin();
    void SetZoomable(bool zoomable);
    void SetDragImageAvailable(bool available);
    void SetTipLabelVisible(bool visible);
    void SetDepthTipLabelUnit(_DEPTH_UNIT_TIP_ unit);
    void SetGeometry(const QRect& geometry);
    void GetGeometry(QRect& geometry);
    void SetPaintImageMode(const QImage& image);
    void StartPaint2Image(const QString& path);
    DrawMaskEraserImageWidget* GetDrawEraserWidget();
    void SetEraserBorderWidth(int width);
    void SetEraserColor(const QColor& fill, const QColor& border);
    void SetForceEraserCursor(bool force);

    // --- raw frames ---
    int LoadCameraImage(const _RENDER_FRAME_INFO_& frame);
    void StartRender();
    void StopRender();
    void SetRangeImageMode(_RENDER_RANGE_IMAGE_MODE_ mode);
    void SetRangeImageRange(int nMin, int nMax);

    // --- profile ---
    int SetProfileData(const QVector<double>& x, QVector<double>& y);
    void SetProfileStyle(_PROFILE_WIDGET_STYLE_ style);

    // --- floating use: move and resize by the free corner ---
    void EnableDragResize(bool enable);
    void SetCurrentAlignment(Qt::Alignment alignment);
    Qt::Alignment GetCurrentAlignment();
    static _RENDER_WIDGET_FOUR_CORNER_ GetCurrentCorner(Qt::Alignment alignment);

    // --- 3-D view ---
    int SetPointCloudData(unsigned char* data, int length, int reserved1, int reserved2);
    int SetPointCloidParam(const char* name, const char* value);
    int GetPointCloudParam(const char* name, char* value);
    void DestroyRenderHandle();
    // There is no choice of engine: always RENDER_WIDGET_NOT_SUPPORTED.
    int SetRenderEngine(_BXR_RENDER_ENGINE_TYPE_ engine);

signals:
    // After a move by the corner; the position in the parent's parent.
    void SigDragReleased(QPoint& pointMouse);
    void SigDrawROIDone(QRectF rect, float fAngle);
    void SigShapeChanged(int nShapeType, int nIndex);
    void SigMouseInImagePosChanged(QPoint pos);
    void SigMousePressInDetailPos(int nRectIndex, QPoint pos);
    void SigDrawDeleteROIDone(QMap<int, QVector<int>> mapShapeInfo);
    void SigProfileMousePressEvent(QMouseEvent* pEvent);
    void SigZoomRatioChanged();
    void SigPositionChanged();

private:
    // The image view while the image display is shown; null otherwise.
    DisplayImageWithPosWidget* ShownImageView() const;
    // The profile model while the profile display is shown; null otherwise.
    DrawImageShapeModel* ShownProfileModel() const;
    // Shape calls: the image view, or the profile model and, when the call
    // changed something, a repaint of the plot.
    template <class OnImage, class OnModel>
    void ToShapes(OnImage onImage, OnModel onModel, bool changes = true);
    template <class OnImage, class OnModel>
    void ToAnnuluses(OnImage onImage, OnModel onModel, bool changes = true);

    RenderWidget* m_render = nullptr;  // child
};
