// Pictures of the "Import Acquired Image" dialog with a page of thumbnails
// over a scripted fake camera, in English and Chinese, for review (not run
// by ctest). Usage: lotqr_acquired_shots OUTPUT_DIR  (under xvfb-run)
#include <QBuffer>
#include <QPainter>
#include <QTest>

#include "ImgListView.h"
#include "TqLoDeviceImgImportWidget.h"
#include "TqLoDeviceImgWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeCameraShots.h"

namespace {

QByteArray Picture(int i)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 90, 170));
    QPainter p(&image);
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(QPoint(160, 120), 50 + i % 3 * 10, 50);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

void Script(lotqr::test::FakeControl& camera)
{
    QList<lotqr::test::FakeControl::StoredImage> images;
    for (int i = 1; i <= 37; ++i)
        images.append({QStringLiteral("Image_20261201_08%1_%2.jpg").arg(i, 2, 10, QLatin1Char('0')).arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("2026-12-01 08:%1:00").arg(i, 2, 10, QLatin1Char('0')),
                       i % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0"), Picture(i)});
    camera.SetStoredImages(images);
    camera.SetEnumEntries(QStringLiteral("SaveImageType"), {{"All", 0}, {"JPG", 1}, {"BMP", 2}, {"PNG", 3}});
    camera.SetEnumEntries(QStringLiteral("SaveImageResultType"), {{"All", 0}, {"OK", 1}, {"NG", 2}});
    camera.SetEnumEntries(QStringLiteral("SaveImagePageNumber"),
                          {{"PerPage10", 10}, {"PerPage20", 20}, {"PerPage50", 50}, {"All", 10000000}});
}

bool Shoot(const QString& out, const QString& suffix, int mode, const QString& name)
{
    TqLoDeviceImgImportWidget dialog(nullptr, mode);
    dialog.show();
    TqLoDeviceImgWidget* page = dialog.Page();
    page->SearchButton()->click();
    if (!QTest::qWaitFor([&] { return page->ListView()->GetImageNames().size() == 10; }, 20000)) {
        qWarning("the first page of %s never filled", qPrintable(name));
        return false;
    }
    ImgListView* list = page->ListView();
    for (int row : {1, 3})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualRect(list->model()->index(row, 0)).center());
    lotqr::test::Settle();
    return dialog.grab().save(out + QStringLiteral("/import_acquired_%1_%2.png").arg(name, suffix));
}

bool ShootAll(const QString& out, const QString& suffix)
{
    return Shoot(out, suffix, 1, QStringLiteral("base_image")) && Shoot(out, suffix, 2, QStringLiteral("several"));
}

} // namespace

int main(int argc, char** argv) { return lotqr::test::RunFakeCameraShots(argc, argv, &Script, &ShootAll); }
