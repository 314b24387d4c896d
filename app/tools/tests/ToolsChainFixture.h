#pragma once
// The registry's camera with the branch chain's application folder (the
// build's control, UI-XML and tool box plugins).
#include "RegistryChainFixture.h"

namespace lotqr::chain {

class ToolsChainFixture : public RegistryChainFixture {
protected:
    QString applicationDirectory() const override { return QStringLiteral(LOTQR_BRANCH_CHAIN_APP_DIR); }
};

} // namespace lotqr::chain
