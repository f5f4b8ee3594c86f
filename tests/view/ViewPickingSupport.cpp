// The picking tests' view: its message map, defined once for the test
// program.
#include "ViewPickingSupport.h"

namespace pick_test
{

BEGIN_MESSAGE_MAP(CPickView, CTestView)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

} // namespace pick_test
