// OK range editing of the run list's cards: limits, display range and
// histogram taken from results, and slider releases written to the
// camera's limit nodes.
#include <cmath>

#include "OxaLog.h"
#include "QHistogramGraphic.h"
#include "ToolExhibitWidget.h"
#include "ToolListSupport.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomMessageBox.h"

namespace {

constexpr float kMeasureLimitTolerance = 0.0001f;
constexpr int kSingleLimitHigh = 100;

bool Near(float a, float b)
{
    return std::fabs(a - b) < kMeasureLimitTolerance;
}

// The value and count lists of a statistic, taken as ints into the
// histogram's values (only changed counts written: an unchanged entry keeps
// the map shared with the chart's copy); false when they do not pair up.
template <typename T>
bool TakeCounts(const QVector<T>& xs, const QVector<T>& ys, QMap<int, int>* values, int* first, int* last)
{
    if (xs.isEmpty() || xs.size() != ys.size())
        return false;
    *first = int(xs.first());
    *last = int(xs.last());
    for (int i = 0; i < xs.size(); ++i) {
        const int x = int(xs[i]);
        const int y = int(ys[i]);
        const auto it = values->constFind(x);
        if (it == values->constEnd() || *it != y)
            values->insert(x, y);
    }
    return true;
}

} // namespace

QString ToolExhibitWidget::FormatMeasureRange() const
{
    return tr("OK Range:%1-%2").arg(QString::number(fLimitLow, 'f', 2), QString::number(fLimitHigh, 'f', 2));
}

bool ToolExhibitWidget::IsSingleLimitTool(const QString& prefix)
{
    static const QStringList single = {QStringLiteral("Dlocr"),       QStringLiteral("Colormatch"),
                                       QStringLiteral("CodeRecog"),   QStringLiteral("Colorrecognition"),
                                       QStringLiteral("Dlocrdetect"), QStringLiteral("Dlodt"),
                                       QStringLiteral("Dlclassify")};
    return single.contains(prefix);
}

void ToolExhibitWidget::TakeLimits(const MODULE_RESULT& record, bool typeChanged, QString* range)
{
    const MODULE_RESULT_DATA& data = record.resultData;
    bool paired = false;
    switch (nStatisticType) {
    case STATISTIC_NUMBER:
        // The camera's limits are 64-bit: compared whole, kept as their low 32 bits.
        if (!typeChanged && (data.nCountLimitLow != nLimitLow || data.nCountLimitHigh != nLimitHigh))
            return;
        nLimitLow = qint32(data.nCountLimitLow);
        nLimitHigh = qint32(data.nCountLimitHigh);
        paired = TakeCounts(data.vecCountX, data.vecCountY, &histValues, &nDisplayMin, &nDisplayMax);
        break;
    case STATISTIC_SIMILARITY:
        if (!typeChanged && (data.nSimilarityLimitLow != nLimitLow || data.nSimilarityLimitHigh != nLimitHigh))
            return;
        nLimitLow = data.nSimilarityLimitLow;
        nLimitHigh = data.nSimilarityLimitHigh;
        paired = TakeCounts(data.vecSimilarityX, data.vecSimilarityY, &histValues, &nDisplayMin, &nDisplayMax);
        break;
    case STATISTIC_MEASURE:
        if (!typeChanged && (!Near(data.fMeasureLimitLow, fLimitLow) || !Near(data.fMeasureLimitHigh, fLimitHigh)))
            return;
        fLimitLow = data.fMeasureLimitLow;
        fLimitHigh = data.fMeasureLimitHigh;
        paired = TakeCounts(data.vecMeasureX, data.vecMeasureY, &histValues, &nDisplayMin, &nDisplayMax);
        break;
    default:
        return;
    }
    if (!paired) {
        // Named for the result step that takes the limits, as the other result logs are.
        OXA_LOG_Format(oxalog::Error, oxalog::kModule, "<%d>\t<%s>,Module Statstics Data Error", __LINE__,
                       "ToolExhibitWidget::SetRunResult");
        return;
    }
    *range = RangeTextOfLimits();
}

QString ToolExhibitWidget::RangeTextOfLimits()
{
    // Built again only for other limits: most results carry the same ones.
    const RangeKey key{nStatisticType, nLimitLow, nLimitHigh, fLimitLow, fLimitHigh};
    if (m_rangeKey && *m_rangeKey == key)
        return m_rangeOfKey;
    if (nStatisticType == STATISTIC_NUMBER)
        m_rangeOfKey = tr("OK Range:%1-%2").arg(nLimitLow).arg(nLimitHigh);
    else if (nStatisticType == STATISTIC_SIMILARITY)
        m_rangeOfKey = tr("OK Range:%1%-%2%").arg(nLimitLow).arg(nLimitHigh);
    else
        m_rangeOfKey = FormatMeasureRange();
    m_rangeKey = key;
    return m_rangeOfKey;
}

void ToolExhibitWidget::OnSigValidRangeChanging()
{
    bRangeChanging = true;
}

void ToolExhibitWidget::ShowWriteFailure(const QString& node)
{
    ZEVCustomMessageBox::error(this, tr("Set %1 failed.").arg(node), QString(), 3, QString());
}

bool ToolExhibitWidget::WriteIntLimit(const QString& node, int value, int* stored)
{
    if (CurrentToolControl()->SetIntegerNodeValue(node.toLatin1().constData(), value)) {
        *stored = value;
        return true;
    }
    ShowWriteFailure(node);
    return false;
}

void ToolExhibitWidget::OnSigValidRangeChanged(int nMin, int nMax)
{
    OXA_LOG_Format(oxalog::Debug, oxalog::kModule, "OnSigValidRangeChanged %d %d", nMin, nMax);
    TqLoControlInterface* control = CurrentToolControl();
    if (!control)
        return;
    if (!control->SetCurrentModule(toolInfo.nModuleID)) {
        bRangeChanging = false;
        ZEVCustomMessageBox::error(this, tr("SetCurrentModule failed."), QString(), 3, QString());
        return;
    }
    const QString prefix = ToolNodePrefix(toolInfo.strModuleName);
    // Any refused write puts the sliders back on the limits the camera keeps:
    // a later write that succeeds must not leave a refused one shown.
    bool anyRefused = false;
    const auto writeInt = [&](const QString& node, int value, int* stored) {
        const bool written = WriteIntLimit(node, value, stored);
        anyRefused = anyRefused || !written;
        return written;
    };
    if (nStatisticType == STATISTIC_NUMBER) {
        if (nMin != nLimitLow)
            writeInt(prefix + QStringLiteral("NumberLimitLow"), nMin, &nLimitLow);
        if (nMax != nLimitHigh)
            writeInt(prefix + QStringLiteral("NumberLimitHigh"), nMax, &nLimitHigh);
        strRangeText = RangeTextOfLimits();
    } else if (nStatisticType == STATISTIC_SIMILARITY) {
        if (IsSingleLimitTool(prefix)) {
            const QString node = prefix + QStringLiteral("SimilarityLimit");
            if (nMax != nLimitHigh) {
                // The camera keeps no high limit for these tools.
                ZEVCustomMessageBox::information(this, tr("Don't change limit high."), QString(), 3, QString());
                nLimitHigh = kSingleLimitHigh;
            } else if (nMin != nLimitLow) {
                // An integer write goes with the float value form, a float write with the integer one.
                const bool written = strSimilarityValueType == QLatin1String("FLOAT")
                                         ? control->SetIntegerNodeValue(node.toLatin1().constData(), nMin)
                                         : control->SetFloatNodeValue(node.toLatin1().constData(), float(nMin) / 100.0f);
                if (written) {
                    nLimitLow = nMin;
                } else {
                    anyRefused = true;
                    ShowWriteFailure(node);
                }
            }
        } else {
            if (nMin != nLimitLow)
                writeInt(prefix + QStringLiteral("SimilarityLimitLow"), nMin, &nLimitLow);
            const QString high = prefix + QStringLiteral("SimilarityLimitHigh");
            if (nMax != nLimitHigh && !writeInt(high, nMax, &nLimitHigh))
                LOTQR_LOG(oxalog::Error, "Set %s failed.", high.toLatin1().constData());
        }
        strRangeText = RangeTextOfLimits();
    }
    if (anyRefused)
        m_histogram->SetValidRange(nLimitLow, nLimitHigh);
    UpdateView();
    bRangeChanging = false;
}
