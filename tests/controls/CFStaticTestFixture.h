#pragma once
// The response graph as the output page holds it: 905 x 184 pixels in an
// owner window, wired to a fresh channel tree (output 0 shown, kind 4), and
// input as sequences of real mouse events. The notification timer is ticked
// by the tests.
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/CFStatic.h"
#include "model/KTV_Data.h"
#include "app/WindowMessages.h"

#include <vector>

constexpr int kGraphWidth = 905;
constexpr int kGraphHeight = 184;
constexpr LPARAM kOutput0 = 0x300;

// OwnerDrops: the page drops the current element (m_pCurFilter null, Redraw(-1)).
enum class Op { Move, Down, Up, Tick, Wheel, Key, OwnerClears, OwnerDrops };

struct Step {
    Op op;
    QPoint at{};
};

// An owner page that, like the output page, clears the graph's released flag
// when it handles WM_GRAPH_CHANGED (when asked to).
class GraphFixture {
public:
    GraphFixture()
    {
        m_owner.Create(nullptr, CRect(40, 40, 40 + kGraphWidth + 40, 40 + kGraphHeight + 60), 0, WS_POPUP | WS_VISIBLE);
        m_graph.Create(&m_owner, CRect(10, 10, 10 + kGraphWidth, 10 + kGraphHeight), 4000,
                       WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER);
        m_other.Create(&m_owner, CRect(10, kGraphHeight + 20, 60, kGraphHeight + 40), 4001, WS_CHILD | WS_VISIBLE);
        m_owner.OnMessage(WM_GRAPH_CHANGED, [this](WPARAM, LPARAM) {
            if (m_ownerClears)
                m_graph.m_bReleased = FALSE;
            return 0;
        });
        m_graph.SetNotifyWnd(&m_owner);
        m_graph.SetDataSource(&m_root, 4);
        m_graph.SelectOutput(0);
        m_graph.SetKind(4);
        // The tests tick the notification timer themselves.
        m_graph.KillTimer(CCFStatic::kNotifyTimer);
        Activate(m_owner);
        user::Move(m_owner, {2, 2}); // off the graph, wherever the last test left the pointer
    }

    // The button goes up, so that the next test starts with none held.
    ~GraphFixture()
    {
        if (m_held)
            user::Release(m_graph, m_last);
    }

    CKTV_OutData& Out(int i = 0) { return *m_root.GetOutData(i); }
    const CFilter& Band(int i, int out = 0) { return *Out(out).GetBand(i); }
    QPoint Centre(const Rect& r) const { return {r.Center().x, r.Center().y}; }
    QPoint Node(int i, int out = 0) { return Centre(Band(i, out).GetNodeRect()); }

    // The steps as a user makes them (events enter at the top-level window).
    void Run(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            switch (s.op) {
            case Op::Move:
                user::Move(m_graph, s.at);
                m_last = s.at;
                break;
            case Op::Down:
                user::Press(m_graph, s.at);
                m_last = s.at;
                m_held = true;
                break;
            case Op::Up:
                user::Release(m_graph, s.at);
                m_held = false;
                break;
            case Op::Tick:
                m_graph.SendMessage(WM_TIMER, CCFStatic::kNotifyTimer);
                Pump();
                break;
            case Op::Wheel:
                user::Wheel(m_graph, -120, s.at);
                break;
            case Op::Key:
                for (Qt::Key k : {Qt::Key_Right, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Delete})
                    user::Key(m_graph, k);
                break;
            case Op::OwnerClears:
                m_ownerClears = true;
                break;
            case Op::OwnerDrops:
                m_graph.m_pCurFilter = nullptr;
                m_graph.Redraw(-1);
                break;
            }
        }
        Pump();
    }

    std::vector<UiMessage> Changes() const { return m_owner.Of(WM_GRAPH_CHANGED); }
    // The cursor shown now (WM_SETCURSOR comes before each move is handled,
    // so it shows what the pointer was over at the move before).
    Qt::CursorShape Cursor() const { return m_graph.GetWidget()->cursor().shape(); }

    CKTV_Data m_root;
    QPoint m_last;
    bool m_held = false; // a sequence that ends with the button down
    CRecordingWnd m_owner;
    CCFStatic m_graph;
    CWnd m_other;
    bool m_ownerClears = false;
};

// WM_GRAPH_CHANGED messages with these (index, item code) pairs.
inline std::vector<UiMessage> Expected(std::initializer_list<std::pair<int, LPARAM>> list)
{
    std::vector<UiMessage> out;
    for (auto [index, item] : list)
        out.push_back({WM_GRAPH_CHANGED, static_cast<WPARAM>(index), item});
    return out;
}
