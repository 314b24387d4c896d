// The run page's frame path, on the control object's render thread: result
// copy, statistics, JPEG decode and result mask, handed to the GUI thread
// with queued signals.
#include "AppGlobals.h"
#include "FrameDump.h"
#include "JpegDecoder.h"
#include "MaskImageBuilder.h"
#include "OxaLog.h"
#include "RunInfoWidget.h"
#include "SchemeRunWidget.h"
#include "SolutionResultVariant.h"
#include "ZevTools.h"

void SchemeRunWidget::DisplayFrameCallback(const TqLoControlInterface::ImageFrame* frame, const void* result,
                                           const void* drawData, void* user)
{
    if (user)
        static_cast<SchemeRunWidget*>(user)->GetDisplayFrameInfo(frame, result, drawData);
}

void SchemeRunWidget::GetDisplayFrameInfo(const TqLoControlInterface::ImageFrame* frame, const void* result,
                                          const void* drawData)
{
    if (!m_widgetsReady)
        return;
    if (!frame) {
        QVariant empty;
        FromSolutionResult(empty, SOLUTION_RESULT());
        emit SigNotifySchemeResult(empty);
        EmitImage(QImage(), QImage(), QVariant());
        return;
    }
    if (frame->pixelType != kJpegPixelType) {
        LOTQR_LOG(oxalog::Warn, "Unsupport PixelType %0x", frame->pixelType);
        return;
    }
    // The pointers are valid only during this call.
    const SOLUTION_RESULT copy = result ? *static_cast<const SOLUTION_RESULT*>(result) : SOLUTION_RESULT();
    UpdateRunInfoFromResult(copy);
    QVariant variant;
    FromSolutionResult(variant, copy);
    emit SigNotifySchemeResult(variant);

    if (m_framesInFlight.load() >= kMaxFramesInFlight) {
        LOTQR_LOG(oxalog::Debug, "Frame skipped: %d frames wait for the GUI [TotalNum %d]", kMaxFramesInFlight,
                  copy.nTotalNum);
        return;
    }
    QImage image;
    if (!JpegDecoder::Decode(frame->data, qint64(frame->length), &image)) {
        LOTQR_LOG(oxalog::Error, "QImage loadFromData Failed [TotalNum %d]", copy.nTotalNum);
        if (frame->data && frame->length > 0)
            DumpFrameData(copy.nTotalNum, static_cast<const char*>(frame->data), qint64(frame->length));
        return;
    }
    MaskImageBuilder* builder = MaskImageBuilder::GetInstance();
    if (!builder)
        return;
    QImage mask;
    if (drawData)
        builder->BuildMaskImage(GetCurrentCameraId(), *static_cast<const DrawData*>(drawData), image.size(), mask);
    EmitImage(image, mask, variant);
}

void SchemeRunWidget::EmitImage(const QImage& image, const QImage& mask, const QVariant& result)
{
    ++m_framesInFlight; // taken back by OnImageDelivered on the GUI thread
    emit SigImageUpdated(image, mask, result);
}

void SchemeRunWidget::OnImageDelivered()
{
    --m_framesInFlight;
}

void SchemeRunWidget::UpdateRunInfoFromResult(const SOLUTION_RESULT& result)
{
    DEVICE_RUNTIME_INFO info = ZeroedRuntimeInfo();
    info.totalNumber = qint64(result.nTotalNum);
    info.ngNumber = qint64(result.nNgNum);
    info.runningResult = result.nRunningResult;
    TQRInterface::string2Char(result.strSolutionName, info.currentSolutionName, int(sizeof info.currentSolutionName),
                              "UTF-8");
    emit m_runInfo->SigUpdateRuntimeInfo(info);
}

void SchemeRunWidget::DumpFrameData(int totalNum, const char* data, qint64 length)
{
    m_frameDump->Write(totalNum, data, length);
}
