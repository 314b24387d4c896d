// The panel's OCR model list: the camera's list document read into the
// node's value, and the editor's upload, select and delete carried out.
#include <QFileInfo>

#include "TqLoControlInterface.h"
#include "TqLoModelListDocument.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "TqLoTrainingValues.h"
#include "UiXmlKeywords.h"

using namespace TqLoParseUIXml;

namespace {
// strParamNames: the delete node's and the select node's places.
constexpr int kModelDeleteName = 1;
constexpr int kModelSelectName = 2;
} // namespace

bool TqLoSummaryParamWidgetPrivate::SelectModelListFile(Node* node)
{
    // "<string parameter>;<value>": which list the camera's model list means.
    const QString selector = node->mapAttributes.value(UiXml::Attr::ModelListFileName);
    const QStringList parts = selector.split(QLatin1Char(';'));
    if (!node->mapAttributes.contains(UiXml::Attr::ModelListFileName) || parts.size() != 2)
        return true;
    if (!DeviceGuard())
        return false;
    return pDevice->SetStringNodeValue(parts.at(0).toLocal8Bit().constData(), parts.at(1).toLocal8Bit().constData());
}

bool TqLoSummaryParamWidgetPrivate::ReadModelList(Node* node)
{
    auto* value = node->valueAs<OCRModelParamValue>();
    if (!DeviceGuard() || !value || !SelectModelListFile(node) || !DeviceGuard())
        return false;
    return LoadModelList(pDevice->GetModelMng(), value);
}

bool TqLoSummaryParamWidgetPrivate::WriteModelList(Node* node)
{
    auto* value = node->valueAs<OCRModelParamValue>();
    if (!value || !SelectModelListFile(node) || !DeviceGuard())
        return false;
    const QByteArray argument = value->strOperationArg.toUtf8();
    auto setName = [&](int which) {
        return pDevice->SetStringNodeValue(value->strParamNames[which].toLocal8Bit().constData(), argument.constData());
    };
    switch (value->nOperation) {
    case OCRModelParamValue::kUpload: {
        if (!pDevice->ImportDlModel(value->strOperationArg))
            return false;
        // Shown until the camera's own list replaces it.
        OCRModelParamValue::ModelInfo uploaded;
        uploaded.is_deletable = true;
        uploaded.model_name = QFileInfo(value->strOperationArg).fileName();
        value->listModels.append(uploaded);
        ReadModelList(node);
        break;
    }
    case OCRModelParamValue::kSelect:
        if (!setName(kModelSelectName))
            return false;
        value->strCurrentModel = value->strOperationArg;
        break;
    case OCRModelParamValue::kDelete: {
        if (!setName(kModelDeleteName))
            return false;
        auto& models = value->listModels;
        for (int i = 0; i < models.size(); ++i)
            if (models.at(i).model_name == value->strOperationArg) {
                models.removeAt(i);
                break;
            }
        break;
    }
    default:
        return true;
    }
    emit pPanel->sigUpdated(node);
    return true;
}
