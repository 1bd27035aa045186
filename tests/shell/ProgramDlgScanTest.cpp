// The machine-preset dialog over the main view while the device I/O thread
// keeps scanning for pending items. The scan may run whenever g_ioLock is free
// and the queue empty, so here it runs, on a thread of its own, at each call
// the dialog makes of the view: the moments between the dialog's steps.
#include "shell/ViewQueueFixture.h"

#include "shell/ProgramDlg.h"
#include "shell/SaveDlg.h"
#include "shell/SharedResources.h"

#include <thread>

namespace {

// The view as the dialog reaches it, with one scan of the I/O thread just
// before each call, when that thread could take the lock then.
class CScanningHost : public CPresetDlgHost {
public:
    CScanningHost(CQRV410View& view, CKTV_Data& model) : m_view(view), m_model(model) {}

    void ReadPresetImage(int slot) override
    {
        Scan();
        m_view.ReadPresetImage(slot);
    }
    void WritePresetImage(int slot, int withNames) override
    {
        Scan();
        m_view.WritePresetImage(slot, withNames);
    }
    void ShowPresetNameFromImage(int sendRequest) override
    {
        Scan();
        m_view.ShowPresetNameFromImage(sendRequest);
    }
    void SendPresetDeleted(int slot) override
    {
        Scan();
        m_view.SendPresetDeleted(slot);
    }
    void SendSystemValue(int index, int slot) override
    {
        Scan();
        m_view.SendSystemValue(index, slot);
    }

private:
    // Never waits: a lock held by the dialog's thread means the scan comes
    // after that hold, and the queue it filled puts the scan off further.
    void Scan()
    {
        std::thread io([this] {
            if (!g_ioLock.try_lock())
                return;
            if (!m_view.m_command.FrontPacket())
                m_model.NextDirtyPacket();
            g_ioLock.unlock();
        });
        io.join();
    }

    CQRV410View& m_view;
    CKTV_Data& m_model;
};

class ProgramDlgScanTest : public ViewQueueTest {
protected:
    void SetUp() override
    {
        ViewQueueTest::SetUp();
        if (!g_fontArial16.IsCreated())
            CreateSharedFonts();
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(0, 0, 800, 600), 0, WS_POPUP));
        SetImageName(2, "Pop");
        SetImageName(3, "");
        SetImageName(0, "Pop");
        g_curPresetNo = 2;
    }

    // An edit sent after the last load or save made the setting "Custom":
    // the scan sent the level, then the name, and now has nothing left.
    void EditAndSettle(int level)
    {
        g_online = 1;
        m_model->GetOutData(5)->SetLevel(level);
        IoLockGuard lock(g_ioLock);
        for (int cycle = 0; cycle < 3; ++cycle)
            m_model->NextDirtyPacket();
        ASSERT_EQ(ImageName(0), "Custom");
        ASSERT_EQ(g_presetModified, 1);
    }

    void TearDown() override
    {
        CDialog::SetModalResponder(nullptr);
        g_curPresetNo = 0;
        ViewQueueTest::TearDown();
    }

    CWnd m_parent;
};

} // namespace

TEST_F(ProgramDlgScanTest, LoadAndSaveSendTheSlotsNameWhateverTheScanDoesMeanwhile)
{
    const struct {
        const char* name;
        int mode;
        int row;
        const char* presetName;
        const char* shown; // nullptr: the display waits for the image
    } kCases[] = {
        {"save as slot 3", CProgramDlg::MODE_SAVE, 3, "Mine", "Preset:Mine"},
        {"load slot 2", CProgramDlg::MODE_LOAD, 2, "Pop", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EditAndSettle(400 + c.row);
        CDialog::SetModalResponder([&c](CDialog& box) {
            auto& save = dynamic_cast<CSaveDlg&>(box);
            save.m_editName.SetWindowText(c.presetName);
            save.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        CScanningHost host(m_view, *m_model);
        CProgramDlg dialog;
        dialog.m_pView = &host;
        dialog.m_mode = c.mode;
        ASSERT_TRUE(dialog.Create(CProgramDlg::IDD, &m_parent));
        dialog.m_grid.SetFocusCell(c.row, 1);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CProgramDlg::IDC_ACTION, BN_CLICKED), 0);

        std::vector<std::string> currentNamesSent;
        for (const QueuedPacket& p : Queued())
            if (IsSystemWrite(p, SYS_PRESET_NAME, 0))
                currentNamesSent.push_back(NameText(p.payload.data()));
        EXPECT_EQ(currentNamesSent, std::vector<std::string>{c.presetName});
        EXPECT_EQ(ImageName(0), c.presetName);
        if (c.shown) {
            EXPECT_EQ(m_view.m_btnPresetName.GetWindowText(), c.shown);
        }
        dialog.DestroyWindow();
        g_transferBusy = 0; // the transfer is over before the next action
    }
}
