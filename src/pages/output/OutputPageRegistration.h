#pragma once
// Hands the main view this library's output page (COutputDlg) through the
// page seam. Call once before the view is created.
void RegisterOutputPage();
