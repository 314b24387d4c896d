#pragma once
// The folder the preview's image saving records into ("Save Image Path").
#include "ZEVCustomMainWindow.h"

class ZEVCustomFolderSelectWidget;

class CSaveImagePath : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit CSaveImagePath(QWidget* parent = nullptr);

    ZEVCustomFolderSelectWidget* FolderSelector() const { return m_folder; }

public slots:
    // Hands the folder to the recording tool and the local settings, as
    // given; without the plugin the dialog stays open.
    void cOnOKClicked() override;

private:
    ZEVCustomFolderSelectWidget* m_folder;
};
