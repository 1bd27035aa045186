#pragma once
// The link partners of the current output: the outputs on which the output
// page repeats an edit of it, in the order the edit reaches them. Every
// other output of the current output's link group, each followed by its pair
// partner when it is the even output of a linked pair, then the current
// output's own pair partner when the current output is even and paired. No
// output appears twice, the current output never (unless asked to keep its
// place among its group), and only outputs 0..9.
#include <array>

class COutputLinkPartners {
public:
    static constexpr int kOutputs = 10;

    // withCurrent: the current output keeps its place in its group's order
    // (without its pair partner there), as the all-bypass sends the blocks.
    explicit COutputLinkPartners(int current, bool withCurrent = false);

    const int* begin() const { return m_outputs.data(); }
    const int* end() const { return m_outputs.data() + m_count; }
    int size() const { return m_count; }

    // The link group number of an output: 1..10 from g_outLinkGroup, else 0.
    static int GroupOf(int output);

private:
    void Add(int output);

    std::array<int, kOutputs> m_outputs{};
    int m_count = 0;
    int m_current = 0;
};
