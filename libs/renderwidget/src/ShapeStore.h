#pragma once
// Locked operations on one shape store (a map from draw ID to a list of
// records), shared by the image view and the profile plot's shape model.
// A draw ID that has no entry yet gets an empty one.
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <cmath>

#include "BXRShapeDefine.h"

namespace ShapeStore {

template <class T>
void Append(QMutex& mutex, QMap<int, QVector<T>>& store, int id, const QVector<T>& shapes)
{
    QMutexLocker lock(&mutex);
    store[id] += shapes;
}

template <class T>
void Replace(QMutex& mutex, QMap<int, QVector<T>>& store, int id, const QVector<T>& shapes)
{
    QMutexLocker lock(&mutex);
    store[id] = shapes;
}

template <class T>
void CopyOut(QMutex& mutex, QMap<int, QVector<T>>& store, int id, QVector<T>& out)
{
    QMutexLocker lock(&mutex);
    out = store[id];
}

template <class T>
void Empty(QMutex& mutex, QMap<int, QVector<T>>& store, int id)
{
    QMutexLocker lock(&mutex);
    store[id].clear();
}

// A ring of rectangles is stored with its end angle in [start, start + 360).
inline QVector<CircleArrayShape> WithEndAfterStart(QVector<CircleArrayShape> shapes)
{
    for (CircleArrayShape& s : shapes) {
        if (!std::isfinite(s.fStartAngle) || !std::isfinite(s.fEndAngle))
            continue;
        if (s.fStartAngle > s.fEndAngle) {
            // As repeated additions of 360, without looping over a huge gap.
            const float turns = std::ceil((s.fStartAngle - s.fEndAngle) / 360.0f);
            s.fEndAngle += 360.0f * turns;
            while (s.fStartAngle > s.fEndAngle && s.fEndAngle + 360.0f != s.fEndAngle)
                s.fEndAngle += 360.0f;
        }
    }
    return shapes;
}

} // namespace ShapeStore
