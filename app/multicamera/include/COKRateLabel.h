#pragma once
// The OK-rate ring of a camera tile's run-info panel: the ring picture of
// the panel's division, its green part as long as the share of OK
// detections, with the percentage written into it.
#include <QImage>
#include <QString>

#include "ZEVCustomWidget.h"

class COKRateLabel : public ZEVCustomWidget
{
    Q_OBJECT
public:
    // Divisions 1, 2 and 4 take their ring picture's size (0 x 0 when it
    // cannot be loaded), 6 is a 156 x 24 line without picture, any other
    // division draws nothing.
    COKRateLabel(int nDivision, QWidget* parent = nullptr);

    // The rate of OK detections among total, cut (never rounded up) to two
    // decimals: "0" when NG is not below total, "100" without NG.
    static QString FormatRate(quint64 total, quint64 ng);
    // The same share from 0 to 1, which the ring's green part shows.
    static double Rate(quint64 total, quint64 ng);

    void SetValue(quint64 total, quint64 ng);
    QString RateText() const { return m_rateText; }
    double RateShown() const { return m_rate; }
    int GetDivision() const { return m_division; }
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int m_division;
    QImage m_picture;
    QString m_rateText;
    double m_rate = 0.0;
};
