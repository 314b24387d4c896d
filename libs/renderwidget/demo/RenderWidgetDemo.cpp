// Shows the render widget library's image view with one overlay shape of
// every kind over a generated picture, a result mask, and a mode selector
// for drawing and editing with the mouse. With --screenshot FILE it hovers
// shapes to show their handles (with --drawing: draws a selection and part
// of a polygon), saves the window and quits. --profile shows the profile
// plot instead, with an editable rectangle. --display-type N shows the
// facade with display type N (FacadeDemo.h).
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include "DisplayImageWithPosWidget.h"
#include "DrawMaskEraserImageWidget.h"
#include "FacadeDemo.h"
#include "ProfileDemo.h"

namespace {

QImage DemoPicture()
{
    QImage image(1280, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1280, 800);
    gradient.setColorAt(0, QColor(40, 44, 52));
    gradient.setColorAt(1, QColor(96, 100, 108));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QColor(120, 124, 130));
    for (int x = 0; x < 1280; x += 80)
        painter.drawLine(x, 0, x, 800);
    for (int y = 0; y < 800; y += 80)
        painter.drawLine(0, y, 1280, y);
    return image;
}

// A viewport that keeps its image view fitted, as the render widget does.
class Viewport : public QWidget {
public:
    Viewport()
    {
        view = new DisplayImageWithPosWidget(this);
        setMinimumSize(900, 560);
    }
    DisplayImageWithPosWidget* view;

protected:
    void resizeEvent(QResizeEvent*) override { view->ZoomFitSize(); }
};

void AddShapes(DisplayZoomShapeWidget* view)
{
    RectShape rect;
    rect.dX = 0.05;
    rect.dY = 0.08;
    rect.dWidth = 0.2;
    rect.dHeight = 0.25;
    rect.strLabel = QStringLiteral("ROI 1");
    rect.bShowSize = true;
    rect.nArrowStyle = 1;
    view->AddRect(rect, false, 1);
    rect.dX = 0.3;
    rect.bRotatable = true;
    rect.fAngle = 20;
    rect.strLabel = QStringLiteral("rotated");
    rect.bDetail = true;
    rect.nArrowStyle = 2;
    view->AddRect(rect, false, 1);

    CircleShape circle;
    circle.dCenterX = 0.65;
    circle.dCenterY = 0.2;
    circle.fRadius = 0.08f;
    view->AddCircle(circle, false, 1);
    circle.bFullCircle = false;
    circle.dCenterX = 0.85;
    circle.ptArcStart = QPointF(0.95, 0.2);
    circle.ptArcEnd = QPointF(0.85, 0.05);
    circle.bMajorArc = true;
    circle.clrLine = QColor(255, 170, 0);
    view->AddCircle(circle, false, 1);

    AnnulusShape annulus;
    annulus.dCenterX = 0.15;
    annulus.dCenterY = 0.7;
    annulus.fInnerRadius = 0.05f;
    annulus.fOuterRadius = 0.1f;
    annulus.fStartAngle = 30;
    annulus.fEndAngle = 300;
    annulus.bShowDirection = true;
    view->AddAnnulus(annulus, false, 1);

    PolygonShape polygon;
    polygon.points = {{0.36, 0.15}, {0.47, 0.2}, {0.5, 0.6}, {0.4, 0.72}, {0.3, 0.55}};
    polygon.bShowIndex = true;
    view->AddPolygon(polygon, false, 1);

    LineShape line;
    line.dStartX = 0.55;
    line.dStartY = 0.5;
    line.dEndX = 0.7;
    line.dEndY = 0.6;
    line.nArrowFlags = 3;
    line.clrLine = QColor(0, 220, 120);
    view->AddLine(line, false, 1);
    line.dStartY = 0.65;
    line.dEndY = 0.75;
    line.bDotted = true;
    line.bFilledArrow = false;
    line.nArrowFlags = 2;
    view->AddLine(line, false, 1);
    line.bInfinite = true;
    line.bDotted = false;
    line.dStartX = 0.52;
    line.dStartY = 0.9;
    line.dEndX = 0.6;
    line.dEndY = 0.85;
    line.clrLine = QColor(200, 200, 200);
    view->AddLine(line, false, 1);

    PointShape point;
    point.dX = 0.75;
    point.dY = 0.45;
    point.nCrossHalfLength = 12;
    point.fSize = 3;
    point.clrPoint = QColor(255, 80, 80);
    view->AddPoint(point, false, 1);

    RectArrayShape grid;
    grid.dX = 0.75;
    grid.dY = 0.55;
    grid.dWidth = 0.2;
    grid.dHeight = 0.15;
    grid.nColumns = 4;
    grid.nRows = 2;
    grid.nGapX = 6;
    grid.nGapY = 6;
    view->AddArrayRect(grid, false, 1);

    CircleArrayShape ring;
    ring.dCenterX = 0.85;
    ring.dCenterY = 0.82;
    ring.fRadius = 0.06f;
    ring.fStartAngle = 0;
    ring.fEndAngle = 270;
    ring.nItemCount = 6;
    ring.nItemWidth = 16;
    ring.nItemHeight = 16;
    view->AddArrayCircle(ring, false, 1);

    StringShape text;
    text.ptText = QPointF(0.22, 0.86);
    text.strText = QStringLiteral("结果 OK  数量: 3\nBlob count 3");
    text.font.setPixelSize(18);
    text.clrText = QColor(0, 230, 90);
    view->AddString(text, false, 1);
    text.ptText = QPointF(0.9, 0.4);
    text.strText = QStringLiteral("A line that runs past the right edge is cut");
    text.clrText = Qt::white;
    view->AddString(text, false, 1);
}

// A blob-shaped result mask over the lower middle of the picture.
void ShowMask(DrawMaskEraserImageWidget* eraser)
{
    const int w = 1280, h = 800;
    eraser->SetImageSize(w, h);
    std::vector<uchar> mask(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - 820) / 90.0, dy = (y - 700) / 45.0;
            mask[size_t(y) * w + x] = dx * dx + dy * dy < 1 || (std::abs(x - 640) < 30 && std::abs(y - 720) < 30);
        }
    eraser->SetImageData(mask.data(), int(mask.size()));
}

void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// The drawing scene: a selection made over the first rectangle, and a
// polygon with three vertices whose rubber band follows the mouse.
void DrawForTheShot(DisplayImageWithPosWidget* view, QComboBox* modes)
{
    const QSize s = view->size();
    auto at = [s](double x, double y) { return QPoint(int(x * s.width()), int(y * s.height())); };
    modes->setCurrentIndex(modes->findData(DRAW_SHAPE_SELECT_RECT));
    Send(view, QEvent::MouseButtonPress, at(0.02, 0.05), Qt::LeftButton);
    Send(view, QEvent::MouseMove, at(0.12, 0.2), Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, at(0.12, 0.2), Qt::NoButton);
    modes->setCurrentIndex(modes->findData(DRAW_SHAPE_POLYGON));
    for (QPoint p : {at(0.56, 0.3), at(0.68, 0.26), at(0.72, 0.4)}) {
        Send(view, QEvent::MouseButtonPress, p, Qt::LeftButton);
        Send(view, QEvent::MouseButtonRelease, p, Qt::NoButton);
    }
    Send(view, QEvent::MouseMove, at(0.6, 0.44), Qt::NoButton);
}

// The editing scene: the mouse rests where the rotated rectangle and the
// polygon overlap, so both show their handles.
void HoverForTheShot(DisplayImageWithPosWidget* view)
{
    const QSize s = view->size();
    Send(view, QEvent::MouseMove, QPoint(int(0.4 * s.width()), int(0.21 * s.height())), Qt::NoButton);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const char* family : {"Microsoft yahei", "Microsoft YaHei"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("WenQuanYi Micro Hei"));

    const QStringList args = app.arguments();
    const int shot = args.indexOf(QStringLiteral("--screenshot"));
    const QString file = shot >= 0 && shot + 1 < args.size() ? args.at(shot + 1) : QString();
    const int type = args.indexOf(QStringLiteral("--display-type"));
    if (type >= 0 && type + 1 < args.size())
        return RunFacadeDemo(args.at(type + 1).toInt(), file);
    if (args.contains(QStringLiteral("--profile"))) {
        QWidget* plot = MakeProfileDemo(nullptr);
        plot->setWindowTitle(QStringLiteral("Profile"));
        plot->resize(920, 560);
        plot->show();
        if (!file.isEmpty()) {
            QTimer::singleShot(600, plot, [plot] { HoverProfileForTheShot(plot); });
            QTimer::singleShot(1200, plot, [plot, file] {
                plot->grab().save(file);
                QApplication::exit(0);
            });
        }
        const int result = app.exec();
        delete plot;
        return result;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Render widget"));
    auto* layout = new QVBoxLayout(&window);
    auto* modes = new QComboBox(&window);
    const std::pair<const char*, DrawZoomShape> modeNames[] = {
        {"Pick and edit", DRAW_SHAPE_NONE}, {"Point", DRAW_SHAPE_POINT}, {"Line", DRAW_SHAPE_LINE},
        {"Circle", DRAW_SHAPE_CIRCLE}, {"Rectangle", DRAW_SHAPE_RECT}, {"Rotated rectangle", DRAW_SHAPE_ROTATE_RECT},
        {"Polygon", DRAW_SHAPE_POLYGON}, {"Annulus", DRAW_SHAPE_ANNULUS}, {"Rectangle array", DRAW_SHAPE_RECT_ARRAY},
        {"Circle array", DRAW_SHAPE_CIRCLE_ARRAY}, {"Delete", DRAW_SHAPE_DELETE},
        {"Selection", DRAW_SHAPE_SELECT_RECT}};
    for (const auto& mode : modeNames)
        modes->addItem(QString::fromLatin1(mode.first), int(mode.second));
    layout->addWidget(modes);
    auto* viewport = new Viewport;
    layout->addWidget(viewport, 1);
    DisplayImageWithPosWidget* view = viewport->view;
    view->SetQImage(DemoPicture());
    view->SetCurrentEditType(1);
    view->SetMaxDragDrawNum(0x7fffffff);
    view->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    AddShapes(view);
    ShowMask(view->GetDrawEraserWidget());
    QObject::connect(modes, qOverload<int>(&QComboBox::currentIndexChanged), view, [view, modes](int) {
        const auto mode = static_cast<DrawZoomShape>(modes->currentData().toInt());
        view->SetMouseDrawShape(mode);
        view->SetDragImageAvailable(mode == DRAW_SHAPE_NONE); // as hosts do while drawing
    });
    window.resize(920, 620);
    window.show();

    if (!file.isEmpty()) {
        const bool drawing = args.contains(QStringLiteral("--drawing"));
        QTimer::singleShot(600, &app, [view, modes, drawing] {
            if (drawing)
                DrawForTheShot(view, modes);
            else
                HoverForTheShot(view);
        });
        QTimer::singleShot(1200, &app, [&window, file] {
            window.grab().save(file);
            QApplication::exit(0);
        });
    }
    return app.exec();
}
