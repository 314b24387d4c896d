#pragma once
// A shape view whose stores, tip areas and paint count a test can read.
#include <QMutexLocker>

#include "DisplayZoomShapeWidget.h"

namespace rendertest {

template <class Base = DisplayZoomShapeWidget>
class OpenShapeView : public Base {
public:
    using Base::Base;

    int paints = 0;

    QVector<PointShape> PointClouds(int id)
    {
        QMutexLocker lock(&this->mutexShapes);
        return this->mapPointClouds.value(id);
    }
    QList<TipArea> TipAreas() const { return this->listTipAreas; }
    bool HasList(int id)
    {
        QMutexLocker lock(&this->mutexShapes);
        return this->mapRects.contains(id);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        Base::paintEvent(event);
    }
};

} // namespace rendertest
