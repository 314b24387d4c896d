#pragma once
// What one scheme result draws on the preview's result layer: which
// modules' items are shown, the OK/NG badge, the angle and foot
// constructions of the measuring tools and the axes marker of the base-image
// or branch module, with the costs the status bar shows. Holds no widget:
// the recording thread builds the same layer for saved pictures.
#include <QPointF>
#include <functional>

#include "ResultShapeParser.h"
#include "ShapeImagePainter.h"
#include "TqLoControlInterface.h"

// Which modules a result shows.
struct ResultSelection {
    int currentModule = -2; // -2: the whole scheme
    bool multiCamera = false;
    bool showAll = true; // modules with result drawing on, besides the current one
};

struct ResultOverlay {
    ShapeLayer layer; // the badge first among the strings
    int algorithmCost = -1; // of the last module drawn; -1 none
    int toolCost = -1;
    int baseImageCost = 0;
};

class ResultOverlayBuilder {
public:
    using ModuleLookup = std::function<TqLoControlInterface::Module(int id)>;

    ResultOverlayBuilder(const ResultDrawContext& context, const ResultSelection& selection, ModuleLookup lookup);

    ResultOverlay Build(const SOLUTION_RESULT& result) const;

    // The dotted extension of an angle arm towards the vertex (invalid when
    // none is needed) and the arm's end of the angle's arc.
    static LineShape MakeAngleExtension(const LineShape& arm, const QPointF& vertex, QPointF& arcPoint);

private:
    void AddModule(const MODULE_RESULT& module, bool current, ResultOverlay& overlay) const;
    void AddAxesMarker(const RectShape& at, const QString& itemName, ResultOverlay& overlay) const;

    ResultDrawContext m_context;
    ResultSelection m_selection;
    ModuleLookup m_lookup;
    ResultShapeParser m_parser;
};
