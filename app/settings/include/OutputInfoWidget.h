#pragma once
// The state indicator of one output: an icon and a coloured text.
#include <QWidget>

class ZEVCustomLabel;

class OutputInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OutputInfoWidget(QWidget* parent = nullptr);

    // Shows an OutputState; any other value shows nothing.
    void SetState(int state);
    int State() const { return m_state; }
    QString Text() const;
    QString TextColor() const;
    QString IconPath() const { return m_iconPath; }
    bool IconShown() const;
    // The label the text is painted on (for tests).
    ZEVCustomLabel* TextLabel() const { return m_text; }

private:
    ZEVCustomLabel* m_icon;
    ZEVCustomLabel* m_text;
    int m_state = -1;
    QString m_iconPath;
    QString m_color;
};
