// Shows the render widget library's image view with one overlay shape of
// every kind over a generated picture. With --screenshot FILE it saves the
// window and quits.
#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "DisplayZoomShapeWidget.h"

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
        view = new DisplayZoomShapeWidget(this);
        setMinimumSize(900, 560);
    }
    DisplayZoomShapeWidget* view;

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
    rect.nArrowStyle = 2;
    rect.bSelected = true;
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
    polygon.points = {{0.33, 0.55}, {0.45, 0.5}, {0.5, 0.7}, {0.4, 0.85}, {0.3, 0.75}};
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
    text.ptText = QPointF(0.22, 0.93);
    text.strText = QStringLiteral("结果 OK  数量: 3\nBlob count 3");
    text.font.setPixelSize(18);
    text.clrText = QColor(0, 230, 90);
    view->AddString(text, false, 1);
    text.ptText = QPointF(0.9, 0.4);
    text.strText = QStringLiteral("A line that runs past the right edge is cut");
    text.clrText = Qt::white;
    view->AddString(text, false, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const char* family : {"Microsoft yahei", "Microsoft YaHei"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("WenQuanYi Micro Hei"));

    Viewport window;
    window.setWindowTitle(QStringLiteral("Render widget"));
    window.view->SetQImage(DemoPicture());
    AddShapes(window.view);
    window.resize(900, 560);
    window.show();

    const QStringList args = app.arguments();
    const int shot = args.indexOf(QStringLiteral("--screenshot"));
    if (shot >= 0 && shot + 1 < args.size()) {
        const QString file = args.at(shot + 1);
        QTimer::singleShot(800, &app, [&window, file] {
            window.grab().save(file);
            QApplication::exit(0);
        });
    }
    return app.exec();
}
