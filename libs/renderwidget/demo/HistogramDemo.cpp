// Shows the histogram graphic in its full style (with counts below zero and a
// valid range to drag), in its simple style at 134 x 93, and a 2 x 3 grid of
// squares with tool bars. With --screenshot FILE it focuses one square,
// saves the window and quits.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "MultiSquareWidgetFrame.h"
#include "QHistogramGraphic.h"

namespace {

QMap<int, int> Counts(int first, int last, bool withNegative)
{
    QMap<int, int> counts;
    for (int k = first; k <= last; ++k) {
        const double t = double(k - first) / (last - first);
        int count = int(80 * std::exp(-std::pow((t - 0.45) * 4, 2))) + 4;
        if (withNegative && t > 0.75)
            count = -int(30 * (t - 0.7) / 0.3);
        counts.insert(k, count);
    }
    return counts;
}

QWidget* Captioned(const QString& caption, QWidget* content)
{
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignTop);
    return box;
}

// A round button picture per state, drawn into files for the tool bar style.
QStringList ButtonPictures(const QTemporaryDir& dir, const QString& stem)
{
    const QColor colours[] = {QColor("#F3F3F2"), QColor("#FFB060"), QColor("#707070")};
    QStringList paths;
    for (const QColor& colour : colours) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(2, 2, 16, 16));
        painter.end();
        paths << dir.filePath(stem + colour.name().mid(1) + ".png");
        image.save(paths.back());
    }
    return paths;
}

QLabel* Client(const QString& text, const char* colour)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background:%1;color:white;font-size:16pt;").arg(colour));
    return label;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir pictures;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Histogram and square grid"));
    auto* layout = new QGridLayout(&window);

    auto* full = new QHistogramGraphic;
    full->setFixedSize(360, 200);
    full->SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_FULL);
    full->SetDisplayRange(0, 40);
    full->SetValidRange(12, 24);
    full->SetValues(Counts(0, 40, true));
    auto* range = new QLabel(QStringLiteral("valid range 12 .. 24"));
    QObject::connect(full, &QHistogramGraphic::SigValidRangeChanged, range, [range](int lo, int hi) {
        range->setText(QStringLiteral("valid range %1 .. %2").arg(lo).arg(hi));
    });
    auto* fullBox = new QWidget;
    auto* fullLayout = new QVBoxLayout(fullBox);
    fullLayout->addWidget(full);
    fullLayout->addWidget(range);
    layout->addWidget(Captioned(QStringLiteral("Full style"), fullBox), 0, 0);

    auto* simple = new QHistogramGraphic;
    simple->setFixedSize(134, 93);
    simple->SetQuickStyle(QHistogramGraphic::HISTOGRAM_STYLE_SIMPLE);
    simple->SetDisplayRange(0, 19);
    simple->SetValues(Counts(0, 19, false));
    layout->addWidget(Captioned(QStringLiteral("Simple style, 134 x 93"), simple), 1, 0);

    auto* grid = new MultiSquareWidgetFrame;
    grid->setMinimumSize(620, 360);
    grid->SetSquareSize(2, 3);
    grid->SetSquareInfo({1, QRect(0, 0, 2, 1), Client(QStringLiteral("Camera 1"), "#3A5F8F")});
    grid->SetSquareInfo({2, QRect(0, 2, 1, 1), Client(QStringLiteral("Camera 2"), "#4F7F3A")});
    grid->SetBtnIcon(1, ButtonPictures(pictures, QStringLiteral("a")));
    grid->SetBtnIcon(2, ButtonPictures(pictures, QStringLiteral("b")));
    for (int id : {1, 2}) {
        grid->SetToolBarTitle(id, QStringLiteral("Camera %1").arg(id));
        grid->SetToolBarVisible(id, true);
        grid->SetBtnVisible(id, 3, true);
    }
    layout->addWidget(Captioned(QStringLiteral("Square grid, 2 x 3"), grid), 0, 1, 2, 1);

    window.show();

    const QStringList args = app.arguments();
    const int shot = args.indexOf(QStringLiteral("--screenshot"));
    if (shot >= 0 && shot + 1 < args.size()) {
        const QString file = args[shot + 1];
        QTimer::singleShot(400, &app, [grid] {
            // A press on the square of camera 2, which its label passes on to the frame.
            const QPoint pos(grid->width() * 5 / 6, grid->height() / 4);
            QMouseEvent press(QEvent::MouseButtonPress, pos, grid->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(grid, &press);
        });
        QTimer::singleShot(900, &app, [&window, file] {
            window.grab().save(file);
            QCoreApplication::quit();
        });
    }
    return app.exec();
}
