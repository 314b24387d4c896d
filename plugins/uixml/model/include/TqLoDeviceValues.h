#pragma once
// Values of nodes that stand for more than one device parameter: histograms,
// colour features, the ring light, the model thumbnail and a module's
// subscribed source.
#include <QJsonObject>
#include <QString>

#include "TqLoParamValue.h"

namespace TqLoParseUIXml {

class HistDataParamValue : public ParamValue {
public:
    // nFirstSetValue.
    QVariant value() const override;
    bool setValue(const QVariant& v) override;

    bool bShownByHost = false;
    bool bEditorVisible = false;
    int nReadRequest = 2; // 2: the next read is a new computation
    int nThreshold = -1;
    int nIndex = 0;
    int nShowTime = -1;
    qint64 nFirstSetValue = -1;
    qint64 nSecondSetValue = -1;
    QString strFirstSetNode;
    QString strSecondSetNode;
    QString strThresholdNode;
};

class ColorFeatureParamValue : public ParamValue {};

class LightParamValue : public ParamValue {
public:
    // The light's own change flag stands in for the description.
    void buildDescription() override;
    bool updateDescription() override;

    bool bChanged = false;
};

class ThumbnailParamValue : public ParamValue {};

class SubSourceParamValue : public StringParamValue {
public:
    bool bAutoMode = false;
    QJsonObject jsonSources;
};

} // namespace TqLoParseUIXml
