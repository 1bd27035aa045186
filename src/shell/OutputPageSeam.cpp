#include "shell/OutputPageSeam.h"

#include "shell/PlaceholderPage.h"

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

std::unique_ptr<COutputPageSeam> MakeOutputPage()
{
    if (Factory())
        return Factory()();
    return std::make_unique<CPlaceholderPage>();
}
