// Review program (not a test): both engines draw a camera-like frame into
// RenderWindows. Port 0 whole, then turned by 90; port 1 the cropped centre
// with a rectangle and a polyline over it. With a folder argument it saves
// each window there and quits; otherwise it stays open.
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QTimer>
#include <vector>

#include "OxaVideoRender.h"
#include "RenderTargets.h"

namespace {

std::vector<uint8_t> BayerFrame(int w, int h)
{
    std::vector<uint8_t> frame(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame[size_t(y) * w + x] = uint8_t((x ^ y) & 1 ? x * 255 / w : y * 255 / h);
    return frame;
}

// Port 0 into `whole`, port 1 (the centre) into `centre`; a second handle
// shows port 0 turned by 90 into `turned`.
std::vector<void*> Show(int engine, renderengines::RenderWindow& whole, renderengines::RenderWindow& centre,
                        renderengines::RenderWindow& turned)
{
    const int w = 320, h = 240;
    const std::vector<uint8_t> frame = BayerFrame(w, h);
    std::vector<void*> handles;
    for (int i = 0; i < 2; ++i) {
        void* handle = nullptr;
        OXA_VIDEORENDER_Create(&handle, 0x01080009u, engine);  // BayerRG8
        if (i == 0) {
            OXA_VIDEORENDER_AddSubPort(handle, 0, whole.WindowHandle());
            OXA_VIDEORENDER_AddSubPort(handle, 1, centre.WindowHandle());
            const OXA_VIDEORENDER_RECT middle{0.25f, 0.75f, 0.25f, 0.75f};
            OXA_VIDEORENDER_SetDisplayRect(handle, 1, &middle, nullptr);
        } else {
            OXA_VIDEORENDER_AddSubPort(handle, 0, turned.WindowHandle());
            OXA_VIDEORENDER_Rotate(handle, 0, 90.0f);
        }
        OXA_VIDEORENDER_SetDisplayRate(handle, 30.0f);
        OXA_VIDEORENDER_Start(handle);
        OXA_VIDEORENDER_UpdateData(handle, frame.data(), uint32_t(frame.size()), w, h);
        handles.push_back(handle);
    }
    return handles;
}

// Drawn over the centre once the frame is there (a new frame clears them).
void DrawOverCentre(void* handle)
{
    const OXA_VIDEORENDER_COLOR green{0, 255, 0, 255}, red{255, 0, 0, 255};
    const OXA_VIDEORENDER_RECT box{0.35f, 0.65f, 0.35f, 0.65f};
    const OXA_VIDEORENDER_POINT line[4] = {{0.3f, 0.7f}, {0.45f, 0.4f}, {0.55f, 0.6f}, {0.7f, 0.3f}};
    OXA_VIDEORENDER_DrawRect(handle, 1, &box, &green, 2);
    OXA_VIDEORENDER_DrawLines(handle, 1, line, 4, 2, &red, 0);
    OXA_VIDEORENDER_Display(handle, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QWidget top;
    auto* row = new QHBoxLayout(&top);
    std::vector<renderengines::RenderWindow*> windows;
    for (int i = 0; i < 6; ++i) {
        windows.push_back(new renderengines::RenderWindow(&top));
        windows.back()->setFixedSize(i % 3 == 2 ? QSize(240, 320) : QSize(320, 240));
        row->addWidget(windows.back());
    }
    top.show();
    std::vector<void*> handles = Show(0, *windows[0], *windows[1], *windows[2]);
    for (void* handle : Show(2, *windows[3], *windows[4], *windows[5]))
        handles.push_back(handle);
    QTimer::singleShot(500, [&] {
        DrawOverCentre(handles[0]);
        DrawOverCentre(handles[2]);
    });
    QTimer::singleShot(1000, [&] {
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        top.grab().save(folder + "/videorender_engines.png");
        app.quit();
    });
    const int code = app.exec();
    for (void* handle : handles)
        OXA_VIDEORENDER_Destroy(handle);
    return code;
}
