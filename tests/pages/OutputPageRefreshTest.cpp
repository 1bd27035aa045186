#include "OutputPageFixture.h"

TEST_F(OutputPageTest, PageIsBuilt)
{
    EXPECT_TRUE(m_page.IsWindow());
}
