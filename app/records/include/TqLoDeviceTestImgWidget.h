#pragma once
// The page of the test images imported into the camera: built as the
// acquired-image page, over the camera's test-image list, always letting
// several images be chosen. A deletion, also a refused one, makes the run
// view and the test-image strip reload their lists.
#include "TqLoDeviceImgWidget.h"

class TqLoDeviceTestImgWidget : public TqLoDeviceImgWidget
{
    Q_OBJECT
public:
    explicit TqLoDeviceTestImgWidget(QWidget* parent);

protected:
    QString DeleteQuestion() const override;
    QString DeleteFailedText() const override;
    QString ExportDoneText() const override;
    QString ExportFailedText() const override;
};
