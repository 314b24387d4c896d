#pragma once
// The tool record: a catalogue entry (a kind of tool the camera offers) or a
// module entry (a tool of the current scheme), copied by value between the
// tool box plugin and the main program.
#include <QList>
#include <QMetaType>
#include <QString>

namespace TqLoToolBox {

// Final: QList deletes its records through this type, and the destructor
// stays non-virtual, so no record may be of a derived type.
class BaseToolInfo final {
public:
    int nModuleID = -1;       // -1: no module
    int nParentModuleID = -1; // -1: top level, or a catalogue entry
    bool bResultDrawEnable = false;
    QString strModuleName; // "ifmodule" is the branch tool
    QString strClassfyName;
    QString strClassfyNameCn;
    QString strClassfyFeature;
    QString strClassfyFeatureCn;
    QString strDisplayName;
    QString strDisplayNameCn;
    QString strDescription;
    QString strDescriptionCn;
    QString strCustomName;
    QList<BaseToolInfo> subTools; // sub-modules of a branch, in device order

    // The record's one virtual operation.
    virtual bool IsValid() const { return nModuleID >= 0; }

    // Records are the same tool when id and module name agree.
    bool operator==(const BaseToolInfo& other) const
    {
        return nModuleID == other.nModuleID && strModuleName == other.strModuleName;
    }
    bool operator!=(const BaseToolInfo& other) const { return !(*this == other); }
};

} // namespace TqLoToolBox

Q_DECLARE_METATYPE(TqLoToolBox::BaseToolInfo)
