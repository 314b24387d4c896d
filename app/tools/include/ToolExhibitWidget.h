#pragma once
// The run list's card of one tool: picture, name and number, the latest
// value in OK or NG colour with the OK range as text, and a histogram of
// the values the camera counted (count, similarity and measure tools) or an
// OK/NG counter (existence tools). The operator drags the histogram's
// sliders to write a new OK range to the camera; measure ranges are shown
// only. A sub-card sits inside a branch card.
#include <QMap>
#include <QPixmap>

#include <optional>

#include "ToolCardTypes.h"
#include "ToolExhibitBaseWidget.h"

class QHBoxLayout;
class QHistogramGraphic;
class QVBoxLayout;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomTrapezoidLabel;

class ToolExhibitWidget : public ToolExhibitBaseWidget
{
    Q_OBJECT
public:
    ToolExhibitWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent, bool bSubCard);

    void SetRunResult(const MODULE_RESULT& record, int nModuleID) override;
    void Reset() override;
    QSize ItemSizeHint() override { return QSize(226, 212); }

    // The texts and parts, for the hosts and tests.
    QString ValueText() const { return strValueText; }
    QString RangeText() const { return strRangeText; }
    int StatisticType() const { return nStatisticType; }
    int ResultState() const { return nResultState; }
    ZEVCustomLabel* NameLabel() const { return m_nameLabel; }
    ZEVCustomLabel* ValueLabel() const { return m_valueLabel; }
    ZEVCustomLabel* RangeLabel() const { return m_rangeLabel; }
    ZEVCustomPushButton* EditButton() const { return m_editButton; }
    QHistogramGraphic* Histogram() const { return m_histogram; }
    ZEVCustomTrapezoidLabel* Counter() const { return m_counter; }
    QWidget* CounterBox() const { return m_counterBox; }
    const QMap<int, int>& HistogramValues() const { return histValues; }
    QString FormatMeasureRange() const;
    // Where the tool's picture is painted: at the top right, and kept whole
    // above the histogram or the counter, never behind them.
    QRect BackgroundArea() const;

    // Similarity tools whose camera keeps only a low limit ("<prefix>SimilarityLimit").
    static bool IsSingleLimitTool(const QString& prefix);

signals:
    void SigClicked(int nModuleID);

public slots:
    void OnBtnEditClicked();
    void OnSigValidRangeChanging();
    void OnSigValidRangeChanged(int nMin, int nMax);
    void OnUpdate();
    void OnSigSetTestResult();

public:
    void ShowPendingResult() override;

protected:
    bool InitUi() override;
    bool InitLayout() override;
    bool InitConnect() override;
    bool InitData() override { return true; }
    void UpdateView() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Takes limits, display range, range text and histogram from a record
    // (the limit step of SetRunResult).
    void TakeLimits(const MODULE_RESULT& record, bool typeChanged, QString* range);
    // The OK range text of the statistic's limits.
    QString RangeTextOfLimits();
    bool WriteIntLimit(const QString& node, int value, int* stored);
    void ShowWriteFailure(const QString& node);
    bool ShowsMeasureRange() const;
    // The value and range labels keep the height the layout gave them, so
    // that a new text does not lay the card out again; released (given
    // their free height back) whenever what the row's height follows may
    // change, and held again once the card is laid out.
    void ReleaseBottomRow();
    void HoldBottomRow();

    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    QHBoxLayout* m_bottomRow = nullptr;
    QVBoxLayout* m_counterLayout = nullptr;
    ZEVCustomWidget* m_counterBox = nullptr;
    ZEVCustomLabel* m_nameLabel = nullptr;
    ZEVCustomLabel* m_rangeLabel = nullptr;
    ZEVCustomLabel* m_valueLabel = nullptr;
    ZEVCustomTrapezoidLabel* m_counter = nullptr;
    ZEVCustomPushButton* m_editButton = nullptr;
    QHistogramGraphic* m_histogram = nullptr;
    QPixmap m_background;
    QPixmap m_scaledBackground; // m_background at the size it is drawn
    QMap<int, int> histValues;
    QString strValueText;
    QString strRangeText;
    int nStatisticType = STATISTIC_NONE;
    int nResultState = -1;
    int m_valueColourState = -1; // the state the value label's colour shows
    bool m_viewPending = false;  // results came while out of the list's view
    bool m_rowHeld = false;      // the bottom row's labels have fixed heights
    // What a label's natural height follows in its text: its lines (-1 when
    // empty) and, unless it is Latin-1 only, the text itself (other
    // scripts may take fonts of other heights).
    struct HeightKey {
        int lines = -2;
        QString text;
        bool operator==(const HeightKey& o) const { return lines == o.lines && text == o.text; }
        bool operator!=(const HeightKey& o) const { return !(*this == o); }
    };
    static HeightKey HeightKeyOf(const QString& text);
    HeightKey m_valueHeightKey;
    HeightKey m_rangeHeightKey;
    int nLimitLow = 0;
    int nLimitHigh = 0;
    float fLimitLow = 0;
    float fLimitHigh = 0;
    int nDisplayMin = 0;
    int nDisplayMax = 0;
    bool bRangeChanging = false;
    const bool bSubCard;
    // The limits the range text was last built for, and that text (until
    // the language changes).
    struct RangeKey {
        int type;
        int low;
        int high;
        float fLow;
        float fHigh;
        bool operator==(const RangeKey& o) const
        {
            return type == o.type && low == o.low && high == o.high && fLow == o.fLow && fHigh == o.fHigh;
        }
    };
    std::optional<RangeKey> m_rangeKey;
    QString m_rangeOfKey;
    QString strSimilarityValueType = QStringLiteral("int");
};
