#pragma once
// Read-only path field with a browse button. The button emits
// cSigSearchClicked; the widget then chooses a folder itself unless its
// owner browses (cSetSelfBrowse(false), e.g. for a file).
#include "ZEVCustomWidget.h"

class ZEVCustomLineEdit;

class ZEVCustomFolderSelectWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit ZEVCustomFolderSelectWidget(QWidget* parent = nullptr);

    void cSetFolder(const QString& folder);
    QString cFolder() const;
    void cSetCaption(const QString& caption) { m_caption = caption; }
    void cSetSelfBrowse(bool self) { m_selfBrowse = self; }
    bool cSelfBrowse() const { return m_selfBrowse; }
    ZEVCustomLineEdit* cLineEdit() const { return m_edit; }

signals:
    void cSigFolderChanged(const QString& folder);
    void cSigSearchClicked();

private:
    void onSearchClicked();

    ZEVCustomLineEdit* m_edit;
    QString m_caption;
    bool m_selfBrowse = true;
};
