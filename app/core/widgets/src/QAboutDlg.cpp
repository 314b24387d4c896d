#include "QAboutDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "CCamInterface.h"
#include "CommonWidgetLook.h"
#include "OxaInterface.h"
#include "ZEVCustomLabel.h"
#include "ZevTools.h"

namespace {

constexpr const char* kLogo = ":/Client/AppIcon/logo80.png";
constexpr const char* kCopyrightSign = "\u00A9";
constexpr int kSideMargin = 32;

QString MonthNumber(const QString& abbreviation)
{
    static const QStringList months = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    const int index = months.indexOf(abbreviation);
    return index < 0 ? QString() : QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

QAboutDlg::QAboutDlg(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    cEnableDefualtShadow(true);
    BuildUi();
    setFixedHeight(lotqr::look::WithShadow(this, QSize(0, 380)).height());
    setSizeGripEnabled(false);
    cSetEnableButtonBar(false);
    cTitleBar()->cSetTitleText(tr("About"));
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
}

QString QAboutDlg::BuildDateText(const QString& compilerDate)
{
    const QStringList parts = compilerDate.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return QString();
    QString day = parts.at(parts.size() - 2);
    if (day.size() == 1)
        day.prepend(QLatin1Char('0'));
    return parts.last() + MonthNumber(parts.first()) + day;
}

QString QAboutDlg::SdkVersionText()
{
    CInterface* object = nullptr;
    if (OxaCreateInstance(OXA_INTERFACE_CAMERA, &object) != 0 || !object)
        return QString();
    QString text;
    if (auto* camera = dynamic_cast<CCamInterface*>(object)) {
        const char* version = camera->GetSDKVersion();
        text = QStringLiteral("SDK:V%1").arg(QString::fromLatin1(version ? version : ""));
    }
    OxaReleaseInstance(object);
    return text;
}

void QAboutDlg::BuildUi()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    // Side margins keep the widest line (the notice) off the dialog's edges.
    column->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    column->setSpacing(0);

    m_logo = new ZEVCustomLabel(central);
    m_logo->setFixedSize(338, 128);
    m_logo->cSetBackgroundImage(QLatin1String(kLogo));
    auto* logoRow = new QHBoxLayout;
    logoRow->addStretch();
    logoRow->addWidget(m_logo);
    logoRow->addStretch();

    m_name = new ZEVCustomLabel(TQRInterface::appName() + QLatin1Char(' ') + TQRInterface::curExeVersion(), central);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->cSetFont(QFont(QStringLiteral("Arial"), 16));
    m_name->cSetFontColor(QString::fromLatin1(lotqr::look::kPrimaryText));
    m_name->adjustSize();

    // One pass, so no field can pull another in through a "%n" of its own.
    m_version = new ZEVCustomLabel(QStringLiteral("V%1 build%2(%3)")
                                       .arg(TQRInterface::softwareVersion(),
                                            BuildDateText(QStringLiteral(__DATE__)), SdkVersionText()),
                                   central);
    m_version->setAlignment(Qt::AlignCenter);
    QFont versionFont;
    versionFont.setPointSize(11);
    m_version->cSetFont(versionFont);
    m_version->cSetFontColor(QString::fromLatin1(lotqr::look::kSecondaryText));
    m_version->adjustSize();

    m_notice = new ZEVCustomLabel(central);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->cSetFontColor(QString::fromLatin1(lotqr::look::kNoticeText));

    column->addSpacing(52);
    column->addLayout(logoRow);
    column->addWidget(m_name, 0, Qt::AlignHCenter);
    column->addSpacing(2);
    column->addWidget(m_version, 0, Qt::AlignHCenter);
    column->addStretch();
    column->addSpacing(10);
    column->addWidget(m_notice, 0, Qt::AlignHCenter);
    column->addSpacing(5);
    cSetCentralWidget(central);
    RetranslateUi();
}

void QAboutDlg::RetranslateUi()
{
    if (m_notice && !TQRInterface::isNeutralVision())
        m_notice->setText(tr("Copyright %1 The LOTQR developers. All rights reserved.")
                              .arg(QString::fromUtf8(kCopyrightSign)));
    cTitleBar()->cSetTitleText(tr("About"));
}

void QAboutDlg::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

QString QAboutDlg::NameText() const { return m_name->text(); }
QString QAboutDlg::VersionText() const { return m_version->text(); }
QString QAboutDlg::NoticeText() const { return m_notice->text(); }
