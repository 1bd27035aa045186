/*
 * Puts two callbacks on the input dialog seam. Each one builds its dialog for the given view,
 * wires in the view (and the model, for the mixer), and runs it modally until it closes.
 */
#include "pages/input/InputPagesRegistration.h"

#include "pages/input/InputNoiseDlg.h"
#include "pages/input/MixInPutCom.h"
#include "shell/InputDialogSeam.h"
#include "shell/QRV410View.h"

void RegisterInputPages()
{
    CInputDialogSeam::SetMixer([](CQRV410View* pView, CKTV_Data* pModel) {
        CMixInPutCom mixer(pView);
        mixer.m_pView = pView;
        mixer.m_pData = pModel;
        mixer.DoModal();
    });
    // The model pointer is not used by the advanced dialog.
    CInputDialogSeam::SetAdvanced([](CQRV410View* pView, CKTV_Data*) {
        CInputNoiseDlg dialog;
        dialog.SetParentWnd(pView);
        dialog.m_pView = pView;
        dialog.DoModal();
    });
}
