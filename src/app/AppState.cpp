/*
 * Both flags start at 0: offline, and English texts.
 */
#include "app/AppState.h"

std::atomic<int> g_online{0};
std::atomic<int> g_languageRussian{0};
