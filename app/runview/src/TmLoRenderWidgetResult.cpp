// The preview's result layer: drawn on the view on the GUI thread, and
// painted into saved pictures by the secondary preview on the recording
// thread, where only atomics, the locked module lookup and the result
// builder are used.
#include <QPointer>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "DrawMaskEraserImageWidget.h"
#include "ITqLoParseUIXmlInterface.h"
#include "ITqLoToolBoxInterface.h"
#include "OxaLog.h"
#include "QImageManagerWidget.h"
#include "QPrevStatusBar.h"
#include "ShapeImagePainter.h"
#include "TmLoRenderWidget.h"
#include "TqLoControlManager.h"
#include "ZevTools.h"

ResultDrawContext TmLoRenderWidget::DrawContext(bool maskShown) const
{
    ResultDrawContext context;
    context.imageWidth = m_imageWidth;
    context.imageHeight = m_imageHeight;
    context.maskShown = maskShown;
    context.runState = GetRunState();
    context.chinese = TQRInterface::language() == QLatin1String("CH");
    return context;
}

ResultSelection TmLoRenderWidget::Selection() const
{
    ResultSelection selection;
    selection.multiCamera = IsMultiCameraMode() != 0;
    selection.currentModule = selection.multiCamera || m_secondary ? -2 : GetCurrentModuleId();
    selection.showAll = selection.multiCamera || GetPreviewToolsState() == 0 || m_secondary;
    return selection;
}

namespace {
ResultOverlayBuilder::ModuleLookup LookupIn(TqLoControlInterface* control)
{
    return [control](int id) { return control->FindModuleByID(id); };
}
} // namespace

void TmLoRenderWidget::UpdateResult(const SOLUTION_RESULT& result)
{
    TqLoControlInterface* control = GetDeviceControl();
    if (!control)
        return; // the previous overlay stays
    const RunMode runState = static_cast<RunMode>(GetRunState());
    if (m_statusBar && !IsTile()) {
        const bool moduleRun = runState == RUN_MODE_SINGLE_MODULE || runState == RUN_MODE_BASE_IMAGE;
        m_statusBar->SetTotalCost(moduleRun ? -1 : result.nProcessTime);
        if (m_testImages && m_testImages->isVisible()) {
            for (const MODULE_RESULT& module : result.vecModuleResult) {
                if (module.nModuleID != 0)
                    continue;
                if (module.nTestRunPos > 0) {
                    m_testImages->SetRunPosition(module.nTestRunPos, result.nRunningResult);
                    LOTQR_LOG(2, "m_nTestRunPos:%d", module.nTestRunPos);
                }
                break;
            }
        }
    }
    DrawMaskEraserImageWidget* mask = m_view->GetDrawEraserWidget();
    const ResultOverlay overlay =
        ResultOverlayBuilder(DrawContext(mask && !mask->IsNull()), Selection(), LookupIn(control)).Build(result);

    // The open tool edit dialog shows its module's items too.
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    ITqLoParseUIXmlInterface* uiXml = GetParseUIXmlPlugin();
    if (toolBox && uiXml) {
        for (const MODULE_RESULT& module : result.vecModuleResult) {
            if (toolBox->GetEditModuleID() != module.nModuleID)
                continue;
            if (auto* panel = qobject_cast<ZEVCustomWidget*>(toolBox->GetEditParamWidget()))
                uiXml->SetModuleResult(panel, module.vecDisplayItem);
        }
    }
    if (m_statusBar && !IsTile()) {
        m_statusBar->SetAlgorithmCost(overlay.algorithmCost);
        m_statusBar->SetToolCost(overlay.toolCost);
        m_statusBar->SetBaseImageCost(overlay.baseImageCost);
    }
    const ShapeLayer& layer = overlay.layer;
    m_view->ClearShapes(false, kResultLayer);
    m_view->AddLines(layer.lines, false, kResultLayer);
    m_view->AddPoints(layer.points, false, kResultLayer);
    m_view->AddRects(layer.rects, false, kResultLayer, false);
    m_view->AddCircles(layer.circles, false, kResultLayer);
    m_view->AddAnnuluses(layer.annuluses, false, kResultLayer);
    m_view->SetStrings(layer.strings, false, kResultLayer);
    m_view->UpdateRender();
    m_resultLayer = layer;
}

bool TmLoRenderWidget::SaveResultImage(const QString& path, const QImage& image, const void* result)
{
    if (image.isNull())
        return false;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(GetCurrentCameraId()) : nullptr;
    QImage picture = image;
    if (control) {
        const SOLUTION_RESULT empty;
        const SOLUTION_RESULT& solution = result ? *static_cast<const SOLUTION_RESULT*>(result) : empty;
        ResultDrawContext context = DrawContext(false);
        context.imageWidth = image.width();
        context.imageHeight = image.height();
        ResultSelection selection;
        selection.multiCamera = IsMultiCameraMode() != 0;
        selection.currentModule = -2;
        selection.showAll = true;
        picture = ShapeImagePainter::Paint(image, ResultOverlayBuilder(context, selection, LookupIn(control)).Build(solution).layer);
    }
    if (picture.save(path))
        return true;
    LOTQR_LOG(4, "cannot write %s", path.toLocal8Bit().constData());
    return false;
}
