#pragma once
// Values the node model keeps once per process, shared by every panel: the
// feature translations, the device series of the last attached device, the
// focus node names and the shared histogram and colour-feature nodes.
#include <QMap>
#include <QString>
#include <QStringList>

namespace TqLoParseUIXml {

class Node;

// Feature name to its texts as the host gathers them; text 1 is Chinese.
// Written on the GUI thread only.
QMap<QString, QStringList>& FeatureTranslateMap();
// The Chinese text (index 1) of each name that has one, in order; names
// with fewer texts are skipped.
QStringList LookupFeatureTexts(const QStringList& names);

void SetDeviceSeries(int series);
int GetDeviceSeries();

void SetFocusNodeNames(const QString& first, const QString& second);
void GetFocusNodeNames(QString* first, QString* second);
void SetFocusStepNodeName(const QString& name);
QString GetFocusStepNodeName();

// The histogram node made by Node::PrepareHistogramNode; null until then.
Node* SharedHistogramNode();
// Deletes it (with its value); nothing when there is none.
void ReleaseSharedHistogramNode();
// The colour-feature node made by Node::PrepareColorFeatureNode; kept until
// the process ends.
Node* SharedColorFeatureNode();

} // namespace TqLoParseUIXml
