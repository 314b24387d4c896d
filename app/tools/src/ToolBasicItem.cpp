#include "ToolBasicItem.h"

#include <QEvent>
#include <QMouseEvent>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ModuleStatusText.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ToolListSupport.h"
#include "ZEVCustomMainWindow.h"

ToolBasicItem::ToolBasicItem(TqLoToolBox::BaseToolInfo info, QWidget* parent, int cardFlags)
    : ZEVCustomWidget(parent), toolInfo(std::move(info)), nCardFlags(cardFlags)
{
}

ToolBasicItem::~ToolBasicItem() = default;

QString ToolBasicItem::FormatMeasureRange() const
{
    return tr("OK Range:%1-%2").arg(QString::number(fLimitLow, 'f', 2), QString::number(fLimitHigh, 'f', 2));
}

QString ToolBasicItem::ToolTitle() const
{
    return ToolTitleText(toolInfo);
}

void ToolBasicItem::SetRunResult(const MODULE_RESULT& result)
{
    if (result.nModuleID != toolInfo.nModuleID)
        return;
    runResult = result;
    nStatisticType = result.resultData.nModuleType;
    if (result.nSingleStatus == 2) {
        Reset();
        return;
    }
    const MODULE_RESULT_DATA& data = result.resultData;
    const bool notRun = result.nSingleStatus == 0;
    const QString none = QStringLiteral("--");
    QString text;
    QString range;
    switch (nStatisticType) {
    case STATISTIC_EXIST: {
        text = notRun ? none : (result.nResultStatus ? QStringLiteral("OK") : QStringLiteral("NG"));
        range = ModuleStatusText(data);
        if (range.isEmpty())
            range = data.nRevert ? tr("Not Exist = OK") : tr("Exist = OK");
        break;
    }
    case STATISTIC_NUMBER:
        if (!notRun)
            text = quint64(data.nCountNum) > 9999 ? QStringLiteral("9999") : QString::number(quint64(data.nCountNum));
        else
            text = none;
        nLimitLow = qint32(data.nCountLimitLow);
        nLimitHigh = qint32(data.nCountLimitHigh);
        range = tr("OK Range:%1-%2").arg(nLimitLow).arg(nLimitHigh);
        break;
    case STATISTIC_SIMILARITY:
        if (notRun)
            text = none;
        else if (data.strSimilarityValueType == QLatin1String("FLOAT"))
            text = QStringLiteral("%1%").arg(QString::number(data.fSimilarity, 'f', 2));
        else if (quint32(data.nSimilarity) > 999)
            text = QStringLiteral("999...%");
        else
            text = QStringLiteral("%1%").arg(data.nSimilarity);
        nLimitLow = data.nSimilarityLimitLow;
        nLimitHigh = data.nSimilarityLimitHigh;
        range = tr("OK Range:%1%-%2%").arg(nLimitLow).arg(nLimitHigh);
        break;
    case STATISTIC_MEASURE:
        text = notRun ? none : QString::number(data.fMeasure, 'f', 2);
        fLimitLow = data.fMeasureLimitLow;
        fLimitHigh = data.fMeasureLimitHigh;
        range = FormatMeasureRange();
        break;
    default:
        break;
    }
    strResult = text;
    strRange = range;
    nResultState = result.nResultStatus;
    emit SigUpdate();
}

void ToolBasicItem::SetSelected(bool selected)
{
    if (selected == bSelected)
        return;
    bSelected = selected;
    emit SigUpdate();
}

void ToolBasicItem::Reset()
{
    runResult = MODULE_RESULT();
    strResult.clear();
    strRange.clear();
    nResultState = -1;
    nLimitLow = nLimitHigh = 0;
    fLimitLow = fLimitHigh = 0;
    emit SigUpdate();
}

QSize ToolBasicItem::ItemSizeHint()
{
    switch (nCardFlags) {
    case TOOL_CARD_EDIT:
        return QSize(366, 92);
    case TOOL_CARD_RUN | TOOL_CARD_BRANCH:
        return QSize(396, 84);
    case TOOL_CARD_EDIT | TOOL_CARD_BRANCH:
        return QSize(326, 88);
    default:
        return QSize(446, 92);
    }
}

void ToolBasicItem::OpenEdit(bool bNew)
{
    emit SigSelectItem();
    if ((nCardFlags & TOOL_CARD_RUN) &&
        !PrepareRunPageEdit(
            this, tr("Before editing the project or the tools, the running of the project will stop. Continue?")))
        return;
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    bEditLocked = true;
    QWidget* host = ToolDialogHost(this);
    const bool moduleChanged = toolInfo.nModuleID != GetCurrentModuleId();
    SetCurrentModuleId(toolInfo.nModuleID);
    // Fills the control object's cache before the dialog reads it.
    if (TqLoControlInterface* control = CurrentToolControl())
        control->GetModuleXml(toolInfo.strModuleName);
    if (nCardFlags & TOOL_CARD_RUN)
        SetPreviewToolsState(2);
    const bool runPage = (nCardFlags & TOOL_CARD_RUN) != 0;
    if (QWidget* dialog = toolBox->OpenToolEditDialog(qint16(toolInfo.nModuleID), runPage, bNew, host)) {
        dialog->installEventFilter(this);
        // A dialog deleted without being closed must not lock the card for good.
        connect(dialog, &QObject::destroyed, this, [this] { bEditLocked = false; });
    }
    bool runBaseImage = moduleChanged || bNew || toolInfo.nParentModuleID >= 0;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, &runBaseImage);
}

void ToolBasicItem::ReadLimits()
{
    TqLoControlInterface* control = CurrentToolControl();
    if (!control)
        return;
    const QString prefix = ToolNodePrefix(toolInfo.strModuleName);
    const auto readInt = [&](const QString& suffix, int* limit) {
        OXA_STRUCT_INTVALUE value{};
        if (control->GetIntegerNodeValue((prefix + suffix).toLatin1().constData(), &value, true))
            *limit = qint32(value.nCurValue);
    };
    const auto readFloat = [&](const QString& suffix, float* limit) {
        OXA_STRUCT_FLOATVALUE value{};
        if (control->GetFloatNodeValue((prefix + suffix).toLatin1().constData(), &value, true))
            *limit = value.fCurValue;
    };
    switch (nStatisticType) {
    case STATISTIC_NUMBER:
        readInt(QStringLiteral("NumberLimitLow"), &nLimitLow);
        readInt(QStringLiteral("NumberLimitHigh"), &nLimitHigh);
        strRange = tr("OK Range:%1-%2").arg(nLimitLow).arg(nLimitHigh);
        break;
    case STATISTIC_SIMILARITY:
        readInt(QStringLiteral("SimilarityLimitLow"), &nLimitLow);
        readInt(QStringLiteral("SimilarityLimitHigh"), &nLimitHigh);
        strRange = tr("OK Range:%1%-%2%").arg(nLimitLow).arg(nLimitHigh);
        break;
    case STATISTIC_MEASURE:
        readFloat(QStringLiteral("MeasureLimitLow"), &fLimitLow);
        readFloat(QStringLiteral("MeasureLimitHigh"), &fLimitHigh);
        strRange = FormatMeasureRange();
        break;
    default:
        break;
    }
}

void ToolBasicItem::notify(int msg, void* arg)
{
    Q_UNUSED(arg);
    if (msg != NOTIFY_MODULE_INFO_CHANGED || toolInfo.nModuleID != GetCurrentModuleId())
        return;
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin()) {
        toolInfo.strCustomName = ListedCustomName(toolBox->GetModuleToolList(false), toolInfo, toolInfo.strCustomName);
    }
    if (GetRunState() == RUN_MODE_CONTINUOUS || (nCardFlags & TOOL_CARD_RUN)) {
        emit SigUpdate();
        return;
    }
    if (!CurrentToolControl())
        return;
    ReadLimits();
    emit SigUpdate();
}

bool ToolBasicItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && qobject_cast<ZEVCustomMainWindow*>(watched))
        bEditLocked = false;
    return ZEVCustomWidget::eventFilter(watched, event);
}

void ToolBasicItem::mousePressEvent(QMouseEvent* event)
{
    if (rcEditBtn.contains(event->pos())) {
        bEditBtnPressed = true;
        nEditBtnState = 1;
        event->accept();
        update();
        return;
    }
    ZEVCustomWidget::mousePressEvent(event);
}

void ToolBasicItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (!bEditBtnPressed) {
        ZEVCustomWidget::mouseReleaseEvent(event);
        return;
    }
    // Where the button is released does not matter.
    OpenEdit(false);
    event->accept();
    nEditBtnState = 0;
    bEditBtnPressed = false;
    update();
}

void ToolBasicItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    OpenEdit(false);
    ZEVCustomWidget::mouseDoubleClickEvent(event);
}

void ToolBasicItem::mouseMoveEvent(QMouseEvent* event)
{
    // The whole of a text the card shows cut.
    QString tip;
    if (bNameElided && rcName.contains(event->pos()))
        tip = ToolTitle();
    else if (strRangeShown != strRange && rcRange.contains(event->pos()))
        tip = strRange;
    setToolTip(tip);
    ZEVCustomWidget::mouseMoveEvent(event);
}

void ToolBasicItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        SetRunResult(runResult);
        update();
    }
    ZEVCustomWidget::changeEvent(event);
}
