// The model files a host uploads to the simulated camera, as it reads them:
// the first byte picks the reader, 0 the anomaly-detection model (a model
// read is written back and must read the same), 1 the mean as the module
// keeps it in its parameters, 2 the colour template with its sample pictures
// (decoded through the bounded decoder).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/AnomalyModel.h"
#include "device/ColorTemplateModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    switch (data[0] % 3) {
    case 0:
        if (const std::optional<camsim::AnomalyModel> model = camsim::decodeAnomalyModel(bytes)) {
            const std::optional<camsim::AnomalyModel> again =
                camsim::decodeAnomalyModel(camsim::encodeAnomalyModel(*model));
            if (!again || again->okCount != model->okCount || again->ngCount != model->ngCount ||
                again->mean != model->mean) {
                std::fprintf(stderr, "anomaly model: written back, it reads differently\n");
                std::abort();
            }
        }
        break;
    case 1:
        camsim::meanFromText(std::string(bytes.begin(), bytes.end()));
        break;
    default:
        camsim::decodeColorTemplate(bytes);
        break;
    }
    return 0;
}
