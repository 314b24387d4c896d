#include "TqLoDeviceValues.h"

namespace TqLoParseUIXml {

QVariant HistDataParamValue::value() const
{
    return QVariant::fromValue<qint64>(nFirstSetValue);
}

bool HistDataParamValue::setValue(const QVariant& v)
{
    const qint64 x = v.toLongLong();
    if (x == nFirstSetValue)
        return false;
    nFirstSetValue = x;
    return true;
}

void LightParamValue::buildDescription()
{
    bChanged = false;
}

bool LightParamValue::updateDescription()
{
    return bChanged;
}

} // namespace TqLoParseUIXml
