#pragma once
// The scheme edit page, in its least form until the scheme editor lands:
// a page that knows its step and asks the camera for a base image.
#include <QWidget>

class QLabel;

class SchemeEditWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SchemeEditWidget(QWidget* parent = nullptr);

    // Back to the first step; with checkBaseImage the current camera is
    // asked whether a base image exists.
    void BeginEdit(bool checkBaseImage);
    bool IsFirstStep() const { return m_step == 0; }
    bool HasBaseImage() const { return m_hasBaseImage; }

signals:
    void SigRunScheme();

private:
    int m_step = 0;
    bool m_hasBaseImage = false;
    QLabel* m_hint;
};
