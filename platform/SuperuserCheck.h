#pragma once
// Whether the program runs with the superuser's rights.

// True when the effective user is the superuser.
bool RunsAsSuperuser();
