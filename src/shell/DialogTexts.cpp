/*
 * Picks each row's Russian or English text and writes it to a dialog control or to the caption.
 */
#include "shell/DialogTexts.h"

#include "app/AppState.h"
#include "platform/ui/Wnd.h"

std::string DialogTextFor(const DialogText& text, int russian)
{
    return russian ? ResolveText(text.russian) : text.english;
}

void SetDialogTexts(CWnd& dialog, std::span<const DialogText> texts)
{
    const int russian = g_languageRussian.load() == 1;
    for (const DialogText& text : texts) {
        // Control id 0 means the dialog's own caption; a control the dialog lacks is skipped.
        CWnd* target = text.control ? dialog.GetDlgItem(text.control) : &dialog;
        if (target)
            target->SetWindowText(DialogTextFor(text, russian));
    }
}
