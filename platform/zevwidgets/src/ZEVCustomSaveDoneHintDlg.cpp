#include "ZEVCustomSaveDoneHintDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "MessageBody.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

ZEVCustomSaveDoneHintDlg::ZEVCustomSaveDoneHintDlg(QWidget* parent, const QString& text, const QString& path)
    : ZEVCustomMainWindow(parent)
{
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetButtons(OkButton);
    const zev::MessageBody body = zev::makeMessageBody();
    body.icon->setPixmap(QIcon(QStringLiteral(":/ZevWidgets/Icons/msg_success.svg")).pixmap(36, 36));
    m_textLabel = zev::addMessageText(body, false);
    m_pathLabel = zev::addMessageText(body, true);
    m_link = new ZEVCustomPushButton(body.widget);
    m_link->cSetStyleSelector(QStringLiteral("Link"));
    m_link->cSetControlClickEvent(true);
    body.texts->addWidget(m_link, 0, Qt::AlignLeft);
    cSetCentralWidget(body.widget);
    // As wide as a message box at most: a long path wraps rather than
    // widening the box past its owner (and its centre off the screen).
    setMinimumWidth(400);
    setMaximumWidth(560);
    connect(m_link, &QPushButton::clicked, this, [this] {
        const QString folder = linkFolder();
        // Without a file manager the open fails; say so rather than nothing.
        if (!folder.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            ZEVCustomMessageBox::warning(
                this,
                QCoreApplication::translate("ZEVCustom", "The folder could not be opened:\n%1")
                    .arg(QDir::toNativeSeparators(folder)),
                QCoreApplication::translate("ZEVCustom", "Prompt"));
    });
    cLanguageChange();
    SetMsgText(text, path, false);
}

void ZEVCustomSaveDoneHintDlg::SetMsgText(const QString& text, const QString& path, bool isFolder)
{
    m_text = text;
    m_path = path;
    m_isFolder = isFolder;
    m_textLabel->setText(text);
    QString shown = path;
    if (shown.startsWith(QLatin1String("/select,")))
        shown = shown.mid(8);
    // A path may wrap after each folder separator.
    QString breakable = shown;
    breakable.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    breakable.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
    m_pathLabel->setText(breakable);
    m_pathLabel->setVisible(!shown.isEmpty());
    m_link->setVisible(m_linkVisible && !shown.isEmpty());
}

void ZEVCustomSaveDoneHintDlg::SetLinkButtonVisible(bool visible)
{
    m_linkVisible = visible;
    m_link->setVisible(visible && !m_path.isEmpty());
}

QString ZEVCustomSaveDoneHintDlg::linkFolder() const
{
    QString p = m_path;
    if (p.startsWith(QLatin1String("/select,")))
        p = p.mid(8);
    p = QDir::fromNativeSeparators(p);
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        return QString();
    return m_isFolder ? p : QFileInfo(p).path();
}

void ZEVCustomSaveDoneHintDlg::setVisible(bool visible)
{
    // Centred over the window that asked before it is mapped, so that the
    // base gives the window manager its place.
    if (visible && !isVisible()) {
        adjustSize();
        zev::centerOver(this, parentWidget());
    }
    ZEVCustomMainWindow::setVisible(visible);
}

void ZEVCustomSaveDoneHintDlg::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    // Once shown, the wrapped texts have their width: a path that wraps
    // keeps all its lines above the link. Not while it is being mapped: a
    // move then reaches the window manager as the screen's corner.
    QTimer::singleShot(0, this, [this] { zev::fitWrappedTexts(this, {m_textLabel, m_pathLabel}); });
}

ZEVCustomModalRecord ZEVCustomSaveDoneHintDlg::cDescribeModal() const
{
    ZEVCustomModalRecord r = ZEVCustomMainWindow::cDescribeModal();
    r.kind = QStringLiteral("saveDoneHint");
    r.text = m_text;
    r.detail = m_path;
    return r;
}

void ZEVCustomSaveDoneHintDlg::cLanguageChange()
{
    ZEVCustomMainWindow::cLanguageChange();
    cTitleBar()->cSetTitleText(QCoreApplication::translate("ZEVCustom", "Prompt"));
    m_link->setText(QCoreApplication::translate("ZEVCustom", "Open Folder"));
}
