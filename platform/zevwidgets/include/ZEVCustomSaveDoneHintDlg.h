#pragma once
// Modal hint that a file was saved: the message, the saved path and a link
// that opens the folder. The link shows only when there is a path.
#include "ZEVCustomMainWindow.h"

class ZEVCustomLabel;

class ZEVCustomSaveDoneHintDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit ZEVCustomSaveDoneHintDlg(QWidget* parent = nullptr, const QString& text = QString(),
                                      const QString& path = QString());

    // path may carry a leading "/select," (reveal this file); isFolder says
    // the path is itself the folder to open.
    void SetMsgText(const QString& text, const QString& path, bool isFolder = false);
    void SetLinkButtonVisible(bool visible);
    QString msgText() const { return m_text; }
    QString path() const { return m_path; }
    // The folder the link opens.
    QString linkFolder() const;

    ZEVCustomModalRecord cDescribeModal() const override;
    void cLanguageChange() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;


private:
    QString m_text;
    QString m_path;
    bool m_isFolder = false;
    bool m_linkVisible = true;
    ZEVCustomLabel* m_textLabel;
    ZEVCustomLabel* m_pathLabel;
    class ZEVCustomPushButton* m_link;
};
