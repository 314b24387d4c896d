#include "device/RegionDocument.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "ZevToolsImages.h"

namespace camsim::region {

namespace {

// More than any tool draws; bounds the work a document can ask for.
constexpr Json::ArrayIndex kMaxShapes = 256;
constexpr Json::ArrayIndex kMaxVertices = 1024;

// The numbers of each shape kind: fractions of the image, and degrees.
struct ShapeForm {
    const char* key;
    std::vector<const char*> fractions;
    std::vector<const char*> angles;
};

const std::vector<ShapeForm>& shapeForms()
{
    static const std::vector<ShapeForm> forms = {
        {"BoxRoiParameter", {"CenterX", "CenterY", "Width", "Height"}, {"Angle"}},
        {"CircleRoiParameter", {"CenterX", "CenterY", "Radius"}, {}},
        {"PolygonRoiParameter", {}, {}},
        {"AnnularRoiParameter", {"CenterX", "CenterY", "InRadius", "OutRadius"}, {"StartAngle", "AngleExtend"}},
        {"RectRoiParameter", {"X", "Y", "Width", "Height"}, {}},
        {"PointParameter", {"PointX", "PointY"}, {}},
        {"VectorParameter", {"StartPointX", "StartPointY", "EndPointX", "EndPointY"}, {}},
    };
    return forms;
}

const ShapeForm* formOf(const std::string& key)
{
    for (const ShapeForm& f : shapeForms())
        if (key == f.key)
            return &f;
    return nullptr;
}

bool fractionOk(const Json::Value& v, bool inRange)
{
    return v.isNumeric() && (!inRange || (v.asDouble() >= 0.0 && v.asDouble() <= 1.0));
}

bool shapeOk(const ShapeForm& form, const Json::Value& shape, bool inRange)
{
    if (!shape.isObject())
        return false;
    if (shape.isMember("Sign") && !shape["Sign"].isBool())
        return false;
    for (const char* k : form.fractions)
        if (!fractionOk(shape[k], inRange))
            return false;
    for (const char* k : form.angles)
        if (shape.isMember(k) && !shape[k].isNumeric())
            return false;
    if (std::strcmp(form.key, "PolygonRoiParameter") != 0)
        return true;
    const Json::Value& points = shape["PointInfo"];
    if (!points.isArray() || points.size() < 3 || points.size() > kMaxVertices)
        return false;
    for (const Json::Value& p : points)
        if (!p.isObject() || !fractionOk(p["PointX"], inRange) || !fractionOk(p["PointY"], inRange))
            return false;
    return true;
}

bool documentOk(const Json::Value& doc, bool inRange)
{
    if (!doc.isObject())
        return false;
    for (const std::string& key : doc.getMemberNames()) {
        const ShapeForm* form = formOf(key);
        const Json::Value& shapes = doc[key];
        if (!form || !shapes.isArray() || shapes.size() > kMaxShapes)
            return false;
        for (const Json::Value& s : shapes)
            if (!shapeOk(*form, s, inRange))
                return false;
    }
    return true;
}

double num(const Json::Value& shape, const char* key) { return shape[key].isNumeric() ? shape[key].asDouble() : 0.0; }

// The outline of one shape in picture pixels; empty for points and vectors
// when `areasOnly`.
QPainterPath outline(const std::string& key, const Json::Value& s, double w, double h, bool areasOnly)
{
    QPainterPath path;
    if (key == "BoxRoiParameter") {
        QTransform t;
        t.translate(num(s, "CenterX") * w, num(s, "CenterY") * h);
        t.rotate(num(s, "Angle"));
        const double hw = num(s, "Width") * w / 2, hh = num(s, "Height") * h / 2;
        path.addPolygon(t.map(QPolygonF(QRectF(-hw, -hh, 2 * hw, 2 * hh))));
        path.closeSubpath();
    } else if (key == "RectRoiParameter") {
        path.addRect(QRectF(num(s, "X") * w, num(s, "Y") * h, num(s, "Width") * w, num(s, "Height") * h));
    } else if (key == "CircleRoiParameter") {
        // Radii are fractions of the width: a circle stays round in pixels.
        const double r = num(s, "Radius") * w;
        path.addEllipse(QPointF(num(s, "CenterX") * w, num(s, "CenterY") * h), r, r);
    } else if (key == "AnnularRoiParameter") {
        const QPointF c(num(s, "CenterX") * w, num(s, "CenterY") * h);
        const double outer = num(s, "OutRadius") * w, inner = num(s, "InRadius") * w;
        const double start = num(s, "StartAngle"), extent = num(s, "AngleExtend");
        const QRectF out(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
        const QRectF in(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
        if (std::fabs(extent) < 1e-6 || std::fabs(extent) >= 360.0) {
            path.addEllipse(out);
            path.addEllipse(in);
        } else {
            path.arcMoveTo(out, start);
            path.arcTo(out, start, extent);
            path.arcTo(in, start + extent, -extent);
            path.closeSubpath();
        }
    } else if (key == "PolygonRoiParameter") {
        QPolygonF polygon;
        for (const Json::Value& p : s["PointInfo"])
            polygon << QPointF(num(p, "PointX") * w, num(p, "PointY") * h);
        path.addPolygon(polygon);
        path.closeSubpath();
    } else if (!areasOnly && key == "PointParameter") {
        path.addRect(QRectF(num(s, "PointX") * w, num(s, "PointY") * h, 1, 1));
    } else if (!areasOnly && key == "VectorParameter") {
        const QPointF a(num(s, "StartPointX") * w, num(s, "StartPointY") * h);
        const QPointF b(num(s, "EndPointX") * w, num(s, "EndPointY") * h);
        path.addRect(QRectF(a, b).normalized().adjusted(0, 0, 1, 1));
    }
    return path;
}

bool isFind(const Json::Value& shape) { return !shape["Sign"].isBool() || shape["Sign"].asBool(); }

} // namespace

std::optional<Json::Value> accept(const std::vector<uint8_t>& bytes)
{
    Json::Value doc;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    std::string errors;
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    if (!reader->parse(begin, begin + bytes.size(), &doc, &errors) || !documentOk(doc, true))
        return std::nullopt;
    // Keep only arrays with shapes, as the camera gives the document back.
    Json::Value kept(Json::objectValue);
    for (const std::string& key : doc.getMemberNames())
        if (!doc[key].empty())
            kept[key] = doc[key];
    return kept;
}

bool hasDocumentForm(const Json::Value& doc) { return documentOk(doc, false); }

inspect::Region resolve(const Json::Value& doc, const QImage& grey)
{
    const double w = grey.width(), h = grey.height();
    QPainterPath find;
    std::vector<QPainterPath> masks;
    for (const ShapeForm& form : shapeForms())
        for (const Json::Value& s : doc[form.key]) {
            if (isFind(s))
                find.addPath(outline(form.key, s, w, h, false));
            else if (QPainterPath m = outline(form.key, s, w, h, true); !m.isEmpty())
                masks.push_back(m);
        }
    inspect::Region r = inspect::whole(grey);
    if (!find.isEmpty()) {
        const QRectF box = find.boundingRect();
        const int left = int(std::lround(box.left())), top = int(std::lround(box.top()));
        const int right = std::max(int(std::lround(box.right())), left + 1);
        const int bottom = std::max(int(std::lround(box.bottom())), top + 1);
        r = inspect::clip({left, top, right - left, bottom - top}, grey);
    }
    if (!masks.empty() && !r.empty()) {
        QImage painted(grey.size(), QImage::Format_RGB32);
        painted.fill(Qt::black);
        QPainter p(&painted);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // One at a time, so that overlapping masks do not cancel (a ring's
        // hole is its own path's odd-even rule).
        for (QPainterPath& m : masks) {
            m.setFillRule(Qt::OddEvenFill);
            p.drawPath(m);
        }
        p.end();
        r.skip = TQRInterface::convertedImage(painted, QImage::Format_Grayscale8);
    }
    return r;
}

} // namespace camsim::region
