#include "TqLoParamValue.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include "ZevTools.h"

namespace TqLoParseUIXml {
namespace {

// Floats come from the device as single precision: their tolerance too.
constexpr double kFloatMargin = 1e-5;
const double kFloatTolerance = double(float(kFloatMargin));

QString Flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

QString Fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

bool WithinTolerance(double a, double b)
{
    return !(a > b + kFloatTolerance) && !(b - kFloatTolerance > a);
}

// Edits and views (GUI thread) and device reads (workers) of every value.
QMutex& EditLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

ParamValue::~ParamValue() = default;

QVariant ParamValue::value() const
{
    return {};
}

bool ParamValue::assign(const QVariant&)
{
    return true;
}

bool ParamValue::setValue(const QVariant& v)
{
    return edit([&] { return assign(v); });
}

bool ParamValue::edit(const std::function<bool()>& change)
{
    QMutexLocker lock(&EditLock());
    const bool changed = change();
    bEdited = bEdited || changed;
    return changed;
}

QVariant ParamValue::takeEdit()
{
    QMutexLocker lock(&EditLock());
    bEdited = false;
    return writeCopy();
}

void ParamValue::view(const std::function<void()>& look) const
{
    QMutexLocker lock(&EditLock());
    look();
}

QVariant ParamValue::writeCopy()
{
    return value();
}

bool ParamValue::applyRead(ParamValue* value, const std::function<bool()>& apply)
{
    return applyRead({value}, apply);
}

bool ParamValue::applyRead(std::initializer_list<ParamValue*> values, const std::function<bool()>& apply)
{
    QMutexLocker lock(&EditLock());
    for (const ParamValue* value : values)
        if (value && value->bEdited)
            return false;
    return apply();
}

void ParamValue::applyReadBesideEdit(const std::function<void()>& apply)
{
    QMutexLocker lock(&EditLock());
    apply();
}

QString ParamValue::rangeText() const
{
    return {};
}

bool ParamValue::isEqual(const QVariant&) const
{
    return false;
}

void ParamValue::buildDescription()
{
    strDescription = QStringLiteral("Visible:%1;Locked:%2").arg(Flag(bVisible), Flag(bLocked));
}

bool ParamValue::updateDescription()
{
    const QString kept = strDescription;
    buildDescription();
    const bool changed = strDescription != kept;
    strDescription = kept;
    return changed;
}

// --- Integer -------------------------------------------------------------------

QVariant IntegerParamValue::value() const
{
    return QVariant::fromValue<qint64>(nValue);
}

bool IntegerParamValue::assign(const QVariant& v)
{
    bool ok = false;
    qint64 x = v.toLongLong(&ok);
    if (!ok)
        return false;
    if (x <= nMin)
        x = nMin;
    else if (x > nMax)
        x = nMax;
    // A device never reports a step below 1; one that did would divide by zero.
    const qint64 step = nIncrement > 0 ? nIncrement : 1;
    // Wide arithmetic: the distance from nMin may not fit 64 bits.
    const __int128 offset = __int128(x) - __int128(nMin);
    x = qint64(__int128(x) - offset % step);
    if (x == nValue)
        return false;
    nValue = x;
    return true;
}

QString IntegerParamValue::rangeText() const
{
    return QCoreApplication::translate("QObject", "Min:%1; Max:%2; Step Value:%3")
        .arg(nMin)
        .arg(nMax)
        .arg(nIncrement);
}

bool IntegerParamValue::isEqual(const QVariant& v) const
{
    bool ok = false;
    const qint64 x = v.toLongLong(&ok);
    return ok && x == nValue;
}

void IntegerParamValue::buildDescription()
{
    ParamValue::buildDescription();
    strDescription += QStringLiteral("Min:%1;Max:%2;Value:%3").arg(nMin).arg(nMax).arg(nValue);
}

// --- Float ---------------------------------------------------------------------

QVariant FloatParamValue::value() const
{
    return Fixed(dValue, 2);
}

bool FloatParamValue::assign(const QVariant& v)
{
    bool ok = false;
    double x = v.toDouble(&ok);
    if (!ok)
        return false;
    if (!(x - kFloatTolerance > dMin))
        x = dMin + kFloatMargin;
    else if (x + kFloatTolerance >= dMax)
        x = dMax - kFloatMargin;
    if (WithinTolerance(x, dValue))
        return false;
    dValue = x;
    return true;
}

QString FloatParamValue::rangeText() const
{
    return QCoreApplication::translate("QObject", "Min:%1; Max:%2").arg(Fixed(dMin, 2), Fixed(dMax, 2));
}

bool FloatParamValue::isEqual(const QVariant& v) const
{
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok && WithinTolerance(x, dValue);
}

void FloatParamValue::buildDescription()
{
    ParamValue::buildDescription();
    strDescription += QStringLiteral("Min:%1;Max:%2;Value:%3").arg(Fixed(dMin, 4), Fixed(dMax, 4), Fixed(dValue, 4));
}

// --- Boolean -------------------------------------------------------------------

QVariant BooleanParamValue::value() const
{
    return bValue;
}

bool BooleanParamValue::assign(const QVariant& v)
{
    const bool b = v.toBool();
    if (bHasValue && b == bValue)
        return false;
    bValue = b;
    bHasValue = true;
    return true;
}

bool BooleanParamValue::isEqual(const QVariant& v) const
{
    return v.toBool() == bValue;
}

void BooleanParamValue::buildDescription()
{
    ParamValue::buildDescription();
    strDescription += QStringLiteral("Bool:%1").arg(Flag(bValue));
}

// --- String --------------------------------------------------------------------

QVariant StringParamValue::value() const
{
    return strValue;
}

bool StringParamValue::assign(const QVariant& v)
{
    QString text = v.toString();
    // Until the device reported a length there is no limit to cut at.
    if (nMaxLength > 0)
        text = TQRInterface::cutString(text, nMaxLength - 1, "UTF-8");
    if (text == strValue)
        return false;
    strValue = text;
    return true;
}

QString StringParamValue::rangeText() const
{
    return QCoreApplication::translate("QObject", "MaxLength : %1").arg(nMaxLength - 1);
}

bool StringParamValue::isEqual(const QVariant& v) const
{
    return v.toString() == strValue;
}

void StringParamValue::buildDescription()
{
    ParamValue::buildDescription();
    strDescription += QStringLiteral("String:%1").arg(strValue);
}

// --- Enumeration -------------------------------------------------------------------

QVariant EnumParamValue::value() const
{
    return QVariant::fromValue<qint64>(nValue);
}

bool EnumParamValue::assign(const QVariant& v)
{
    bool ok = false;
    const qint64 x = v.toLongLong(&ok);
    if (!ok || x == nValue)
        return false;
    nValue = x;
    return true;
}

bool EnumParamValue::isEqual(const QVariant& v) const
{
    bool ok = false;
    const qint64 x = v.toLongLong(&ok);
    return !ok || x == nValue;
}

void EnumParamValue::buildDescription()
{
    ParamValue::buildDescription();
    strDescription += QStringLiteral("Count:%1;Value:%2").arg(listEntries.size()).arg(nValue);
}

qint64 EnumParamValue::ValueAt(int index) const
{
    if (index < 0 || index >= listEntries.size())
        return 0;
    int position = 0;
    for (const EnumEntryInfo& e : listEntries) {
        if (!e.bOffered)
            continue;
        if (position == index)
            return e.Value;
        ++position;
    }
    return nValue;
}

int EnumParamValue::CurrentIndex() const
{
    int position = 0;
    int last = -1;
    for (const EnumEntryInfo& e : listEntries) {
        if (!e.bOffered)
            continue;
        if (e.Value == nValue)
            return position;
        last = position++;
    }
    return last >= 0 ? last : 0;
}

QStringList EnumParamValue::DisplayNames(bool bChinese) const
{
    QStringList names;
    for (const EnumEntryInfo& e : listEntries)
        if (e.bOffered)
            names << (bChinese && !e.DisplayNameCn.isEmpty() ? e.DisplayNameCn : e.DisplayName);
    return names;
}

} // namespace TqLoParseUIXml
