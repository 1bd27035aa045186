#pragma once
// Installs the program's resources (pictures, dialog templates, strings and
// cursors) as the window layer's resource provider. Call once after the
// application object exists.
void RegisterAppResources();
