#pragma once
// The one rule for the window's input during a load. While a database is
// loaded (LoadingDatabase set: the start-up load, a reload, a database
// switch) a worker fills the store and the row lists, so every command and
// every input that reads or writes them is refused until the load has ended.
// The window may still move, paint its frame and show the load's progress.
bool CollectionInputHeld();
