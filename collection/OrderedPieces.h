#pragma once
// A text made of many pieces, each made on its own by any of a few threads,
// handed on in order: the saver makes the pieces of a database file on all
// cores while the calling thread writes those that are done. The threads
// run at most a few pieces ahead of the one handed on last, so only a small
// part of the text is held at any time, and the buffers of the pieces handed
// on are made again by later pieces instead of being freed and taken anew.
#include <QString>
#include <QStringView>
#include <functional>

// Makes the pieces 0 .. count - 1 with make(piece, out) on up to threads
// threads (at least one besides the caller) and calls take(piece text) on
// the calling thread for each in order, as soon as it and all before it are
// made. make appends the piece to out, which comes empty (with the room a
// piece handed on before left in it); the text given to take is valid until
// take returns. A false from take stops the making: no later piece is handed
// on and false is returned. Every thread has ended when this returns; an
// exception thrown by make is thrown again here (the lowest piece's that
// threw).
bool RunOrderedPieces(int count, int threads, const std::function<void(int piece, QString& out)>& make,
                      const std::function<bool(QStringView text)>& take);
