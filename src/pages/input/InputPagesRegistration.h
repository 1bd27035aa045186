#pragma once
// Hands the main view this library's input mixer and advanced settings
// dialog through the input dialog seam. Call once before the view is created.
void RegisterInputPages();
