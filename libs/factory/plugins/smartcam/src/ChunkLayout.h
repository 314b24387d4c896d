#pragma once
// The chunk layout of a device, learned from its GenICam description: one
// descriptor per "ChunkSelector" entry with its chunk id and the register
// location of each of its features, written as the "DataFormat" JSON text.
#include <string>

namespace smartcam {

class ChunkLayout {
public:
    // Reads the layout from a description of length bytes. 0 once the
    // selector's entries were read (even when none gave a descriptor), else
    // OXA_E_CAM_PARAMETER (no parse, no "ChunkDataControl"/"ChunkSelector").
    int Learn(const char* xml, int length);
    // {"DataFormat":[...]} compact with a newline; "null\n" without descriptors.
    const std::string& DataFormat() const { return m_dataFormat; }

private:
    std::string m_dataFormat = "null\n";
};

} // namespace smartcam
