#pragma once
// Small value types shared by every part of the node map interface.
#include <cstdint>

namespace lotqr::genapi {

// Numbering is part of the interface: callers pass these values on unchanged.
enum class AccessMode : uint32_t {
    NI = 0,            // not implemented
    NA = 1,            // not available
    WO = 2,            // write only
    RO = 3,            // read only
    RW = 4,            // read and write
    Undefined = 5,
    CycleDetected = 6,
};

inline bool IsReadable(AccessMode mode) { return mode == AccessMode::RO || mode == AccessMode::RW; }
inline bool IsWritable(AccessMode mode) { return mode == AccessMode::WO || mode == AccessMode::RW; }

// How a node relates to the nodes it names.
enum class LinkType : uint32_t {
    ParentNodes = 0,           // nodes that read or write through this one
    ReadingChildren = 1,       // every node this one reads for its value, range or state
    WritingChildren = 2,       // nodes a write of this one goes through
    InvalidatingChildren = 3,  // nodes named by pInvalidator
    TerminalNodes = 5,         // registers at the end of the write path
};

// One per node element of the description schema.
enum class NodeKind {
    Category,
    Integer,
    IntReg,
    MaskedIntReg,
    Float,
    FloatReg,
    Converter,
    IntConverter,
    SwissKnife,
    IntSwissKnife,
    Enumeration,
    EnumEntry,
    Boolean,
    Command,
    String,
    StringReg,
    Register,
    Port,
};

// The element name of the kind ("IntReg", "Enumeration", ...).
const char* NodeKindName(NodeKind kind);

} // namespace lotqr::genapi
