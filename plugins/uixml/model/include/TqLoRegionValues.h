#pragma once
// Values of region nodes: the drawn regions of a tool, the area-focus region
// and the sensor's image region.
#include <QString>
#include <QStringList>

#include "TqLoParamValue.h"

class QDomElement;

namespace TqLoParseUIXml {

class ROIParamValue : public ParamValue {
public:
    // Counts and allowed shapes from the region attributes; the reader calls
    // it once, after the flags are set.
    void ReadRoiAttributes(const QDomElement& element);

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
    int nNumMin = 0;
    int nNumMax = 1;
    int nSeekType = 0;
    ROIParamValue* pPartner = nullptr; // not owned
};

class AreaFocusParamValue : public ROIParamValue {
public:
    QString strSizeNode;
    QString strRegionNode;
};

class ImageROIParamValue : public ParamValue {};

} // namespace TqLoParseUIXml
