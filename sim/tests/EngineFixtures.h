#pragma once
// Pictures, modules and documents the scheme engine's tests build on.
#include <gtest/gtest.h>

#include <QImage>

#include <json/json.h>

#include <string>
#include <vector>

#include "device/CurrentScheme.h"
#include "device/Judgements.h"
#include "device/SchemeEngine.h"

namespace camsim::enginetest {

inline QImage greyImage(int w, int h, int value)
{
    QImage img(w, h, QImage::Format_Grayscale8);
    img.fill(value);
    return img;
}

inline void fillRect(QImage& img, int x, int y, int w, int h, int value)
{
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            img.scanLine(yy)[xx] = uchar(value);
}

inline ModuleInstance module(int id, const std::string& kind, Json::Value params = Json::Value(Json::objectValue))
{
    ModuleInstance m;
    m.id = id;
    m.kind = kind;
    m.params = params;
    return m;
}

// A box over the pixels x..x+w, y..y+h of a picture of `size`, in fractions.
inline Json::Value box(QSize size, int x, int y, int w, int h, bool find)
{
    Json::Value b(Json::objectValue);
    b["CenterX"] = (x + w / 2.0) / size.width();
    b["CenterY"] = (y + h / 2.0) / size.height();
    b["Width"] = double(w) / size.width();
    b["Height"] = double(h) / size.height();
    b["Angle"] = 0;
    b["Sign"] = find;
    return b;
}

// A region document of one find box.
inline Json::Value roi(QSize size, int x, int y, int w, int h)
{
    Json::Value r(Json::objectValue);
    r["BoxRoiParameter"].append(box(size, x, y, w, h, true));
    return r;
}

// The region with a mask box added.
inline Json::Value masked(Json::Value r, QSize size, int x, int y, int w, int h)
{
    r["BoxRoiParameter"].append(box(size, x, y, w, h, false));
    return r;
}

inline const Json::Value* paramNamed(const ModuleOutcome& o, const std::string& name)
{
    for (const auto& p : o.params)
        if (p["strParamName"].asString() == name)
            return &p;
    return nullptr;
}

// A module's parameters holding the document its editor wrote.
inline Json::Value written(const Json::Value& doc, Json::Value params = Json::Value(Json::objectValue))
{
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    params[kEditingKey][kAlgoPrivateKey] = Json::writeString(b, doc);
    return params;
}

inline Json::Value parse(const char* text)
{
    Json::Value v;
    EXPECT_TRUE(Json::Reader().parse(text, v)) << text;
    return v;
}

inline double firstNumber(const ModuleOutcome& o, const std::string& name)
{
    const Json::Value* p = paramNamed(o, name);
    if (!p)
        return -1e9;
    if ((*p)["pIntValue"].isArray() && !(*p)["pIntValue"].empty())
        return (*p)["pIntValue"][0].asDouble();
    if ((*p)["pFloatValue"].isArray() && !(*p)["pFloatValue"].empty())
        return (*p)["pFloatValue"][0].asDouble();
    return -1e9;
}

// Six bright squares of 10x10 in a row at x = 10, 40, ..., and one of 2x2.
inline constexpr QSize kSquares(200, 60);
inline QImage squares()
{
    QImage img = greyImage(kSquares.width(), kSquares.height(), 20);
    for (int i = 0; i < 6; ++i)
        fillRect(img, 10 + 30 * i, 20, 10, 10, 230);
    fillRect(img, 190, 50, 2, 2, 230);
    return img;
}

// Blob count 6 on the squares; the edge at x = 10.
inline std::vector<ModuleInstance> measuredScheme()
{
    Json::Value wide(Json::objectValue);
    wide["BlobcountNumberLimitHigh"] = 100;
    return {module(1, "image"), module(2, "blobcount", wide), module(3, "edgefind")};
}

} // namespace camsim::enginetest
