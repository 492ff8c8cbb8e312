#pragma once
// A text made of many pieces, each made on its own by any of a few threads,
// handed on in order: the saver makes the pieces of a database file on all
// cores while the calling thread writes those that are done. The threads
// run at most a few pieces ahead of the one handed on last, so only a small
// part of the text is held at any time.
#include <QString>
#include <functional>

// Makes the pieces 0 .. count - 1 with make(piece) on up to threads threads
// (at least one besides the caller) and calls take(piece text) on the calling
// thread for each in order, as soon as it and all before it are made. A false
// from take stops the making: no later piece is handed on and false is
// returned. Every thread has ended when this returns; an exception thrown by
// make is thrown again here (the lowest piece's that threw).
bool RunOrderedPieces(int count, int threads, const std::function<QString(int piece)>& make,
                      const std::function<bool(QString&& text)>& take);
