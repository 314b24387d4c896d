#pragma once
// The run page, in its least form until the run view lands: run control of
// the current camera and its statistics, without the tool lists.
#include <QImage>
#include <QVariant>
#include <QWidget>

#include "ITqLoListen.h"
#include "RunStateInfo.h"

class QLabel;

class SchemeRunWidget : public QWidget, public ITqLoListen
{
    Q_OBJECT
public:
    static constexpr int kFixedWidth = 494;

    explicit SchemeRunWidget(QWidget* parent = nullptr);
    ~SchemeRunWidget() override;

    void OnRunMode(int runMode, bool flag);
    void SyncRunStateWithDevice(bool refresh);
    void RefreshToolLists();
    void UpdateRuntimeInfo();
    void UpdateSchemeName();
    void SetupRunView(RunStateInfo* info);
    void StopAfterTestImages();
    QString SchemeName() const { return m_schemeName; }

    void notify(int msg, void* arg) override;

public slots:
    void OnSigReset();

signals:
    void SigEditScheme();
    void SigImageUpdated(QImage image, QImage maskImage, QVariant vecResult);

private:
    QLabel* m_name;
    QLabel* m_stats;
    QString m_schemeName;
};
