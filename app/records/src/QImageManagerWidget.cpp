#include "QImageManagerWidget.h"

#include <QHBoxLayout>
#include <QListWidget>

#include "ITqLoListen.h"
#include "ListenRegistry.h"

namespace {
constexpr int kThumbnail = 120;
constexpr int kRunResultRole = Qt::UserRole + 1;
} // namespace

QImageManagerWidget::QImageManagerWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    m_list = new QListWidget(this);
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(false);
    m_list->setIconSize(QSize(kThumbnail, kThumbnail * 3 / 4));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void QImageManagerWidget::AddImageCount(int n)
{
    m_count += n;
}

void QImageManagerWidget::AddTestImage(const QString& name, const QImage& image)
{
    const QPixmap thumbnail = QPixmap::fromImage(image.scaled(m_list->iconSize(), Qt::KeepAspectRatio));
    auto* item = new QListWidgetItem(QIcon(thumbnail), name, m_list);
    item->setData(kRunResultRole, -1);
}

QString QImageManagerWidget::GetTestImageName(int index) const
{
    const QListWidgetItem* item = m_list->item(index);
    return item ? item->text() : QString();
}

void QImageManagerWidget::RemoveTestImage(int index)
{
    delete m_list->takeItem(index);
}

void QImageManagerWidget::ClearTestImages()
{
    m_list->clear();
    m_count = 0;
}

void QImageManagerWidget::ReloadTestImages()
{
    ClearTestImages();
}

void QImageManagerWidget::SetRunPosition(int position, int runResult)
{
    if (QListWidgetItem* item = m_list->item(position - 1))
        item->setData(kRunResultRole, runResult);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &position);
}

int QImageManagerWidget::RunResultAt(int position) const
{
    const QListWidgetItem* item = m_list->item(position - 1);
    return item ? item->data(kRunResultRole).toInt() : -1;
}

int QImageManagerWidget::Count() const
{
    return m_list->count();
}
