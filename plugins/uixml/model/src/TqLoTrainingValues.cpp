#include "TqLoTrainingValues.h"

namespace TqLoParseUIXml {

void EditCalibPointParamValue::Clear()
{
    nTranslateTimes = 0;
    nRotateTimes = 0;
    translateInfo = OXA_STRUCT_INTVALUE{};
    rotateInfo = OXA_STRUCT_INTVALUE{};
    strCalibPoints.clear();
}

void TemplateTrainParamValue::Clear()
{
    nMaxLabelNum = 0;
    nMaxSampleNum = 0;
    strSampleFileType.clear();
    strSampleFilePath.clear();
    strImgFilePath.clear();
    strModelName.clear();
    listLabels.clear();
    listImages.clear();
    strRoiText.clear();
    strOperand.clear();
    bLastResult = false;
    varResult = QVariant();
}

} // namespace TqLoParseUIXml
