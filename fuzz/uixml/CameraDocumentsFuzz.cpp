// The camera's documents into the values that read them: the first byte
// picks the reader, the rest is the document (a training image read fails
// now and then); the filter-rule readers take rule texts and rule files too.
#include <QImage>
#include <QJsonObject>
#include <QString>

#include <cstdint>

#include "CameraJson.h"
#include "OffscreenApplication.h"
#include "RegularRuleData.h"

#include "TqLoCalibPointText.h"
#include "TqLoCombinationJudgeData.h"
#include "TqLoDeviceValues.h"
#include "TqLoEditingValues.h"
#include "TqLoHistogramDocuments.h"
#include "TqLoModelListDocument.h"
#include "TqLoRegionDocuments.h"
#include "TqLoRegionValues.h"
#include "TqLoTrainingValues.h"

using namespace TqLoParseUIXml;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureOffscreenApplication();
    if (size < 1)
        return 0;
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    // The filter-rule readers have the top byte values, so older seeds keep their readers.
    const int reader = data[0] >= 0xFE ? 10 + (data[0] & 1) : data[0] % 10;
    switch (reader) {
    case 0: {
        // A search region paired with a plain one: every loading and building path.
        ROIParamValue search, plain;
        search.bNeedBack = true;
        search.listTypeExprs = QStringList{QStringLiteral("line && point && box")};
        search.nRoiTypeMask = ROI_TYPE_LINE_SEARCH | ROI_TYPE_POINT_SEARCH | ROI_TYPE_BOX;
        plain.bFind = false;
        plain.listTypeExprs = QStringList{QStringLiteral("box"), QStringLiteral("circle;polygon")};
        plain.nRoiTypeMask = ROI_TYPE_BOX | ROI_TYPE_CIRCLE | ROI_TYPE_POLYGON;
        search.pPartner = &plain;
        plain.pPartner = &search;
        LoadRegionDocument(json, &search, true);
        MakeRegionDocument(&plain);
        search.IsDrawingIncomplete();
        LoadFeaturePoints(json, &plain);
        break;
    }
    case 1: {
        ColorFeatureParamValue color;
        LoadColorFeatureHistograms(json, &color);
        break;
    }
    case 2: {
        HistDataParamValue histogram;
        histogram.nIndex = data[0] & 0x10;
        LoadBoxHistogram(json, &histogram);
        break;
    }
    case 3: {
        AbnormalDetectParamValue training;
        LoadTrainImageList(json, &training);
        if (!training.listOkImages.isEmpty())
            RemoveTrainImage(true, training.listOkImages.first().strName, &training);
        break;
    }
    case 4: {
        VarCalcParamValue calculation;
        calculation.FromJson(json);
        QString out;
        for (int op = 1; op <= 4; ++op) {
            calculation.nPendingOp = op;
            calculation.editItem = calculation.listItems.value(0);
            calculation.ApplyEdit(&out);
        }
        break;
    }
    case 7: {
        OCRModelParamValue models;
        LoadModelList(json, &models);
        break;
    }
    case 6: {
        TemplateTrainParamValue templ;
        int fetched = 0;
        ReadTemplateTrainDocument(ReadCameraJson(json.toUtf8()).object(), &templ,
                                  [&fetched](const QString&, QImage*) { return ++fetched % 3 != 0; });
        break;
    }
    case 8: {
        // Calibration points: the rows written back in the text's own layout.
        QString layout;
        const QList<QStringList> rows = ParseCalibPointRows(json, &layout);
        BuildCalibPointText(rows, layout);
        break;
    }
    case 9: {
        // The combination judgement's table, written back after each read.
        CombinationJudgeData table;
        table.FromJson(ReadCameraJson(json.toUtf8()).object());
        CombinationJudgeData again;
        again.FromJson(table.ToJson());
        break;
    }
    case 5: {
        ScriptParamValue script;
        script.FromJson(json);
        script.ToJson();
        break;
    }
    case 10: {
        // The camera's "AlgoRegExp" text, written back as the panel writes it.
        QList<RegularRuleData> rules;
        if (RegularRuleXml::ParseNodeValue(json, &rules))
            RegularRuleXml::ParseNodeValue(RegularRuleXml::BuildNodeValue(rules), &rules);
        break;
    }
    case 11: {
        // A user's rule file, in whatever encoding it declares, exported again.
        QList<RegularRuleData> rules;
        QByteArray bytes;
        if (RegularRuleXml::ParseRuleFile(QByteArray(reinterpret_cast<const char*>(data) + 1, int(size - 1)), &rules))
            RegularRuleXml::EncodeRuleFile(rules, &bytes);
        break;
    }
    }
    return 0;
}
