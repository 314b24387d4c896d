#include "TqLoHistogramDocuments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>

#include "DeviceDocument.h"
#include "TqLoDeviceValues.h"
#include "TqLoTrainingValues.h"

namespace TqLoParseUIXml {
namespace {

int KeyOf(const QString& text)
{
    bool ok = false;
    const int key = text.toInt(&ok, 10);
    return ok ? key : 0;
}

// A height from the camera as an int: beyond the int range it is the range's
// end (a float outside it has no int value), and no number is 0.
int HeightOf(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QStringList Parts(const QJsonObject& obj, const char* key)
{
    return obj.value(QLatin1String(key)).toString().split(QLatin1Char(','));
}

void FillChannel(const QJsonValue& channel, QMap<int, int>& map)
{
    int count = 0;
    QStringList xs, ys;
    ReadChannelHistogram(channel, &count, &xs, &ys);
    map.clear();
    // A count beyond the lists reads only what the lists hold.
    const int bins = qMin(count, qMin(xs.size(), ys.size()));
    for (int i = 0; i < bins; ++i)
        map[KeyOf(xs.at(i))] = HeightOf(double(ys.at(i).toFloat()) * 100.0);
}

} // namespace

void ReadChannelHistogram(const QJsonValue& array, int* pCount, QStringList* pX, QStringList* pY)
{
    if (!array.isArray())
        return;
    for (const QJsonValue& v : array.toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject obj = v.toObject();
        const QJsonValue num = obj.value(QStringLiteral("nNum"));
        *pCount = num.isDouble() ? num.toInt() : 0;
        *pX = Parts(obj, "szValueX");
        *pY = Parts(obj, "szValueY");
    }
}

void LoadColorFeatureHistograms(const QString& json, ColorFeatureParamValue* pValue)
{
    if (!pValue || json.isEmpty())
        return;
    const QJsonObject doc = DocumentOf(json);
    if (doc.isEmpty())
        return;
    FillChannel(doc.value(QStringLiteral("ChannelHHistParameter")), pValue->mapChannelH);
    FillChannel(doc.value(QStringLiteral("ChannelSHistParameter")), pValue->mapChannelS);
    FillChannel(doc.value(QStringLiteral("ChannelIHistParameter")), pValue->mapChannelI);
}

void LoadBoxHistogram(const QString& json, HistDataParamValue* pValue)
{
    if (!pValue)
        return;
    pValue->mapHistogram.clear();
    const QString key = pValue->nIndex <= 0 ? QStringLiteral("Box1HistParameter") : QStringLiteral("Box2HistParameter");
    const QJsonValue boxes = DocumentOf(json).value(key);
    if (!boxes.isArray())
        return;
    for (const QJsonValue& v : boxes.toArray()) {
        const QJsonObject obj = v.toObject();
        if (obj.isEmpty())
            continue;
        const QStringList xs = Parts(obj, "szValueX");
        const QStringList ys = Parts(obj, "szValueY");
        if (xs.size() != ys.size())
            continue;
        for (int i = 0; i < xs.size(); ++i)
            pValue->mapHistogram[KeyOf(xs.at(i))] = HeightOf(std::floor(double(ys.at(i).toFloat()) + 0.5));
    }
}

void LoadTrainImageList(const QString& json, AbnormalDetectParamValue* pValue)
{
    if (!pValue)
        return;
    const QJsonObject doc = DocumentOf(json);
    if (doc.isEmpty())
        return;
    const QJsonValue dir = doc.value(QStringLiteral("ImgPath"));
    if (dir.isString())
        pValue->strImageDir = dir.toString();
    const QJsonValue list = doc.value(QStringLiteral("ImgList"));
    if (!list.isArray())
        return;
    int okIndex = -1;
    int ngIndex = -1;
    for (const QJsonValue& v : list.toArray()) {
        if (!v.isObject())
            continue;
        const QJsonObject obj = v.toObject();
        const QString name = obj.value(QStringLiteral("ImgName")).toString();
        const bool ok = obj.value(QStringLiteral("ImgType")).toString() == QLatin1String("OK");
        // An image without a name ends the list.
        if (name.isEmpty())
            break;
        QList<AbnormalDetectParamValue::ImageData>& images = ok ? pValue->listOkImages : pValue->listNgImages;
        int& index = ok ? okIndex : ngIndex;
        ++index;
        if (images.size() <= index)
            images.append(AbnormalDetectParamValue::ImageData());
        images[index].strName = name;
        // Only an image the camera found a feature on has a box; one without
        // loses any box it had, so the viewer can warn that nothing matched.
        QMap<QString, ROIBoxTypeData>& boxes = ok ? pValue->mapOkBoxes : pValue->mapNgBoxes;
        const QJsonArray found = obj.value(QStringLiteral("BoxRoiParameter")).toArray();
        if (!found.isEmpty() && found.first().isObject()) {
            ROIBoxTypeData box;
            box.readJson(found.first().toObject());
            boxes.insert(name, box);
        } else {
            boxes.remove(name);
        }
    }
}

void RemoveTrainImage(bool bOk, const QString& imageName, AbnormalDetectParamValue* pValue)
{
    if (!pValue)
        return;
    // A copy: callers pass the name of an entry that is about to go.
    const QString name = imageName;
    QList<AbnormalDetectParamValue::ImageData>& images = bOk ? pValue->listOkImages : pValue->listNgImages;
    for (int i = 0; i < images.size(); ++i)
        if (images.at(i).strName == name) {
            images.removeAt(i);
            break;
        }
    (bOk ? pValue->mapOkBoxes : pValue->mapNgBoxes).remove(name);
}

} // namespace TqLoParseUIXml
