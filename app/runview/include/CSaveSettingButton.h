#pragma once
// The small drop-down under the preview's Save Image button: "Path Setting"
// (the recording folder) and "Saving Status" (shown while the current
// camera records or still converts).
#include "ZEVCustomPushButton.h"

class QAction;
class ZEVCustomMenu;

class CSaveSettingButton : public ZEVCustomPushButton
{
    Q_OBJECT
public:
    explicit CSaveSettingButton(QWidget* parent = nullptr);

    // Makes "Saving Status" visible exactly while the current camera is busy;
    // false without the recording tool (the press then opens nothing).
    bool UpdateMenu();
    QAction* PathSettingAction() const { return m_pathAction; }
    QAction* SavingStatusAction() const { return m_statusAction; }

public slots:
    void OnSavePathClicked();
    void OnSavingStateClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();

    ZEVCustomMenu* m_menu;
    QAction* m_pathAction;
    QAction* m_statusAction;
};
