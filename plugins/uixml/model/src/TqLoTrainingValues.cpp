#include "TqLoTrainingValues.h"

#include <QJsonArray>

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

namespace {

bool ReadLabel(const QJsonObject& entry, TemplateTrainParamValue* v, const TrainImageFetch& fetch,
               TemplateTrainParamValue::LabelData* label)
{
    label->nLabelId = entry.value(QLatin1String("label_id")).toInt();
    label->strLabelName = entry.value(QLatin1String("label_name")).toString();
    const QJsonValue samples = entry.value(QLatin1String("sample_list"));
    if (!samples.isArray())
        return false;
    for (const QJsonValue& item : samples.toArray()) {
        if (!item.isObject())
            return false;
        const QJsonObject sample = item.toObject();
        TemplateTrainParamValue::SampleData data;
        data.nSampleId = sample.value(QLatin1String("sample_id")).toInt();
        data.strSampleImageName = sample.value(QLatin1String("sample_img_name")).toString();
        if (fetch && !fetch(v->strSampleFilePath + data.strSampleImageName, &data.image))
            data.image = QImage();
        label->listSamples << data;
        if (label->listSamples.size() >= v->nMaxSampleNum)
            break;
    }
    return true;
}

} // namespace

bool ReadTemplateTrainDocument(const QJsonObject& document, TemplateTrainParamValue* pValue,
                               const TrainImageFetch& fetch)
{
    if (!pValue)
        return false;
    TemplateTrainParamValue* v = pValue;
    v->nMaxLabelNum = document.value(QLatin1String("max_label_num")).toInt();
    v->nMaxSampleNum = document.value(QLatin1String("max_sample_num_in_label")).toInt();
    v->strSampleFileType = document.value(QLatin1String("sample_file_type")).toString();
    v->strSampleFilePath = document.value(QLatin1String("sample_file_path")).toString();
    v->strImgFilePath = document.value(QLatin1String("img_file_path")).toString();

    const QJsonValue labels = document.value(QLatin1String("label_list"));
    if (!labels.isArray())
        return false;
    for (const QJsonValue& item : labels.toArray()) {
        if (!item.isObject())
            return false;
        TemplateTrainParamValue::LabelData label;
        if (!ReadLabel(item.toObject(), v, fetch, &label))
            return false;
        v->listLabels << label;
        if (v->listLabels.size() >= v->nMaxLabelNum)
            break;
    }

    const QJsonValue images = document.value(QLatin1String("img_list"));
    if (!images.isArray())
        return false;
    for (const QJsonValue& item : images.toArray()) {
        if (!item.isObject())
            return false;
        TemplateTrainParamValue::TrainImage image;
        image.strImageName = item.toObject().value(QLatin1String("img_name")).toString();
        if (!fetch || !fetch(v->strImgFilePath + image.strImageName, &image.image))
            return false;
        v->listImages << image;
    }
    return true;
}

} // namespace TqLoParseUIXml
