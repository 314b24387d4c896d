#pragma once
// The IO settings page: "Basic Setting" with the output type ("IOPolarity")
// and the IO synchronisation time ("LineBackTime"), "IO Control" with the
// line table, and "Save", which confirms the IO settings on the camera. The
// page keeps no device state: the host fills it, and every edit leaves as
// SigSendNodeValue.
#include <QStringList>

#include "TqLoIOSettingInterface.h"
#include "ZEVCustomWidget.h"

class QEvent;
class TableView;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomSliderSpinBox;

class TqLoIOSettingWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit TqLoIOSettingWidget(QWidget* parent = nullptr);

    void SetLineInfoList(QList<IOLineInfo> lines);
    // An empty list hides the output type and the table's "Polar" column and
    // keeps the old items; refilling sends nothing.
    void SetOutputTypeItems(const QStringList& items, const QString& current);
    int GetOutputTypeIndex() const;
    // range: minimum, maximum, step; texts that are not numbers (or missing) count as 0.
    void SetSyncTimeInfo(QStringList range, QString value);
    void SetLineCount(int nLines);
    void EmitCancelTrigger();

signals:
    void SigSendNodeValue(ParamType enType, QString strNodeName, int nValue);

public slots:
    void OnIOPolarityComboChange(int nIndex);
    void OnIOSyncTimeChange();

protected:
    void changeEvent(QEvent* event) override;

private:
    void InitCtrl();
    void InitLayout();
    bool InitSignals();
    void RetranslateUi();

    ZEVCustomLabel* basicTitleLabel = nullptr;
    ZEVCustomLabel* outputTypeLabel = nullptr;
    ZEVCustomLabel* syncTimeLabel = nullptr;
    ZEVCustomPushButton* saveButton = nullptr;
    ZEVCustomComboBox* outputTypeCombo = nullptr;
    ZEVCustomSliderSpinBox* syncTimeSlider = nullptr;
    ZEVCustomLabel* ioControlTitleLabel = nullptr;
    TableView* lineTable = nullptr;
    bool filling = false;
};
