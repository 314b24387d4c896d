#include "FacadeDemo.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "BXRRenderWidget.h"
#include "FrameImageConverter.h"
#include "ProfileDemo.h"
#include "RenderWidget.h"
#include "RuntimeLibraryBinding.h"

namespace {

constexpr int kRegionLayer = 4097;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// A range camera's frames: a tilted plane with a raised disc that moves,
// in 16-bit samples, handed over from a worker thread about 15 times a second.
class RangeFrameSource {
public:
    explicit RangeFrameSource(BXRRenderWidget* facade)
        : m_worker([this, facade] { Run(facade); })
    {
    }
    ~RangeFrameSource()
    {
        m_stop = true;
        m_worker.join();
    }

private:
    void Run(BXRRenderWidget* facade)
    {
        std::vector<unsigned short> samples(size_t(kFrameWidth) * kFrameHeight);
        for (int number = 1; !m_stop; ++number) {
            const double cx = kFrameWidth / 2 + 180 * std::cos(number / 20.0);
            const double cy = kFrameHeight / 2 + 120 * std::sin(number / 20.0);
            for (int y = 0; y < kFrameHeight; ++y)
                for (int x = 0; x < kFrameWidth; ++x) {
                    const double d = std::hypot(x - cx, y - cy);
                    const double height = 2000 + 10 * x + 8 * y + (d < 70 ? 15000 - 100 * d : 0);
                    samples[size_t(y) * kFrameWidth + x] = static_cast<unsigned short>(height);
                }
            _RENDER_FRAME_INFO_ frame{};
            frame.pData = reinterpret_cast<unsigned char*>(samples.data());
            frame.nDataLen = int(samples.size() * sizeof(unsigned short));
            frame.nPixelType = FramePixelType::kMono16;
            frame.nWidth = kFrameWidth;
            frame.nHeight = kFrameHeight;
            frame.nFrameNum = number;
            facade->LoadCameraImage(frame);  // copied before it returns
            std::this_thread::sleep_for(std::chrono::milliseconds(66));
        }
    }

    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

void AddRegions(BXRRenderWidget* facade)
{
    RectShape rect;
    rect.dX = 0.1;
    rect.dY = 0.12;
    rect.dWidth = 0.3;
    rect.dHeight = 0.25;
    rect.strLabel = QStringLiteral("Region 1");
    facade->AddRect(rect, false, kRegionLayer);
    CircleShape circle;
    circle.dCenterX = 0.7;
    circle.dCenterY = 0.65;
    circle.fRadius = 0.1f;
    facade->AddCircle(circle, true, kRegionLayer);
}

// A laser line and a band over its pad on the profile's own region layer.
void ShowProfile(BXRRenderWidget* facade)
{
    QVector<double> x, z;
    LaserLineProfile(&x, &z);
    facade->SetProfileData(x, z);
    facade->SetProfileStyle(PROFILE_STYLE_DARK);
    RectShape band;
    band.dX = 900;
    band.dY = 470;
    band.dWidth = 600;
    band.dHeight = 100;
    band.strLabel = QStringLiteral("Pad");
    facade->AddRect(band, true, kRegionLayer);
}

QString Describe(int displayType, BXRRenderWidget* facade)
{
    switch (displayType) {
    case RENDER_WIDGET_DISPLAY_NONE:
        return QStringLiteral("Display type 0: no view");
    case RENDER_WIDGET_DISPLAY_IMAGE:
        return QStringLiteral("Display type 1: 16-bit range frames, grey by their own minimum and maximum");
    case RENDER_WIDGET_DISPLAY_PROFILE:
        return QStringLiteral("Display type 2: a profile with a band on its region layer");
    default: {
        unsigned char point[12] = {};
        const int code = facade->SetPointCloudData(point, sizeof point, 0, 0);
        return QStringLiteral("Display type %1: no 3-D renderer here, so the surface stays empty "
                              "(SetPointCloudData answered 0x%2)")
            .arg(displayType)
            .arg(unsigned(code), 0, 16);
    }
    }
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Pulls the free corner (the facade's top-left, as it is anchored at the
// bottom-right) up and left, as a user enlarging the floating view would.
void DragTheCorner(BXRRenderWidget* facade)
{
    auto* inner = facade->findChild<RenderWidget*>();
    if (inner == nullptr)
        return;
    SendMouse(inner, QEvent::MouseButtonPress, QPoint(2, 2));
    SendMouse(inner, QEvent::MouseMove, QPoint(-118, -58));
    SendMouse(inner, QEvent::MouseButtonRelease, QPoint(-118, -58));
}

} // namespace

int RunFacadeDemo(int displayType, const QString& shotFile)
{
    // The encoder the render thread turns raw frames with sits in the
    // program folder of the product, not beside the demo.
    RuntimeLibraryBinding::SetLibraryFolder(LOTQR_DEMO_APP_DIR);

    QWidget host;
    host.setWindowTitle(QStringLiteral("Render widget facade"));
    host.setObjectName(QStringLiteral("host"));
    host.setStyleSheet(QStringLiteral("QWidget#host{background-color:#3C3F44;}"));
    host.resize(1000, 720);
    auto* caption = new QLabel(&host);
    caption->setStyleSheet(QStringLiteral("color:#E0E0E0;font-size:13px;"));
    caption->setGeometry(16, 8, 968, 40);
    caption->setWordWrap(true);

    auto* facade = new BXRRenderWidget(&host);
    facade->setMinimumSize(240, 180);
    facade->setMaximumSize(900, 640);
    facade->setGeometry(200, 200, 760, 480);
    QPalette dark = facade->palette();
    dark.setColor(QPalette::Window, QColor(0x1E, 0x1F, 0x22));
    facade->setPalette(dark);
    facade->setAutoFillBackground(true);
    facade->SetCurrentAlignment(Qt::AlignRight | Qt::AlignBottom);
    facade->EnableDragResize(true);
    facade->SetCurrentEditType(kRegionLayer);
    facade->SetMaxDragDrawNum(10);
    facade->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);

    std::unique_ptr<RangeFrameSource> frames;
    facade->SetDisplayType(static_cast<_RENDER_WIDGET_DISPLAY_TYPE_>(displayType));
    if (displayType == RENDER_WIDGET_DISPLAY_IMAGE) {
        facade->SetRangeImageMode(RANGE_IMAGE_MODE_MIN_MAX);
        AddRegions(facade);
        facade->StartRender();
        frames = std::make_unique<RangeFrameSource>(facade);
    } else if (displayType == RENDER_WIDGET_DISPLAY_PROFILE) {
        ShowProfile(facade);
    }
    caption->setText(Describe(displayType, facade) +
                     QStringLiteral("\nDrag the top-left corner to resize, the triangle beside it to move."));
    host.show();

    if (!shotFile.isEmpty()) {
        QTimer::singleShot(800, facade, [facade] { DragTheCorner(facade); });
        QTimer::singleShot(1600, &host, [&host, shotFile] {
            host.grab().save(shotFile);
            QApplication::exit(0);
        });
    }
    const int result = QApplication::exec();
    frames.reset();
    facade->StopRender();
    return result;
}
