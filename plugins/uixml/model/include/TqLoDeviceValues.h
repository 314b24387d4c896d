#pragma once
// Values of nodes that stand for more than one device parameter: histograms,
// colour features, the ring light, the model thumbnail and a module's
// subscribed source.
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

#include "TqLoParamValue.h"

namespace TqLoParseUIXml {

class Node;

class HistDataParamValue : public ParamValue {
public:
    // What one write of the set values sends, as takeEdit copied it.
    struct Write {
        int nMode = 0;
        qint64 nFirst = -1;
        qint64 nSecond = -1;
    };

    // nFirstSetValue.
    QVariant value() const override;
    bool assign(const QVariant& v) override;

    bool bShownByHost = false;
    bool bEditorVisible = false;
    int nReadRequest = 2; // 2: the next read is a new computation
    int nThreshold = -1;
    int nIndex = 0;       // 0: the first histogram ("Box1HistParameter")
    int nShowTime = -1;
    qint64 nFirstSetValue = -1;
    qint64 nSecondSetValue = -1;
    QString strFirstSetNode;
    QString strSecondSetNode;
    QString strThresholdNode;
    QMap<int, int> mapHistogram; // bin -> height
    // The host's last action: 1 the lines were moved (write the set values),
    // 0 the window was closed (nothing to write).
    int nWriteMode = 0;

protected:
    QVariant writeCopy() override; // a Write
};

// The H, S and I histograms (bin -> height) of the colour feature.
class ColorFeatureParamValue : public ParamValue {
public:
    QMap<int, int> mapChannelH;
    QMap<int, int> mapChannelS;
    QMap<int, int> mapChannelI;
};

// The ring light: its positions on the light picture, the aiming light and
// what the light editor asks the panel to write.
class LightParamValue : public ParamValue {
public:
    struct PositionData {
        bool bSelected = false;
        QPixmap pixSelected;
        QPixmap pixNormal;
        QRect rect;
        QRect rectShown;
        QPixmap pixBackground; // may be null
        EnumEntryInfo entry;   // its Value stands for the position on the device
    };
    struct SightData {
        bool bSelected = false;
        QPixmap pixSelected;
        QPixmap pixNormal;
        QRect rect;
        QRect rectShown;
        QPixmap pixExtra;
        int nSightOnValue = -1;
        int nSightOffValue = -1;
    };

    // The kinds of change the light editor asks its write to send.
    enum ChangeKind {
        CHANGE_MODE = 1,
        CHANGE_POSITION_CLICKED = 2,
        CHANGE_POSITION_CHOSEN = 3,
        CHANGE_SIGHT = 4,
    };
    // One change with the data its write sends.
    struct Change {
        int nKind = 0;
        int nMode = 0;      // CHANGE_MODE
        int nPosition = 0;  // the position's key (clicked or chosen)
        bool bOn = false;   // the clicked position's or the sight's flag
    };
    // What one write of the light sends, as takeEdit copied it: the changes
    // made since the last write, in the order the operator made them.
    struct Write {
        QList<Change> listChanges;
    };

    // The light's own change flag stands in for the description.
    void buildDescription() override;
    bool updateDescription() override;

    // Positions, pictures and node names from the light node's three
    // sub-nodes (position enumeration, switch, sight enumeration).
    void InitPositions(const QList<Node*>& subNodes);
    // The sight's on and off values from the third sub-node's offered
    // entries; once.
    void InitSightValues(const QList<Node*>& subNodes);
    // The editor's change of that kind, with the fields' data for it now;
    // within edit(). An earlier change of the kind (a click: on the same
    // position) gives way, so that each goes out once with its newest data,
    // in the order the operator last made it.
    void RecordChange(int kind);
    // What the camera holds at a place, found by the write's probe or just
    // sent to it, stored as a device read's result but place by place: the
    // place's switch (when `lit` is given) stays as the operator left it
    // while a click on that place waits for its write, and the current place
    // while any change of place waits.
    void StoreCameraPlace(int key, std::optional<bool> lit);

    bool bSightValuesRead = false;
    bool bChanged = false;
    int nMode = 0; // 0 each position by itself, 1 all on, 2 all off
    QList<Change> listChanges; // the editor's requests to its write; empty once the write took them
    int nCurrentPosition = 0;
    QPixmap pixBackground;
    QString strPositionNode;
    QString strSwitchNode;
    QString strSightNode;
    QMap<int, PositionData> mapPositions;
    SightData sight;

protected:
    QVariant writeCopy() override; // a Write; the change request ends
};

// The position key of a light entry name: 2 to 4 up (left, centre, right),
// 5 to 7 down, 1 the centre.
int LightPositionFromName(const QString& entryName);
// The rectangle of a position on the light picture.
QRect LightPositionRect(int key, const QSize& pictureSize, bool bSeries210E, bool bSeries210EM);

class ThumbnailParamValue : public ParamValue {
public:
    QImage imgModel; // null when there is none
};

class SubSourceParamValue : public StringParamValue {
public:
    bool bAutoMode = false;
    QJsonObject jsonSources;
};

} // namespace TqLoParseUIXml

Q_DECLARE_METATYPE(TqLoParseUIXml::HistDataParamValue::Write)
Q_DECLARE_METATYPE(TqLoParseUIXml::LightParamValue::Write)
