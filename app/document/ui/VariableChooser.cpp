/*
 * Passes picker requests to one function shared by the whole program.
 */
#include "app/document/ui/VariableChooser.h"

#include "app/base/JOVApp.h"

#include <utility>

namespace {

// Built on first use, so Install does not depend on the order of static initialisation.
CVariableChooser::Function &Installed()
{
    static CVariableChooser::Function function;
    return function;
}

} // namespace

CVariableChooser::Function CVariableChooser::Install(Function function)
{
    return std::exchange(Installed(), std::move(function));
}

std::optional<CVariableAnswer> CVariableChooser::Choose(const CVariableRequest &request)
{
    // Calling an empty std::function would throw, so this case is logged and answered like a
    // cancel.
    if (!Installed()) {
        CJOVApp::LogError(QStringLiteral("No variable picker is available."), QStringLiteral("VariableChooser"),
                          __LINE__);
        return std::nullopt;
    }
    return Installed()(request);
}
