#pragma once
// One cell of the camera-management frame layout: the planned camera's icon,
// name and "Stop Monitoring" button, or, when the cell is empty, a picture
// and the hint "No Camera.".
#include <QString>

#include "ZEVCustomWidget.h"

class ZEVCustomLabel;
class ZEVCustomPushButton;

class CFrameLayoutOneWidget : public ZEVCustomWidget
{
public:
    explicit CFrameLayoutOneWidget(QWidget* parent = nullptr);

    // Empties the cell (camera -1, no name).
    void Clear();
    // -1 empties the name too.
    void SetCameraId(int nCameraID);
    int CameraId() const { return m_cameraId; }
    // An empty name leaves the button as it is.
    void SetName(const QString& name);
    QString GetName() const { return m_name; }
    // Camera icon and name font sized for the division; other counts change nothing.
    void SetDivision(int count);
    void RetranslateUi();

    // The parts, for the frame layout's tests.
    ZEVCustomWidget* CameraIcon() const { return m_cameraIcon; }
    ZEVCustomLabel* NameLabel() const { return m_nameLabel; }
    ZEVCustomWidget* EmptyPicture() const { return m_emptyPicture; }
    ZEVCustomLabel* HintLabel() const { return m_hintLabel; }
    ZEVCustomPushButton* StopButton() const { return m_button; }

private:
    void BuildUi();
    // An empty cell shows its picture and hint; a planned one its camera.
    void ApplyVisibility();

    int m_cameraId = -1;
    QString m_name;
    ZEVCustomWidget* m_inner = nullptr;
    ZEVCustomWidget* m_content = nullptr;
    ZEVCustomWidget* m_cameraIcon = nullptr;
    ZEVCustomLabel* m_nameLabel = nullptr;
    ZEVCustomWidget* m_emptyPicture = nullptr;
    ZEVCustomLabel* m_hintLabel = nullptr;
    ZEVCustomPushButton* m_button = nullptr;
};
