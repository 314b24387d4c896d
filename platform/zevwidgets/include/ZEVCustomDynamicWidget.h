#pragma once
// A picture that turns: busy indicators and animated feature pictures.
#include <QPixmap>
#include <QTimer>

#include "ZEVCustomWidget.h"

class ZEVCustomDynamicWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // 0 busy ring, 1 gear.
    enum PixmapType { LoadingPixmap = 0, GearPixmap = 1 };

    explicit ZEVCustomDynamicWidget(QWidget* parent = nullptr);

    void setPixmapType(int type);
    void setPixmap(const QString& path);
    // Timer interval in milliseconds and the angle turned per tick in degrees.
    void setAnimation(int intervalMs, int stepDegrees);
    void startClockwise();
    void startAnticlockwise();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    qreal angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void start(int direction);

    QString m_path;
    QTimer m_timer;
    int m_step = 10;
    int m_direction = 1;
    qreal m_angle = 0;
};
