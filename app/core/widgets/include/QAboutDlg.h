#pragma once
// The About box: logo, application name and program version, a version
// line with build date and camera SDK version, and a notice line.
#include "ZEVCustomMainWindow.h"

class ZEVCustomLabel;

class QAboutDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit QAboutDlg(QWidget* parent = nullptr);

    void RetranslateUi();

    // "yyyyMMdd" from a compiler date such as "Sep 22 2022" or "Sep  2 2022";
    // empty for any other form.
    static QString BuildDateText(const QString& compilerDate);
    // "SDK:V<version>" from a camera interface of the interface factory;
    // empty when no camera interface can be made.
    static QString SdkVersionText();

    QString NameText() const;
    QString VersionText() const;
    QString NoticeText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildUi();

    ZEVCustomLabel* m_logo = nullptr;
    ZEVCustomLabel* m_name = nullptr;
    ZEVCustomLabel* m_version = nullptr;
    ZEVCustomLabel* m_notice = nullptr;
};
