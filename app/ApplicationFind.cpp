#include "app/QuorlenApplication.h"
#include "dialogs/find/FindDialog.h"

// One window for the whole program: a second Find brings back the first, as it was left.
void CQuorlenApplication::OnFind()
{
    ShowFindDialog();
}
