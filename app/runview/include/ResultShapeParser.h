#pragma once
// Turns one display item of a module's result into shape records of the
// render widget, in image-normalised coordinates and coloured by result
// status. Holds no widget: the recording thread uses it for saved pictures.
#include <QColor>
#include <QString>
#include <QVector>

#include "BXRShapeDefine.h"
#include "TqLoResultRecords.h"

// What the shapes depend on besides the item.
struct ResultDrawContext {
    int imageWidth = 1; // W, 1 while no image is shown
    int imageHeight = 1;
    bool maskShown = false; // a mask lies over the image: box centres move half a pixel
    int runState = 0;       // a RunMode; a base-image run shows "Content" texts
    bool chinese = false;   // texts from the Chinese list
};

class ResultShapeParser {
public:
    explicit ResultShapeParser(const ResultDrawContext& context) : m_context(context) {}

    // Opaque for the current module, half transparent for the others.
    static QColor GetResultColor(bool ok, bool current);
    // The scheme's or the selected module's verdict, drawn at the view's top left.
    static const StringShape& GetTestResultBadge(bool ok);
    // A camera text as shown: empty lines dropped, carriage returns overwrite.
    static QString NormaliseText(const QString& text);

    // `status` is the module's result status (1 passed); `out` is appended to.
    void ParseTextResult(bool current, int status, const DISPLAY_ITEM& item, QVector<StringShape>& out) const;
    void ParseLineResult(bool current, bool arrow, int status, const DISPLAY_ITEM& item,
                         QVector<LineShape>& out) const;
    void ParsePointResult(bool current, int status, const DISPLAY_ITEM& item, QVector<PointShape>& out) const;
    void ParseRectResult(bool current, int status, const DISPLAY_ITEM& item, QVector<RectShape>& out) const;
    void ParseCircleResult(bool current, int status, const DISPLAY_ITEM& item, QVector<CircleShape>& out) const;
    void ParseAnnulusResult(bool current, int status, const DISPLAY_ITEM& item, QVector<AnnulusShape>& out) const;
    void ParseArrowPathResult(bool current, int status, const DISPLAY_ITEM& item, QVector<LineShape>& out) const;

private:
    double X(float value) const;
    double Y(float value) const;

    ResultDrawContext m_context;
};
