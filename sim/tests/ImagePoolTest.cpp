// The camera's pictures and frame work never wait for image work that Qt split
// over its pool: that wait's semaphore sits on the waiting thread's stack, and
// a part's late release writes into the frame that follows it there (the stack
// guard of a later call: "stack smashing detected").
#include <gtest/gtest.h>

#include <QImage>

#include "device/ImageSource.h"
#include "device/SchemeEngine.h"
#include "lotqr/testsupport/PoolWaitProbe.h"

namespace camsim {
namespace {

TEST(CamsimImagePool, PicturesAndFrameWorkNeverWaitOnQtsPoolFromTheirThread)
{
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    lotqr::test::ResetPoolWaits();
    const ImageSource parts("");
    const ImageSource large("", 0, QSize(1280, 1024));
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << "drawing the camera's pictures";

    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(qRgb(200, 170, 60));
    ModuleInstance blobs;
    blobs.id = 2;
    blobs.kind = "blobcount";
    SchemeEngine().runModule(blobs, picture, {});
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << "inspecting a colour frame";
}

} // namespace
} // namespace camsim
