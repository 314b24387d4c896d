#pragma once
// Documents the camera computes for a panel: the colour-feature histograms,
// the box histogram of a histogram editor, and the anomaly-detection
// training image list. Read leniently; nothing here goes back.
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace TqLoParseUIXml {

class AbnormalDetectParamValue;
class ColorFeatureParamValue;
class HistDataParamValue;

// H, S and I from "ChannelHHistParameter", "ChannelSHistParameter" and
// "ChannelIHistParameter"; heights times 100. An empty text, or one that is
// no object, changes nothing.
void LoadColorFeatureHistograms(const QString& json, ColorFeatureParamValue* pValue);
// One channel's array: the last object's "nNum", "szValueX" and "szValueY".
void ReadChannelHistogram(const QJsonValue& array, int* pCount, QStringList* pX, QStringList* pY);
// "Box1HistParameter" (first histogram) or "Box2HistParameter", heights
// rounded. The map is emptied first, whatever the text holds.
void LoadBoxHistogram(const QString& json, HistDataParamValue* pValue);
// The image folder and the OK and NG image names with their boxes (an entry
// without a box drops the name's box); entries past the document's counts
// stay. The images are fetched by the caller.
void LoadTrainImageList(const QString& json, AbnormalDetectParamValue* pValue);
// The first OK (or NG) entry of the name, and the name's box.
void RemoveTrainImage(bool bOk, const QString& name, AbnormalDetectParamValue* pValue);

} // namespace TqLoParseUIXml
