#include "ProfileDemo.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <cmath>

#include "DisplayProfileWidget.h"
#include "DrawImageShapeModel.h"

namespace {

class ProfileDemo : public DisplayProfileWidget {
public:
    explicit ProfileDemo(QWidget* parent) : DisplayProfileWidget(parent)
    {
        SetShapeModel(&model);
        model.SetPlotWidget(this);
        model.SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
        model.SetMaxDragDrawNum(10);
        const struct {
            const char* colour;
            int role;
        } style[] = {{"#272829", PROFILE_COLOR_BACKGROUND}, {"#121212", PROFILE_COLOR_AXIS},
                     {"#BEBEBE", PROFILE_COLOR_TICK_LABEL}, {"#0BC537", PROFILE_COLOR_GRAPH},
                     {"#0F0F0F", PROFILE_COLOR_ZERO_LINE}};
        for (const auto& s : style)
            SetColor(QColor(s.colour), s.role);
        QColor grid("#0F0F0F");
        grid.setAlphaF(0.6);
        SetColor(grid, PROFILE_COLOR_GRID);

        QVector<double> x, z;
        LaserLineProfile(&x, &z);
        SetProfileData(x, z);

        RectShape band;
        band.dX = 100;
        band.dY = 150;
        band.dWidth = 600;
        band.dHeight = 110;
        band.strLabel = QStringLiteral("Reference band");
        model.AddRect(band, 0);
    }

    DrawImageShapeModel model;
};

} // namespace

void LaserLineProfile(QVector<double>* x, QVector<double>* z)
{
    for (int i = 0; i <= 600; ++i) {
        const double pos = i * 5.0;
        double h = 200 + 30 * std::sin(pos / 180.0);
        if (pos > 900 && pos < 1500)
            h += 420;
        if (pos > 2100 && pos < 2300)
            h -= 150;
        x->append(pos);
        z->append(h);
    }
}

QWidget* MakeProfileDemo(QWidget* parent)
{
    return new ProfileDemo(parent);
}

void HoverProfileForTheShot(QWidget* demo)
{
    auto* plot = static_cast<ProfileDemo*>(demo);
    const QPoint corner(int(plot->xAxis->coordToPixel(700)), int(plot->yAxis->coordToPixel(150)));
    for (int i = 0; i < 2; ++i) {
        QMouseEvent move(QEvent::MouseMove, corner, plot->mapToGlobal(corner), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
    }
}
