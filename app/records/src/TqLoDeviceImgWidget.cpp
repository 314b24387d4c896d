#include "TqLoDeviceImgWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QRegExpValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "AppGlobals.h"
#include "ITqLoListen.h"
#include "ImgListView.h"
#include "ImgListViewData.h"
#include "ImgUpdateThread.h"
#include "ListenRegistry.h"
#include "TqLoImgOperateThread.h"
#include "ZEVCustomSaveDoneHintDlg.h"
#include "OxaJson2UiXml.h"
#include "OxaLog.h"
#include "RecordsDevice.h"
#include "TqLoControlManager.h"
#include "TqLoImgPreviewWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPagingCtrl.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace {
using records::CameraEnum;
constexpr int kPageButtonStyle = 1;
constexpr int kPageComboStyle = 2;
constexpr int kCheckStyle = 3; // the light pages' check box: dark text, lighter when disabled
constexpr int kEditStyle = 2;
constexpr int kCalendarStyle = 3;
constexpr int kRowHeight = 32;
constexpr int kKeywordMax = 127;
constexpr int kKeywordWidth = 380;
constexpr int kKeywordMinWidth = 240;
constexpr int kPreviewX = 100;
constexpr int kPreviewY = 50;
constexpr int kIconRight = 2; // icon alignment of the Extend button
const char* const kDownIcon = ":/Client/TqSmartCamClient/icon_arrow_down_normal.png";
const char* const kUpIcon = ":/Client/TqSmartCamClient/icon_arrow_up_normal.png";
const QList<int> kFallbackPageSizes{10, 20, 30, 40, 50};

QDateTime Earliest()
{
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0));
}

QDateTime Latest()
{
    return QDateTime(QDate(2100, 1, 1), QTime(0, 0, 0));
}

ZEVCustomLabel* FilterLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->setFixedHeight(kRowHeight);
    label->cSetFontFamily(QStringLiteral("Microsoft YaHei"));
    label->cSetFontSize(14);
    label->cSetFontColor(QStringLiteral("#666666"));
    return label;
}

// The camera's entry names are English words; the one that is a word
// rather than a format or verdict is shown in the page's language.
const char* const kEntryTexts[] = {QT_TRANSLATE_NOOP("TqLoDeviceImgWidget", "All")};
constexpr int kEntryNameRole = Qt::UserRole + 1;

QString EntryText(const QString& name)
{
    for (const char* text : kEntryTexts)
        if (name == QLatin1String(text))
            return QCoreApplication::translate("TqLoDeviceImgWidget", text);
    return name;
}

void FillCombo(ZEVCustomComboBox* box, const QList<QPair<QString, int>>& entries)
{
    for (const auto& entry : entries) {
        box->addItem(EntryText(entry.first), entry.second);
        box->setItemData(box->count() - 1, entry.first, kEntryNameRole);
    }
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

void RetranslateCombo(ZEVCustomComboBox* box)
{
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, EntryText(box->itemData(i, kEntryNameRole).toString()));
}
} // namespace

const TqLoDeviceImgWidget::PageKind TqLoDeviceImgWidget::kAcquiredImages{
    0,
    QAbstractItemView::MultiSelection,
    "SaveImagePageNumber",
    "SaveImageType",
    "SaveImageResultType",
    TqLoImgOperateThread::DeleteSaved,
    TqLoImgOperateThread::ExportSaved,
    true,
    false};

namespace {
TqLoDeviceImgWidget::PageKind WithMode(TqLoDeviceImgWidget::PageKind kind, int mode)
{
    kind.selectionMode = mode;
    return kind;
}
} // namespace

TqLoDeviceImgWidget::TqLoDeviceImgWidget(QWidget* parent, int mode)
    : TqLoDeviceImgWidget(parent, WithMode(kAcquiredImages, mode))
{
}

TqLoDeviceImgWidget::TqLoDeviceImgWidget(QWidget* parent, const PageKind& kind)
    : QWidget(parent), m_kind(kind), m_mode(kind.selectionMode), m_namesStore(std::make_unique<ImgListViewData>())
{
    BuildControls();
    BuildLayout();
    FillFromCamera();

    connect(m_paging, &ZEVCustomPagingCtrl::currentChange, this, &TqLoDeviceImgWidget::OnCurrentPageChange);
    connect(m_paging, &ZEVCustomPagingCtrl::pageNumberChange, this, &TqLoDeviceImgWidget::OnPageNumberChange);
    connect(m_list, &ImgListView::SigSelectChange, this, &TqLoDeviceImgWidget::OnImgListSelectChanged);
    connect(m_list, &ImgListView::SigDoubleClicked, this, &TqLoDeviceImgWidget::OnImgListViewDoubleClicked);
    connect(m_list, &ImgListView::SigImgTotalNumChanged, this, &TqLoDeviceImgWidget::OnSigImgTotalNumChanged);
    connect(m_list, &ImgListView::SigImgUpdateFinished, this, &TqLoDeviceImgWidget::OnSigImgUpdateFinished);
    connect(m_list, &ImgListView::SigItemClicked, this, &TqLoDeviceImgWidget::OnImgViewItemClicked);
    connect(m_namesThread, &ImgUpdateThread::SigEndThread, this, &TqLoDeviceImgWidget::onEndGetImgDataThread);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &TqLoDeviceImgWidget::OnSelectAllStateChanged);
    connect(m_selectPage, &QCheckBox::stateChanged, this, &TqLoDeviceImgWidget::OnSelectCurPageAllStateChanged);
    connect(m_search, &QPushButton::clicked, this, &TqLoDeviceImgWidget::OnSearchBtnClicked);
    connect(m_delete, &QPushButton::clicked, this, &TqLoDeviceImgWidget::OnDeleteBtnClicked);
    connect(m_export, &QPushButton::clicked, this, &TqLoDeviceImgWidget::OnExportBtnClicked);
    connect(m_operate, &TqLoImgOperateThread::SigImgOperateThreadEnd, this,
            &TqLoDeviceImgWidget::OnSigImgOperateThreadEnd);
    connect(m_extend, &QPushButton::clicked, this, &TqLoDeviceImgWidget::OnBtnExtendClicked);
    connect(m_operate, &TqLoImgOperateThread::SigDeleteImageNum, this, &TqLoDeviceImgWidget::OnSigDeleteImageNum);
    RetranslateUi();
}

TqLoDeviceImgWidget::~TqLoDeviceImgWidget()
{
    delete m_namesThread; // stops its pass before its store goes
    delete m_operate;     // waits for a deletion or an export still running
}

void TqLoDeviceImgWidget::BuildControls()
{
    m_resultLabel = FilterLabel(this);
    m_resultType = new ZEVCustomComboBox(this, kPageComboStyle);
    m_resultType->setFixedSize(88, kRowHeight);
    m_nameLabel = FilterLabel(this);
    m_nameLabel->setFixedSize(50, kRowHeight);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_keyword = new ZEVCustomLineEdit(this, kEditStyle);
    // 380 wide where the row has room; the Chinese window's narrower row
    // takes from it rather than from the buttons after it.
    m_keyword->setFixedHeight(kRowHeight);
    m_keyword->setMinimumWidth(kKeywordMinWidth);
    m_keyword->setMaximumWidth(kKeywordWidth);
    m_keyword->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_keyword->setMaxLength(kKeywordMax);
    m_keyword->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("[a-zA-Z0-9_.!@#^\\-_=+,]{1,64}"), Qt::CaseSensitive), m_keyword));
    m_search = new ZEVCustomPushButton(this, kPageButtonStyle);
    m_search->setFixedSize(66, kRowHeight);
    m_search->cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Main"));
    m_extend = new ZEVCustomPushButton(this, kPageButtonStyle);
    m_extend->setFixedHeight(kRowHeight);
    m_extend->cSetStyleSelector(QStringLiteral("LO_Btn_WhiteBakground"));
    m_extend->cSetIcon(QLatin1String(kDownIcon));
    m_extend->cSetIconAlign(Qt::Alignment(kIconRight));

    m_formatLabel = FilterLabel(this);
    m_imageType = new ZEVCustomComboBox(this, kPageComboStyle);
    m_imageType->setFixedSize(88, kRowHeight);
    m_periodLabel = FilterLabel(this);
    m_periodLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_periodLabel->hide();
    m_calendar = new ZEVCustomCalendar(this, kCalendarStyle);
    m_calendar->setFixedSize(380, kRowHeight);
    const QDateTime now = QDateTime::currentDateTime();
    m_calendar->cSetDateTimeSelectRange(Earliest(), Latest());
    m_calendar->cSetDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_calendar->cSetEndDateTime(now);
    m_calendar->cSetStartDateTime(now.addDays(-1));
    m_calendar->hide();

    m_line = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::HorizontalLine);
    m_line->setFixedHeight(1);
    m_line->cSetBackgroundColor(QStringLiteral("#D1CFCF"));
    m_selectAll = new ZEVCustomCheckBox(this, kCheckStyle);
    m_selectAll->setFixedHeight(kRowHeight);
    m_selectAll->setEnabled(false);
    m_choiceLine = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::VerticalLine);
    m_choiceLine->setFixedSize(1, 20);
    m_choiceLine->cSetBackgroundColor(QStringLiteral("#D1D1D1"));
    m_selectPage = new ZEVCustomCheckBox(this, kCheckStyle);
    m_selectPage->setFixedHeight(kRowHeight);
    m_selectPage->setEnabled(false);
    m_selectedLabel = new ZEVCustomLabel(this);
    m_selectedLabel->setFixedHeight(kRowHeight);
    m_selectedLabel->setTextFormat(Qt::RichText);
    m_delete = new ZEVCustomPushButton(this, kPageButtonStyle);
    m_delete->setFixedSize(66, kRowHeight);
    // The light pages' secondary button: the outline drawn for dark pages
    // reads as disabled on white, and its disabled look as enabled.
    m_delete->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_WhiteBakground"));
    m_delete->setEnabled(false);
    m_export = new ZEVCustomPushButton(this, kPageButtonStyle);
    m_export->setFixedSize(66, kRowHeight);
    m_export->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_WhiteBakground"));
    m_export->setEnabled(false);

    m_list = new ImgListView(this, m_kind.listType, QAbstractItemView::SelectionMode(m_mode));
    m_list->setFixedSize(770, 394);
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_namesThread = new ImgUpdateThread(m_kind.listType, m_namesStore.get(), this);
    m_namesThread->SetCreateItems(false);
    m_paging = new ZEVCustomPagingCtrl(this);
    m_preview = new TqLoImgPreviewWidget(this);
    m_preview->hide();
    m_operate = new TqLoImgOperateThread(this);
}

void TqLoDeviceImgWidget::BuildLayout()
{
    const auto row = [] {
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        return box;
    };
    QHBoxLayout* filters = row();
    filters->addWidget(m_resultLabel);
    filters->addSpacing(8);
    filters->addWidget(m_resultType);
    filters->addSpacing(20);
    filters->addWidget(m_nameLabel);
    filters->addSpacing(8);
    filters->addWidget(m_keyword);
    filters->addSpacing(8);
    filters->addStretch();
    filters->addWidget(m_search);
    filters->addSpacing(8);
    filters->addWidget(m_extend);

    QHBoxLayout* more = row();
    more->addWidget(m_formatLabel);
    more->addSpacing(8);
    more->addWidget(m_imageType);
    more->addSpacing(20);
    more->addWidget(m_periodLabel);
    more->addSpacing(8);
    more->addWidget(m_calendar);
    more->addStretch();

    QHBoxLayout* choice = row();
    choice->addWidget(m_selectAll);
    choice->addSpacing(12);
    choice->addWidget(m_choiceLine);
    choice->addSpacing(12);
    choice->addWidget(m_selectPage);
    choice->addSpacing(12);
    choice->addWidget(m_selectedLabel);
    choice->addStretch();
    choice->addWidget(m_delete);
    choice->addSpacing(12);
    choice->addWidget(m_export);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 12);
    outer->setSpacing(0);
    outer->addLayout(filters);
    outer->addSpacing(12);
    outer->addLayout(more);
    outer->addSpacing(10);
    outer->addWidget(m_line);
    outer->addSpacing(10);
    outer->addLayout(choice);
    outer->addSpacing(16);
    outer->addWidget(m_list);
    outer->addSpacing(12);
    outer->addWidget(m_paging);
    // The rows keep their places whether the paging shows or not.
    outer->addStretch();
}

void TqLoDeviceImgWidget::FillFromCamera()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    QList<int> sizes;
    bool queried = false;
    for (const auto& entry : CameraEnum(control, m_kind.pageSizeNode, &queried))
        if (entry.second != kAllImages && entry.second > 0)
            sizes << entry.second;
    // A camera that offers only "every image" leaves no page size: the
    // fallback sizes serve then too.
    if (!queried || sizes.isEmpty())
        sizes = kFallbackPageSizes;
    m_paging->setPageNumberList(sizes);
    m_paging->setPageNumberIndex(0);
    m_paging->setCurrentPage(1);
    m_pageSize = sizes.first();
    m_currentPage = 1;
    m_paging->hide();
    FillCombo(m_imageType, CameraEnum(control, m_kind.imageTypeNode));
    FillCombo(m_resultType, CameraEnum(control, m_kind.resultTypeNode));
}

void TqLoDeviceImgWidget::RetranslateUi()
{
    m_resultLabel->setText(tr("Image State Type"));
    m_nameLabel->setText(tr("Name"));
    m_keyword->setPlaceholderText(tr("Keywords"));
    m_search->setText(tr("Search"));
    m_extend->setText(m_showPeriod ? tr("Pick up") : tr("Extend"));
    m_formatLabel->setText(tr("Format"));
    m_periodLabel->setText(tr("Time Period"));
    m_selectAll->setText(tr("Select All"));
    m_selectPage->setText(tr("Select Current Page All"));
    m_delete->setText(tr("Delete"));
    m_export->setText(tr("Export"));
    RetranslateCombo(m_imageType);
    RetranslateCombo(m_resultType);
    UpdateSelectedLabel();
}

void TqLoDeviceImgWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

QStringList TqLoDeviceImgWidget::GetSelectedImageNames() const
{
    if (!m_selectAllMode)
        return m_pageSelection;
    QStringList names;
    for (auto it = m_allImages.constBegin(); it != m_allImages.constEnd(); ++it)
        if (it.value())
            names << it.key();
    return names;
}

void TqLoDeviceImgWidget::HideOperateControls()
{
    m_delete->hide();
    m_export->hide();
    if (m_mode != QAbstractItemView::SingleSelection)
        return;
    m_selectAll->hide();
    m_choiceLine->hide();
    m_selectPage->hide();
    m_selectedLabel->hide();
}

void TqLoDeviceImgWidget::OnBtnExtendClicked()
{
    m_showPeriod = !m_showPeriod;
    m_periodLabel->setVisible(m_showPeriod);
    m_calendar->setVisible(m_showPeriod);
    m_extend->setText(m_showPeriod ? tr("Pick up") : tr("Extend"));
    m_extend->cSetIcon(QLatin1String(m_showPeriod ? kUpIcon : kDownIcon));
    m_extend->cSetIconAlign(Qt::Alignment(kIconRight));
}

void TqLoDeviceImgWidget::OnSearchBtnClicked()
{
    m_currentPage = 1;
    m_paging->setCurrentPage(1);
    m_query.start = m_showPeriod ? m_calendar->cGetStartDateTime() : Earliest();
    m_query.end = m_showPeriod ? m_calendar->cGetEndDateTime() : Latest();
    m_query.type = m_imageType->count() > 0 ? m_imageType->currentData().toInt() : 0;
    m_query.resultType = m_resultType->count() > 0 ? m_resultType->currentData().toInt() : 0;
    m_query.keyword = m_keyword->text();
    m_pageChosen = 0;
    m_pageNames.clear();
    m_allImages.clear();
    m_selectAll->setEnabled(true);
    m_selectPage->setEnabled(true);
    m_selectAll->setChecked(false);
    UpdateSelectedLabel();
    SetDelAndExportBtnState();
    RefreshDeviceImg();
}

void TqLoDeviceImgWidget::RefreshDeviceImg()
{
    if (GetRunState() == RUN_MODE_CONTINUOUS)
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_FOR_DEVICE_QUERY, nullptr);
    // Only after a deletion: an empty list while a page is still loading
    // must not move the page back.
    if (m_deletedCount > 0 && m_list->ImageCount() == m_deletedCount && m_currentPage == m_paging->pageCount())
        m_currentPage = qMax(1, m_currentPage - 1);
    m_pageSelection.clear();
    m_query.page = m_currentPage;
    m_query.pageNumber = m_pageSize;
    if (m_kind.logToLibrary)
        LOTQR_LOG(oxalog::Trace, "Search DeviceImg Page %d PageSize %d ImgType %d Keyword %s", m_currentPage,
                  m_pageSize, m_query.type, m_query.keyword.toLocal8Bit().constData());
    m_list->QueryImages(m_query);
}

void TqLoDeviceImgWidget::OnCurrentPageChange(int nCurPage, int nPrePage)
{
    m_currentPage = nCurPage;
    if (nPrePage > m_paging->pageCount()) {
        LOTQR_LOG(oxalog::Trace, "PrePage > PageCount");
        return;
    }
    m_pageChosen = 0;
    UpdateSelectedLabel();
    SetDelAndExportBtnState();
    if (m_selectPage->isChecked() && !m_selectAllMode)
        m_selectPage->setChecked(false);
    RefreshDeviceImg();
}

void TqLoDeviceImgWidget::OnPageNumberChange(int nPageNumber)
{
    // In select-all mode the choice ends; the new size applies as well, so
    // that the list and the paging control count pages alike.
    if (m_selectAllMode)
        m_selectAll->setChecked(false);
    m_pageSize = nPageNumber;
    RefreshDeviceImg();
}

void TqLoDeviceImgWidget::OnSigImgTotalNumChanged(int nImgTotalNum)
{
    if (m_kind.logToLibrary)
        LOTQR_LOG(oxalog::Trace, "ImgTotalNumChanged %d", nImgTotalNum);
    else
        qDebug("ImgTotalNumChanged %d", nImgTotalNum);
    if (nImgTotalNum >= 1) {
        m_paging->setTotalNum(nImgTotalNum);
        m_paging->show();
    } else {
        m_paging->hide();
        ZEVCustomMessageBox::information(this, tr("No data."), tr("Prompt"));
    }
}

void TqLoDeviceImgWidget::OnSigImgUpdateFinished(bool bSuc, QString strErr)
{
    if (!bSuc) {
        m_paging->hide(); // the pages it counted are no longer listed
        ZEVCustomMessageBox::error(this, strErr, tr("Prompt"));
        return;
    }
    m_pageNames = m_list->GetImageNames();
    if (m_selectAllMode)
        ApplyPageSelection();
}

void TqLoDeviceImgWidget::OnImgListSelectChanged(QStringList selectedImgNameList)
{
    m_pageSelection = selectedImgNameList;
    m_pageChosen = selectedImgNameList.size();
    UpdateSelectedLabel();
    SetDelAndExportBtnState();
}

void TqLoDeviceImgWidget::OnSelectAllStateChanged(int state)
{
    m_selectAllMode = state > 0;
    for (auto it = m_allImages.begin(); it != m_allImages.end(); ++it)
        it.value() = m_selectAllMode;
    m_selectPage->setChecked(m_selectAllMode);
    if (m_selectAllMode && m_allImages.isEmpty())
        FetchAllImageNames();
    else
        ApplyPageSelection();
    if (!m_selectAllMode) {
        m_list->SetSelectAll(false);
        m_pageSelection.clear();
        m_pageChosen = 0;
    }
    UpdateSelectedLabel();
    SetDelAndExportBtnState();
}

void TqLoDeviceImgWidget::FetchAllImageNames()
{
    m_namesThread->SetStop(true); // an earlier fetch may still run over the store
    m_namesThread->Reset();
    TqLoControlInterface::ImageQuery everything = m_query;
    everything.page = 1;
    everything.pageNumber = kAllImages;
    m_namesThread->SetQuery(everything);
    m_namesThread->Restart();
}

void TqLoDeviceImgWidget::onEndGetImgDataThread(int, bool, QString)
{
    if (!m_selectAllMode)
        return;
    m_allImages.clear();
    for (const QString& name : m_namesThread->GetPageImageNames())
        m_allImages.insert(name, true);
    UpdateSelectedLabel();
    SetDelAndExportBtnState();
}

void TqLoDeviceImgWidget::OnSelectCurPageAllStateChanged(int state)
{
    if (m_selectAllMode)
        for (const QString& name : m_pageNames)
            if (m_allImages.contains(name))
                m_allImages[name] = state > 0;
    m_list->SetSelectAll(state > 0);
    UpdateSelectedLabel();
    SetDelAndExportBtnState();
}

void TqLoDeviceImgWidget::OnImgViewItemClicked(QString strImgName, bool bSelect)
{
    if (!m_selectAllMode)
        return;
    if (m_allImages.contains(strImgName))
        m_allImages[strImgName] = bSelect;
    UpdateSelectedLabel();
    SetDelAndExportBtnState();
    SyncPageAllCheck();
}

void TqLoDeviceImgWidget::ApplyPageSelection()
{
    QMap<QString, bool> marks;
    for (const QString& name : m_pageNames)
        marks.insert(name, m_allImages.value(name, false));
    m_list->SetSelection(marks);
    SyncPageAllCheck();
}

void TqLoDeviceImgWidget::SyncPageAllCheck()
{
    if (!m_selectAllMode)
        return;
    bool all = true;
    for (const QString& name : m_pageNames)
        all = all && m_allImages.value(name, false);
    SetChecked(m_selectPage, all);
}

void TqLoDeviceImgWidget::SetChecked(ZEVCustomCheckBox* box, bool checked)
{
    disconnect(box, &QCheckBox::stateChanged, this, &TqLoDeviceImgWidget::OnSelectCurPageAllStateChanged);
    box->setChecked(checked);
    connect(box, &QCheckBox::stateChanged, this, &TqLoDeviceImgWidget::OnSelectCurPageAllStateChanged);
}

int TqLoDeviceImgWidget::ChosenCount() const
{
    if (!m_selectAllMode)
        return m_pageChosen;
    int count = 0;
    for (bool chosen : m_allImages)
        count += chosen ? 1 : 0;
    return count;
}

void TqLoDeviceImgWidget::SetDelAndExportBtnState()
{
    const bool any = ChosenCount() > 0;
    m_delete->setEnabled(any);
    m_export->setEnabled(any);
}

void TqLoDeviceImgWidget::UpdateSelectedLabel()
{
    const QString text = tr("%1 Selected");
    const int at = text.indexOf(QLatin1String("%1"));
    if (at < 0)
        return;
    m_selectedLabel->setText(FormatRichText(text.left(at), QStringLiteral("#4C4C4C"), 14)
                             + FormatRichText(QString::number(ChosenCount()), QStringLiteral("#F76900"), 14));
}

void TqLoDeviceImgWidget::OnImgListViewDoubleClicked(QPixmap clickedPixmap)
{
    // An entry without a picture (unreadable or undecodable) has nothing to
    // show: an empty preview would be an invisible window taking the clicks,
    // and one of another picture would mislead.
    if (clickedPixmap.isNull()) {
        m_preview->hide();
        return;
    }
    m_preview->SetPixmap(clickedPixmap);
    m_preview->show();
    m_preview->raise();
    m_preview->setGeometry(kPreviewX, kPreviewY, TqLoImgPreviewWidget::kWidth, TqLoImgPreviewWidget::kHeight);
}

QString TqLoDeviceImgWidget::DeleteQuestion() const
{
    return tr("Delete the saved images?");
}

QString TqLoDeviceImgWidget::DeleteFailedText() const
{
    return tr("Deleting acquired image(s) failed.");
}

QString TqLoDeviceImgWidget::ExportDoneText() const
{
    return tr("Exporting acquired image(s) succeed.");
}

QString TqLoDeviceImgWidget::ExportFailedText() const
{
    return tr("Exporting acquired image(s) failed.");
}

void TqLoDeviceImgWidget::OnDeleteBtnClicked()
{
    if (m_operate->isRunning())
        return;
    if (ZEVCustomMessageBox::ask(this, DeleteQuestion(), tr("Prompt"), 3) != 1)
        return;
    m_operate->SetOperateType(m_kind.deleteType);
    m_operate->SetImageNames(GetSelectedImageNames());
    m_operate->start();
}

void TqLoDeviceImgWidget::OnExportBtnClicked()
{
    if (m_operate->isRunning())
        return;
    const QString start = m_lastExportDir.isEmpty() ? TQRInterface::userDataPath() : m_lastExportDir;
    const QString folder = ZEVCustom::getExistingDirectory(this, tr("Export Image"), start);
    if (folder.isEmpty())
        return;
    m_exportDir = folder;
    m_operate->SetOperateType(m_kind.exportType);
    m_operate->SetImageNames(GetSelectedImageNames());
    m_operate->SetExportDir(folder);
    m_operate->start();
    m_lastExportDir = folder;
}

void TqLoDeviceImgWidget::OnSigDeleteImageNum(int nDeletedImageNum)
{
    m_deletedCount = nDeletedImageNum;
}

void TqLoDeviceImgWidget::OnSigImgOperateThreadEnd(int nThreadType, bool bResult, QString strError)
{
    if (nThreadType == m_kind.deleteType) {
        m_pageChosen = 0;
        m_pageNames.clear();
        m_allImages.clear();
        UpdateSelectedLabel();
        SetDelAndExportBtnState();
        if (m_selectAll->isChecked())
            m_selectAll->setChecked(false);
        if (m_selectPage->isChecked())
            m_selectPage->setChecked(false);
        m_delete->setEnabled(false);
        m_export->setEnabled(false);
        RefreshDeviceImg();
        // The count served this refresh's step back; a later refresh must
        // not step back on it again.
        m_deletedCount = 0;
        if (m_kind.announceTestImages)
            ListenRegistry::GetInstance()->Broadcast(NOTIFY_DEVICE_TEST_IMAGES_CHANGED, nullptr);
        if (!bResult)
            ZEVCustomMessageBox::error(this, DeleteFailedText(), tr("Prompt"));
        return;
    }
    if (nThreadType != m_kind.exportType)
        return;
    if (!bResult) {
        ZEVCustomMessageBox::error(this, ExportFailedText(), tr("Prompt"));
        return;
    }
    ZEVCustomSaveDoneHintDlg hint(this);
    hint.SetMsgText(ExportDoneText(), QDir::toNativeSeparators(QDir(m_exportDir).filePath(strError)));
    hint.exec();
}
