#include "TqLoDeviceTestImgWidget.h"

#include <QAbstractItemView>

#include "TqLoImgOperateThread.h"

namespace {
const TqLoDeviceImgWidget::PageKind kImportedImages{
    1,
    QAbstractItemView::MultiSelection,
    "TestImagePageNumber",
    "TestImageType",
    "TestImageRunStatus",
    TqLoImgOperateThread::DeleteTest,
    TqLoImgOperateThread::ExportTest,
    false,
    true};
} // namespace

TqLoDeviceTestImgWidget::TqLoDeviceTestImgWidget(QWidget* parent) : TqLoDeviceImgWidget(parent, kImportedImages) {}

QString TqLoDeviceTestImgWidget::DeleteQuestion() const
{
    return tr("Delete the test images?");
}

QString TqLoDeviceTestImgWidget::DeleteFailedText() const
{
    return tr("Deleting imported image(s) failed.");
}

QString TqLoDeviceTestImgWidget::ExportDoneText() const
{
    return tr("Exporting imported image(s) succeed.");
}

QString TqLoDeviceTestImgWidget::ExportFailedText() const
{
    return tr("Exporting imported image(s) failed.");
}
