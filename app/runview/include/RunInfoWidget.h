#pragma once
// The statistics panel at the top of the run page: the running scheme's
// name, a large OK / NG / no-result picture, the total and NG counts and a
// Reset button. The run page feeds it runtime records through
// SigUpdateRuntimeInfo (also from the render thread: delivered queued).
#include "DeviceRuntimeInfo.h"
#include "ZEVCustomWidget.h"

class QHBoxLayout;
class QVBoxLayout;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class RunInfoWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit RunInfoWidget(QWidget* parent = nullptr);

    // Zero counts and the no-result picture; the accept flag stays.
    void ResetDisplay();
    // While off, records change nothing on the panel.
    void SetAcceptUpdates(bool accept) { m_acceptUpdates = accept; }
    bool AcceptsUpdates() const { return m_acceptUpdates; }
    void SetSchemeName(const QString& name);
    void RetranslateUi();

    // What the panel shows, for the run page and tests.
    QString SchemeName() const;
    QString TotalText() const;
    QString NgText() const;
    QString ResultImage() const { return m_resultImage; }

    static QString NoResultImage();

signals:
    void SigReset();
    void SigUpdateRuntimeInfo(DEVICE_RUNTIME_INFO stRuntimeInfo);

public slots:
    void OnBtnResetClicked();
    void OnUpdateRuntimeInfo(DEVICE_RUNTIME_INFO stRuntimeInfo);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool CreateWidgets();
    bool LayoutWidgets();
    bool ConnectSignals();
    void ShowResultImage(const QString& path);
    void ShowCounts(qint64 total, qint64 ng);

    bool m_acceptUpdates = true;
    // Kept whole: low 32 bits would turn the comparison past 2^31 runs.
    qint64 m_totalNum = 0;
    qint64 m_ngNum = 0;
    QString m_resultImage;

    QHBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_countsRow = nullptr;
    QVBoxLayout* m_rightColumn = nullptr;
    ZEVCustomPushButton* m_btnReset = nullptr;
    ZEVCustomLabel* m_nameLabel = nullptr;
    ZEVCustomLabel* m_totalLabel = nullptr;
    ZEVCustomLabel* m_ngLabel = nullptr;
    ZEVCustomLabel* m_resultLabel = nullptr;
};
