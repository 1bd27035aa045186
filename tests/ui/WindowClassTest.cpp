/*
 * Checks how control class names map to wrapper classes. A resource provider serves one dialog
 * template whose items name the standard control classes, a registered custom class and an unknown
 * class. The dialog built from that template must hold a wrapper of the matching type for each
 * item. The first test swaps its provider in and restores the application's provider with
 * RegisterAppResources at the end. A second test checks that the SPI_GETWORKAREA query reports the
 * primary screen's available geometry.
 */
#include "support/UiTestHelpers.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/Static.h"
#include "platform/ui/SystemParameters.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WindowClass.h"
#include "resources/AppResources.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 9100;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// An empty subclass whose type alone shows that the registered factory, not the default, made item
// 8.
class CGridStandIn : public CWnd {};

class CClassResources : public CResourceProvider {
public:
    QImage Picture(UINT) override { return {}; }
    const DialogTemplate* Dialog(UINT id) override
    {
        // Static, so the returned pointer stays valid after the call. Each item gives an id, a
        // class name, a style, a position, a size and a text.
        static const DialogTemplate dialog{kTemplate, WS_CHILD | DS_SETFONT, 0, 0, 200, 100, "", "Arial", 8,
                                           {
                                               {1, "Edit", kChild, 0, 0, 40, 12, ""},
                                               {2, "BUTTON", kChild | BS_AUTOCHECKBOX, 0, 14, 40, 10, "On"},
                                               {3, "STATIC", kChild, 0, 26, 40, 8, ""},
                                               {4, "LISTBOX", kChild | LBS_NOTIFY, 50, 0, 40, 40, ""},
                                               {5, "msctls_updown32", WS_CHILD | UDS_ARROWKEYS, 40, 0, 8, 12, ""},
                                               {6, "msctls_progress32", kChild, 0, 50, 90, 8, ""},
                                               {7, "SysTabControl32", kChild, 100, 0, 90, 60, ""},
                                               {8, "MFCGridCtrl", kChild, 100, 62, 90, 30, ""},
                                               {9, "NoSuchClass", kChild, 0, 62, 20, 20, ""},
                                           }};
        return id == kTemplate ? &dialog : nullptr;
    }
    const char* String(UINT) override { return nullptr; }
    bool Cursor(UINT, QCursor*) override { return false; }
};

} // namespace

TEST(WindowClasses, ATemplateMakesTheControlOfEachClassItNames)
{
    CClassResources resources;
    SetResourceProvider(&resources);
    EXPECT_FALSE(IsControlClassRegistered("MFCGridCtrl"));
    EXPECT_TRUE(RegisterControlClass("MFCGridCtrl", [] { return std::make_unique<CGridStandIn>(); }));
    // A name that differs only in case counts as the same class, so this call reports success as
    // already registered.
    EXPECT_TRUE(RegisterControlClass("mfcgridctrl", nullptr)) << "registered already";
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 400, 300), 0, WS_POPUP));
    CDialog dialog(kTemplate);
    ASSERT_TRUE(dialog.Create(kTemplate, &parent));

    EXPECT_NE(dynamic_cast<CEdit*>(dialog.GetDlgItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(dialog.GetDlgItem(2)), nullptr);
    EXPECT_NE(dynamic_cast<CStatic*>(dialog.GetDlgItem(3)), nullptr);
    EXPECT_NE(dynamic_cast<CListBox*>(dialog.GetDlgItem(4)), nullptr);
    EXPECT_NE(dynamic_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(5)), nullptr);
    EXPECT_NE(dynamic_cast<CProgressCtrl*>(dialog.GetDlgItem(6)), nullptr);
    EXPECT_NE(dynamic_cast<CTabCtrl*>(dialog.GetDlgItem(7)), nullptr);
    EXPECT_NE(dynamic_cast<CGridStandIn*>(dialog.GetDlgItem(8)), nullptr);
    // An unknown class name still yields a window, but only a plain CWnd.
    ASSERT_NE(dialog.GetDlgItem(9), nullptr);
    EXPECT_EQ(typeid(*dialog.GetDlgItem(9)), typeid(CWnd));
    dialog.DestroyWindow();
    RegisterAppResources();
}

TEST(WindowClasses, TheWorkAreaIsThePrimaryScreensAvailableGeometry)
{
    CRect area;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area, CRect(QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_FALSE(area.IsRectEmpty());
    // An action other than the work-area query is refused.
    EXPECT_FALSE(SystemParametersInfo(0x0031, 0, &area, 0));
}
