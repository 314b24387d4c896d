#pragma once
// Region shapes drawn on an image. Hosts share these records with the
// plugin (they read and set the fields when they draw), so they live outside
// the model's namespace and their field order is part of the interface.
// Positions and sizes are fractions of the image (x and widths of its width,
// y and heights of its height), angles degrees; -1 means "not set".
#include <QJsonObject>
#include <QList>

#include <memory>

// A shape kind is a single bit; a set of allowed kinds is a mask.
enum RoiType {
    ROI_TYPE_POINT = 1,
    ROI_TYPE_BOX = 2,
    ROI_TYPE_RECT = 4,
    ROI_TYPE_CIRCLE = 8,
    ROI_TYPE_ANNULAR = 16,
    ROI_TYPE_POLYGON = 32,
    ROI_TYPE_VECTOR = 64,
    ROI_TYPE_LINE_SEARCH = 128,
    ROI_TYPE_POINT_SEARCH = 256,
    ROI_TYPE_FULL = 512,
};

// A shape in general: only its role. "Sign" true marks a find region, false
// a mask region. Never valid; writes only "Sign".
class ROITypeData {
public:
    virtual ~ROITypeData();
    virtual bool isValid() const;
    // Reads what the object has of the shape; never fails (numbers that are
    // missing or not JSON numbers read as -1).
    virtual void readJson(const QJsonObject& obj);
    // The shape's object, or an empty one when it is not fit to be written.
    virtual QJsonObject toJson() const;

    bool bSign = true;
};

class ROIPointTypeData : public ROITypeData {
public:
    bool isValid() const override;
    void readJson(const QJsonObject& obj) override;
    QJsonObject toJson() const override;

    float fPointX = -1;
    float fPointY = -1;
};

// A rectangle by centre, size and angle; also the full-image region.
class ROIBoxTypeData : public ROITypeData {
public:
    bool isValid() const override;
    // Reading exactly the whole image sets bFull; reading never clears it.
    void readJson(const QJsonObject& obj) override;
    QJsonObject toJson() const override;

    bool bFull = false;
    bool bEditable = true;
    float fCenterX = -1;
    float fCenterY = -1;
    float fWidth = 0;
    float fHeight = 0;
    float fAngle = 0;
};

// An axis-parallel rectangle by its top-left corner and size.
class ROIRectTypeData : public ROITypeData {
public:
    bool isValid() const override;
    void readJson(const QJsonObject& obj) override;
    QJsonObject toJson() const override;

    float fX = -1;
    float fY = -1;
    float fWidth = 0;
    float fHeight = 0;
};

class ROICircleTypeData : public ROITypeData {
public:
    bool isValid() const override;
    void readJson(const QJsonObject& obj) override;
    QJsonObject toJson() const override;

    float fCenterX = -1;
    float fCenterY = -1;
    float fRadius = 0;
};

// A ring sector. Valid with a centre and an outer radius.
class ROIAnnularTypeData : public ROITypeData {
public:
    bool isValid() const override;
    void readJson(const QJsonObject& obj) override;
    QJsonObject toJson() const override;

    float fCenterX = -1;
    float fCenterY = -1;
    float fInRadius = 0;
    float fOutRadius = 0;
    float fStartAngle = 0;
    float fAngleExtend = 0;
};

struct RoiVertex {
    float x;
    float y;
};

// Valid with three or more vertices.
class ROIPolygonTypeData : public ROITypeData {
public:
    bool isValid() const override;
    // Replaces the vertices only when "PointInfo" is an array.
    void readJson(const QJsonObject& obj) override;
    QJsonObject toJson() const override;

    QList<RoiVertex> listPoints;
};

// A directed segment. Written whenever its end is more than 1e-4 from its
// start, valid or not.
class ROIVectorTypeData : public ROITypeData {
public:
    bool isValid() const override;
    void readJson(const QJsonObject& obj) override;
    QJsonObject toJson() const override;

    float fStartX = -1;
    float fStartY = -1;
    float fEndX = -1;
    float fEndY = -1;
};

// A line the user draws and the search box the camera returns for it.
class ROILineSearchTypeData : public ROITypeData {
public:
    ROILineSearchTypeData();
    ~ROILineSearchTypeData() override;
    bool isValid() const override;
    // The camera's object: the search box.
    void readJson(const QJsonObject& obj) override;
    // The line or the box, with this shape's role.
    QJsonObject lineToJson() const;
    QJsonObject boxToJson() const;

    bool bHasSearchArea = false; // read from the camera
    std::unique_ptr<ROIVectorTypeData> pLine;
    std::unique_ptr<ROIBoxTypeData> pBox;
};

// A point the user draws and the search box or ring the camera returns.
class ROIPointSearchTypeData : public ROITypeData {
public:
    ROIPointSearchTypeData();
    ~ROIPointSearchTypeData() override;
    bool isValid() const override;
    // The camera's object: a search box or a ring, whichever it describes.
    void readJson(const QJsonObject& obj) override;
    QJsonObject pointToJson() const;
    // The box when it is valid (*pIsBox true), else the ring (may be empty).
    QJsonObject searchAreaToJson(bool* pIsBox) const;

    bool bHasSearchArea = false;
    std::unique_ptr<ROIPointTypeData> pPoint;
    std::unique_ptr<ROIBoxTypeData> pBox;
    std::unique_ptr<ROIAnnularTypeData> pAnnulus;
};

// A new shape of the kind (512 gives a default box; the caller makes it
// full). Any other value gives a plain ROITypeData.
std::unique_ptr<ROITypeData> MakeRoiTypeData(int nRoiType);
// The same for hosts across the plugin boundary; the caller owns it.
ROITypeData* CreateRoiTypeData(int nRoiType);
