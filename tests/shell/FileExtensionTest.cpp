/*
 * Checks that an extension is appended unless the file name already ends in exactly that
 * extension, compared case-sensitively.
 */
#include "app/SharedTexts.h"
#include "shell/FileExtension.h"

#include <gtest/gtest.h>

namespace {

TEST(FileExtensionTest, ExtensionIsAppendedUnlessItIsExactlyTheFilesOwn)
{
    const struct {
        const char* chosen;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"/home/u/a", g_extPreset, "/home/u/a.vnqs"},
        {"/home/u/a.vnqs", g_extPreset, "/home/u/a.vnqs"},
        {"/home/u/a.VNQS", g_extPreset, "/home/u/a.VNQS.vnqs"},
        {"/home/u/a.txt", g_extPreset, "/home/u/a.txt.vnqs"},
        {"/home/u/a.vnqa", g_extPreset, "/home/u/a.vnqa.vnqs"},
        {"/home/u/a.vnqs.", g_extPreset, "/home/u/a.vnqs..vnqs"},
        {"/home/u.vnqs/a", g_extPreset, "/home/u.vnqs/a.vnqs"},
        {"/home/u/.vnqs", g_extPreset, "/home/u/.vnqs"},
        {"/home/u/all", g_extAllPresets, "/home/u/all.vnqa"},
        {"/home/u/all.vnqa", g_extAllPresets, "/home/u/all.vnqa"},
        {"/home/u/all.vnqs", g_extAllPresets, "/home/u/all.vnqs.vnqa"},
    };
    // Neither a folder named with the extension nor a trailing dot counts, while a name that is
    // only the extension keeps it unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(WithFileExtension(c.chosen, c.extension), c.expected) << c.chosen;
}

} // namespace
