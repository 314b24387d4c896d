#pragma once
// One page of the images stored on the camera as a grid of thumbnails, each
// with its verdict tag, name and date. The view owns its item store, model,
// delegate and update thread; its page hands it queries and selections.
#include <QAbstractItemDelegate>
#include <QListView>
#include <QMap>
#include <QPixmap>
#include <QStringList>

#include "ImgListViewData.h"
#include "ThumbnailListModel.h"
#include "TqLoControlInterface.h"

class ImgUpdateThread;

class ImgListViewModel : public ThumbnailListModel<ImgListViewData>
{
public:
    using ThumbnailListModel::ThumbnailListModel;
};

class ImgListViewItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit ImgListViewItemDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap m_selectionMark;
};

class ImgListView : public QListView
{
    Q_OBJECT
public:
    // type 0: the images the camera stored during runs, 1: its test images.
    ImgListView(QWidget* parent, int type, QAbstractItemView::SelectionMode selectionMode);
    ~ImgListView() override;

    // Empties the list and fetches the query's page; a page of 0 or less
    // leaves it empty.
    void QueryImages(const TqLoControlInterface::ImageQuery& query);
    // Kept for later pages too: every newly loaded row is selected.
    void SetSelectAll(bool on);
    // Selects (true) or deselects the listed rows of these names; no
    // SigSelectChange follows.
    void SetSelection(const QMap<QString, bool>& selection);
    QStringList GetImageNames() const;
    int ImageCount() const;

signals:
    void SigSelectChange(QStringList selectedImgNameList);
    void SigDoubleClicked(QPixmap clckedPixmap);
    void SigImgTotalNumChanged(int nImgTotalNum);
    void SigImgUpdateFinished(bool bSuc, QString strErr);
    void SigItemClicked(QString strImgName, bool bSelect);

public slots:
    void onClearImg();
    void onEndUpdateThread(int nType, bool bResult, QString strError);
    void onSelectChange(const QItemSelection& selected, const QItemSelection& deselected);
    void onDoubleClicked(const QModelIndex& index);
    void onClicked(const QModelIndex& index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static const ImgListViewItem* ItemOf(const QModelIndex& index);
    void ConnectSelection(bool on);

    bool m_selectAll = false;
    ImgListViewData* m_store;
    ImgListViewModel* m_model;
    ImgUpdateThread* m_thread;
};
