#include "TqLoClientLogWidget.h"

#include <QDebug>
#include <QDir>
#include <QEvent>

#include "LogReplyReader.h"
#include "LogTableView.h"
#include "TqLoLogOperateThread.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomSaveDoneHintDlg.h"

namespace {
// The texts the shared filter row shows on this page.
const char* const kClientLogPageTexts[] = {
    QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Time Period"), QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Type"),
    QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Search"),      QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Export"),
    QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Extend"),      QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Pick up"),
    QT_TRANSLATE_NOOP("TqLoClientLogWidget", "No data."),    QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Prompt"),
    QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Export Log"),  QT_TRANSLATE_NOOP("TqLoClientLogWidget", "Log"),
};
const QList<int> kClientPageSizes{20, 50, 100};
} // namespace

TqLoClientLogWidget::TqLoClientLogWidget(QWidget* parent) : LogPageWidget(parent, LOG_UPDATE_CLIENT)
{
    Q_UNUSED(kClientLogPageTexts);
    RetranslateFilters();
    FillLevels();
    SetPageSizes(kClientPageSizes);
    connect(m_table, &LogTableView::SigLogTotalNumChanged, this, &TqLoClientLogWidget::OnSigLogTotalNumChanged);
    connect(m_export, &QPushButton::clicked, this, &TqLoClientLogWidget::OnExportBtnClicked);
    connect(m_operate, &TqLoLogOperateThread::SigLogOperateThreadEnd, this,
            &TqLoClientLogWidget::OnSigLogOperateThreadEnd);
}

void TqLoClientLogWidget::FillLevels()
{
    const int current = m_type->count() > 0 ? m_type->currentIndex() : All;
    m_type->clear();
    m_type->addItem(tr("All"), All);
    m_type->addItem(tr("Track"), Track);
    m_type->addItem(tr("Debug"), Debug);
    m_type->addItem(tr("Information"), Information);
    m_type->addItem(tr("Alarm"), Alarm);
    m_type->addItem(tr("Error"), Error);
    m_type->setCurrentIndex(current);
    FitTypeBox();
}

void TqLoClientLogWidget::changeEvent(QEvent* event)
{
    LogPageWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        RetranslateFilters();
        FillLevels();
    }
}

void TqLoClientLogWidget::RefreshClientLog()
{
    RunQuery("ClientLog");
}

void TqLoClientLogWidget::OnSigLogTotalNumChanged(int nLogTotalNum)
{
    qDebug("LogTotalNumChanged %d", nLogTotalNum);
    ShowTotal(nLogTotalNum);
}

void TqLoClientLogWidget::OnExportBtnClicked()
{
    const QString path = AskExportPath("client_log");
    if (path.isEmpty())
        return;
    m_exportPath = path;
    LogExportRange range;
    range.start = PeriodStart();
    range.end = PeriodEnd();
    range.level = m_type->currentData().toInt();
    m_operate->SetOperateType(LOG_OP_EXPORT_CLIENT);
    m_operate->SetExportRange(&range);
    m_operate->SetFilePath(path);
    m_operate->start();
}

void TqLoClientLogWidget::OnSigLogOperateThreadEnd(int nThreadType, bool bResult, QString strError)
{
    Q_UNUSED(strError);
    if (nThreadType != LOG_OP_EXPORT_CLIENT)
        return;
    if (!bResult) {
        ZEVCustomMessageBox::error(this, tr("Exporting software logs failed."), Text("Prompt"));
        return;
    }
    ZEVCustomSaveDoneHintDlg hint(this);
    hint.SetMsgText(tr("Exporting software logs succeed."), QDir::toNativeSeparators(m_exportPath), false);
    hint.exec();
}
