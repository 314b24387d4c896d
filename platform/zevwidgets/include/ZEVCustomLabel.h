#pragma once
// Label with the library's background, border and per-status font colour.
#include <QLabel>

#include <functional>

#include "ZEVCustomObject.h"

class ZEVCustomLabel : public QLabel, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomLabel(QWidget* parent = nullptr, int style = 0);
    ZEVCustomLabel(const QString& text, QWidget* parent = nullptr, int style = 0);
    // A label given its first values by setValues and styled once, after
    // them all; values set later restyle it at once, as on any label.
    static ZEVCustomLabel* cCreate(QWidget* parent, const std::function<void(ZEVCustomLabel&)>& setValues,
                                   int style = 0);

    // Shows the text elided to the label's width, again after each resize;
    // the full text stays available as cFullText.
    void cDisplayElidedText(const QString& text, Qt::TextElideMode mode = Qt::ElideRight);
    QString cFullText() const { return m_fullText; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ZEVCustomLabel(const QString& text, QWidget* parent, int style, StartHeldTag);
    void updateElided();

    QString m_fullText;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    bool m_elided = false;
    // The full text's width in the font it was measured in, and what was
    // last shown for which width and mode: a frame's same text, a resize to
    // the same width or a wider one where it fits measures nothing again.
    QString m_measuredText;
    QFont m_measuredFont;
    int m_measuredAdvance = 0;
    QString m_shownText;
    int m_shownWidth = -1;
    Qt::TextElideMode m_shownMode = Qt::ElideRight;
};
