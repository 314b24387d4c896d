#pragma once
// Values of the training nodes: calibration points, anomaly detection,
// colour template training and the OCR model list. Each holds what the
// panel reads and the request an editor leaves for the panel's writer.
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "OxaCamDefine.h"
#include "TqLoParamValue.h"
#include "TqLoRoiTypeData.h"

namespace TqLoParseUIXml {

class Node;

class EditCalibPointParamValue : public ParamValue {
public:
    // Everything read from the device; the node names stay.
    void Clear();

    int nTranslateTimes = 0;
    int nRotateTimes = 0;
    OXA_STRUCT_INTVALUE translateInfo{};
    OXA_STRUCT_INTVALUE rotateInfo{};
    QString strTranslateNode;
    QString strRotateNode;
    QString strCalibPoints;
};

class AbnormalDetectParamValue : public ParamValue {
public:
    struct ImageData {
        int nFlag = 0;
        QString strName;
        QImage image;
    };

    bool bModelBuilt = false;
    QString strImageTypeNode; // device node of the current training image class
    int nPendingOp = 0;
    int nResult = 0; // 0 nothing, 1 data changed, 2 a test image was run
    QString strOperand;
    QStringList listLocalImages;
    QStringList listDeviceImages;
    QList<ImageData> listOkImages;
    QList<ImageData> listNgImages;
    QMap<QString, ROIBoxTypeData> mapOkBoxes;
    QMap<QString, ROIBoxTypeData> mapNgBoxes;
    QString strImageDir;
    QString strModelName;
    qint64 nTrainOkNum = 0;
    qint64 nTrainNgNum = 0;
    int nCurImageType = 0;  // class of the current training image, as the device reports it
    bool bImported = false; // images were imported for training
};

// The request codes of a template value's nPendingOp: 1 to 3 and 16 from the
// template row, the others from its training dialog.
enum TemplateTrainOperation {
    TEMPLATE_OP_IMPORT_MODEL = 1,
    TEMPLATE_OP_EXPORT_MODEL = 2,
    TEMPLATE_OP_DELETE_MODEL = 3,
    TEMPLATE_OP_ADD_IMAGES = 4,
    TEMPLATE_OP_DELETE_IMAGE = 5,
    TEMPLATE_OP_SET_ROI = 6,
    TEMPLATE_OP_CLEAR_ROI = 7,
    TEMPLATE_OP_ADD_SAMPLE = 8,
    TEMPLATE_OP_ADD_LABEL_WITH_SAMPLE = 9,
    TEMPLATE_OP_ADD_LABEL = 10,
    TEMPLATE_OP_RENAME_LABEL = 11,
    TEMPLATE_OP_DELETE_LABEL = 12,
    TEMPLATE_OP_DELETE_SAMPLE = 13,
    TEMPLATE_OP_GENERATE_MODEL = 14,
    TEMPLATE_OP_CANCEL_MODEL = 15,
    TEMPLATE_OP_RELOAD = 16,
};

class TemplateTrainParamValue : public ParamValue {
public:
    struct SampleData {
        int nSampleId = 0;
        QString strSampleImageName;
        QImage image;
    };
    struct LabelData {
        int nLabelId = 0;
        QString strLabelName;
        QList<SampleData> listSamples;
    };
    struct TrainImage {
        QString strImageName;
        QImage image;
    };

    // What the panel's template read fills; the node, the request and the
    // uploads stay.
    void Clear();

    Node* pNode = nullptr; // not owned
    int nMaxLabelNum = 0;
    int nMaxSampleNum = 0;
    QString strSampleFileType;
    QString strSampleFilePath;
    QString strImgFilePath;
    QString strModelName;
    QList<LabelData> listLabels;
    QList<TrainImage> listImages;
    QString strRoiText;
    int nPendingOp = 0;
    QString strOperand;
    QStringList listUploadPaths;
    bool bLastResult = false;
    QVariant varResult;
    QList<TrainImage> listUploadedImages;
};

// Reads one image of the device by its path (folder followed by name).
using TrainImageFetch = std::function<bool(const QString& path, QImage* out)>;

// Fills a cleared value from the template training document ("SampleMng"):
// the maxima, the folders, the labels with their samples (a sample whose
// image cannot be read keeps a null image) and the training images. Each
// maximum is tested after an append, so at least one label and one sample
// are read. False when a list is no array, an entry no object or a training
// image unreadable; what was read before stays.
bool ReadTemplateTrainDocument(const QJsonObject& document, TemplateTrainParamValue* pValue,
                               const TrainImageFetch& fetch);

class OCRModelParamValue : public ParamValue {
public:
    struct ModelInfo {
        bool is_deletable = false;
        int model_type = 0;
        QString model_name;
        QString model_cn_name;
        QString model_en_name;
    };

    QList<ModelInfo> listModels;
    QString strListTipCn;
    QString strListTipEn;
    QString strUploadFileType;
    QString strCurrentModel;
    // What the editor asks of the panel's write, with strOperationArg.
    enum Operation { kUpload = 1, kSelect = 2, kDelete = 3 };

    int nMaxModelNum = 0;
    int nOperation = 0; // an Operation, or 0 for none
    QString strOperationArg;
    QString strParamNames[3];
};

} // namespace TqLoParseUIXml

Q_DECLARE_METATYPE(TqLoParseUIXml::TemplateTrainParamValue::LabelData)
