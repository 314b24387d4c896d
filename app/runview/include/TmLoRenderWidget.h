#pragma once
// The image preview host, in its least form until the run view lands:
// shows the last frame scaled into the widget, and as the single-camera
// preview passes the add-tool dialog's last view on to the tool lists.
#include <QImage>
#include <QVariant>
#include <QWidget>

#include "ITqLoListen.h"

namespace TqLoParseUIXml {
class Node;
}

class TmLoRenderWidget : public QWidget, public ITqLoListen
{
    Q_OBJECT
public:
    // mode 0: single-camera preview, which makes the hidden secondary
    // preview (secondary true) that writes saved result pictures.
    TmLoRenderWidget(int mode, QWidget* parent = nullptr, bool secondary = false);
    ~TmLoRenderWidget() override;

    void UpdateFrame(const QImage& image, const QImage& maskImage, const QVariant& vecResult);
    void ResetDisplay();
    QImage CurrentImage() const { return m_image; }

    // The hidden second widget that paints results into saved images; null
    // before a single-camera preview exists.
    static TmLoRenderWidget* GetSecondaryInstance();
    // Writes the image (without result shapes in this form) to jpgPath, on
    // the image-recording thread.
    bool SaveResultImage(const QString& jpgPath, const QImage& image, const void* result);

    void notify(int msg, void* arg) override;

    // The tool box's host callback; user is the preview.
    static void OnToolBoxAction(int nAction, TqLoParseUIXml::Node* node, void* user);

signals:
    void SigRunOnce();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const bool m_secondary;
    QImage m_image;
    bool m_toolBoxHost = false;
};
