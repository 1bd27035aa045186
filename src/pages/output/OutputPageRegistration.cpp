/*
 * Supplies the page seam a factory that builds a fresh output page on each call.
 */
#include "pages/output/OutputPageRegistration.h"

#include "pages/output/OutputDlg.h"

void RegisterOutputPage()
{
    SetOutputPageFactory([] { return std::make_unique<COutputDlg>(); });
}
