#pragma once
// One scheme of the camera as a card: base-image thumbnail, name, creation
// time, automatic switching, the current-scheme mark, and its actions (edit,
// copy, export, delete, switch to it, switching settings). Only delete talks
// to the camera; the others are requests for the page.
#include "SchemeInfo.h"
#include "ZEVCustomWidget.h"

class ZEVCustomLabel;
class ZEVCustomPushButton;

class SchemeExhibitWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // multiCamera 1: only the switch button is offered. Throws
    // std::bad_alloc when the card cannot be built.
    SchemeExhibitWidget(int cameraId, SCHEME_INFO info, int multiCamera, QWidget* parent = nullptr);

    // A later refresh of the same scheme: thumbnail, time and switching.
    void UpdateSchemeInfo(const SCHEME_INFO& info);
    void SetSwitchParams(const SCHEME_SWITCH_PARAMS& params);
    void SetCurrent(bool current);

    const SCHEME_INFO& SchemeInfo() const { return m_info; }
    // The parts, for the page's tests.
    ZEVCustomLabel* Thumbnail() const { return m_thumbnail; }
    ZEVCustomPushButton* SwitchButton() const { return m_btnSwitch; }
    ZEVCustomPushButton* TriggerSettingButton() const { return m_btnTrigger; }
    QList<ZEVCustomPushButton*> IconButtons() const;

signals:
    void SigSwitchScheme(QString strSchemeName);
    void SigDeleteScheme(QString strSchemeName);
    void SigEditScheme(QString strSchemeName, bool bIsNeedSwitch);
    void SigCopyScheme(QString strSchemeName);
    void SigSetSchemeSwitchParams(QString strSchemeName, SCHEME_SWITCH_PARAMS stSwitchParams);
    void SigExportScheme(QString strSchemeName);

private slots:
    void OnBtnEditClicked();
    void OnBtnCopyClicked();
    void OnBtnExportClicked();
    void OnBtnDeleteClicked();
    void OnBtnSwitchSchemeClicked();
    void OnBtnTriggerSettingClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool InitUi();
    ZEVCustomPushButton* MakeIconButton(const QString& baseName);
    ZEVCustomPushButton* MakeTextButton();
    void ShowThumbnail(const SCHEME_INFO& info);
    void RetranslateUi();
    void UpdateSwitchText();

    const int m_cameraId;
    SCHEME_INFO m_info;
    const int m_multiCamera;
    ZEVCustomLabel* m_thumbnail = nullptr;
    ZEVCustomLabel* m_name = nullptr;
    ZEVCustomLabel* m_time = nullptr;
    ZEVCustomPushButton* m_btnEdit = nullptr;
    ZEVCustomPushButton* m_btnCopy = nullptr;
    ZEVCustomPushButton* m_btnExport = nullptr;
    ZEVCustomPushButton* m_btnDelete = nullptr;
    ZEVCustomPushButton* m_btnTrigger = nullptr;
    ZEVCustomPushButton* m_btnSwitch = nullptr;
};
