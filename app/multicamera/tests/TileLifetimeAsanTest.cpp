// A camera tile deleted while its run operation is held inside the device
// call, under AddressSanitizer: the operation finishes on a tile that still
// exists, and its end signal dies with the tile.
#include <thread>

#include "MultiRenderFixture.h"
#include "lotqr/testsupport/Gate.h"

namespace lotqr::multirender::test {
namespace {

TEST_F(MultiRenderTest, ATileDeletedWhileItsOperationIsHeldOutlivesIt)
{
    for (const char* call : {"RunOnce", "StopRun"}) {
        SCOPED_TRACE(call);
        const bool stop = std::strcmp(call, "StopRun") == 0;
        SetState(kCameraA, false, stop);
        lotqr::test::Gate held;
        lotqr::test::Gate deleting;
        cameraA->SetCallHook(call, [&held] { held.Wait(); });
        auto tile = std::make_unique<TqLoMultiOneRender>(kCameraA);
        tile->Activate(true);
        tile->RunOpt(!stop);
        held.WaitUntilReached();
        std::thread opener([&] {
            deleting.Wait();
            held.Open();
        });
        deleting.Open();
        tile->Activate(false);
        tile.reset();
        opener.join();
        QCoreApplication::processEvents(); // an end signal of the gone tile would land here
        EXPECT_EQ(cameraA->CallCount(call), 1);
        EXPECT_EQ(bool(State(kCameraA).running), false) << "the operation ran to its end";
        ZEVCustomLoadingDialog::hideLoading(TqLoMultiOneRender::kRunLoadingId);
        cameraA->SetCallHook(call, {});
    }
}

} // namespace
} // namespace lotqr::multirender::test
