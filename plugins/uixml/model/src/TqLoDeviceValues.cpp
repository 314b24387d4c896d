#include "TqLoDeviceValues.h"

#include "TqLoControlInterface.h"
#include "TqLoModelState.h"
#include "TqLoParseUIXmlNode.h"
#include "ZevToolsImages.h"

namespace TqLoParseUIXml {
namespace {

QPixmap LightPicture(const QString& name)
{
    return TQRInterface::builtInPixmap(QStringLiteral(":/Client/Light/%1.png").arg(name));
}

// A rectangle given by its left, top, right and bottom.
QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QVariant HistDataParamValue::value() const
{
    return QVariant::fromValue<qint64>(nFirstSetValue);
}

bool HistDataParamValue::assign(const QVariant& v)
{
    const qint64 x = v.toLongLong();
    if (x == nFirstSetValue)
        return false;
    nFirstSetValue = x;
    return true;
}

QVariant HistDataParamValue::writeCopy()
{
    return QVariant::fromValue(Write{nWriteMode, nFirstSetValue, nSecondSetValue});
}

QVariant LightParamValue::writeCopy()
{
    Write w;
    w.listChanges.swap(listChanges);
    return QVariant::fromValue(w);
}

void LightParamValue::RecordChange(int kind)
{
    Change change;
    change.nKind = kind;
    change.nMode = nMode;
    change.nPosition = nCurrentPosition;
    if (kind == CHANGE_SIGHT) {
        change.bOn = sight.bSelected;
    } else if (kind == CHANGE_POSITION_CLICKED) {
        const auto it = mapPositions.constFind(nCurrentPosition);
        change.bOn = it != mapPositions.cend() && it->bSelected;
    }
    // Clicks on different positions each switch their own position.
    for (auto it = listChanges.begin(); it != listChanges.end(); ++it)
        if (it->nKind == kind && (kind != CHANGE_POSITION_CLICKED || it->nPosition == change.nPosition)) {
            listChanges.erase(it);
            break;
        }
    listChanges.append(change);
}

void LightParamValue::StoreCameraPlace(int key, std::optional<bool> lit)
{
    applyReadBesideEdit([&] {
        bool clickWaits = false;
        bool placeWaits = false;
        for (const Change& change : listChanges) {
            if (change.nKind != CHANGE_POSITION_CLICKED && change.nKind != CHANGE_POSITION_CHOSEN)
                continue;
            placeWaits = true;
            clickWaits = clickWaits || (change.nKind == CHANGE_POSITION_CLICKED && change.nPosition == key);
        }
        const auto place = mapPositions.find(key);
        if (lit && !clickWaits && place != mapPositions.end())
            place->bSelected = *lit;
        if (!placeWaits)
            nCurrentPosition = key;
    });
}

void LightParamValue::buildDescription()
{
    bChanged = false;
}

bool LightParamValue::updateDescription()
{
    return bChanged;
}

int LightPositionFromName(const QString& entryName)
{
    const QString name = entryName.toLower();
    const bool left = name.contains(QLatin1String("left"));
    const bool right = name.contains(QLatin1String("right"));
    if (name.contains(QLatin1String("up")))
        return left ? 2 : right ? 4 : 3;
    if (name.contains(QLatin1String("down")))
        return left ? 5 : right ? 7 : 6;
    return 1;
}

QRect LightPositionRect(int key, const QSize& size, bool bSeries210E, bool bSeries210EM)
{
    const int w = size.width();
    const int h = size.height();
    if (bSeries210E || bSeries210EM)
        return Corners(0, 0, w - 1, h - 1);
    switch (key) {
    case 2: return Corners(0, 0, w - 1, h - 1);
    case 3: return Corners(37, 0, w + 36, h - 1);
    case 4: return Corners(85, 0, w + 84, h - 1);
    case 5: return Corners(0, 67, w - 1, h + 66);
    case 6: return Corners(37, 67, w + 36, h + 66);
    case 7: return Corners(85, 67, w + 84, h + 66);
    default: return QRect();
    }
}

void LightParamValue::InitPositions(const QList<Node*>& subNodes)
{
    const int series = GetDeviceSeries();
    const bool e = series == TqLoControlInterface::DEVICE_SERIES_VK210E;
    const bool em = series == TqLoControlInterface::DEVICE_SERIES_VK210EM;
    const QString prefix = e ? QStringLiteral("210E_") : em ? QStringLiteral("210EM_") : QString();
    if (subNodes.size() != 3 || subNodes.contains(nullptr))
        return;
    // The panel's light read reads these two itself.
    subNodes[0]->bReadFromDevice = false;
    subNodes[1]->bReadFromDevice = false;
    if (const auto* positions = subNodes[0]->valueAs<EnumParamValue>())
        for (const EnumEntryInfo& entry : positions->listEntries) {
            const int key = LightPositionFromName(entry.Name);
            PositionData p;
            p.pixNormal = LightPicture(prefix + entry.Name + QStringLiteral("_normal"));
            p.pixSelected = LightPicture(prefix + entry.Name + QStringLiteral("_sel"));
            p.pixBackground = LightPicture(prefix + entry.Name + QStringLiteral("_bg"));
            p.rect = LightPositionRect(key, p.pixNormal.size(), e, em);
            p.rectShown = p.rect;
            p.entry = entry;
            mapPositions[key] = p;
        }
    if (!subNodes[2]->valueAs<EnumParamValue>())
        return;
    sight.pixNormal = LightPicture(prefix + QStringLiteral("sight_normal"));
    sight.pixSelected = LightPicture(prefix + QStringLiteral("sight_sel"));
    const int w = sight.pixNormal.width();
    const int h = sight.pixNormal.height();
    if (e) {
        sight.rect = sight.rectShown = QRect();
    } else if (em) {
        sight.rect = Corners(0, 0, w - 1, h - 1);
        sight.rectShown = Corners(32, 36, 49, 105);
    } else {
        sight.rect = sight.rectShown = Corners(0, 49, w - 1, h + 48);
    }
    pixBackground = LightPicture(prefix + QStringLiteral("LightBack"));
    strPositionNode = subNodes[0]->strParamName;
    strSwitchNode = subNodes[1]->strParamName;
    strSightNode = subNodes[2]->strParamName;
}

void LightParamValue::InitSightValues(const QList<Node*>& subNodes)
{
    if (bSightValuesRead)
        return;
    bSightValuesRead = true;
    const Node* sightNode = subNodes.value(2);
    const auto* entries = sightNode ? sightNode->valueAs<EnumParamValue>() : nullptr;
    if (!entries)
        return;
    for (const EnumEntryInfo& entry : entries->listEntries) {
        if (!entry.bOffered)
            continue;
        if (entry.Name.contains(QLatin1String("noexposue_on"), Qt::CaseInsensitive))
            sight.nSightOnValue = int(entry.Value);
        else if (entry.Name.contains(QLatin1String("off"), Qt::CaseInsensitive))
            sight.nSightOffValue = int(entry.Value);
        else if (sight.nSightOnValue < 0)
            sight.nSightOnValue = int(entry.Value);
    }
}

} // namespace TqLoParseUIXml
