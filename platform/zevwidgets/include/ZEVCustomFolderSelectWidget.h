#pragma once
// Read-only folder field with a browse button.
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
    ZEVCustomLineEdit* cLineEdit() const { return m_edit; }

signals:
    void cSigFolderChanged(const QString& folder);

private:
    void browse();

    ZEVCustomLineEdit* m_edit;
    QString m_caption;
};
