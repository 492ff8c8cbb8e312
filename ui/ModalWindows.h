// Closing every window that holds the user's input, as a logout or a
// termination signal asks of the program.
#pragma once

// Closes open popup menus and every visible modal window, the innermost
// first (the deepest in the chain of parents), as the user closing each one
// would: a dialog is rejected, any other window closed. The toolkit's own
// active modal window is not trusted to name the innermost: a dialog shown
// before its loop started never enters its list. Returns when nothing modal
// is left or when a window refuses to close.
void CloseModalWindows();
