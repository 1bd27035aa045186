#pragma once
// The two dialogs of the input pages that the main view runs modally: the
// input mixer (template 1014) and the advanced settings (template 1039). The
// input-pages library registers them before the view is created.
#include <functional>

class CKTV_Data;
class CQRV410View;

class CInputDialogSeam {
public:
    using RunDialog = std::function<void(CQRV410View* pView, CKTV_Data* pModel)>;

    static void SetMixer(RunDialog run) { Mixer() = std::move(run); }
    static void SetAdvanced(RunDialog run) { Advanced() = std::move(run); }
    static bool IsRegistered() { return Mixer() && Advanced(); }

    static void RunMixer(CQRV410View* pView, CKTV_Data* pModel) { Run(Mixer(), pView, pModel); }
    static void RunAdvanced(CQRV410View* pView, CKTV_Data* pModel) { Run(Advanced(), pView, pModel); }

private:
    static RunDialog& Mixer()
    {
        static RunDialog run;
        return run;
    }
    static RunDialog& Advanced()
    {
        static RunDialog run;
        return run;
    }
    static void Run(const RunDialog& run, CQRV410View* pView, CKTV_Data* pModel)
    {
        if (run)
            run(pView, pModel);
    }
};
