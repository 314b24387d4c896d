#pragma once
// One parameter of a module's UI XML: a Group (level 0), a Node row (level 1)
// or a SubNode (level 2), with its texts, flags, attributes, its typed value
// and its place in the tree. A node owns its children and its value.
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "TqLoParamValue.h"

class QXmlStreamAttributes;
class TqLoControlInterface;

namespace TqLoParseUIXml {

// Which value class a node holds.
enum NodeType {
    NODE_TYPE_NONE = 0,
    NODE_TYPE_INTEGER = 1,
    NODE_TYPE_BOOLEAN = 2,
    NODE_TYPE_FLOAT = 3,
    NODE_TYPE_STRING = 4,
    NODE_TYPE_COMMAND = 5,
    NODE_TYPE_ENUMERATION = 6,
    NODE_TYPE_ROI = 7,
    NODE_TYPE_IMAGE_ROI = 8,
    NODE_TYPE_MODEL_LIST = 9,
    NODE_TYPE_HIST_EDIT = 10,
    NODE_TYPE_COLOR_FEATURE = 11,
    NODE_TYPE_LIGHT = 12,
    NODE_TYPE_THUMBNAIL = 13,
    NODE_TYPE_SUB_SOURCE = 14,
    NODE_TYPE_LOGIC_JUDGE = 15,
    NODE_TYPE_CONDITION_JUDGE = 16,
    NODE_TYPE_COMBINATION_JUDGE = 17,
    NODE_TYPE_EDIT_CALIB_POINT = 18,
    NODE_TYPE_ANOMALY_DETECT = 19,
    NODE_TYPE_TEMPLATE_TRAIN = 20,
    NODE_TYPE_VAR_CALC = 21,
    NODE_TYPE_SCRIPT = 22,
    NODE_TYPE_AREA_FOCUS = 23,
    NODE_TYPE_REG_EXP_RULE = 24,
};

// Which editor shows a row.
enum WidgetKind {
    WIDGET_KIND_NONE = 0,
    WIDGET_KIND_TIP = 1,
    WIDGET_KIND_CHECKBOX = 2,
    WIDGET_KIND_SPINBOX = 3,
    WIDGET_KIND_SLIDER_SPINBOX = 4,
    WIDGET_KIND_RANGE_SPINBOX = 5,
    WIDGET_KIND_RANGE_SLIDER = 6,
    WIDGET_KIND_MARKS_SLIDER = 7,
    WIDGET_KIND_ROI = 8,
    WIDGET_KIND_COMBOBOX = 9,
    WIDGET_KIND_BUTTON = 10,
    WIDGET_KIND_RADIO_GROUP = 11,
    WIDGET_KIND_LINE_EDIT = 12,
    WIDGET_KIND_LABEL = 13,
    WIDGET_KIND_BASE_IMAGE = 14,
    WIDGET_KIND_AWB_FORM = 15,
    WIDGET_KIND_CCM_FORM = 16,
    WIDGET_KIND_SUB_SOURCE = 17,
    WIDGET_KIND_STRAW_ROI = 18,
    WIDGET_KIND_RANGE_ADDLESS = 19,
    WIDGET_KIND_IMAGE_ROI = 20,
    WIDGET_KIND_COMBO_BUTTON = 21,
    WIDGET_KIND_LIGHT = 22,
    WIDGET_KIND_MULTI_CHECK_COMBOBOX = 23,
    WIDGET_KIND_MODEL_LIST = 24,
    WIDGET_KIND_COLOR_FEATURE = 25,
    WIDGET_KIND_HIST_EDIT = 26,
    WIDGET_KIND_COLOR_RANGE = 27,
    WIDGET_KIND_BASE_IMAGE_FIXTURE_TIP = 28,
    WIDGET_KIND_FIXTURE_ENABLE = 29,
    WIDGET_KIND_FOCUS = 30,
    WIDGET_KIND_ROTATE_IMAGE = 31,
    WIDGET_KIND_CODE_SELECT = 32,
    WIDGET_KIND_FOCUS_POSITION = 33,
    WIDGET_KIND_TEMPLATE_TRAIN = 34,
    WIDGET_KIND_LOGIC_JUDGE = 35,
    WIDGET_KIND_CONDITION_JUDGE = 36,
    WIDGET_KIND_COMBINATION_JUDGE = 37,
    WIDGET_KIND_ANOMALY_MODEL = 38,
    WIDGET_KIND_TRAIN_BUTTON = 39,
    WIDGET_KIND_CALCULATOR = 40,
    WIDGET_KIND_SCRIPT = 41,
    WIDGET_KIND_REG_EXP_EDIT = 42,
};

// The editor kind of a ui_param_display_type keyword; 0 for any other text.
int DisplayTypeToWidgetKind(const QString& keyword);

class Node {
public:
    // A non-null parent takes the new node as its last child.
    explicit Node(Node* parent = nullptr);
    // Deletes the children, first to last, then the value.
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Copies a device value record into the value by node type: Integer an
    // OXA_STRUCT_INTVALUE, Float an OXA_STRUCT_FLOATVALUE, Enumeration an
    // OXA_STRUCT_ENUMVALUE, Boolean a bool, String a QString. Null records,
    // other types and values of another class are ignored.
    virtual void SetDeviceValue(const void* record);
    // The value's value; invalid without a value object.
    virtual QVariant value() const;

    // The element reader, fed as the text is read. ReadElement fills a fresh
    // node from its element's attributes; with a device, the parameter's
    // feature nodes (implemented, available, locked) are asked for unless
    // the parameter is a custom one. Then come each EnumEntry child, the text
    // of the first RelationList child, and FinishElement at the element's end.
    void ReadElement(TqLoControlInterface* device, const QXmlStreamAttributes& attributes);
    void ReadEnumEntry(const QXmlStreamAttributes& entry);
    void ReadRelationList(const QString& text);
    void FinishElement();
    // Replaces the value by a new one of the ui_param_type keyword's class.
    void SetParamType(const QString& type);
    // The editor kind of the node's display type; a "rangespinbox" whose
    // node has exactly three children now becomes the two-handle range.
    void SetWidgetKind();
    // No parameter name, or one beginning with "custom_".
    bool IsCustomParameter() const;

    // After this node was written: the histogram to refresh (the given one,
    // or the process-wide shared one), with its request fields set; null when
    // this node's attributes ask for none.
    Node* PrepareHistogramNode(Node* histogramNode, int index);
    // After this node was written: the colour feature to read back (the given
    // one, or the process-wide shared one); null unless this node asks for it.
    Node* PrepareColorFeatureNode(Node* colorFeatureNode);

    // The value as its concrete class, or null.
    template <class T>
    T* valueAs() const
    {
        return dynamic_cast<T*>(pValue.get());
    }

    bool bPolling = false;
    bool bAdvanced = false;
    bool bWaitForFinish = false;
    bool bShowFileProgress = false;
    bool bHighlight = false;
    bool bDelayedWrite = false;
    bool bReadFromDevice = true;
    int nLevel = 0;
    int nWidgetKind = WIDGET_KIND_NONE;
    QString strDisplayName;
    QString strDisplayNameEn;
    QString strDisplayNameCn;
    QString strValidityCheck;
    QString strLoadingText;
    int nType = NODE_TYPE_NONE;
    std::unique_ptr<ParamValue> pValue;
    QString strParamName;
    QString strSubType;
    QString strImplementedNode;
    QString strAvailableNode;
    QString strLockedNode;
    QMap<QString, QString> mapAttributes;
    Node* pParent = nullptr;
    QList<Node*> listChildren; // owned
    QStringList listRelationNames;
    QVariant varRelationValue;
    QStringList listRelationTargets;
    QList<Node*> listLinkedNodes; // not owned
    QVariant varLinkedValue;

private:
    // Step 1 of the reader: a special node by display type or name, else
    // the plain type of ui_param_type.
    void MakeValue(const QXmlStreamAttributes& attributes);
    void ReadAttributes(const QXmlStreamAttributes& attributes, int* caliperShowTime);
    void SetParamType(const QStringRef& type);
    void QueryFeatureNodes(TqLoControlInterface* device);
};

} // namespace TqLoParseUIXml

// Signals and callbacks carry nodes by pointer.
Q_DECLARE_METATYPE(TqLoParseUIXml::Node*)
