#pragma once
// The run-info panel of a camera tile: the camera's name, its scheme, the
// detection statistics, the OK-rate ring and the switch, edit and reset
// buttons, in one of five layouts chosen by the grid's division (1, 2, 4, 6
// or 9 tiles shown). The panel only displays: the tile connects the buttons
// and feeds the values. Its value labels are the store of the statistics.
#include <QString>

#include "ZEVCustomWidget.h"

class COKRateLabel;
class QBoxLayout;
class QHBoxLayout;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class COneRenderRunInfoWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    COneRenderRunInfoWidget(int nDivision, QWidget* parent = nullptr);

    int GetDivision() const { return m_division; }

    ZEVCustomPushButton* SwitchButton() const { return m_switch; }
    ZEVCustomPushButton* EditButton() const { return m_edit; }
    ZEVCustomPushButton* ResetButton() const { return m_reset; }

    // Division 9 has no names, no time cost and no ring: the setters skip
    // what the panel lacks.
    void SetCameraName(const QString& name);
    // Elided to the width the division leaves, with the full name as tool
    // tip when cut; kept, so that a resize elides it again.
    void SetSchemeName(const QString& name);
    QString SchemeName() const { return m_schemeName; }
    void SetNGCount(int count);
    void SetTotalCount(int count);
    void SetTimeCost(int milliseconds);
    // The value labels read as integers; 0 without a label or a number.
    int GetNGCount() const;
    int GetTotalCount() const;
    void SetOKRate(quint64 total, quint64 ng);
    // "0", "0" and "--"; the ring keeps its rate.
    void Reset();
    // The values of a panel of another division, for the panel replacing it.
    void CopyValuesFrom(const COneRenderRunInfoWidget& old);
    // Texts of the buttons and names; empty values become "0" or "--".
    void RetranslateUi();

    // The parts, for tests (null where the division has none).
    ZEVCustomLabel* CameraNameLabel() const { return m_cameraName; }
    ZEVCustomLabel* SchemeNameLabel() const { return m_schemeNameLabel; }
    ZEVCustomLabel* NGValueLabel() const { return m_ngValue; }
    ZEVCustomLabel* TotalValueLabel() const { return m_totalValue; }
    ZEVCustomLabel* TimeCostValueLabel() const { return m_timeCostValue; }
    ZEVCustomLabel* NGNameLabel() const { return m_ngName; }
    ZEVCustomLabel* TotalNameLabel() const { return m_totalName; }
    ZEVCustomLabel* TimeCostNameLabel() const { return m_timeCostName; }
    COKRateLabel* OKRateLabel() const { return m_ring; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateChildren();
    void StyleChildren();
    void StyleStatistics();
    void StyleButtons();
    void SetFrame();
    void BuildLayout();
    void LayoutOne();
    void LayoutTwo();
    void LayoutFour();
    void LayoutSix();
    void LayoutNine();
    // The top row of divisions 2 and 6: name, then the three buttons.
    QHBoxLayout* TopRowWithButtons();
    // A statistic row laid out as the division wants it, added to `into`.
    void AddStatisticRow(QBoxLayout* into, ZEVCustomLabel* name, ZEVCustomLabel* value);
    static int ReadCount(const ZEVCustomLabel* label);

    const int m_division;
    QString m_schemeName;
    ZEVCustomLabel* m_cameraName = nullptr;
    ZEVCustomLabel* m_schemeNameLabel = nullptr;
    ZEVCustomLabel* m_ngName = nullptr;
    ZEVCustomLabel* m_ngValue = nullptr;
    ZEVCustomLabel* m_totalName = nullptr;
    ZEVCustomLabel* m_totalValue = nullptr;
    ZEVCustomLabel* m_timeCostName = nullptr;
    ZEVCustomLabel* m_timeCostValue = nullptr;
    COKRateLabel* m_ring = nullptr;
    ZEVCustomPushButton* m_switch = nullptr;
    ZEVCustomPushButton* m_edit = nullptr;
    ZEVCustomPushButton* m_reset = nullptr;
};
