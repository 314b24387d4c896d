#include "ToolListSupport.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QDragMoveEvent>
#include <QJsonObject>
#include <QMimeData>
#include <QPainter>

#include "ITqLoToolBoxInterface.h"
#include "AppGlobals.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "SubscribeMenu.h"
#include "ZEVCustom.h"
#include "ZevTools.h"
#include "TqLoControlPluginInterface.h"
#include "ZEVCustomMessageBox.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

TqLoControlInterface* CurrentToolControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

QMimeData* ToolDragData(const char* format, const void* row)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream << qint64(reinterpret_cast<quintptr>(row));
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(format), payload);
    return data;
}

void RunToolDrag(QAbstractItemView* view, QWidget* card, QMimeData* data, const QRect& rowRect)
{
    QPixmap picture(card->size());
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setOpacity(0.3);
        card->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    auto* drag = new QDrag(view);
    drag->setPixmap(picture);
    drag->setMimeData(data);
    drag->setHotSpot(view->viewport()->mapFromGlobal(QCursor::pos()) - rowRect.topLeft());
    drag->exec(Qt::MoveAction);
}

void AcceptToolDrag(QDragMoveEvent* event, const char* format)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(format))) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool SendModuleMove(TqLoControlInterface* control, int moduleId, int by)
{
    if (!control->SetCurrentModule(moduleId)) {
        LOTQR_LOG(oxalog::Error, "Set ModuleID Failed");
        return false;
    }
    if (!control->SetIntegerNodeValue("LoAdjustModuleSeq", by)) {
        LOTQR_LOG(oxalog::Error, "Set LoAdjustModuleSeq Failed");
        return false;
    }
    if (!control->SetCommandNodeValue("CommandAdjustModule")) {
        LOTQR_LOG(oxalog::Error, "Set CommandAdjustModule Failed");
        return false;
    }
    return true;
}

namespace {

bool Contains(const QList<TqLoToolBox::BaseToolInfo>& tools, int moduleId)
{
    for (const TqLoToolBox::BaseToolInfo& tool : tools)
        if (tool.nModuleID == moduleId || Contains(tool.subTools, moduleId))
            return true;
    return false;
}

} // namespace

bool DeleteToolModule(ITqLoToolBoxInterface* toolBox, int moduleId)
{
    toolBox->DeleteModule(qint16(moduleId), true);
    if (!Contains(toolBox->GetModuleToolList(false), moduleId))
        return true;
    LOTQR_LOG(oxalog::Error, "Delete Module %d Failed", moduleId);
    return false;
}

QWidget* ToolDialogHost(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->inherits("SchemeEditWidget") || w->inherits("SchemeRunWidget"))
            return w;
    return nullptr;
}

bool PrepareRunPageEdit(QWidget* parent, const QString& question)
{
    if (GetRunState() == RUN_MODE_CONTINUOUS &&
        ZEVCustomMessageBox::ask(parent, question, QString(), 3, QString(), false) != 1)
        return false;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlPluginInterface* plugin = registry ? registry->GetPlugin() : nullptr;
    if (!plugin)
        return false;
    const int saving = plugin->GetSaveImageDeviceID();
    if (saving == GetCurrentCameraId()) {
        plugin->StopSaveImage(saving, true);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_RUN_FOR_EDIT, nullptr);
    }
    SaveRenderMode();
    SetRenderMode(0, true);
    return true;
}

bool BranchConditionNames(int branchId, const QMenu* menu, QString* source, QString* value)
{
    if (!CurrentToolControl())
        return false;
    const IfModuleStatusMap& statuses = GetIfModuleStatusMap();
    const auto entry = statuses.constFind(branchId);
    if (entry == statuses.constEnd())
        return false;
    *source = FindSubscribeReferenceText(menu, entry->subStatus, ZEVCustom::language() != 0);
    value->clear();
    const uint32_t count = qMin<uint32_t>(entry->judgeConditionEntries.count, OXA_JSON2UIXML_MAX_ENTRIES);
    for (uint32_t i = 0; i < count; ++i) {
        if (entry->judgeConditionEntries.values[i] == entry->judgeCondition.nCurValue) {
            *value = TQRInterface::char2QString(entry->judgeConditionEntries.names[i], OXA_JSON2UIXML_NAME_SIZE,
                                                "UTF-8");
            break;
        }
    }
    return !source->isEmpty() && !value->isEmpty();
}

bool FillBranchConditionMenu(int branchId, const QString& styleSelector, QMenu* menu)
{
    TqLoControlInterface* control = CurrentToolControl();
    QJsonObject sources;
    FeatureNameTable names;
    if (!control || !menu || styleSelector.isEmpty() ||
        !control->GetSubscribeSourceByID(QStringLiteral("int"), branchId, &sources) ||
        !control->GetFeatureTranslate(&names))
        return false;
    FillModuleSubscribeMenu(styleSelector, sources, menu, names, ZEVCustom::language() != 0, false, false);
    return true;
}

bool CardOutOfView(const QWidget* card)
{
    if (!card->isVisible())
        return false;
    for (const QWidget* viewport = card->parentWidget(); viewport; viewport = viewport->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
        if (area && area->viewport() == viewport)
            return !viewport->rect().intersects(QRect(card->mapTo(viewport, QPoint()), card->size()));
    }
    return false;
}

QFont ToolCardFont(int pixelSize, int weight)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QString ToolTitleText(const TqLoToolBox::BaseToolInfo& tool)
{
    QString name = tool.strCustomName;
    if (name.isEmpty())
        name = ZEVCustom::language() == 0 ? tool.strDisplayNameCn : tool.strDisplayName;
    return QStringLiteral("%1 %2").arg(name).arg(tool.nModuleID);
}

QString ListedCustomName(const QList<TqLoToolBox::BaseToolInfo>& tools, const TqLoToolBox::BaseToolInfo& tool,
                         const QString& current)
{
    QString name = current;
    for (const TqLoToolBox::BaseToolInfo& entry : tools) {
        if (entry.nModuleID == tool.nModuleID)
            name = entry.strCustomName;
        if (entry.nModuleID == tool.nParentModuleID)
            for (const TqLoToolBox::BaseToolInfo& sub : entry.subTools)
                if (sub.nModuleID == tool.nModuleID)
                    name = sub.strCustomName;
    }
    return name;
}
