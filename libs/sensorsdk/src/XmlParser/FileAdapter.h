#pragma once
// The camera's file protocol over its private features: select the file and
// the operation and write the open block, then move the data in pieces, each
// announced through the seek block and carried by the transfer window.
// Failures are thrown (GenICam exceptions or SDK codes).
#include <cstdint>
#include <vector>

#include "genapi/NodeMap.h"

namespace tqvs {

class FileAdapter {
public:
    enum class Mode { Read = 0, Write = 1 };

    // True when all eight features exist with the expected kinds. The
    // features are looked up once per node map (a map never changes once
    // loaded); their places in the blocks are read again at each call.
    bool attach(lotqr::genapi::NodeMap* map);
    // Selects the file and the operation on the camera.
    bool Open(const char* fileName, Mode mode, uint32_t size);
    // The bytes moved.
    int64_t Read(uint8_t* buffer, int64_t offset, int64_t length);
    int64_t Write(const uint8_t* buffer, int64_t offset, int64_t length);
    // Size of the selected file as the camera reports it after Open.
    uint32_t FileSize();

private:
    struct Block {
        lotqr::genapi::IRegister* node = nullptr;
        int64_t address = 0;
        int64_t length = 0;
    };
    // A feature's register inside its block.
    struct Field {
        lotqr::genapi::INode* node = nullptr;
        // The register a write of the feature goes through.
        lotqr::genapi::IRegister* target = nullptr;
        int64_t offset = 0;
        int64_t length = 0;
        bool placed = false;
    };
    static void FindField(lotqr::genapi::NodeMap& map, const char* name, Field& field);
    // Reads the block's place, then the field's inside it.
    static void Locate(Block& block);
    static void Locate(Field& field, const Block& block);
    bool Found() const;
    // The value as a big-endian number in the field's bytes of the block.
    static bool Place(uint8_t* block, int64_t blockLength, const Field& field, uint32_t value);
    void Seek(int64_t offset, int64_t length);
    // Moves `length` bytes window by window, each announced through the seek block.
    template <typename MovePiece>
    int64_t Pieces(const char* errorText, int64_t offset, int64_t length, MovePiece&& movePiece);

    // The map the features were found in, set once all were.
    lotqr::genapi::NodeMap* m_map = nullptr;
    Block m_operation;
    Block m_seek;
    Field m_selector;
    Field m_operationSelector;
    Field m_size;
    Field m_offset;
    Field m_length;
    lotqr::genapi::IRegister* m_window = nullptr;
    // The features as the kinds they are used as, cast once per node map:
    // a cast through the node classes costs more than a piece's own work.
    lotqr::genapi::IEnumeration* m_selectorEntries = nullptr;
    lotqr::genapi::IEnumeration* m_operationEntries = nullptr;
    lotqr::genapi::IInteger* m_sizeValue = nullptr;
    lotqr::genapi::IInteger* m_offsetValue = nullptr;
    // Kept between pieces so that a seek allocates nothing.
    std::vector<uint8_t> m_seekBlock;
};

} // namespace tqvs
