#pragma once
// Values of region nodes: the drawn regions of a tool (find and mask
// regions, paired), the area-focus region and the sensor's image region.
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

#include "OxaCamDefine.h"
#include "TqLoParamValue.h"
#include "TqLoRoiTypeData.h"

class QXmlStreamAttributes;

namespace TqLoParseUIXml {

// Shapes owned by their value.
using RoiShapeList = std::vector<std::unique_ptr<ROITypeData>>;

class ROIParamValue : public ParamValue {
public:
    // What one write of the region sends, as takeEdit copied it.
    struct Write {
        QString strDocument;   // the region document of the value and its partner
        quint64 nQueueSeen = 0; // the drawing queue's change count then
    };

    // Counts and allowed shapes from the region attributes; the reader calls
    // it once, after the flags are set.
    void ReadRoiAttributes(const QXmlStreamAttributes& attributes);
    // Deletes every shape of mapShapes; feature points and the drawing queue stay.
    void ClearShapes();
    // A search region drawn only partly: its single expression's kinds have
    // different numbers of valid shapes, or fewer than nNumMin (but some).
    // Looks under the values' lock (view).
    bool IsDrawingIncomplete() const;
    // The number of valid shapes of one kind; run it in the value's view, as
    // a worker's read may replace the shapes.
    int ValidShapeCount(int nRoiType) const;

    // The drawing queue (listPendingRoiTypes, nCurrentRoiType) is shared by
    // the draw buttons and the run view on the GUI thread and the region's
    // write on its worker: these change and read it under the values' lock.
    // Drawing is not a change of the value: none of them marks an edit.
    // The queue becomes `types`; the kind to draw is their first, `fallback`
    // when there are none.
    void QueueShapes(const QList<int>& types, int fallback);
    void ClearQueue();
    bool HasQueuedShapes() const;
    int CurrentRoiType() const;
    // After the write that took `taken`: the kind it drew leaves the queue,
    // unless the queue was asked for anew since; true while kinds remain.
    bool DropWrittenShape(const Write& taken);

    bool bFind = true;
    bool bAngleMeasure = false;
    bool bNeedBack = false;
    bool bStraw = false;
    bool bModelRoi = false;
    bool bFeaturePoints = false;
    bool bBaseImageModelRoi = false;
    QStringList listTypeExprs;
    QStringList listTypeTexts;
    int nRoiTypeMask = 0;
    int nCurrentRoiType = 0;
    QList<int> listPendingRoiTypes; // still to be drawn, one consumed per region write
    int nNumMin = 0;
    int nNumMax = 1;
    int nSeekType = 0;
    // The shapes and feature points are replaced by device reads on the
    // workers: the GUI thread changes them in edit and reads them in view.
    std::map<int, RoiShapeList> mapShapes; // by RoiType; a full-image region under ROI_TYPE_BOX
    RoiShapeList listFeaturePoints;        // ROIPointTypeData, image pixels
    ROIParamValue* pPartner = nullptr;     // the value of the other role; not owned

protected:
    QVariant writeCopy() override; // a Write

private:
    quint64 nQueueChanges = 0; // guarded by the shared lock
};

// The area-focus region. The editor and the run view (GUI thread) ask for
// a step in the request fields; the area's write runs it on a worker from
// the copy takeEdit made and stores the size's limits and its result. So
// the GUI changes the copied fields in edit, unmarked (its own report starts
// the write), and looks at sizeInfo and bLastResult in view.
class AreaFocusParamValue : public ROIParamValue {
public:
    // What one write of the area works from, as takeEdit copied it.
    struct Write {
        int nPendingOp = 0;
        qint64 nSize = 0;
        double dCenterX = 0.0;
        double dCenterY = 0.0;
        int nImageWidth = 0;
        int nImageHeight = 0;
        qint64 nSizeMin = 0;
        qint64 nSizeMax = 0;
    };

    // The write's outcome, stored under the values' lock; `size` (null: the
    // limits stay) is the size node as the camera now holds it.
    void StoreWriteResult(bool ok, const OXA_STRUCT_INTVALUE* size);

    QString strSizeNode;
    QString strRegionNode;
    int nPendingOp = 0; // 1 read the size, 2 write the size and read it back, 3 write the area
    int nRequest = 0;   // from the host: 1 apply, 2 cancel
    OXA_STRUCT_INTVALUE sizeInfo{};
    qint64 nSize = 0;
    double dCenterX = 0.0;
    double dCenterY = 0.0;
    int nImageWidth = 0;
    int nImageHeight = 0;
    bool bLastResult = false;

protected:
    QVariant writeCopy() override; // a Write
};

// The sensor's region: device pixels as applied, and fractions of the full
// frame as shown and as drawn.
class ImageROIParamValue : public ParamValue {
public:
    // The pixel region one write sends, as takeEdit copied it.
    struct Write {
        qint64 nOffsetX = 0;
        qint64 nOffsetY = 0;
        qint64 nWidth = 0;
        qint64 nHeight = 0;
    };

    // bMirrorX under the values' lock: a device read stores it on a worker.
    bool IsMirroredX() const;

    bool bMirrorX = false;
    qint64 nFullWidth = 0;
    qint64 nFullHeight = 0;
    qint64 nMinWidth = 0;
    qint64 nMinHeight = 0;
    qint64 nOffsetX = 0;
    qint64 nOffsetY = 0;
    qint64 nWidth = 0;
    qint64 nHeight = 0;
    double dEditX = 0.0;
    double dEditY = 0.0;
    double dEditWidth = 0.0;
    double dEditHeight = 0.0;
    double dDrawX = 0.0;
    double dDrawY = 0.0;
    double dDrawWidth = 0.0;
    double dDrawHeight = 0.0;

protected:
    QVariant writeCopy() override; // a Write
};

} // namespace TqLoParseUIXml

Q_DECLARE_METATYPE(TqLoParseUIXml::ROIParamValue::Write)
Q_DECLARE_METATYPE(TqLoParseUIXml::AreaFocusParamValue::Write)
Q_DECLARE_METATYPE(TqLoParseUIXml::ImageROIParamValue::Write)
