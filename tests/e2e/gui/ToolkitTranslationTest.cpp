// Qt's own texts follow the program's language: a file dialog opened after
// the start-up or a switch of the language shows Qt's translation of the
// language (the package with Qt's translations installed).
#include "e2e/gui/ViewHarness.h"

#include "app/SharedTexts.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ToolkitTranslation.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The Cancel button's text of an open-file dialog, which is then cancelled.
std::string FileDialogCancelText()
{
    std::string text = "(no dialog)";
    QTimer::singleShot(0, [&text] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            text = buttons->button(QDialogButtonBox::Cancel)->text().toStdString();
        dialog->reject();
    });
    CFileDialog dialog(TRUE);
    dialog.DoModal();
    return text;
}

class ToolkitTranslationTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (!QFile::exists(QString::fromStdString(ToolkitTranslationFile())))
            GTEST_SKIP() << "Qt's Russian translation is not installed (" << ToolkitTranslationFile()
                         << "; Debian package qt6-translations-l10n)";
    }
    void TearDown() override
    {
        m_store.DeleteKey(g_regKeyDspMcu);
        UseToolkitTranslation(false);
        UiTest::TearDown();
    }
    CSettingsStore m_store;
};

} // namespace

TEST_F(ToolkitTranslationTest, FileDialogsSpeakTheProgramsLanguageFromTheStartAndAfterEachSwitch)
{
    m_store.CreateKey(g_regKeyDspMcu);
    m_store.WriteString(g_regKeyDspMcu, g_regValueLanguage, "Russian");
    CViewHarness harness({.startTcp = false});
    ASSERT_TRUE(harness.Open());
    CQRV410View& view = harness.View();
    EXPECT_EQ(FileDialogCancelText(), "Отмена") << "at start-up";
    view.OnMenuLanguage();
    EXPECT_EQ(FileDialogCancelText(), "Cancel") << "switched to English";
    view.OnMenuLanguage();
    EXPECT_EQ(FileDialogCancelText(), "Отмена") << "switched to Russian";
}
