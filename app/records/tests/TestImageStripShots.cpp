// Pictures of the preview's test-image strip over a scripted fake camera, in
// English and Chinese, for review (not run by ctest): thumbnails tagged OK,
// NG and not yet judged, a hovered close button, the drop mark during a drag
// and the buttons during a run. Usage: lotqr_strip_shots OUTPUT_DIR  (under xvfb-run)
#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "ListenRegistry.h"
#include "QImageListView.h"
#include "QImageManagerWidget.h"
#include "QImageUpdateThread.h"
#include "lotqr/testsupport/FakeCameraShots.h"

namespace {

QByteArray Picture(int i)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 53) % 360, 80, 150));
    QPainter p(&image);
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRect(90 + i * 6, 60, 140, 120), 12, 12);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

void Script(lotqr::test::FakeControl& camera)
{
    const char* verdicts[] = {"0", "1", "-1", "0", "-1", "1", "0"};
    QList<lotqr::test::FakeControl::StoredImage> images;
    for (int i = 0; i < 7; ++i)
        images.append({QStringLiteral("part_%1.jpg").arg(i + 1), QString(), QLatin1String(verdicts[i]), Picture(i)});
    camera.SetTestImages(images);
}

bool Save(QWidget& widget, const QString& out, const QString& name, const QString& suffix)
{
    lotqr::test::Settle();
    return widget.grab().save(out + QStringLiteral("/test_image_strip_%1_%2.png").arg(name, suffix));
}

bool ShootAll(const QString& out, const QString& suffix)
{
    QImageManagerWidget panel;
    panel.resize(980, panel.height());
    panel.show();
    panel.ReloadTestImages();
    QImageListView* list = panel.ListView();
    if (!QTest::qWaitFor([&] { return list->model()->rowCount() == 7; }, 20000)) {
        qWarning("the strip never filled");
        return false;
    }
    int current = 3;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &current);
    bool shot = Save(panel, out, QStringLiteral("tags"), suffix);

    const QPoint over = list->visualRect(list->model()->index(1, 0)).center();
    QHoverEvent hover(QEvent::HoverMove, over, QPoint(-1, -1));
    QApplication::sendEvent(list->viewport(), &hover);
    list->viewport()->update();
    shot = shot && Save(panel, out, QStringLiteral("hovered_close"), suffix);
    QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), over);
    QApplication::sendEvent(list->viewport(), &leave);

    // The platform's part of a drag: the strip sees it enter and move.
    const QPoint from = list->visualRect(list->model()->index(0, 0)).center();
    const QPoint to = list->visualRect(list->model()->index(4, 0)).topLeft() + QPoint(10, 40);
    QImageListView::SetDragRunner([&](QDrag* drag) {
        QDragEnterEvent enter(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDragMoveEvent move(to, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        shot = shot && Save(panel, out, QStringLiteral("drop_mark"), suffix);
        QDragLeaveEvent away;
        QApplication::sendEvent(list->viewport(), &away);
        return Qt::IgnoreAction;
    });
    QMouseEvent press(QEvent::MouseButtonPress, from, list->viewport()->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    const QPoint moved = from + QPoint(QApplication::startDragDistance() + 2, 0);
    QMouseEvent drag(QEvent::MouseMove, moved, list->viewport()->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drag);
    QImageListView::SetDragRunner({});

    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_STARTED, nullptr);
    shot = shot && Save(panel, out, QStringLiteral("running"), suffix);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_IDLE, nullptr);
    return shot;
}

} // namespace

int main(int argc, char** argv) { return lotqr::test::RunFakeCameraShots(argc, argv, &Script, &ShootAll); }
