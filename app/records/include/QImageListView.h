#pragma once
// The test-image strip: one row of the current camera's test images with
// their last verdicts. Dragging a thumbnail reorders the camera's test
// images; the hovered thumbnail offers a delete button. The view owns its
// item store, model, delegate and update thread.
#include <QAbstractItemDelegate>
#include <QImage>
#include <QListView>
#include <QStringList>

#include <functional>

#include "QImageListViewData.h"
#include "ThumbnailListModel.h"
#include "ZEVCustomQssHelper.h"

class QDrag;
class QImageUpdateThread;

// The shared thumbnail model (ThumbnailListModel.h) with the strip's own
// changes, each a model reset unless said otherwise.
class QImageListViewModel : public ThumbnailListModel<QImageListViewData>
{
public:
    using ThumbnailListModel::ThumbnailListModel;

    // Appends an image this client uploaded: no verdict yet, the thumbnail
    // as given, the type from the name's last extension.
    void AddImage(const QString& name, const QImage& image);
    void RemoveImage(int row);
    void SetRunStatus(int row, int status);
    // No reset: marks `row` with `side` (a QImageListViewItem::DropMark),
    // every other row with none.
    void SetDropIndicator(int row, int side);
    bool ContainsImage(const QString& name) const;
    QString GetImageName(int row) const;
};

class QImageListViewItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class QImageListView : public QListView, public ZEVCustomQssHelper
{
    Q_OBJECT
public:
    static constexpr int kCellWidth = 128;
    static constexpr int kCellHeight = 94;
    // How far (Manhattan) a press may move and still count as a click.
    static constexpr int kClickSlop = 5;
    static constexpr const char* kDragFormat = "TestListView/text-icon-icon_hover";

    explicit QImageListView(QWidget* parent = nullptr);
    ~QImageListView() override;

    void AddImage(const QString& name, const QImage& image);
    void ClearImages();
    // Empties the strip and refills it from the camera.
    void ReloadImages();
    void RemoveImage(int row);
    void SetRunStatus(int row, int status);
    QString GetImageName(int row) const;
    bool ContainsImage(const QString& name) const;
    // Makes the row current and scrolls it into view.
    void SelectRow(int row);
    // Makes the row current and leaves the strip where it is scrolled.
    void MarkRow(int row);

    // The delete button's area of a thumbnail shown in `cell`.
    static QRect DeleteArea(const QRect& cell);

    // Runs a drag this view started and returns its action; the default
    // runs it on the platform (tests, whose platform has no drag and drop,
    // deliver the drag's events themselves). Process-wide; empty restores
    // the default.
    using DragRunner = std::function<Qt::DropAction(QDrag*)>;
    static void SetDragRunner(DragRunner runner);

signals:
    void SigImgTotalNumChanged(int nImgTotalNum);
    void SigSelectChange(QStringList selectedImgNameList);
    // The row of the clicked thumbnail, -1 beside all thumbnails.
    void SigMouseClicked(int clickedImgKey);
    void SigDeleteItem(int clickedImgKey);

public slots:
    void onEndUpdateThread();
    void onSelectChange(const QItemSelection& selected, const QItemSelection& deselected);
    void onMouseClicked(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImageListViewItem* ItemOf(const QModelIndex& index) const;
    void StartDrag();
    void MarkDrop(const QPoint& pos);
    void ClearDropMarks();
    bool MoveOnCamera();

    QImageListViewData* m_store;
    QImageListViewModel* m_model;
    QImageUpdateThread* m_thread;
    QPoint m_pressPos;
    int m_dragRow = -1;
    int m_dragCurrentRow = -1;
    int m_insertPos = -1; // 1-based target of the dragged image
    int m_markedRow = -1;
    bool m_ownDrag = false; // a drag this view started is running
};
