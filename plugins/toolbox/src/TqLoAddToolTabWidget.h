#pragma once
// The tool list of the add-tool dialog: one tab per category, stacked on the
// left, labelled with the category's catalogue text.
#include <QProxyStyle>
#include <QTabWidget>

class TqLoAddToolTabWidget : public QTabWidget {
public:
    explicit TqLoAddToolTabWidget(QWidget* parent = nullptr);
};

// Draws tabs as plain labels: a darker band under the mouse and on the
// selected tab, which also gets an orange bar at its right edge.
class CustomTabNoneImgStyle : public QProxyStyle {
public:
    static constexpr int kTabWidth = 126;
    static constexpr int kTabHeight = 40;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};
