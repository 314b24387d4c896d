#pragma once
// The modal "Import Acquired Image" dialog through which other panels pick
// images the camera stored: mode 1 one image (a base image), mode 2 several.
// OK with nothing chosen keeps it open; callers read the choice after an
// accepted exec().
#include <QStringList>

#include "ZEVCustomMainWindow.h"

class TqLoDeviceImgWidget;

class TqLoDeviceImgImportWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    static constexpr int kWidth = 818;
    static constexpr int kHeight = 688;

    TqLoDeviceImgImportWidget(QWidget* parent, int mode);

    QStringList GetSelectedImages() const;
    TqLoDeviceImgWidget* Page() const { return m_page; }

public slots:
    void cOnOKClicked() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    TqLoDeviceImgWidget* m_page;
};
