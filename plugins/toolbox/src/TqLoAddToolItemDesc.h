#pragma once
// The description pane of an add-tool page: picture, name and description of
// the tool under the mouse, or a hint while there is none.
#include <QPixmap>
#include <QString>

#include "TqLoToolBoxInfo.h"
#include "ZEVCustomWidget.h"

class TqLoAddToolItemDesc : public ZEVCustomWidget {
    Q_OBJECT
public:
    explicit TqLoAddToolItemDesc(QWidget* parent = nullptr);

    void ShowTool(TqLoToolBox::BaseToolInfo tool);
    void Reset();

    QString PicturePath() const { return m_picturePath; }
    QString Title() const { return m_title; }
    QString Description() const { return m_description; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetPicture(const QString& path);

    QString m_picturePath;
    QPixmap m_picture;
    QString m_title;
    QString m_description;
};
