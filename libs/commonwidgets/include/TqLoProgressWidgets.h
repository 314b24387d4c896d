#pragma once
// Progress displays shared by several pages: the file-transfer dialog, the
// poller that fills one from the camera's device-file progress, and the
// dialog for one long device operation.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "ZEVCustomMainWindow.h"

class ZEVCustomLabel;
class TqLoAsyncOperateProgressBar;
class TqLoControlInterface;
class TqLoFileAccessProgressBar;

// "n/m imported." or "n/m exported." and a percentage.
class TqLoFileAccessProgressWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // importMode non-zero: import, zero: export.
    explicit TqLoFileAccessProgressWidget(int importMode, QWidget* parent = nullptr);

    void SetMode(int importMode);
    // Ignored when equal to the current total; the count restarts at 0.
    void SetMaximum(qint64 total);
    // Ignored while the total is 0.
    void SetValue(qint64 done);

    QString CountText() const;
    QString PercentText() const;

private:
    QString CountTemplate() const;

    int m_importMode = 1;
    TqLoFileAccessProgressBar* m_bar = nullptr;
    ZEVCustomLabel* m_count = nullptr;
    ZEVCustomLabel* m_percent = nullptr;
};

// One per process: shows a file-transfer dialog over a window and fills it
// every 500 ms from the camera's device-file progress.
class TqLoProgressEasyWidget : public QObject
{
    Q_OBJECT
public:
    // Reuses the dialog while the parent stays the same.
    static void StartProgress(QWidget* parent, TqLoControlInterface* control);
    static void StopProgress();
    // The process-wide poller (made on first use).
    static TqLoProgressEasyWidget* Instance();

    TqLoFileAccessProgressWidget* Dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TqLoProgressEasyWidget() = default;
    void Poll();

    QTimer m_timer;
    QPointer<TqLoFileAccessProgressWidget> m_dialog;
    QPointer<QWidget> m_parent;
    TqLoControlInterface* m_control = nullptr;
};

// Percentage of one device operation under the operation's title.
class TqLoProgressWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit TqLoProgressWidget(QWidget* parent = nullptr);

    // type: an AsyncOperateType; any other value gives an empty title.
    void Start(int type);
    // Ignored until Start, and again after the bar was hidden.
    void SetProgress(qint64 percent);

    // The translated title of an operation type.
    static QString TitleOf(int type);
    QString TitleText() const;
    QString PercentText() const;

private:
    TqLoAsyncOperateProgressBar* m_bar = nullptr;
    ZEVCustomLabel* m_title = nullptr;
    ZEVCustomLabel* m_percent = nullptr;
};
