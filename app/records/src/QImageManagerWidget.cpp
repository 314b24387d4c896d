#include "QImageManagerWidget.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "ListenRegistry.h"
#include "OxaLog.h"
#include "QImageListView.h"
#include "TqLoDeviceImgImportWidget.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"

namespace {
constexpr int kPanelHeight = 121;
constexpr int kTitleHeight = 30;
constexpr int kListHeight = 112;
constexpr int kButtonSize = 24;
constexpr int kImportMode = 2;
constexpr int kAccepted = 1;
const char* const kPictures = ":/Client/TqSmartCamClient/%1_%2.png";

void Broadcast(int msg, void* arg = nullptr)
{
    ListenRegistry::GetInstance()->Broadcast(msg, arg);
}
} // namespace

QImageManagerWidget::QImageManagerWidget(QWidget* parent)
    : ZEVCustomWidget(parent), m_runOnceTimer(new QTimer(this)), m_counter(new ZEVCustomLabel(this)),
      m_addImage(MakeButton(QStringLiteral("ic_Imageadd"))), m_addFolder(MakeButton(QStringLiteral("ic_pcimport"))),
      m_cameraImport(MakeButton(QStringLiteral("ic_cameraimport"))),
      m_clearImage(MakeButton(QStringLiteral("ic_delete"))), m_listView(new QImageListView(this))
{
    setFixedHeight(kPanelHeight);
    cSetBackgroundColor(QStringLiteral("#222429"));
    m_runOnceTimer->setSingleShot(true);
    m_runOnceTimer->setInterval(kRunOnceDelayMs);
    m_counter->setFixedSize(120, 22);
    m_counter->cSetFontSize(14);
    m_counter->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_listView->setFixedHeight(kListHeight);

    auto* title = new ZEVCustomWidget(this);
    title->setFixedHeight(kTitleHeight);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    titleLayout->addSpacing(12);
    titleLayout->addWidget(m_counter);
    titleLayout->addStretch();
    titleLayout->addWidget(m_addImage);
    titleLayout->addSpacing(6);
    titleLayout->addWidget(m_addFolder);
    titleLayout->addSpacing(6);
    titleLayout->addWidget(m_cameraImport);
    titleLayout->addSpacing(6);
    titleLayout->addWidget(m_clearImage);
    titleLayout->addSpacing(16);
    auto* listLayout = new QHBoxLayout;
    listLayout->setContentsMargins(4, 0, 4, 0);
    listLayout->addWidget(m_listView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(listLayout);

    connect(m_addImage, &QPushButton::clicked, this, &QImageManagerWidget::OnAddImageBtn);
    connect(m_addFolder, &QPushButton::clicked, this, &QImageManagerWidget::OnPCImportBtn);
    connect(m_cameraImport, &QPushButton::clicked, this, &QImageManagerWidget::OnCameraImportBtn);
    connect(m_clearImage, &QPushButton::clicked, this, &QImageManagerWidget::OnClearImageBtn);
    connect(m_listView, &QImageListView::SigMouseClicked, this, &QImageManagerWidget::OnImgListViewClicked);
    connect(m_listView, &QImageListView::SigDeleteItem, this, &QImageManagerWidget::OnDeleteImage);
    connect(m_listView, &QImageListView::SigImgTotalNumChanged, this, &QImageManagerWidget::OnSigImgTotalNumChanged);
    connect(m_runOnceTimer, &QTimer::timeout, this, &QImageManagerWidget::OnRunOnceTimerOut);

    m_counterText = QStringLiteral("(0/0)");
    RetranslateUi();
    ListenRegistry::GetInstance()->Register(this, 1);
}

QImageManagerWidget::~QImageManagerWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

ZEVCustomPushButton* QImageManagerWidget::MakeButton(const QString& picture)
{
    auto* button = new ZEVCustomPushButton(this, 0);
    button->setFixedSize(kButtonSize, kButtonSize);
    const QString pictures = QLatin1String(kPictures);
    button->cSetBackgroundImage(pictures.arg(picture, QStringLiteral("normal")), ZEVCustom::Normal);
    button->cSetBackgroundImage(pictures.arg(picture, QStringLiteral("click")), ZEVCustom::Hover);
    button->cSetBackgroundImage(pictures.arg(picture, QStringLiteral("click")), ZEVCustom::Pressed);
    button->cSetBackgroundImage(pictures.arg(picture, QStringLiteral("disable")), ZEVCustom::Disabled);
    return button;
}

void QImageManagerWidget::RetranslateUi()
{
    m_addImage->setToolTip(tr("Add Image"));
    m_addFolder->setToolTip(tr("Add Folder"));
    m_cameraImport->setToolTip(tr("Import from Camera"));
    m_clearImage->setToolTip(tr("Clear Image"));
    m_counter->setText(tr("Images") + m_counterText);
}

void QImageManagerWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    ZEVCustomWidget::changeEvent(event);
}

void QImageManagerWidget::UpdateCounter()
{
    m_counterText = QStringLiteral("(%1/%2)").arg(m_currentIndex).arg(m_imageCount);
    m_counter->setText(tr("Images") + m_counterText);
}

void QImageManagerWidget::AddTestImage(const QString& name, const QImage& thumbnail)
{
    m_listView->AddImage(name, thumbnail);
}

void QImageManagerWidget::AddImageCount(int n)
{
    m_imageCount += n;
    if (unsigned(m_imageCount) >= kMaxImages)
        m_addImage->setEnabled(false);
    m_clearImage->setEnabled(true);
    UpdateCounter();
}

void QImageManagerWidget::RemoveTestImage(int row)
{
    m_listView->RemoveImage(row);
}

QString QImageManagerWidget::GetTestImageName(int row) const
{
    return m_listView->GetImageName(row);
}

void QImageManagerWidget::ClearTestImages()
{
    m_listView->ClearImages();
    ResetCount();
}

void QImageManagerWidget::ResetCount()
{
    m_imageCount = 0;
    m_currentIndex = 0;
    m_addImage->setEnabled(true);
    m_clearImage->setEnabled(false);
    UpdateCounter();
}

void QImageManagerWidget::ReloadTestImages()
{
    m_currentIndex = 0;
    m_listView->ReloadImages();
}

void QImageManagerWidget::SetRunPosition(int oneBasedIndex, int runStatus)
{
    m_listView->SetRunStatus(oneBasedIndex - 1, runStatus);
    Broadcast(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &oneBasedIndex);
}

void QImageManagerWidget::SetRunning(bool running)
{
    const bool canAdd = !running && unsigned(m_imageCount) < kMaxImages;
    if (running || canAdd) {
        m_addImage->setEnabled(canAdd);
        m_addFolder->setEnabled(canAdd);
        m_cameraImport->setEnabled(canAdd);
    }
    m_clearImage->setEnabled(!running);
    m_listView->setEnabled(!running);
}

void QImageManagerWidget::notify(int msg, void* arg)
{
    switch (msg) {
    case NOTIFY_RUN_STARTED:
        SetRunning(true);
        break;
    case NOTIFY_RUN_IDLE:
    case NOTIFY_RUN_STOPPED:
        SetRunning(false);
        break;
    case NOTIFY_TEST_IMAGE_CURRENT_INDEX:
        if (!arg)
            break;
        m_currentIndex = *static_cast<int*>(arg);
        UpdateCounter();
        m_listView->SelectRow(m_currentIndex - 1);
        LOTQR_LOG(oxalog::Debug, "m_nCurIndex:%d", m_currentIndex);
        break;
    case NOTIFY_CAMERA_LOGGED_OUT:
    case NOTIFY_BEFORE_LOGIN_SWITCH:
        ResetCount();
        break;
    default:
        break;
    }
}

void QImageManagerWidget::OnSigImgTotalNumChanged(int nImgTotalNum)
{
    m_imageCount = nImgTotalNum;
    m_clearImage->setEnabled(nImgTotalNum > 0);
    UpdateCounter();
}

void QImageManagerWidget::Hint(const QString& text)
{
    ZEVCustomMessageBox::simple(this, text, QString(), tr("Prompt"), ZEVCustomMessageBox::WarningHint);
}

bool QImageManagerWidget::RefuseName(const QString& name)
{
    // The camera keeps a name in 128 bytes of UTF-8 with its terminator: a
    // longer one could be stored but never read back or deleted.
    if (name.size() > kMaxNameLength || name.toUtf8().size() >= kMaxNameLength) {
        Hint(tr("The file name length is too long."));
        return true;
    }
    return false;
}

bool QImageManagerWidget::RefusePath(const QString& path)
{
    if (path.toUtf8().size() > kMaxPathBytes) {
        Hint(tr("The file path is too long."));
        return true;
    }
    return false;
}

void QImageManagerWidget::AnnounceAdded(int msg, void* arg)
{
    Broadcast(msg, arg);
    if (m_imageCount != 0)
        Broadcast(NOTIFY_TEST_IMAGE_LIST_CHANGED);
}

void QImageManagerWidget::OnAddImageBtn()
{
    QString path = TQRInterface::getOpenFileName(this, tr("Select Image"), QString(),
                                                 QStringLiteral("Images(*.png *.jpg *.bmp)"));
    if (path.isEmpty() || RefusePath(path))
        return;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (RefuseName(name))
        return;
    if (m_listView->ContainsImage(name)) {
        Hint(tr("Exist the same name in camera."));
        return;
    }
    AnnounceAdded(NOTIFY_TEST_IMAGE_ADDED, &path);
}

void QImageManagerWidget::OnPCImportBtn()
{
    const QString folder = ZEVCustom::getExistingDirectory(
        this, tr("Add Folder"), m_lastFolder.isEmpty() ? TQRInterface::userDataPath() : m_lastFolder);
    if (folder.isEmpty())
        return;
    const QStringList names = QDir(folder).entryList(
        {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")},
        QDir::Files | QDir::Readable, QDir::Name);
    if (names.isEmpty())
        return;
    QStringList paths;
    for (const QString& name : names) {
        const QString path = QStringLiteral("%1/%2").arg(folder, name);
        if (RefuseName(name) || RefusePath(path))
            return;
        if (m_listView->ContainsImage(name)) {
            Hint(tr("Exist the same name in camera:%1").arg(name));
            return;
        }
        paths << path;
    }
    AnnounceAdded(NOTIFY_TEST_IMAGE_IMPORT_PC, &paths);
    m_lastFolder = folder;
}

void QImageManagerWidget::OnCameraImportBtn()
{
    TqLoDeviceImgImportWidget dialog(this, kImportMode);
    if (dialog.exec() != kAccepted)
        return;
    QStringList names = dialog.GetSelectedImages();
    if (names.isEmpty()) {
        ZEVCustomMessageBox::error(this, tr("Import test image  from camera failed :no image"), QString(), 1);
        return;
    }
    AnnounceAdded(NOTIFY_TEST_IMAGE_IMPORT_CAMERA, &names);
}

void QImageManagerWidget::OnClearImageBtn()
{
    if (ZEVCustomMessageBox::ask(this, tr("Be sure to clear test images?"), tr("Prompt"), 3) == 1)
        Broadcast(NOTIFY_TEST_IMAGES_CLEARED);
}

void QImageManagerWidget::OnImgListViewClicked(int nIndex)
{
    m_currentIndex = nIndex + 1;
    m_runOnceTimer->start();
}

void QImageManagerWidget::OnRunOnceTimerOut()
{
    int index = m_currentIndex;
    Broadcast(NOTIFY_TEST_IMAGE_RUN_POSITION, &index);
    index = m_currentIndex;
    Broadcast(NOTIFY_TEST_IMAGE_CURRENT_INDEX, &index);
}

void QImageManagerWidget::OnDeleteImage(int nIndex)
{
    const int rows = m_listView->model()->rowCount();
    Broadcast(NOTIFY_TEST_IMAGE_DELETED, &nIndex);
    // Only a row the run view really removed moves the current index.
    if (m_listView->model()->rowCount() == rows)
        return;
    if (m_currentIndex == nIndex + 1) {
        m_currentIndex = 0;
        Broadcast(NOTIFY_TEST_IMAGE_CURRENT_RESET);
    } else if (unsigned(m_currentIndex) > unsigned(nIndex + 1)) {
        --m_currentIndex;
        // The operator deleted where the strip is scrolled to: it stays there.
        m_listView->MarkRow(m_currentIndex - 1);
    }
    UpdateCounter();
}
