#include "TqLoModelListDocument.h"

#include <QJsonArray>
#include <QJsonObject>

#include "DeviceDocument.h"
#include "TqLoTrainingValues.h"

namespace TqLoParseUIXml {

bool LoadModelList(const QString& json, OCRModelParamValue* pValue)
{
    if (!pValue)
        return false;
    pValue->listModels.clear();
    const QJsonObject doc = DocumentOf(json);
    if (doc.isEmpty())
        return false;
    auto text = [](const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); };
    auto number = [](const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toInt(0); };
    pValue->strListTipCn = text(doc, "list_cn_tip");
    pValue->strListTipEn = text(doc, "list_en_tip");
    pValue->strUploadFileType = text(doc, "upload_file_type");
    pValue->strCurrentModel = text(doc, "current_model_name");
    pValue->nMaxModelNum = number(doc, "max_model_num");
    const QJsonValue list = doc.value(QLatin1String("model_list"));
    if (!list.isArray())
        return false;
    for (const QJsonValue& entry : list.toArray()) {
        const QJsonObject model = entry.toObject();
        if (model.isEmpty())
            continue;
        OCRModelParamValue::ModelInfo info;
        info.model_name = text(model, "model_name");
        info.model_cn_name = text(model, "model_cn_name");
        info.model_en_name = text(model, "model_en_name");
        info.model_type = number(model, "model_type");
        info.is_deletable = number(model, "is_deletable") > 0;
        pValue->listModels.append(info);
    }
    return true;
}

} // namespace TqLoParseUIXml
