#include "TqLoProgressWidgets.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AsyncOperateType.h"
#include "CommonWidgetLook.h"
#include "TqLoControlInterface.h"
#include "TqLoProgressBars.h"
#include "ZEVCustomLabel.h"

namespace {

constexpr int kPollIntervalMs = 500;

QString Percent(qint64 value) { return QStringLiteral("%1%").arg(value); }

ZEVCustomLabel* MakeLabel(QWidget* parent, const QFont& font, const QString& color)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFont(font);
    label->cSetFontColor(color);
    return label;
}

} // namespace

// --- TqLoFileAccessProgressWidget --------------------------------------------

TqLoFileAccessProgressWidget::TqLoFileAccessProgressWidget(int importMode, QWidget* parent)
    : ZEVCustomMainWindow(parent)
{
    cEnableDefualtShadow(true);
    cTitleBar()->cSetTitleControls(0);
    cSetEnableButtonBar(false);
    setFixedSize(lotqr::look::WithShadow(this, QSize(350, 125)));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    m_bar = new TqLoFileAccessProgressBar(central);
    m_bar->setFixedHeight(25);
    QFont font;
    font.setPixelSize(13);
    m_count = MakeLabel(central, font, QString::fromLatin1(lotqr::look::kSecondaryText));
    m_count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_percent = MakeLabel(central, font, QString::fromLatin1(lotqr::look::kSecondaryText));
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_count);
    row->addStretch();
    row->addWidget(m_percent);
    column->addSpacing(10);
    column->addWidget(m_bar);
    column->addSpacing(5);
    column->addLayout(row);
    column->addSpacing(10);
    cSetCentralWidget(central);

    SetMode(importMode);
}

QString TqLoFileAccessProgressWidget::CountTemplate() const
{
    return m_importMode != 0 ? tr("%1/%2 imported.") : tr("%1/%2 exported.");
}

void TqLoFileAccessProgressWidget::SetMode(int importMode)
{
    m_importMode = importMode;
    m_bar->setMinimum(0);
    m_bar->SetMaximum64(0);
    m_bar->setFixedHeight(25);
    const QString title = importMode != 0 ? tr("Importing Progress") : tr("Exporting Progress");
    setWindowTitle(title);
    cTitleBar()->cSetTitleText(title);
    m_percent->setText(Percent(0));
    m_count->setText(CountTemplate().arg(0).arg(0));
}

void TqLoFileAccessProgressWidget::SetMaximum(qint64 total)
{
    if (total == m_bar->Maximum64())
        return;
    m_bar->SetMaximum64(total);
    m_count->setText(CountTemplate().arg(0).arg(total));
}

void TqLoFileAccessProgressWidget::SetValue(qint64 done)
{
    const qint64 total = m_bar->Maximum64();
    if (total == 0)
        return;
    m_bar->SetValue64(done);
    m_count->setText(CountTemplate().arg(done).arg(total));
    m_percent->setText(Percent(static_cast<qint64>(static_cast<double>(done) / static_cast<double>(total) * 100)));
}

QString TqLoFileAccessProgressWidget::CountText() const { return m_count->text(); }
QString TqLoFileAccessProgressWidget::PercentText() const { return m_percent->text(); }

// --- TqLoProgressEasyWidget ----------------------------------------------------

TqLoProgressEasyWidget* TqLoProgressEasyWidget::Instance()
{
    // Owned by the application object, so it goes with it.
    static QPointer<TqLoProgressEasyWidget> instance;
    if (!instance) {
        instance = new TqLoProgressEasyWidget;
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

void TqLoProgressEasyWidget::StartProgress(QWidget* parent, TqLoControlInterface* control)
{
    TqLoProgressEasyWidget* poller = Instance();
    poller->m_control = control;
    if (parent != poller->m_parent || !poller->m_dialog) {
        if (poller->m_parent)
            poller->m_parent->removeEventFilter(poller);
        poller->m_parent = parent;
        poller->m_dialog = new TqLoFileAccessProgressWidget(1, parent);
        poller->m_dialog->setModal(true);
    }
    if (parent)
        parent->installEventFilter(poller);
    disconnect(&poller->m_timer, &QTimer::timeout, poller, &TqLoProgressEasyWidget::Poll);
    connect(&poller->m_timer, &QTimer::timeout, poller, &TqLoProgressEasyWidget::Poll);
    poller->m_timer.start(kPollIntervalMs);
    poller->m_dialog->show();
}

void TqLoProgressEasyWidget::StopProgress()
{
    TqLoProgressEasyWidget* poller = Instance();
    disconnect(&poller->m_timer, &QTimer::timeout, poller, &TqLoProgressEasyWidget::Poll);
    poller->m_control = nullptr;
    poller->m_timer.stop();
    if (poller->m_dialog && poller->m_dialog->isVisible())
        poller->m_dialog->close();
}

void TqLoProgressEasyWidget::Poll()
{
    if (!m_control || !m_dialog)
        return;
    qint64 total = 0;
    qint64 done = 0;
    if (!m_control->GetFileAccessProgress(&total, &done))
        return;
    m_dialog->SetMaximum(total);
    m_dialog->SetValue(done);
    m_dialog->repaint();
}

bool TqLoProgressEasyWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_parent && event->type() == QEvent::Destroy) {
        m_dialog = nullptr;
        m_parent = nullptr;
    }
    return QObject::eventFilter(watched, event);
}

// --- TqLoProgressWidget ----------------------------------------------------------

TqLoProgressWidget::TqLoProgressWidget(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cSetTitleVisible(false);
    cSetEnableButtonBar(false);
    setFixedHeight(96);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(24, 15, 24, 15);
    column->setSpacing(0);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(16);
    font.setWeight(75);
    m_title = MakeLabel(central, font, QString::fromLatin1(lotqr::look::kPrimaryText));
    m_title->setFixedHeight(21);
    m_percent = MakeLabel(central, font, QString::fromLatin1(lotqr::look::kPrimaryText));
    m_percent->setFixedWidth(60);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_title);
    row->addStretch();
    row->addWidget(m_percent);
    m_bar = new TqLoAsyncOperateProgressBar(central);
    m_bar->setFixedHeight(8);
    column->addLayout(row);
    column->addSpacing(13);
    column->addWidget(m_bar);
    column->addSpacing(24);
    cSetCentralWidget(central);
}

QString TqLoProgressWidget::TitleOf(int type)
{
    switch (type) {
    case ASYNC_OP_SWITCH_LOHEME: return tr("Progress for Switching Project");
    case ASYNC_OP_SAVE_LOHEME: return tr("Progress for Saving Project");
    case ASYNC_OP_SAVE_AS_LOHEME: return tr("Progress for Saving As");
    case ASYNC_OP_CREATE_LOHEME: return tr("Progress for Creating Project");
    case ASYNC_OP_IMPORT_LOHEME: return tr("Progress for Importing Project");
    case ASYNC_OP_SET_TIME: return tr("Set Time Progress");
    case ASYNC_OP_COPY_LOHEME: return tr("Copy Project Progress");
    case ASYNC_OP_RENAME_LOHEME: return tr("Rename Project Progress");
    case ASYNC_OP_RECOVER_DEVICE: return tr("Recover Device Progress");
    case ASYNC_OP_EXPORT_CAMERA_LOG: return tr("Export Camera Log");
    case ASYNC_OP_IMPORT_QUICK_SETTING: return tr("Progress for Importing Quick Setting");
    default: return QString();
    }
}

void TqLoProgressWidget::Start(int type)
{
    m_bar->setMinimum(0);
    m_bar->SetMaximum64(100);
    m_bar->setFixedHeight(8);
    m_title->setText(TitleOf(type));
    const int titleWidth = qMax(m_title->sizeHint().width(), 200);
    m_title->setFixedWidth(titleWidth);
    m_percent->setText(Percent(m_bar->Value64()));
    setFixedWidth(titleWidth + 150);
}

void TqLoProgressWidget::SetProgress(qint64 percent)
{
    if (m_bar->Maximum64() == 0)
        return;
    m_bar->SetValue64(percent);
    m_percent->setText(Percent(percent));
    m_bar->repaint();
}

QString TqLoProgressWidget::TitleText() const { return m_title->text(); }
QString TqLoProgressWidget::PercentText() const { return m_percent->text(); }
