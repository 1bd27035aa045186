/*
 * Holds the one registered output-page factory in a function-local static, created on first use.
 */
#include "shell/OutputPageSeam.h"

#include <stdexcept>

namespace {

OutputPageFactory& Factory()
{
    static OutputPageFactory factory;
    return factory;
}

} // namespace

void SetOutputPageFactory(OutputPageFactory factory)
{
    Factory() = std::move(factory);
}

bool IsOutputPageRegistered()
{
    return static_cast<bool>(Factory());
}

std::unique_ptr<COutputPageSeam> MakeOutputPage()
{
    // Each call runs the factory anew and returns a new page.
    if (!IsOutputPageRegistered())
        throw std::logic_error("no output page is registered");
    return Factory()();
}
