#include "TqLoModelState.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <memory>

#include "SharedNodes.h"
#include "TqLoDeviceValues.h"
#include "TqLoParseUIXmlNode.h"

namespace TqLoParseUIXml {
namespace {

struct FocusNames {
    QMutex mutex;
    QString first;
    QString second;
    QString step;
};

FocusNames& focusNames()
{
    static FocusNames names;
    return names;
}

std::atomic<int> g_deviceSeries{0};

// The shared nodes are made on a write worker while the GUI thread may ask
// for them: creation and release hold this lock.
QMutex g_sharedMutex;
std::unique_ptr<Node> g_sharedHistogram;
std::unique_ptr<Node> g_sharedColorFeature;

} // namespace

QMap<QString, QStringList>& FeatureTranslateMap()
{
    static QMap<QString, QStringList> map;
    return map;
}

QStringList LookupFeatureTexts(const QStringList& names)
{
    const QMap<QString, QStringList>& map = FeatureTranslateMap();
    QStringList texts;
    for (const QString& name : names) {
        const auto it = map.constFind(name);
        if (it != map.constEnd() && it->size() >= 2)
            texts << it->at(1);
    }
    return texts;
}

void SetDeviceSeries(int series)
{
    g_deviceSeries = series;
}

int GetDeviceSeries()
{
    return g_deviceSeries;
}

void SetFocusNodeNames(const QString& first, const QString& second)
{
    FocusNames& n = focusNames();
    QMutexLocker lock(&n.mutex);
    n.first = first;
    n.second = second;
}

void GetFocusNodeNames(QString* first, QString* second)
{
    FocusNames& n = focusNames();
    QMutexLocker lock(&n.mutex);
    if (first)
        *first = n.first;
    if (second)
        *second = n.second;
}

void SetFocusStepNodeName(const QString& name)
{
    FocusNames& n = focusNames();
    QMutexLocker lock(&n.mutex);
    n.step = name;
}

QString GetFocusStepNodeName()
{
    FocusNames& n = focusNames();
    QMutexLocker lock(&n.mutex);
    return n.step;
}

Node* SharedHistogramNode()
{
    QMutexLocker lock(&g_sharedMutex);
    return g_sharedHistogram.get();
}

void ReleaseSharedHistogramNode()
{
    QMutexLocker lock(&g_sharedMutex);
    g_sharedHistogram.reset();
}

Node* SharedColorFeatureNode()
{
    QMutexLocker lock(&g_sharedMutex);
    return g_sharedColorFeature.get();
}

namespace {

template <class Value>
Node* EnsureShared(std::unique_ptr<Node>& slot, NodeType type)
{
    QMutexLocker lock(&g_sharedMutex);
    if (!slot) {
        slot = std::make_unique<Node>();
        slot->nType = type;
        slot->pValue = std::make_unique<Value>();
    }
    return slot.get();
}

} // namespace

Node* EnsureSharedHistogramNode()
{
    return EnsureShared<HistDataParamValue>(g_sharedHistogram, NODE_TYPE_HIST_EDIT);
}

Node* EnsureSharedColorFeatureNode()
{
    return EnsureShared<ColorFeatureParamValue>(g_sharedColorFeature, NODE_TYPE_COLOR_FEATURE);
}

} // namespace TqLoParseUIXml
