#pragma once
// Region editors. None draws: the host's image view does. The region editor
// offers a draw button per allowed shape and tells the host which shape to
// let the user draw next; the image-region editor turns the sensor region
// between device pixels and fractions of the full frame; the straw editor
// switches the host between adding and deleting boxes. Region editing is
// exclusive across all panels of the process (GUI thread only).
#include <QList>

#include "TqLoOneParamWidget.h"
#include "ZEVCustomPushButton.h"

class ZEVCustomDoubleSpinBox;
class ZEVCustomLabel;
class ZEVCustomSwitchButton;

namespace TqLoParseUIXml {
class ImageROIParamValue;
class IntegerParamValue;
class ROIParamValue;
} // namespace TqLoParseUIXml

enum DrawButtonState {
    DRAW_BUTTON_DISABLED = 0,
    DRAW_BUTTON_NORMAL = 1,
    DRAW_BUTTON_DONE = 2,
    DRAW_BUTTON_DRAWING = 3,
};

// One icon button for one shape expression of a region.
class CInterOneROIDrawButton : public ZEVCustomPushButton
{
public:
    CInterOneROIDrawButton(const QString& strShapeExpr, bool bNeedBack, QWidget* parent);

    void SetShapeExpr(const QString& strShapeExpr, bool bNeedBack);
    void SetState(int nState);
    int State() const { return nState; }
    bool HasRoi() const { return bHasRoi; }
    const QList<int>& RoiTypes() const { return listRoiTypes; }
    QString IconName() const { return strIconName; }

protected:
    void changeEvent(QEvent* event) override;

private:
    bool bHasRoi = false;
    QString strShapeExpr;
    QString strIconName;
    int nState = DRAW_BUTTON_NORMAL;
    QList<int> listRoiTypes;
};

// The row of draw buttons of one region value.
class CInterLineROIDrawButton : public ZEVCustomWidget
{
public:
    CInterLineROIDrawButton(TqLoParseUIXml::ROIParamValue* pValue, QWidget* parent);

    // Enabled buttons to normal, disabled ones to disabled; with bAll false
    // a button whose shapes are drawn shows done.
    void ResetButtonStates(bool bAll);
    // Marks the first button whose region is complete as done.
    void SyncWithValue();
    const QList<CInterOneROIDrawButton*>& Buttons() const { return listButtons; }
    int CurrentIndex() const { return nCurrentIndex; }

private:
    QList<CInterOneROIDrawButton*> listButtons;
    int nCurrentIndex = -1;
    TqLoParseUIXml::ROIParamValue* pRoiValue;
};

class TqLoROIParamWidget : public TqLoOneParamWidget
{
public:
    TqLoROIParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    ~TqLoROIParamWidget() override;

    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void UpdateWidget() override;
    TqLoParseUIXml::Node* FindNode(const QString& strParamName) override;
    void OnNodeRead() override;
    void ActivateDefaultRoi() override;
    void OnHidden() override;
    void RetranslateUi() override;

    void ToggleEditing();
    void ResetIfIncomplete();
    bool IsRoiCountFull() const;
    bool IsEditing() const { return bEditing; }
    CInterLineROIDrawButton* DrawButtons() const { return pDrawButtons; }
    ZEVCustomPushButton* EditButton() const { return pEditButton; }
    TqLoParseUIXml::Node* RoiNode() const { return pRoiNode; }

    // Every other visible editing editor stops; then, if asked, the default
    // editor toggles (so it resumes).
    static void StopOtherRoiEditors(TqLoROIParamWidget* pExcept, bool bReactivateDefault);
    // Every straw editor leaves its add or delete mode.
    static void ResetStrawEditors();
    static TqLoROIParamWidget* DefaultEditor();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnDrawButtonClicked(CInterOneROIDrawButton* button);
    void OnEditOrHintClicked(ZEVCustomPushButton* button);
    bool IsDefault() const;
    void Report(int nAction);

    bool bEditing = false;
    bool bWasEnabled = true;
    CInterLineROIDrawButton* pDrawButtons = nullptr;
    ZEVCustomPushButton* pEditButton = nullptr;
    ZEVCustomPushButton* pHintButton = nullptr;
    TqLoParseUIXml::Node* pRoiNode = nullptr;
};

class TqLoImageROIWidget : public TqLoOneParamWidget
{
public:
    TqLoImageROIWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);

    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    void OnHidden() override;
    void RetranslateUi() override;

    // The host asks for the node again: boxes and editor rectangle from the
    // current pixel region.
    void ReloadGeometry();
    // The host applied a value: drawing ends and the drawn region is written.
    void StopDrawing();

    void SyncGeometry(bool bApply);
    void ToggleDrawing();
    void CaptureGeometry(bool bResetToFull, bool bCapture);
    void SetSourceIndex(int index);
    void OnSourceChanged(int index);
    void OnGeometryEdited();

    static qint64 SnapToIncrement(qint64 value, qint64 inc, qint64 min, qint64 max);
    static qint64 SnapSpinValue(const ZEVCustomDoubleSpinBox* box);

    bool IsDrawing() const { return bDrawing; }
    ZEVCustomSwitchButton* SourceSwitch() const { return pSourceSwitch; }
    ZEVCustomPushButton* EditButton() const { return pEditButton; }
    ZEVCustomDoubleSpinBox* WidthBox() const { return pWidthBox; }
    ZEVCustomDoubleSpinBox* HeightBox() const { return pHeightBox; }
    ZEVCustomDoubleSpinBox* OffsetXBox() const { return pOffsetXBox; }
    ZEVCustomDoubleSpinBox* OffsetYBox() const { return pOffsetYBox; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HasValues() const;
    void LoadSpinRanges();
    void UpdateSpinToolTips();
    void ConnectBoxes(bool bConnect);

    bool bMirrorCopy = false;
    bool bDrawing = false;
    bool bInitialized = false;
    ZEVCustomWidget* pGeometryPanel = nullptr;
    ZEVCustomLabel* pSizeTitleLabel = nullptr;
    ZEVCustomLabel* pWidthLabel = nullptr;
    ZEVCustomLabel* pHeightLabel = nullptr;
    ZEVCustomLabel* pOffsetXLabel = nullptr;
    ZEVCustomLabel* pOffsetYLabel = nullptr;
    ZEVCustomPushButton* pEditButton = nullptr;
    ZEVCustomDoubleSpinBox* pWidthBox = nullptr;
    ZEVCustomDoubleSpinBox* pHeightBox = nullptr;
    ZEVCustomDoubleSpinBox* pOffsetXBox = nullptr;
    ZEVCustomDoubleSpinBox* pOffsetYBox = nullptr;
    ZEVCustomSwitchButton* pSourceSwitch = nullptr;
    TqLoParseUIXml::IntegerParamValue* pOffsetXValue = nullptr;
    TqLoParseUIXml::IntegerParamValue* pOffsetYValue = nullptr;
    TqLoParseUIXml::IntegerParamValue* pWidthValue = nullptr;
    TqLoParseUIXml::IntegerParamValue* pHeightValue = nullptr;
    TqLoParseUIXml::ImageROIParamValue* pImageRoiValue = nullptr;
};

enum StrawMode {
    STRAW_MODE_NONE = -1,
    STRAW_MODE_DELETE = 0,
    STRAW_MODE_ADD = 1,
};

class TqLOStrawROIWidget : public TqLoOneParamWidget
{
public:
    TqLOStrawROIWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    ~TqLOStrawROIWidget() override;

    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    TqLoParseUIXml::Node* FindNode(const QString& strParamName) override;
    void OnNodeRead() override;
    void OnHidden() override;

    void SetMode(int nNew);
    int Mode() const { return nMode; }
    ZEVCustomPushButton* AddButton() const { return pAddButton; }
    ZEVCustomPushButton* DeleteButton() const { return pDeleteButton; }
    TqLoParseUIXml::Node* SwitchNode() const { return pSwitchNode; }

    static const QList<TqLOStrawROIWidget*>& LiveEditors();

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnStrawButtonClicked(ZEVCustomPushButton* button);

    int nMode = STRAW_MODE_DELETE;
    ZEVCustomPushButton* pAddButton = nullptr;
    ZEVCustomPushButton* pDeleteButton = nullptr;
    TqLoParseUIXml::Node* pOwnNode;
    TqLoParseUIXml::Node* pSwitchNode = nullptr;
    TqLoParseUIXml::ROIParamValue* pRoiValue = nullptr;
};
