#include "ToolListSupport.h"

#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QPainter>

#include "ITqLoToolBoxInterface.h"
#include "OxaLog.h"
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
