#pragma once
// Process-wide values of the application shell that model and link code read.
#include <atomic>

// 1 while connected to the amplifier and synchronised with it. Every model
// setter copies it into the pending flag of the item it changed.
extern std::atomic<int> g_online;

// 1 while the user interface shows Russian texts, else 0.
extern std::atomic<int> g_languageRussian;
