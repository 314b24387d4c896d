#pragma once
// The preview's test-image strip, in its least form until the records
// subsystem lands: names and thumbnails in a row, the image count, and the
// run position announced on the bus.
#include <QImage>
#include <QString>

#include "ZEVCustomWidget.h"

class QListWidget;

class QImageManagerWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // The count past which no further image may be added.
    static constexpr int kMaxImages = 199;

    explicit QImageManagerWidget(QWidget* parent = nullptr);

    void AddImageCount(int n);
    int ImageCount() const { return m_count; }
    bool CanAddImages() const { return m_count <= kMaxImages; }
    void AddTestImage(const QString& name, const QImage& image);
    QString GetTestImageName(int index) const;
    void RemoveTestImage(int index);
    void ClearTestImages();
    // Empties the strip; the list comes back when the camera's is read.
    void ReloadTestImages();
    // position is 1-based; runResult 0 OK, above 0 NG.
    void SetRunPosition(int position, int runResult);
    int RunResultAt(int position) const;
    int Count() const;

private:
    QListWidget* m_list = nullptr;
    int m_count = 0;
};
